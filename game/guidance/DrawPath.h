// DrawPath: draws a CustomPath as a polyline of `pointNumb` points on a line renderer.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/LineRenderer.h"
#include "game/guidance/CustomPath.h"

namespace Zenk::ActionLib {

class DrawPath : public Engine::Component {
 public:
  Engine::Ref<Engine::LineRenderer> line;
  Engine::Ref<CustomPath> path;
  int pointNumb = 50;

  /// Point k (k < N - 1) at fraction k / N of the path, the last one at its end.
  void RendererPath();
};

}  // namespace Zenk::ActionLib
