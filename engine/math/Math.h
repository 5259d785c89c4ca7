// Vectors, quaternions, colours and rectangles: thin aliases over GLM so that the rest of the
// engine and the game speak one set of value types.
#pragma once

#include <glm/glm.hpp>             // Required for: vec2/3/4, mat4
#include <glm/gtc/quaternion.hpp>  // Required for: quat, angleAxis, mat4_cast
#include <glm/gtx/quaternion.hpp>  // Required for: rotate(quat, vec3)

#include <algorithm>
#include <cmath>

namespace Engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

/// RGBA colour with components in [0, 1].
struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  /// A colour from 0xRRGGBB (and an optional alpha in [0, 1]).
  static constexpr Color Hex(unsigned rgb, float alpha = 1.0f) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
            static_cast<float>((rgb >> 8) & 0xFF) / 255.0f, static_cast<float>(rgb & 0xFF) / 255.0f,
            alpha};
  }

  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  constexpr bool operator==(const Color&) const = default;
};

/// Axis-aligned rectangle: position of its minimum corner and its size.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  constexpr float XMax() const { return x + width; }
  constexpr float YMax() const { return y + height; }
  constexpr Vec2 Min() const { return {x, y}; }
  constexpr Vec2 Max() const { return {x + width, y + height}; }
  constexpr Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  constexpr Vec2 Size() const { return {width, height}; }
  constexpr bool Empty() const { return !(width > 0 && height > 0); }
  /// True when p lies inside, edges included.
  constexpr bool Contains(Vec2 p) const {
    return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
  }
  constexpr bool operator==(const Rect&) const = default;
};

constexpr float kDegToRad = 0.017453292519943295f;
constexpr float kRadToDeg = 57.29577951308232f;

/// Linear interpolation of floats, vectors and colours; t is not clamped.
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
inline Color Lerp(Color a, Color b, float t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

/// Rotation from Euler angles in degrees, applied z first, then x, then y.
inline Quat QuatFromEuler(Vec3 degrees) {
  const Quat qx = glm::angleAxis(degrees.x * kDegToRad, Vec3(1, 0, 0));
  const Quat qy = glm::angleAxis(degrees.y * kDegToRad, Vec3(0, 1, 0));
  const Quat qz = glm::angleAxis(degrees.z * kDegToRad, Vec3(0, 0, 1));
  return qy * qx * qz;
}

/// Euler angles in degrees (each in [0, 360)) of a rotation, in the order of QuatFromEuler.
inline Vec3 EulerFromQuat(Quat q) {
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));  // m[column][row]
  auto wrap = [](float deg) {
    float w = std::fmod(deg, 360.0f);
    if (w < 0) w += 360.0f;
    if (w >= 359.9999f) w = 0.0f;  // keep -0.00001 from showing as 360
    return w;
  };
  // x from its sine and cosine: asin loses most of its precision close to +-90 degrees.
  const float cx = std::hypot(m[2][0], m[2][2]);
  float x = std::atan2(-m[2][1], cx), y = 0, z = 0;
  if (cx > 1e-5f) {
    y = std::atan2(m[2][0], m[2][2]);
    // z from the matrix with the y turn taken out (Rx * Rz, whose first row is cos z, -sin z):
    // near the poles y is imprecise, and this z makes up for it instead of adding to it.
    const float cy = std::cos(y), sy = std::sin(y);
    z = std::atan2(sy * m[1][2] - cy * m[1][0], cy * m[0][0] - sy * m[0][2]);
  } else {  // gimbal lock: fold all of the remaining turn into y
    y = std::atan2(-m[0][2], m[0][0]);
  }
  return {wrap(x * kRadToDeg), wrap(y * kRadToDeg), wrap(z * kRadToDeg)};
}

}  // namespace Engine
