/*
 * Runs the home screen: Start hides the banner, begins the button's pulse and hooks up its click.
 * The pulse is a chain in which each finished scale tween starts the opposite one. A click goes
 * through a short delay before LoadSceneManager is asked for the next scene.
 */
#include "game/shell/HomeManager.h"

#include "game/audio/AudioManager.h"
#include "game/common/TweenManager.h"
#include "game/services/AdsManager.h"
#include "game/shell/LoadSceneManager.h"

namespace Game::Scripts::MENU {

using Zenk::Common::LoadSceneManager;
using Zenk::Common::TweenManager;

void HomeManager::Start() {
  if (AdsManager* ads = AdsManager::Instance()) ads->HideBanner();
  ScaleBtn();
  if (btnPlay) btnPlay->onClick.Add(Engine::Bind(this, &HomeManager::BtnPlay));
}

void HomeManager::ScaleBtn() { PulseStep(false); }

void HomeManager::PulseStep(bool wide) {
  // Without a button no further tween starts, which ends the chain.
  if (!btnPlay) return;
  const Engine::Vec3 to = wide ? Engine::Vec3(1.05f, 0.95f, 1) : Engine::Vec3(0.95f, 1.05f, 1);
  TweenManager::Instance()
      ->TweenScaleTime(btnPlay->transform(), to, kPulseStepSeconds)
      .OnComplete(Engine::Bind(this, [wide](HomeManager* self) { self->PulseStep(!wide); }));
}

void HomeManager::BtnPlay() {
  if (pressPending_ || LoadSceneManager::IsLoading()) return;
  pressPending_ = true;
  Own::AudioManager::Ins()->PlayButtonAud();
  TweenManager::Instance()->TweenDelay(kLoadDelaySeconds,
                                       Engine::Bind(this,
                                                    [](HomeManager* self) {
                                                      // The flag guards the delay only; once LoadScene has
                                                      // accepted the request, IsLoading turns further
                                                      // presses away.
                                                      self->pressPending_ = false;
                                                      LoadSceneManager::LoadScene(kNextScene);
                                                    }),
                                       true);
}

}  // namespace Game::Scripts::MENU
