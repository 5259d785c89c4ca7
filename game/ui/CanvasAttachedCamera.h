// CanvasAttachedCamera: keeps the canvas on its object drawn by the current main camera. A canvas
// that outlives a scene (or is built before its camera) would otherwise keep a camera that is
// gone, and fall back to screen space; this one takes the new main camera after every load.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Game::Scripts::Ui {

class CanvasAttachedCamera : public Engine::Behaviour {
 public:
  /// Sorting layer given to the canvas.
  std::string sortingLayerName = "Default";
  /// Sorting order given to the canvas inside its layer.
  int orderInLayer = 0;

  /// Gives the canvas on this object the current main camera (none: it lies in screen space),
  /// `sortingLayerName` and `orderInLayer`, and lays it out again so positions read right after
  /// are in the camera's units. Logged and skipped when the object has no canvas.
  void AttachCamera();

 protected:
  /// Listens for scene loads from now until OnDestroy.
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  Engine::EventHandle sceneLoaded_;
};

}  // namespace Game::Scripts::Ui
