/*
 * Shows a panel when the load starts and takes it away one second after EndLoad is called.
 * TweenDelay does the waiting; a zero-length alpha tween then makes the panel transparent, and its
 * completion hides the object and runs the callback. Without a panel the callback still runs after
 * the wait.
 */
#include "game/shell/AnimLoadSceneDemo.h"

#include "game/common/TweenManager.h"

namespace Zenk::Common {

void AnimLoadSceneDemo::Default() {
  if (panelCanvas) panelCanvas->gameObject()->SetActive(false);
}

void AnimLoadSceneDemo::StartLoad(const std::string&) {
  if (!panelCanvas) return;
  panelCanvas->gameObject()->SetActive(true);
  panelCanvas->SetAlpha(1);
}

void AnimLoadSceneDemo::EndLoad(const std::string&, Callback onComplete) {
  auto hide = Engine::Bind(this, [onComplete](AnimLoadSceneDemo* self) {
    Engine::CanvasGroup* panel = self->panelCanvas.Get();
    if (!panel) {
      if (onComplete) onComplete();
      return;
    }
    TweenManager::Instance()
        ->TweenChangeAlphaCanvasGroup(panel, 1.0f, 0.0f, 0.0f)
        .OnComplete(Engine::Bind(self, [onComplete](AnimLoadSceneDemo* me) {
          if (me->panelCanvas) me->panelCanvas->gameObject()->SetActive(false);
          if (onComplete) onComplete();
        }));
  });
  TweenManager::Instance()->TweenDelay(1.0f, hide, false);
}

}  // namespace Zenk::Common
