/*
 * Records the commands of one frame and turns partly filled quads into triangles. The Add methods
 * append to one shared command list, whose order is the drawing order; mesh and text commands hold
 * only positions into the shared vertex, index and text arrays, so those arrays must not be
 * reordered or trimmed on their own. FirstShown scans the finished commands backwards for one that
 * hides everything before it. FillGeometry stands apart from the list: it reads a single quad
 * command and appends triangles to arrays the caller passes in.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Engine {

void DrawList::Reset(int width, int height) {
  width_ = width;
  height_ = height;
  commands.clear();
  vertices.clear();
  indices.clear();
  texts.clear();
  uploads.clear();
}

void DrawList::AddClear(Color color) {
  DrawCommand& cmd = commands.emplace_back();
  cmd.kind = DrawKind::Clear;
  cmd.color = color;
}

void DrawList::AddQuad(const std::array<Vec2, 4>& corners, const std::array<Vec2, 4>& uvs,
                       TextureRef texture, Color color) {
  // Written as a negated comparison so that a NaN alpha is dropped along with zero and negative
  // ones.
  if (!(color.a > 0)) return;
  DrawCommand& cmd = commands.emplace_back();
  cmd.kind = DrawKind::Quad;
  cmd.texture = std::move(texture);
  cmd.corners = corners;
  cmd.uvs = uvs;
  cmd.color = color;
}

void DrawList::AddFilledQuad(const std::array<Vec2, 4>& corners, const std::array<Vec2, 4>& uvs,
                             TextureRef texture, Color color, FillMethod fill, float amount,
                             FillOrigin origin, bool clockwise) {
  // The finite test has to come first, since std::clamp would let a NaN through; an infinite
  // amount also becomes 0 and so shows nothing.
  amount = std::isfinite(amount) ? std::clamp(amount, 0.0f, 1.0f) : 0.0f;
  if (fill != FillMethod::None && !(amount > 0)) return;
  // AddQuad may drop the quad for its alpha. Comparing the count before and after detects that;
  // otherwise back() would put the fill on an earlier command or read an empty list.
  const size_t before = commands.size();
  AddQuad(corners, uvs, std::move(texture), color);
  if (commands.size() == before || fill == FillMethod::None) return;
  DrawCommand& cmd = commands.back();
  cmd.fill = fill;
  cmd.fillAmount = amount;
  cmd.fillOrigin = origin;
  cmd.fillClockwise = clockwise;
}

void DrawList::AddMesh(const std::vector<DrawVertex>& meshVertices,
                       const std::vector<std::uint32_t>& meshIndices, TextureRef texture) {
  if (meshIndices.empty()) return;
  // Taken before the insert, so it is where this mesh's vertices begin. With 4 vertices already
  // stored, a mesh index of 2 is stored as 6.
  const auto base = static_cast<std::uint32_t>(vertices.size());
  vertices.insert(vertices.end(), meshVertices.begin(), meshVertices.end());
  DrawCommand& cmd = commands.emplace_back();
  cmd.kind = DrawKind::Mesh;
  cmd.texture = std::move(texture);
  cmd.firstIndex = static_cast<std::uint32_t>(indices.size());
  cmd.indexCount = static_cast<std::uint32_t>(meshIndices.size());
  for (std::uint32_t i : meshIndices) indices.push_back(base + i);
}

namespace {

/// True when the convex quad `c` holds the point `p` (its edges included), either winding.
bool Holds(const std::array<Vec2, 4>& c, Vec2 p) {
  bool anyPositive = false, anyNegative = false;
  for (size_t i = 0; i < 4; ++i) {
    const Vec2 a = c[i], b = c[(i + 1) % 4];
    const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    // NaN is neither above nor below zero, so without this test a broken corner would count as
    // holding the point.
    if (!std::isfinite(cross)) return false;
    anyPositive = anyPositive || cross > 0;
    anyNegative = anyNegative || cross < 0;
  }
  return !(anyPositive && anyNegative);
}

bool CoversOpaquely(const DrawCommand& cmd, int width, int height) {
  if (cmd.kind == DrawKind::Clear) return true;
  // Below half a level short of full alpha, a backend draws it as fully opaque anyway.
  constexpr float kOpaqueAlpha = 1.0f - 0.5f / 255.0f;
  // Partly filled quads never qualify, even at a fill amount of 1. The negated comparison also
  // turns a NaN alpha away.
  if (cmd.kind != DrawKind::Quad || cmd.fill != FillMethod::None || !(cmd.color.a >= kOpaqueAlpha))
    return false;
  if (cmd.texture && !cmd.texture->Opaque()) return false;
  // A convex quad holds the window when it holds the window's four corners.
  const auto w = static_cast<float>(width), h = static_cast<float>(height);
  for (Vec2 corner : {Vec2(0, 0), Vec2(w, 0), Vec2(w, h), Vec2(0, h)}) {
    if (!Holds(cmd.corners, corner)) return false;
  }
  return true;
}

}  // namespace

size_t DrawList::FirstShown() const {
  // Walks from the last command down, so the first hit is the latest covering one. The test in the
  // loop header decrements after comparing, which keeps the unsigned index from wrapping below 0
  // and skips the loop for an empty list.
  for (size_t i = commands.size(); i-- > 0;) {
    if (CoversOpaquely(commands[i], width_, height_)) return i;
  }
  return 0;
}

void DrawList::AddText(const std::array<Vec2, 4>& box, TextBlock block) {
  DrawCommand& cmd = commands.emplace_back();
  cmd.kind = DrawKind::Text;
  cmd.corners = box;
  // Read before the push, so it is the index the block is about to get.
  cmd.text = static_cast<std::uint32_t>(texts.size());
  texts.push_back(std::move(block));
}

// =============================================================================================
// Fill geometry: the shown part as a polygon in the quad's own (s, t) square, corner 0 at
// (0, 0) and corner 2 at (1, 1), mapped back through the corners.
// =============================================================================================

namespace {

// Blends along s on the bottom edge (corners 0 to 1) and the top edge (3 to 2), then along t
// between the two. The same weights serve screen corners and texture coordinates, which keeps the
// picture in place as the quad is cut.
template <class V>
V Bilinear(const std::array<V, 4>& c, float s, float t) {
  const V bottom = c[0] + (c[1] - c[0]) * s;
  const V top = c[3] + (c[2] - c[3]) * s;
  return bottom + (top - bottom) * t;
}

// Degrees counter-clockwise from the +s axis, so Bottom is -90 and Top is 90.
float StartAngle(FillOrigin origin) {
  switch (origin) {
    case FillOrigin::Bottom: return -90.0f;
    case FillOrigin::Right: return 0.0f;
    case FillOrigin::Top: return 90.0f;
    case FillOrigin::Left: return 180.0f;
  }
  return -90.0f;
}

/// Where a ray from the centre at `degrees` leaves the unit square.
Vec2 SquareEdge(float degrees) {
  const float r = degrees * kDegToRad;
  const Vec2 d(std::cos(r), std::sin(r));
  // Dividing by the larger component stretches the direction until it touches a side, half a unit
  // from the centre. At 45 degrees both components are about 0.707, which gives the corner (1, 1);
  // at 0 degrees the result is (1, 0.5).
  const float m = std::max(std::fabs(d.x), std::fabs(d.y));
  return Vec2(0.5f, 0.5f) + d * (0.5f / m);
}

float Wrap360(float a) {
  // std::fmod keeps the sign of its input, so negative remainders are lifted into range: -405
  // leaves -45 and becomes 315.
  a = std::fmod(a, 360.0f);
  return a < 0 ? a + 360.0f : a;
}

}  // namespace

void FillGeometry(const DrawCommand& quad, std::vector<DrawVertex>& vertices,
                  std::vector<std::uint32_t>& indices) {
  const float a = std::clamp(quad.fillAmount, 0.0f, 1.0f);
  std::vector<Vec2> polygon;  // in (s, t), a convex fan around its first point
  switch (quad.fill) {
    case FillMethod::None: polygon = {{0, 0}, {1, 0}, {1, 1}, {0, 1}}; break;
    case FillMethod::Horizontal: {
      const bool fromRight = quad.fillOrigin == FillOrigin::Right;
      // The shown strip runs from s0 to s1. An amount of 0.25 gives 0.75 to 1 from the right and 0
      // to 0.25 from any other origin.
      const float s0 = fromRight ? 1 - a : 0, s1 = fromRight ? 1 : a;
      polygon = {{s0, 0}, {s1, 0}, {s1, 1}, {s0, 1}};
      break;
    }
    case FillMethod::Vertical: {
      const bool fromTop = quad.fillOrigin == FillOrigin::Top;
      const float t0 = fromTop ? 1 - a : 0, t1 = fromTop ? 1 : a;
      polygon = {{0, t0}, {1, t0}, {1, t1}, {0, t1}};
      break;
    }
    case FillMethod::Radial360: {
      if (a <= 0) return;
      const float start = StartAngle(quad.fillOrigin);
      const float sweep = a * 360.0f;
      const float dir = quad.fillClockwise ? -1.0f : 1.0f;
      // Offsets are degrees travelled from the start in the sweep's direction, so both directions
      // sort ascending. Corners strictly inside the sweep become extra points, because the outline
      // has to bend there. From Bottom, clockwise, at 0.25: start -90, sweep 90, and only the
      // corner at 225 lies inside, at offset 45. The offsets 0, 45 and 90 give the edge points
      // (0.5, 0), (0, 0) and (0, 0.5).
      std::vector<float> offsets{0.0f};
      for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
        const float off = Wrap360(dir * (corner - start));
        if (off > 0 && off < sweep) offsets.push_back(off);
      }
      std::sort(offsets.begin(), offsets.end());
      offsets.push_back(sweep);
      // The centre goes first because the triangles below all share the first point; that keeps
      // the fan correct for sweeps beyond 180 degrees too.
      polygon.push_back({0.5f, 0.5f});
      for (float off : offsets) polygon.push_back(SquareEdge(start + dir * off));
      break;
    }
  }
  if (polygon.size() < 3) return;
  const auto base = static_cast<std::uint32_t>(vertices.size());
  for (Vec2 p : polygon) {
    vertices.push_back(
        {Bilinear(quad.corners, p.x, p.y), Bilinear(quad.uvs, p.x, p.y), quad.color});
  }
  // A polygon of n points gives n - 2 triangles: four points make (0, 1, 2) and (0, 2, 3), each
  // shifted by base so that geometry already in the arrays stays valid.
  for (std::uint32_t i = 1; i + 1 < polygon.size(); ++i) {
    indices.insert(indices.end(), {base, base + i, base + i + 1});
  }
}

}  // namespace Engine
