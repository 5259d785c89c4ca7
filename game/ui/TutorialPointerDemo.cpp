/*
 * Ties the click handler to the enabled time of the component, and leaves the kind of hint to
 * ShowHint in the derived class.
 */
#include "game/ui/TutorialPointerDemo.h"

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace Game::Scripts::Ui {

using Zenk::Tutorial::TutorialManager;

void TutorialPointerDemo::OnEnable() {
  Engine::Button* b = button.Get();
  if (!b) {
    Engine::Log::Error(
        fmt::format("{} on '{}': no button to point at; set `button`", TypeName(), Name()));
    return;
  }
  click_ = b->onClick.Add(Engine::Bind(this, &TutorialPointerDemo::OnClick));
  if (TutorialManager* pointer = TutorialManager::Instance()) ShowHint(*pointer);
}

void TutorialPointerDemo::OnDisable() {
  // The handle belongs to the button it was added to, so `button` must not change while enabled.
  if (Engine::Button* b = button.Get()) b->onClick.Remove(click_);
  click_ = {};
}

void TutorialPointerDemo::OnClick() {
  if (TutorialManager* pointer = TutorialManager::Instance()) pointer->Stop();
}

}  // namespace Game::Scripts::Ui
