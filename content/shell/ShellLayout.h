// Small layout helpers for the shell's scene and template builders. Positions are given as on
// the art's 1920x1080 reference picture: pixels from the top-left, y down.
//
// Every window shape: a canvas shows the whole reference screen, centred, as large as the
// window allows; its rect is the window (wider or taller than the reference). A screen lays out
// its content in a reference frame (Frame, then Place), so positions are the art's at any
// shape; its background (Background) is drawn with a bleed round the reference and goes on to
// the window's edges; edge furniture goes in SafeArea and is anchored to its corners (Anchor).
// docs/drawing.md says more.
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
/// What a full-screen background covers at least, centred on the reference screen: every
/// window from 4:3 to 21:9 shows only drawn scenery; beyond it the art's edges go on.
inline constexpr Engine::Vec2 kBackgroundBleed{2560.0f, 1440.0f};

/// The scene's main camera: orthographic, 100 reference pixels a unit, the whole reference
/// screen in view at any window shape.
Engine::Camera* MakeCamera(Engine::GameObject* parent = nullptr);
/// A screen-space canvas on `camera` that fits the whole reference screen into the window,
/// centred (the smaller of width / 1920 and height / 1080).
Engine::Canvas* MakeCanvas(const std::string& name, Engine::Camera* camera, int order,
                           Engine::GameObject* parent = nullptr);
/// Makes `go` a UI object that fills its parent.
Engine::RectTransform* Fill(Engine::GameObject* go);
/// Makes `go` a reference frame: the 1920x1080 reference screen, centred in its parent (a
/// canvas, or another frame). A screen's content goes in one, placed with Place().
Engine::RectTransform* Frame(Engine::GameObject* go);
/// A UI object of `size` centred at the art point `center` (top-left origin, y down).
Engine::RectTransform* Place(Engine::GameObject* go, Engine::Vec2 center, Engine::Vec2 size);
/// A UI object of `size` centred `offset` reference px (x right, y down) from the point `at`
/// of its parent's rect, given as fractions from its top-left ({0, 0} the top-left corner,
/// {1, 1} the bottom-right): for furniture inside SafeArea or WindowEdges.
Engine::RectTransform* Anchor(Engine::GameObject* go, Engine::Vec2 at, Engine::Vec2 offset,
                              Engine::Vec2 size);
/// An image that fills its parent with the named picture (none: a plain colour).
Engine::Image* FillImage(const std::string& name, Engine::GameObject* parent,
                         const std::string& picture, Engine::Color color = Engine::Color::White());
/// A full-screen background: the named picture at its own size (drawn with the bleed
/// kBackgroundBleed), centred on the reference screen and going on to the window's edges.
/// It takes no taps unless the caller turns raycastTarget on (then it takes them everywhere).
Engine::Image* Background(const std::string& name, Engine::GameObject* parent,
                          const std::string& picture);
/// Makes `go` a UI object of `size` at `at` from its parent's centre (reference px, y up): for
/// parts laid out inside a panel.
Engine::RectTransform* Local(Engine::GameObject* go, Engine::Vec2 at, Engine::Vec2 size);
/// An image of the named picture (none: empty) under `parent`, placed as Local() does; it keeps
/// its picture's aspect and takes no taps.
Engine::Image* LocalImage(const std::string& name, Engine::GameObject* parent,
                          const std::string& picture, Engine::Vec2 at, Engine::Vec2 size);
/// An empty marker (a place scripts move things to) at the art point `at`.
Engine::Transform* Marker(const std::string& name, Engine::GameObject* parent, Engine::Vec2 at);
/// An image of the named picture at its reference size, centred at the art point `center`.
Engine::Image* PlaceImage(const std::string& name, Engine::GameObject* parent,
                          const std::string& picture, Engine::Vec2 center);
/// An image of the named picture at its reference size, anchored as Anchor() does.
Engine::Image* AnchorImage(const std::string& name, Engine::GameObject* parent,
                           const std::string& picture, Engine::Vec2 at, Engine::Vec2 offset);
/// An object under `parent` that keeps to the window's safe area, whatever the window's shape:
/// corner and edge furniture (back button, banner, parents' button) goes in it with Anchor().
Engine::GameObject* SafeArea(Engine::GameObject* parent, const std::string& name = "SafeArea");
/// An object under `parent` that keeps to the window's own edges: for what comes in from
/// beyond them (the diamonds that rise from below the window).
Engine::GameObject* WindowEdges(Engine::GameObject* parent, const std::string& name);

}  // namespace Content::Shell
