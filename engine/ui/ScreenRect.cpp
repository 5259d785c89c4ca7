/*
 * Answers where an object appears on screen and whether a press at a point would get to it.
 * Corners are projected through the root canvas for UI objects or the main camera for sprites,
 * then enclosed in an upright box, so a turned object yields a rect larger than itself.
 */
#include "engine/ui/ScreenRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

namespace {

// Starts inside out, so the first point sets all four sides and a box that took in no usable point
// fails Valid.
struct Bounds {
  float x0 = std::numeric_limits<float>::max(), y0 = std::numeric_limits<float>::max();
  float x1 = std::numeric_limits<float>::lowest(), y1 = std::numeric_limits<float>::lowest();
  void Add(Vec2 p) {
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  bool Valid() const {
    return x1 >= x0 && y1 >= y0 && std::isfinite(x0) && std::isfinite(y1) && x1 - x0 < 1e7f;
  }
};

}  // namespace

std::optional<Rect> ScreenRectOf(const GameObject& object) {
  Bounds b;
  if (const auto* rect = RectTransform::Of(&object)) {
    const Canvas* canvas = RootCanvasOf(&object);
    if (!canvas) return std::nullopt;
    const Mat4 toScreen = canvas->WorldToScreen();
    for (const Vec3& corner : rect->WorldCorners()) b.Add(Vec2(toScreen * Vec4(corner, 1.0f)));
  } else if (const auto* sprite = object.GetComponent<SpriteRenderer>()) {
    const Camera* camera = Camera::Main();
    if (!camera || !sprite->sprite()) return std::nullopt;
    const Mat4& toWorld = object.transform()->LocalToWorld();
    for (const Vec3& corner : sprite->LocalCorners()) {
      b.Add(Vec2(camera->WorldToScreenPoint(Vec3(toWorld * Vec4(corner, 1.0f)))));
    }
  } else {
    return std::nullopt;
  }
  if (!b.Valid()) return std::nullopt;
  return Rect{b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0};
}

// Compares press targets, not just objects: a hit on a button's label counts for the button when
// both resolve to the same target.
bool PressReaches(GameObject& object, Vec2 screen) {
  GameObject* hit = EventSystem::Get().Raycast(screen).gameObject.Get();
  if (!hit) return false;
  if (hit == &object) return true;
  GameObject* target = EventSystem::PressTargetOf(hit);
  // The null test matters because two objects without any press target would otherwise compare
  // equal.
  return target && target == EventSystem::PressTargetOf(&object);
}

}  // namespace Engine
