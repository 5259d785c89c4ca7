/*
 * Runs the job choice as a timed chain: Start() places the buttons and schedules Open(), which
 * unlocks clicks; SetSkin() locks them again and plays the flight; Chosen() records the level and
 * asks for the next scene. The flag clickSkin_ guards the chain, so one visit to the screen leads
 * to one choice.
 */
#include "game/shell/SelectSkinManager.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/AudioManager.h"
#include "game/common/TweenManager.h"
#include "game/effects/ParticleSystemCallMaster.h"
#include "game/guidance/TutorialManager.h"
#include "game/services/AdsManager.h"
#include "game/services/GAManager.h"
#include "game/shell/LoadSceneManager.h"
#include "game/shell/MasterManager.h"

namespace Game::Scripts {

void SelectSkinManager::Start() {
  Own::AudioManager::Ins()->PlayBGMSelectSkin();
  StartGame();
  Zenk::Common::TweenManager::Instance()->TweenDelay(
      kOpenDelaySeconds, Engine::Bind(this, &SelectSkinManager::Open), true);
}

void SelectSkinManager::StartGame() {
  if (AdsManager* ads = AdsManager::Instance()) ads->HideBanner();
  Engine::Tweens::NewSequence()
      .AppendCallback(Engine::Bind(this, &SelectSkinManager::SetUpSkin))
      .AppendInterval(1.0f)
      .SetTarget(this);
}

void SelectSkinManager::SetUpSkin() {
  for (int k = 0; k < kButtonCount; ++k) {
    BtnSelectSkin* button =
        k < static_cast<int>(skinControllers.size()) ? skinControllers[k].Get() : nullptr;
    // A missing button takes no slot, so the later ones move up: without button 2, button 3 gets
    // the third slot and the last slot stays free.
    if (!button || listSkinPos.empty()) {
      Engine::Log::Error(fmt::format(
          "SelectSkinManager: job button {} {}; the screen needs six buttons and six slots", k,
          button ? "has no slot left" : "is missing"));
      continue;
    }
    button->SetUp(listSkinPos.front().Get());
    listSkinPos.erase(listSkinPos.begin());
  }
}

void SelectSkinManager::Open() {
  std::vector<BtnSelectSkin*> buttons;
  for (const auto& b : skinControllers) {
    if (b) buttons.push_back(b.Get());
  }
  if (!buttons.empty()) {
    // The upper bound is exclusive: six buttons give an index from 0 to 5. Missing buttons were
    // filtered out above, so the hint always has a real target.
    BtnSelectSkin* hint =
        buttons[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(buttons.size())))];
    if (auto* tutorial = Zenk::Tutorial::TutorialManager::Instance()) {
      tutorial->StartPointer(hint->transform()->Position(), true);
    }
  }
  // Outside the checks above, so the choice opens even when there is no button to hint at or no
  // tutorial.
  clickSkin_ = false;
}

void SelectSkinManager::SetSkin(BtnSelectSkin* button) {
  Own::AudioManager::Ins()->PlayButtonAud();
  if (clickSkin_ || !button) return;
  // Locked before the flight starts, so a second tap during it cannot start another sequence or
  // change the level.
  clickSkin_ = true;
  if (auto* rect = Engine::RectTransform::Of(button->gameObject())) {
    Zenk::Effect::ParticleSystemCallMaster::Instance()->PlayParticle(
        button->gameObject()->Parent(), MasterManager::BigYellowStar, rect->AnchorMax(),
        rect->AnchoredPosition());
  }
  if (auto* tutorial = Zenk::Tutorial::TutorialManager::Instance()) tutorial->Stop();

  // The steps below run later, so they hold a Ref and test it again in case the button has gone by
  // then.
  Engine::Ref<BtnSelectSkin> chosen(button);
  // Without a character position the target is the button's own place: it stays put, but the
  // timing is unchanged.
  const Engine::Vec3 target =
      characterPos ? characterPos->Position() : button->transform()->Position();
  // The outfit changes at 0.6 + 1.0 = 1.6 s, and the load follows 1.0 s later, at 2.6 s.
  Engine::Sequence sequence = Engine::Tweens::NewSequence();
  sequence.AppendInterval(kFlyDelaySeconds)
      .Append(Engine::TransformTweens::Move(button->transform(), target, kFlySeconds, false))
      .AppendCallback(Engine::Bind(this,
                                   [chosen](SelectSkinManager* self) {
                                     if (!chosen) return;
                                     if (self->characterControl) {
                                       self->characterControl->SetSkin(chosen->GetSkinAnim());
                                     }
                                     // Scaled to nothing rather than destroyed, because Chosen()
                                     // still reads the level from this button.
                                     chosen->transform()->SetLocalScale({0, 0, 0});
                                   }))
      .AppendInterval(kLoadDelaySeconds)
      .AppendCallback(
          Engine::Bind(this, [chosen](SelectSkinManager* self) { self->Chosen(chosen); }))
      .SetTarget(this);
}

void SelectSkinManager::Chosen(Engine::Ref<BtnSelectSkin> button) {
  if (!button) return;
  const std::string level = button->Level();
  // The level must be set before the load is asked for, so that it is in place when the next scene
  // starts.
  MasterManager::Instance()->SetCurrentLevel(level);
  GAManager::Instance()->ClickBtnSelectSkin(level);
  Zenk::Common::LoadSceneManager::LoadScene(kNextScene);
}

}  // namespace Game::Scripts
