/*
 * Plays the scene transition as tweens on one canvas panel. BeforeLoad covers the screen; EndLoad
 * builds a sequence that brings in the decorations and ends in FadeLoadScene, which uncovers it.
 * Completion travels along as a callback, and a missing panel still runs it, so whoever waits for
 * the transition goes on.
 */
#include "game/shell/AnimLoadScene.h"

#include "engine/tween/Tweens.h"
#include "game/common/TweenManager.h"

namespace Game::Scripts::Anim {

using Zenk::Common::TweenManager;

namespace {

void SetShown(Engine::GameObject* go, bool shown) {
  if (go) go->SetActive(shown);
}

void SetShown(Engine::CanvasGroup* group, bool shown) {
  if (group) group->gameObject()->SetActive(shown);
}

}  // namespace

void AnimLoadScene::Default() { SetShown(panelCanvas.Get(), false); }

void AnimLoadScene::BeforeLoad(const std::string&, Callback onComplete) {
  // EndLoad leaves the decorations switched on, so they are hidden here before the panel that
  // carries them shows again.
  SetShown(wf1.Get(), false);
  SetShown(wf2.Get(), false);
  SetShown(wf3.Get(), false);
  Engine::CanvasGroup* panel = panelCanvas.Get();
  if (!panel) {
    if (onComplete) onComplete();
    return;
  }
  SetShown(panel, true);
  TweenManager::Instance()
      ->TweenChangeAlphaCanvasGroup(panel, 0, 1, kFadeInSeconds)
      .OnComplete([onComplete = std::move(onComplete)] {
        if (onComplete) onComplete();
      });
}

void AnimLoadScene::StartLoad(const std::string&) {}

void AnimLoadScene::EndLoad(const std::string&, Callback onComplete) {
  TweenManager* tm = TweenManager::Instance();
  Engine::Sequence sequence = Engine::Tweens::NewSequence();
  // The pause after each decoration. With all three missing the sequence lasts 0.4 + 0.25 + 0.4 +
  // 0.5 + 0.4 + 0.5 = 2.45 s, and the 0.1 s fade brings it to 2.55 s.
  const float gaps[] = {0.25f, 0.5f, 0.5f};
  Engine::GameObject* decorations[] = {wf1.Get(), wf2.Get(), wf3.Get()};
  for (int i = 0; i < 3; ++i) {
    if (Engine::GameObject* wf = decorations[i]) {
      wf->SetActive(true);
      sequence.Append(tm->ScaleToShow(wf->transform()));
    } else {
      sequence.AppendInterval(0.4f);  // a missing decoration keeps the reveal's length
    }
    sequence.AppendInterval(gaps[i]);
  }
  sequence.AppendCallback(
      Engine::Bind(this, [onComplete](AnimLoadScene* self) { self->FadeLoadScene(onComplete); }));
}

void AnimLoadScene::FadeLoadScene(Callback onComplete) {
  Engine::CanvasGroup* panel = panelCanvas.Get();
  if (!panel) {
    if (onComplete) onComplete();
    return;
  }
  TweenManager::Instance()
      ->TweenChangeAlphaCanvasGroup(panel, 1, 0, kFadeOutSeconds)
      .OnComplete(Engine::Bind(this, [onComplete = std::move(onComplete)](AnimLoadScene* self) {
        // Hidden before the callback runs, so the caller finds the transition already at rest.
        SetShown(self->panelCanvas.Get(), false);
        if (onComplete) onComplete();
      }));
}

}  // namespace Game::Scripts::Anim
