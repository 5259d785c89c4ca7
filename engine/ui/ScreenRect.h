// Where an object is drawn on screen and whether a tap there reaches it: what tools and tests
// that drive the game by object name need (the automation front end, the mini-game test kit).
#pragma once

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"

namespace Engine {

/// The screen bounds (pixels, origin bottom-left) of a UI rect through its canvas, or of a world
/// sprite through the main camera; nullopt when the object is neither, or is not placed.
std::optional<Rect> ScreenRectOf(const GameObject& object);

/// True when a press at `screen` goes to `object`: the raycast hits it, or hits something whose
/// press goes to the same handler as a press on `object` would (a picture inside a button).
bool PressReaches(GameObject& object, Vec2 screen);

}  // namespace Engine
