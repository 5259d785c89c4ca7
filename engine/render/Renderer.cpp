#include "engine/render/Renderer.h"

#include "engine/core/Transform.h"
#include "engine/render/SortingLayer.h"

namespace Engine {

void Renderer::SetSortingLayerName(std::string name) {
  sortingLayerName_ = std::move(name);
  // Generations start at 1 and only count up, so 0 never matches and forces a fresh lookup.
  rankGeneration_ = 0;
  SortingLayerRank();  // an unknown name is reported now, where it was set
}

int Renderer::SortingLayerRank() const {
  const std::uint64_t generation = SortingLayer::Generation();
  if (rankGeneration_ != generation) {
    rank_ = SortingLayer::Value(sortingLayerName_);
    rankGeneration_ = generation;
  }
  return rank_;
}

float Renderer::SortDepth(const DrawContext& ctx) const {
  const Vec3 p = transform()->Position();
  // Computes just the z row of the matrix product (matrices are indexed column first), which is
  // the distance in front.
  return ctx.worldToScreen[0][2] * p.x + ctx.worldToScreen[1][2] * p.y +
         ctx.worldToScreen[2][2] * p.z + ctx.worldToScreen[3][2];
}

}  // namespace Engine
