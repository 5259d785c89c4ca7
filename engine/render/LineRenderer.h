// LineRenderer: a polyline of constant width in one colour, drawn in the world as a flat mesh
// facing the screen. Points are in world space, or in the object's local space.
#pragma once

#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"

namespace Engine {

class LineRenderer : public Renderer {
 public:
  const std::vector<Vec3>& Points() const { return points_; }
  void SetPoints(std::vector<Vec3> points) { points_ = std::move(points); }
  void SetPosition(size_t index, Vec3 p);
  size_t PositionCount() const { return points_.size(); }
  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }

  /// Width in world units.
  float width = 0.1f;
  /// Points in world space; otherwise in the object's local space.
  bool useWorldSpace = true;
  /// Joins the last point back to the first.
  bool loop = false;

  bool IsDrawn() const override;
  void Draw(DrawContext& ctx) override;

 private:
  std::vector<Vec3> points_;
  Color color_ = Color::White();
  std::vector<DrawVertex> vertices_;  // reused
  std::vector<std::uint32_t> indices_;
};

}  // namespace Engine
