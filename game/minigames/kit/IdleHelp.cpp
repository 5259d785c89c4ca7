/*
 * Counts unscaled time while armed, and once that reaches the wait, starts the prompt, the cue and
 * the hand pointer. Both ways of arming meet in Begin, which first clears the earlier wait, so a
 * count or pointer is not carried over. Update then stays idle until the next arming.
 */
#include "game/minigames/kit/IdleHelp.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/audio/AudioManager.h"

namespace Game::Scripts::Kit {

using Zenk::Tutorial::TutorialManager;

void IdleHelp::Arm(Engine::GameObject* target) { Begin(target, nullptr); }

void IdleHelp::ArmDrag(Engine::GameObject* from, Engine::GameObject* to) { Begin(from, to); }

void IdleHelp::Begin(Engine::GameObject* target, Engine::GameObject* to) {
  Disarm();
  ++arms_;
  armed_ = true;
  helping_ = false;
  target_ = target;
  to_ = to;
}

void IdleHelp::Disarm() {
  armed_ = false;
  idle_ = 0;
  if (TutorialManager* pointer = pointer_.Get()) pointer->Stop();
  pointer_ = nullptr;
}

void IdleHelp::OnDisable() { Disarm(); }

void IdleHelp::Update() {
  if (!armed_ || helping_) return;
  if (TutorialManager::CheckUserClick()) {
    idle_ = 0;
    return;
  }
  idle_ += Engine::Time::UnscaledDeltaTime();
  if (idle_ >= waitSeconds) Help();
}

void IdleHelp::Help() {
  // Set before the cue runs: a cue that arms again resets it to false, and setting it afterwards
  // would block the new wait.
  helping_ = true;
  const unsigned arm = arms_;
  if (prompt) Own::AudioManager::Ins()->PlayCustomAudio(prompt);
  if (onHelp) onHelp();
  if (!armed_ || arms_ != arm) return;  // the cue ended the wait, or began a new one
  Engine::GameObject* target = target_.Get();
  TutorialManager* pointer = target ? TutorialManager::Instance() : nullptr;
  if (!pointer) return;
  // Kept so that Disarm stops the pointer this help started.
  pointer_ = pointer;
  if (Engine::GameObject* to = to_.Get()) {
    pointer->StartPointer(target->transform()->Position(), to->transform()->Position(), true);
  } else {
    pointer->StartPointer(target, true);
  }
}

}  // namespace Game::Scripts::Kit
