/*
 * Turns a list of points into a ribbon of triangles in screen pixels. Draw projects the points,
 * drops those that fall on their predecessor, pushes each remaining one out to both sides and
 * hands the result to the draw list, which copies it, so the member buffers can be refilled on the
 * next call.
 */
#include "engine/render/LineRenderer.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"

namespace Engine {

void LineRenderer::SetPosition(size_t index, Vec3 p) {
  // Growing fills the gap with p as well: setting index 4 on a line of 2 points makes points 2, 3
  // and 4 all equal p.
  if (index >= points_.size()) points_.resize(index + 1, p);
  points_[index] = p;
}

bool LineRenderer::IsDrawn() const {
  return points_.size() >= 2 && std::isfinite(width) && width > 0 && color_.a > 0 &&
         IsActiveAndEnabled();
}

void LineRenderer::Draw(DrawContext& ctx) {
  const Mat4 m =
      useWorldSpace ? ctx.worldToScreen : ctx.worldToScreen * transform()->LocalToWorld();
  std::vector<Vec2> pts;
  pts.reserve(points_.size() + 1);
  for (const Vec3& p : points_) {
    const Vec2 s(m * Vec4(p, 1.0f));
    if (pts.empty() || glm::length(s - pts.back()) > 1e-4f) pts.push_back(s);  // no zero segments
  }
  if (loop && pts.size() > 2) pts.push_back(pts.front());
  if (pts.size() < 2) return;
  const float half = 0.5f * width * ctx.pixelsPerUnit;
  vertices_.clear();
  indices_.clear();
  // Each point is pushed out along the mean of its segments' normals: a plain join, fine for
  // the game's gentle paths.
  for (size_t i = 0; i < pts.size(); ++i) {
    Vec2 dir(0);
    if (i > 0) dir += glm::normalize(pts[i] - pts[i - 1]);
    if (i + 1 < pts.size()) dir += glm::normalize(pts[i + 1] - pts[i]);
    // Where the line doubles back on itself the two unit directions cancel, and normalizing their
    // sum would divide by almost zero; the incoming segment's direction is used instead.
    if (glm::length(dir) < 1e-6f) dir = pts[i] - pts[i > 0 ? i - 1 : i + 1];
    dir = glm::normalize(dir);
    const Vec2 normal(-dir.y, dir.x);
    const float t = static_cast<float>(i) / static_cast<float>(pts.size() - 1);
    vertices_.push_back({pts[i] + normal * half, Vec2(t, 0), color_});
    vertices_.push_back({pts[i] - normal * half, Vec2(t, 1), color_});
  }
  for (std::uint32_t i = 0; i + 1 < pts.size(); ++i) {
    // Each point owns two vertices, so segment 1 starts at vertex 2 and yields (2, 3, 4) and (3,
    // 5, 4).
    const std::uint32_t a = 2 * i;
    indices_.insert(indices_.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
  }
  ctx.list.AddMesh(vertices_, indices_, nullptr);
}

}  // namespace Engine
