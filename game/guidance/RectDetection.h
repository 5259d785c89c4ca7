// RectDetection: a world-space rectangle made from a UI rectangle (its world position taken as
// the centre, its size times `canvasScaler`), with inside tests and clamping. Inside means
// xMin <= x < xMin + width and likewise for y: the left and bottom edges count, the right and
// top ones do not.
#pragma once

#include "engine/math/Math.h"
#include "engine/ui/RectTransform.h"

namespace Zenk::ActionLib {

class RectDetection {
 public:
  RectDetection(Engine::RectTransform* rectTrans, float canvasScaler);

  /// Takes a new UI rectangle.
  void ChangeRect(Engine::RectTransform* rectTrans) { ConvertRect(rectTrans); }
  void ConvertRect(Engine::RectTransform* rectTrans);
  /// The UI rectangle's world position is inside.
  bool CheckIn(Engine::RectTransform* rectTrans) const;
  bool CheckIn(Engine::Vec3 pos) const;
  /// The nearest point of the rectangle (edges included), z kept.
  Engine::Vec3 NearPos(Engine::Vec3 pos) const;

  /// x minimum, y minimum, width, height in world units.
  Engine::Rect rect{0, 0, 0, 0};
  float canvasScaler = 1;
};

}  // namespace Zenk::ActionLib
