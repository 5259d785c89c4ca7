// Renderer: a component drawn in the world by every camera, sorted by sorting layer, order in
// layer, then distance from the camera. SpriteRenderer and LineRenderer are renderers; other
// engine libraries (particles, skeletons) derive their world renderers from it too.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/render/Drawable.h"

namespace Engine {

class Renderer : public Behaviour, public Drawable {
 public:
  const std::string& SortingLayerName() const { return sortingLayerName_; }
  /// An unknown name logs one error and draws in "Default".
  void SetSortingLayerName(std::string name);
  int SortingOrder() const override { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  // Drawable
  Space DrawSpace() const override { return Space::World; }
  bool IsDrawn() const override { return IsActiveAndEnabled(); }
  int SortingLayerRank() const override;
  float SortDepth(const DrawContext& ctx) const override;
  std::uint64_t SortAge() const override { return InstanceId(); }

 private:
  std::string sortingLayerName_ = "Default";
  int sortingOrder_ = 0;
  mutable int rank_ = 0;
  mutable std::uint64_t rankGeneration_ = 0;  // SortingLayer generation the rank is from
};

}  // namespace Engine
