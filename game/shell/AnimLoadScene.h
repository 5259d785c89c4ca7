// AnimLoadScene: the game's transition. A full-screen panel fades in over 1 s; after the load
// three decorations pop in one after another over the new scene and the panel fades out in
// 0.1 s: 2.55 s of reveal in all, in the game's scaled time.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "game/shell/AnimLoadSceneBase.h"

namespace Game::Scripts::Anim {

class AnimLoadScene : public Zenk::Common::AnimLoadSceneBase {
 public:
  static constexpr float kFadeInSeconds = 1.0f;
  static constexpr float kFadeOutSeconds = 0.1f;

  // Scene data.
  /// The covering panel; its opacity is set as a whole.
  Engine::Ref<Engine::CanvasGroup> panelCanvas;
  /// The three decorations on the panel, popped in in this order.
  Engine::Ref<Engine::GameObject> wf1, wf2, wf3;

  /// Hides the panel.
  void Default() override;
  /// Hides the decorations, shows the panel and fades it in over 1 s, then `onComplete`.
  void BeforeLoad(const std::string& sceneName, Callback onComplete) override;
  /// Nothing to do while loading.
  void StartLoad(const std::string& sceneName) override;
  /// Pops the decorations in (0.25 s and 0.5 s apart), waits 0.5 s, then FadeLoadScene.
  void EndLoad(const std::string& sceneName, Callback onComplete = nullptr) override;
  /// Fades the panel out in 0.1 s, hides it, then `onComplete`.
  void FadeLoadScene(Callback onComplete);
};

}  // namespace Game::Scripts::Anim
