/*
 * Drives the destination menu through slides and timed steps. ShowMenuMap slides it in, MenuIn
 * opens it to taps and arms the help, and BtnMapOnClick stores the choice on the counter's current
 * customer, sends the menu away and schedules the money bar. isClicked_ is the gate: it is open
 * just from MenuIn to the first accepted tap. When the menu, a marker or the buttons are missing,
 * the steps still run on, so the customer is not left waiting.
 */
#include "game/minigames/pilot/PilotGameMapControl.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/AudioManager.h"
#include "game/common/TweenManager.h"
#include "game/effects/ParticleSystemCallMaster.h"
#include "game/minigames/pilot/PilotGameBtnMap.h"
#include "game/minigames/pilot/PilotGameOptionMoney.h"
#include "game/minigames/pilot/PilotGameState1Manager.h"
#include "game/shell/MasterManager.h"

namespace Game::Scripts::Pilot {

using Engine::Bind;
using Zenk::Common::TweenManager;

void PilotGameMapControl::Start() {
  if (!menuMap) return;
  // The full position is taken here because the slides move Y alone; X and Z stay as this marker
  // set them.
  if (menuStartPos) menuMap->transform()->SetPosition(menuStartPos->Position());
  menuMap->SetActive(false);  // away: nothing of it to tap, even beyond the window's edge
}

void PilotGameMapControl::Slide(const Engine::Ref<Engine::Transform>& to, Engine::Ease ease,
                                std::function<void()> done) {
  Engine::GameObject* menu = menuMap.Get();
  if (!menu || !to) {
    Engine::Log::Error("PilotGameMapControl: the menu or its place is missing");
    // The callback still runs when nothing can slide. Without it MenuIn would not be reached and
    // the buttons would stay closed to taps.
    if (done) done();
    return;
  }
  Engine::Transform* t = menu->transform();
  // Two slides left running would both write the menu's Y.
  Engine::Tweens::Kill(t);  // the last slide asked for wins
  Engine::Tween slide =
      Engine::TransformTweens::MoveAxis(t, Engine::Axis::Y, to->Position().y, kSlideSeconds, false)
          .SetEase(ease);
  if (done) slide.OnComplete(std::move(done));
}

void PilotGameMapControl::ShowMenuMap() {
  Own::AudioManager::Ins()->PlayCustomAudio(mapVoice);
  if (buttons.empty()) {
    // Nothing to choose: the customer goes on to pay without a destination.
    Engine::Log::Error("PilotGameMapControl: the map menu has no destination; none is taken");
    isClicked_ = true;
    if (auto* counter = PilotGameState1Manager::Instance()) {
      // The id -1 and null pictures overwrite whatever destination the customer held.
      counter->SetIDMapCurrentCustomer(-1, nullptr, nullptr);
    }
    // The wait is 0.5 + 1.0 = 1.5 s, the same as after a real tap.
    TweenManager::Instance()->TweenDelay(kHideAgainSeconds + kMoneyBarSeconds,
                                         Bind(this, &PilotGameMapControl::OpenMoneyBar), true);
    return;
  }
  if (menuMap) menuMap->SetActive(true);
  Slide(menuEndPos, Engine::Ease::OutBack, Bind(this, &PilotGameMapControl::MenuIn));
}

// Runs when the slide in ends. One index k is drawn for both the armed target and the button that
// gets bumped, so the help points at a single destination. ShowMenuMap has already turned away an
// empty list, so there is at least one index to draw.
void PilotGameMapControl::MenuIn() {
  const int k = Engine::Random::Range(0, static_cast<int>(buttons.size()));
  PilotGameBtnMap* shown = buttons[static_cast<size_t>(k)].Get();
  if (Kit::IdleHelp* help = idleHelp.Get()) {
    help->prompt = mapVoice;
    // The index is captured and the button looked up again when the help fires, so the list must
    // not shrink while the help is armed.
    help->onHelp = Bind(this, [k](PilotGameMapControl* self) {
      PilotGameBtnMap* button = self->buttons[static_cast<size_t>(k)].Get();
      if (button && button->face) TweenManager::Instance()->ScaleConfirm(button->face->transform());
    });
    help->Arm(shown ? shown->gameObject() : nullptr);
  }
  isClicked_ = false;
}

// The menu is deactivated at the end of the slide rather than at the call, so it stays visible on
// its way out.
void PilotGameMapControl::HideMenuMap() {
  Slide(menuStartPos, Engine::Ease::InBack, Bind(this, [](PilotGameMapControl* self) {
          if (self->menuMap) self->menuMap->SetActive(false);
        }));
}

void PilotGameMapControl::BtnMapOnClick(PilotGameBtnMap* button) {
  if (isClicked_ || !button) return;
  if (Kit::IdleHelp* help = idleHelp.Get()) help->Disarm();
  isClicked_ = true;
  // A button without a rect gets its burst at anchor (0.5, 0.5) with no offset.
  auto* rect = Engine::RectTransform::Of(button->gameObject());
  Zenk::Effect::ParticleSystemCallMaster::Instance()->PlayParticle(
      gameObject(), MasterManager::CorrectFx, rect ? rect->AnchorMax() : Engine::Vec2{0.5f, 0.5f},
      rect ? rect->AnchoredPosition() : Engine::Vec2{0, 0});
  if (auto* counter = PilotGameState1Manager::Instance()) {
    counter->SetIDMapCurrentCustomer(button->GetId(), button->mapSprite, button->questionMap);
  }
  HideMenuMap();
  // The slide begun at the tap is replaced after 0.5 s by a fresh 1 s slide from wherever the menu
  // has got to. That one ends at 0.5 + 1.0 = 1.5 s, the moment the money bar is due.
  TweenManager::Instance()->TweenDelay(
      kHideAgainSeconds,
      Bind(this,
           [](PilotGameMapControl* self) {
             self->HideMenuMap();
             TweenManager::Instance()->TweenDelay(
                 kMoneyBarSeconds, Bind(self, &PilotGameMapControl::OpenMoneyBar), true);
           }),
      true);
}

void PilotGameMapControl::OpenMoneyBar() {
  if (PilotGameOptionMoney* bar = PilotGameOptionMoney::Instance()) {
    bar->ShowMoneyBar();
  } else {
    Engine::Log::Error("PilotGameMapControl: no money bar to open");
  }
}

// The id is the place in the list, and an empty slot still uses up its number: with slot 1 empty,
// the buttons around it get 0 and 2.
void PilotGameMapControl::GetBtn() {
  for (size_t k = 0; k < buttons.size(); ++k) {
    if (PilotGameBtnMap* button = buttons[k].Get()) {
      button->SetId(static_cast<int>(k));
      button->gameObject()->SetName("BtnMap_0" + std::to_string(k));
    }
  }
}

}  // namespace Game::Scripts::Pilot
