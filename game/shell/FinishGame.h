// FinishGame: the finish screen of the gameplay scene. During play it offers the back button
// (back to the job selection); the back key (Escape, Android's back button) presses it while it
// is shown. A won mini-game calls WinGame with its job's outfit: everything
// the mini-game had pending is cancelled, the win sound plays, the background fades in behind
// the cheering character, diamonds rise and pop under the child's finger, and 5.8 s later the
// job selection loads, after an interstitial when one may be shown.
//
// A scene load under way is never cut short: a win while this screen is being revealed waits
// for the reveal to end, and a win after a load away from it has started is ignored.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/characters/CharacterControl.h"
#include "game/common/SceneInstance.h"

namespace Game::Scripts::FinishGame {

class FinishGame : public Engine::Behaviour {
 public:
  using SkinAnim = Anim::CharacterControl::SkinAnim;

  static constexpr float kBackDelaySeconds = 0.6f;
  static constexpr float kFadeSeconds = 0.3f;
  static constexpr float kShowerSeconds = 5.0f;
  static constexpr float kLeaveDelaySeconds = 0.5f;
  static constexpr float kDressDelaySeconds = 0.01f;
  static constexpr const char* kNextScene = "SelectSkin";

  /// The one FinishGame of the loaded scene (searched on first use and cached; a destroyed one
  /// counts as absent).
  static FinishGame* Instance() { return Zenk::Common::SceneInstance<FinishGame>::Get(); }

  // Scene data.
  Engine::Ref<Engine::Image> backgroundFinish;
  /// The finish character (shown by the win).
  Engine::Ref<Anim::CharacterControl> characterControl;
  Engine::Ref<Engine::Button> btnBack;
  Engine::AudioClipRef winSfx;
  Engine::Ref<Engine::GameObject> fx;

  /// The win of the mini-game, in the outfit of its job.
  void WinGame(SkinAnim skin);
  /// The back button: the click, "Game_<level>_clickBack", and 0.6 s of real time later the job
  /// selection. Presses while that is pending are ignored.
  void BtnBack_onClick();

  /// True from WinGame on.
  bool Won() const { return won_; }

 protected:
  void Start() override;
  /// The back key clicks the back button while it is shown and takes clicks; elsewhere the key
  /// does nothing.
  void Update() override;
  void OnDestroy() override;

 private:
  void RunWin(SkinAnim skin);
  void Leave();
  bool won_ = false;
  bool backPending_ = false;
  bool revealing_ = false;  // this scene's own arrival is still being revealed
  bool winWaiting_ = false;
  SkinAnim waitingSkin_ = SkinAnim::Default;
  Engine::EventHandle readyHandle_;
};

}  // namespace Game::Scripts::FinishGame
