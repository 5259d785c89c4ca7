// Sorting layers: named bands of drawing order. Everything drawn (world sprites and canvases)
// sorts first by the position of its layer in this list, then by its order in the layer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class SortingLayer {
 public:
  static constexpr const char* kDefault = "Default";

  /// Replaces the layer list, drawn first to last. "Default" is kept (first when not named).
  static void SetLayers(std::vector<std::string> names);
  static const std::vector<std::string>& Layers();
  /// The drawing rank of a layer (its index in the list). An unknown name logs one error line
  /// (once per name) and ranks as "Default".
  static int Value(std::string_view name);
  /// Bumped by every SetLayers, so cached ranks can notice.
  static uint64_t Generation();
};

}  // namespace Engine
