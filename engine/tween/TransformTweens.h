// Tweens of a transform: position (world or local, whole or one axis), scale, rotation in four
// modes, jumps and shakes. Each tween's target is the transform, so it is dropped once the
// object is destroyed, and Tweens::Kill(transform) finds it. Start values are read when the
// tween starts (see Tween.h), not at the call.
#pragma once

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace Engine {

enum class RotateMode {
  Fast,           ///< to the given Euler angles, the shortest way round on each axis
  FastBeyond360,  ///< to the given Euler angles, all the way (0 to 720 turns twice)
  WorldAxisAdd,   ///< adds the angles about the world (or parent) axes
  LocalAxisAdd,   ///< adds the angles about the object's own axes
};

enum class Axis { X, Y, Z };

class TransformTweens {
 public:
  /// Position to `to` (local to the parent, or world).
  static Tween Move(Transform* t, Vec3 to, float duration, bool local = true);
  /// One coordinate of the position; the others are left alone.
  static Tween MoveAxis(Transform* t, Axis axis, float to, float duration, bool local = true);
  /// Local scale to `to`.
  static Tween Scale(Transform* t, Vec3 to, float duration);
  /// One coordinate of the local scale.
  static Tween ScaleAxis(Transform* t, Axis axis, float to, float duration);
  /// Rotation (local or world) to, or by, Euler angles `angles` in degrees.
  static Tween Rotate(Transform* t, Vec3 angles, float duration, RotateMode mode = RotateMode::Fast,
                      bool local = true);
  /// Jumps to `to` in `jumps` hops `power` high (along y); a sequence whose target is `t`.
  static Sequence Jump(Transform* t, Vec3 to, float power, int jumps, float duration,
                       bool local = true);
  /// Shakes the local position around where it is when the shake starts and ends there:
  /// `vibrato` moves a second, each turned up to `randomness` degrees from straight back,
  /// `strength` far (shrinking to nothing with `fadeOut`), in x and y. Linear ease.
  static Tween ShakePosition(Transform* t, float duration, float strength = 1, int vibrato = 10,
                             float randomness = 90, bool snapping = false, bool fadeOut = true);
};

}  // namespace Engine
