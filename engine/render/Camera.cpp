/*
 * Converts between world units and screen pixels for an orthographic camera. The window's height
 * and the view's half height give the pixels per unit, which both conversion directions share. A
 * camera is registered with RenderSystem from construction to destruction.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"

namespace Engine {

Camera::Camera() { RenderSystem::Get().AddCamera(this); }
Camera::~Camera() { RenderSystem::RemoveCamera(this); }

void Camera::SetOrthographicSize(float size) {
  // The size ends up as a divisor in PixelsPerUnit, so zero must not get through; isfinite also
  // rejects NaN.
  if (!(std::isfinite(size) && size > 0)) {
    Log::Error(
        fmt::format("Camera '{}': orthographic size {} refused; it must be above 0", Name(), size));
    return;
  }
  orthographicSize_ = size;
}

Camera* Camera::Main() { return RenderSystem::Get().MainCamera(); }

int Camera::PixelWidth() const { return Screen::Width(); }
int Camera::PixelHeight() const { return Screen::Height(); }
float Camera::Aspect() const {
  return PixelHeight() > 0 ? static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight())
                           : 1.0f;
}
float Camera::ViewHalfHeight() const {
  const float aspect = Aspect();
  if (referenceAspect > 0 && aspect > 0 && aspect < referenceAspect) {
    // Keeps the reference width: size 5 with reference aspect 1.6 in a window of aspect 0.8 gives
    // 10, and both views are 16 units wide.
    return orthographicSize_ * referenceAspect / aspect;
  }
  return orthographicSize_;
}

float Camera::PixelsPerUnit() const {
  return static_cast<float>(PixelHeight()) / (2.0f * ViewHalfHeight());
}

Mat4 Camera::WorldToScreenMatrix() const {
  // The camera's own scale never zooms: only its position and rotation place the view.
  const Mat4 view = glm::inverse(glm::translate(Mat4(1.0f), transform()->Position()) *
                                 glm::mat4_cast(transform()->Rotation()));
  const float ppu = PixelsPerUnit();
  // Applied right to left: scale to pixels first, then move the origin to the middle of the
  // window. Depth keeps its world units because z is scaled by 1.
  const Mat4 toPixels =
      glm::translate(Mat4(1.0f), Vec3(0.5f * static_cast<float>(PixelWidth()),
                                      0.5f * static_cast<float>(PixelHeight()), 0.0f)) *
      glm::scale(Mat4(1.0f), Vec3(ppu, ppu, 1.0f));
  return toPixels * view;
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  return Vec3(WorldToScreenMatrix() * Vec4(world, 1.0f));
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  const float ppu = PixelsPerUnit();
  if (!(ppu > 0)) return transform()->Position();  // a window without height shows nothing
  const Vec3 local((screen.x - 0.5f * static_cast<float>(PixelWidth())) / ppu,
                   (screen.y - 0.5f * static_cast<float>(PixelHeight())) / ppu, screen.z);
  // Undoes the view with position and rotation only, matching WorldToScreenMatrix, which leaves
  // out the camera's scale.
  return transform()->Position() + transform()->Rotation() * local;
}

}  // namespace Engine
