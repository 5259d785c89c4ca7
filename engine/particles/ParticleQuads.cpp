/*
 * Reads a system's live particles as world-space views and turns each into a square, built from
 * two half-edge vectors spun by the particle's rotation.
 */
#include "engine/particles/ParticleQuads.h"

#include <cmath>

namespace Engine {

void BuildParticleQuads(const ParticleSystem& system, std::vector<ParticleQuad>& out) {
  // Room kept between calls: drawing runs on the main thread and never inside itself.
  static std::vector<ParticleView> views;
  system.CopyParticles(views);
  out.clear();
  out.reserve(views.size());
  const Rect& uv = system.renderer.uv;
  // The first corner takes YMax because v grows downwards while the corners start at the bottom: a
  // full rect gives the bottom-left corner (0, 1).
  const std::array<Vec2, 4> uvs = {Vec2(uv.x, uv.YMax()), Vec2(uv.XMax(), uv.YMax()),
                                   Vec2(uv.XMax(), uv.y), Vec2(uv.x, uv.y)};
  for (const ParticleView& v : views) {
    const float half = v.size * 0.5f;
    const float a = v.rotation * kDegToRad;
    const Vec3 right(std::cos(a) * half, std::sin(a) * half, 0);
    const Vec3 up(-std::sin(a) * half, std::cos(a) * half, 0);
    ParticleQuad q;
    q.corners = {v.position - right - up, v.position + right - up, v.position + right + up,
                 v.position - right + up};
    q.uvs = uvs;
    q.color = v.color;
    out.push_back(q);
  }
}

}  // namespace Engine
