// Small layout helpers for the shell's scene and template builders. Positions are given as on
// the art's 1920x1080 reference picture: pixels from the top-left, y down.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Content::Shell {

/// The reference screen the art is drawn for.
inline constexpr Engine::Vec2 kReference{1920.0f, 1080.0f};

/// The scene's main camera: orthographic, 100 reference pixels a unit.
Engine::Camera* MakeCamera(Engine::GameObject* parent = nullptr);
/// A screen-space canvas on `camera` scaled from the reference screen by its height.
Engine::Canvas* MakeCanvas(const std::string& name, Engine::Camera* camera, int order,
                           Engine::GameObject* parent = nullptr);
/// Makes `go` a UI object that fills its parent.
Engine::RectTransform* Fill(Engine::GameObject* go);
/// A UI object of `size` centred at the art point `center` (top-left origin, y down).
Engine::RectTransform* Place(Engine::GameObject* go, Engine::Vec2 center, Engine::Vec2 size);
/// An image that fills its parent with the named picture (none: a plain colour).
Engine::Image* FillImage(const std::string& name, Engine::GameObject* parent,
                         const std::string& picture, Engine::Color color = Engine::Color::White());
/// An image of the named picture at its reference size, centred at the art point `center`.
Engine::Image* PlaceImage(const std::string& name, Engine::GameObject* parent,
                          const std::string& picture, Engine::Vec2 center);

}  // namespace Content::Shell
