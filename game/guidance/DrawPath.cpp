/*
 * Samples the path into world-space points for the line renderer.
 */
#include "game/guidance/DrawPath.h"

#include <algorithm>
#include <vector>

namespace Zenk::ActionLib {

void DrawPath::RendererPath() {
  if (!line || !path) return;
  const int n = std::max(0, pointNumb);
  std::vector<Engine::Vec3> points;
  points.reserve(static_cast<size_t>(n));
  // With 50 points this gives 0 to 0.96 in steps of 0.02.
  for (int k = 0; k + 1 < n; ++k) points.push_back(path->GetPos(static_cast<float>(k) / n));
  if (n > 0) points.push_back(path->GetPos(1.0f));
  line->useWorldSpace = true;
  line->SetPoints(std::move(points));
}

}  // namespace Zenk::ActionLib
