// Camera: an orthographic view of the world. It looks along its transform's forward axis (+z
// when unturned); its orthographic size is half the height of the view in world units, and its
// viewport is the whole screen (Screen::Width() x Screen::Height()). Screen points are pixels
// with the origin at the bottom-left, y up; their z is the distance in front of the camera.
// With a reference aspect, the view of that aspect is always whole in the window: a narrower
// window (4:3, portrait) shows more height instead of cutting the sides.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace Engine {

class Camera : public Behaviour {
 public:
  enum class ClearFlags { SolidColor, Nothing };

  Camera();
  ~Camera() override;

  /// Half the view's height in world units; values that are not positive and finite are
  /// refused (logged).
  float OrthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float size);

  /// Above 0: OrthographicSize() is half the height of a reference view this many times as wide
  /// as high, and all of that view stays in any window, centred; a window narrower than it
  /// shows more height (the rule of CanvasScaler's Expand). 0: the height alone is kept.
  float referenceAspect = 0;
  /// Half the height of the view now: OrthographicSize(), raised in a window narrower than
  /// referenceAspect.
  float ViewHalfHeight() const;

  /// Cameras draw in increasing depth; a later camera draws over an earlier one.
  float depth = 0;
  ClearFlags clearFlags = ClearFlags::SolidColor;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  /// Counts for Camera::Main().
  bool isMain = true;

  /// The first active and enabled camera marked isMain (in the order cameras were made), else
  /// the first active camera; null when there is none.
  static Camera* Main();

  int PixelWidth() const;
  int PixelHeight() const;
  float Aspect() const;
  /// Screen pixels per world unit.
  float PixelsPerUnit() const;

  /// World to screen: x, y in pixels, z the distance in front of the camera.
  Mat4 WorldToScreenMatrix() const;
  Vec3 WorldToScreenPoint(Vec3 world) const;
  /// Screen (x, y in pixels, z the distance in front of the camera) to world.
  Vec3 ScreenToWorldPoint(Vec3 screen) const;

 private:
  float orthographicSize_ = 5.0f;
  friend class RenderSystem;
  int registryIndex_ = -1;
};

}  // namespace Engine
