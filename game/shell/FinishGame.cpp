/*
 * Runs the finish screen from a win to the next scene. WinGame starts RunWin, keeps the win until
 * the incoming transition has ended, or drops it when the screen is already being left. RunWin
 * builds one tween sequence that shows the background and character, showers diamonds, collects
 * them and calls Leave, which loads the next scene, after an interstitial if there is one. The
 * back button is the other way out, and Escape goes through the same click event.
 */
#include "game/shell/FinishGame.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ScreenRect.h"
#include "game/audio/AudioManager.h"
#include "game/common/Master.h"
#include "game/common/TweenManager.h"
#include "game/guidance/TutorialManager.h"
#include "game/services/AdsManager.h"
#include "game/services/GAManager.h"
#include "game/shell/LoadSceneManager.h"
#include "game/shell/MasterManager.h"
#include "game/shell/SpawnDiamondControl.h"

namespace Game::Scripts::FinishGame {

using Zenk::Common::LoadSceneManager;
using Zenk::Common::TweenManager;

namespace {

const std::string& Level() { return MasterManager::Instance()->CurrentLevel(); }

}  // namespace

void FinishGame::Start() {
  if (btnBack) btnBack->onClick.Add(Engine::Bind(this, &FinishGame::BtnBack_onClick));
  // Arrived through a transition that is still revealing this scene: killing every tween now
  // would stop the reveal half way, so a win waits for its end.
  if (LoadSceneManager::IsLoading()) {
    revealing_ = true;
    // Runs once: it takes itself off the event, ends the holding back and plays the win that came
    // in meanwhile, if any.
    readyHandle_ = LoadSceneManager::OnSceneReady().Add(
        Engine::Bind(this, [](FinishGame* self, const std::string&) {
          self->revealing_ = false;
          LoadSceneManager::OnSceneReady().Remove(self->readyHandle_);
          if (self->winWaiting_) {
            self->winWaiting_ = false;
            self->RunWin(self->waitingSkin_);
          }
        }));
  }
}

void FinishGame::Update() {
  if (!Engine::Input::GetKeyDown(Engine::KeyCode::Escape)) return;
  Engine::Button* back = btnBack.Get();
  // A hidden button ignores the key as well, which covers the win, since RunWin's first step
  // switches the button off.
  if (!back || !back->IsActiveAndEnabled() || !back->IsInteractable()) return;
  // The key is the button: it does nothing when a tap could not reach the button either (the
  // no-internet block, the parental gate or an advert over it).
  const std::optional<Engine::Rect> rect = Engine::ScreenRectOf(*back->gameObject());
  if (!rect || !Engine::PressReaches(*back->gameObject(), rect->Center())) return;
  back->onClick.Invoke();
}

// The event belongs to the load manager and not to this component, so a screen destroyed during
// the reveal takes its handler off here.
void FinishGame::OnDestroy() { LoadSceneManager::OnSceneReady().Remove(readyHandle_); }

void FinishGame::BtnBack_onClick() {
  // A second press during the delay is dropped, so the sound, the event and the scene load happen
  // once.
  if (backPending_ || LoadSceneManager::IsLoading()) return;
  backPending_ = true;
  Own::AudioManager::Ins()->PlayButtonAud();
  GAManager::Instance()->BtnBack(Level());
  TweenManager::Instance()->TweenDelay(kBackDelaySeconds,
                                       Engine::Bind(this,
                                                    [](FinishGame* self) {
                                                      self->backPending_ = false;
                                                      LoadSceneManager::LoadScene(kNextScene);
                                                    }),
                                       true);
}

void FinishGame::WinGame(SkinAnim skin) {
  if (revealing_) {
    // Only one win is kept: a later call during the reveal replaces the skin of the earlier one.
    winWaiting_ = true;
    waitingSkin_ = skin;
    return;
  }
  if (LoadSceneManager::IsLoading() || backPending_) {
    // The child asked to leave (the back button's short wait runs) or the screen is going: the
    // win would kill that wait's call and keep the child here, so the way out stands.
    Engine::Log::Warning("FinishGame: the screen is being left; the win is ignored");
    return;
  }
  RunWin(skin);
}

void FinishGame::RunWin(SkinAnim skin) {
  won_ = true;
  // This has to come before the sequence below is built, or the win would kill its own tweens.
  TweenManager::Instance()->KillAllTween();
  if (auto* tutorial = Zenk::Tutorial::TutorialManager::Instance()) tutorial->Stop();

  auto show = Engine::Bind(this, [skin](FinishGame* self) {
    Own::AudioManager* audio = Own::AudioManager::Ins();
    // Silence first, then the win sound; the other way round StopAllSound would cut it off.
    audio->StopAllBGM();
    audio->StopAllSound();
    audio->PlayCustomAudio(self->winSfx);
    Engine::Image* bg = self->backgroundFinish.Get();
    if (bg) bg->gameObject()->SetActive(false);
    if (self->characterControl) self->characterControl->gameObject()->SetActive(true);
    // The win leaves by itself through Leave, so the button is not offered meanwhile.
    if (self->btnBack) self->btnBack->gameObject()->SetActive(false);
    if (bg) {
      // Made transparent while still inactive, so the background does not flash at full opacity
      // before its fade.
      Zenk::Common::Master::ChangeAlpha(bg, 0);
      bg->gameObject()->SetActive(true);
    }
    // This delay runs beside the sequence and adds nothing to its length. The character is looked
    // up when the delay ends, as it may have gone by then.
    TweenManager::Instance()->TweenDelay(
        kDressDelaySeconds,
        Engine::Bind(self,
                     [skin](FinishGame* me) {
                       if (Anim::CharacterControl* character = me->characterControl.Get()) {
                         character->SetSkin(skin);
                         character->CheerLoop();
                       }
                     }),
        true);
  });
  auto shower = Engine::Bind(this, [](FinishGame* self) {
    if (self->fx) self->fx->SetActive(true);
    if (SpawnDiamondControl* spawner = SpawnDiamondControl::Instance()) {
      spawner->SpawnDiamondEndGame();
    }
  });
  auto collect = [] {
    // The spawner is looked up when the step runs, not when the sequence is built; without one the
    // step does nothing and the timing stays the same.
    if (SpawnDiamondControl* spawner = SpawnDiamondControl::Instance()) {
      spawner->RemoveAllFxDiamond();
    }
  };

  Engine::Sequence sequence = Engine::Tweens::NewSequence();
  sequence.AppendCallback(show);
  if (Engine::Image* bg = backgroundFinish.Get()) {
    sequence.Append(TweenManager::Instance()->TweenChangeAlphaImage(bg, 1, kFadeSeconds));
  } else {
    // Without a background the same time passes, so the later steps keep their places.
    sequence.AppendInterval(kFadeSeconds);
  }
  // Callbacks take no time in the sequence, so Leave comes kFadeSeconds + kShowerSeconds +
  // kLeaveDelaySeconds after its start.
  sequence.AppendCallback(shower)
      .AppendInterval(kShowerSeconds)
      .AppendCallback(collect)
      .AppendInterval(kLeaveDelaySeconds)
      .AppendCallback(Engine::Bind(this, &FinishGame::Leave))
      .SetTarget(this);
}

void FinishGame::Leave() {
  AdsManager* ads = AdsManager::Instance();
  // With no interstitial to show, the scene changes at once and the ad event is not sent.
  if (!ads || !ads->HasInters()) {
    LoadSceneManager::LoadScene(kNextScene);
    return;
  }
  // The load waits inside the callback, since loading right here would change the scene under the
  // open ad. The callback captures nothing, so it does not need this component to be still there
  // when the ad closes.
  ads->ShowInterstitial([] {
    GAManager::Instance()->ShowAdsFinishGame(Level());
    LoadSceneManager::LoadScene(kNextScene);
  });
}

}  // namespace Game::Scripts::FinishGame
