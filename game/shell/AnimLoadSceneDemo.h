// AnimLoadSceneDemo: a plain transition for trying scene loads: the panel appears at once when
// the load starts and goes 1 s after the new scene is active.
#pragma once

#include "engine/ui/CanvasGroup.h"
#include "game/shell/AnimLoadSceneBase.h"

namespace Zenk::Common {

class AnimLoadSceneDemo : public AnimLoadSceneBase {
 public:
  // Scene data.
  Engine::Ref<Engine::CanvasGroup> panelCanvas;

  /// Hides the panel.
  void Default() override;
  /// Shows the panel at full opacity.
  void StartLoad(const std::string& sceneName) override;
  /// After 1 s of scaled time hides the panel, then `onComplete`.
  void EndLoad(const std::string& sceneName, Callback onComplete = nullptr) override;
};

}  // namespace Zenk::Common
