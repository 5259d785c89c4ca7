// PilotGameMapControl: the destination menu of the counter. It slides down when a customer has
// reached the counter ("Where do you want to fly?") and any destination tapped is taken: a
// burst of stars on the button, the menu slides away and the money bar opens 1.5 s after the
// tap. Buttons take a tap only from the end of the slide in until the first tap; a child who
// waits gets the help, the hand on a button picked at random.
#pragma once

#include <functional>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "game/common/SceneInstance.h"
#include "game/minigames/kit/IdleHelp.h"

namespace Game::Scripts::Pilot {

class PilotGameBtnMap;

class PilotGameMapControl : public Engine::Behaviour {
 public:
  static constexpr float kSlideSeconds = 1.0f;
  /// From a tap: the second slide away, then the money bar.
  static constexpr float kHideAgainSeconds = 0.5f;
  static constexpr float kMoneyBarSeconds = 1.0f;

  static PilotGameMapControl* Instance() {
    return Zenk::Common::SceneInstance<PilotGameMapControl>::Get();
  }

  // Scene data.
  /// One button per destination.
  std::vector<Engine::Ref<PilotGameBtnMap>> buttons;
  /// The sliding menu that holds the buttons.
  Engine::Ref<Engine::GameObject> menuMap;
  /// The hidden and the shown place of the menu (only their heights are used).
  Engine::Ref<Engine::Transform> menuStartPos, menuEndPos;
  Engine::Ref<Kit::IdleHelp> idleHelp;
  /// "Where do you want to fly?", said as the menu slides in.
  Engine::AudioClipRef mapVoice;

  /// Shows the menu and slides it in (1 s, OutBack); the buttons take a tap once it is in.
  void ShowMenuMap();
  /// Slides the menu away (1 s, InBack) from wherever it is, then hides it.
  void HideMenuMap();
  /// A tapped destination button.
  void BtnMapOnClick(PilotGameBtnMap* button);
  /// Numbers the buttons in order and names them "BtnMap_00", "BtnMap_01"...
  void GetBtn();

  /// True while the buttons take no tap.
  bool IsClicked() const { return isClicked_; }

 protected:
  void Start() override;

 private:
  void Slide(const Engine::Ref<Engine::Transform>& to, Engine::Ease ease,
             std::function<void()> done = nullptr);
  /// The menu is in: it takes a tap, and the help waits.
  void MenuIn();
  void OpenMoneyBar();

  /// Taps count only once the menu has slid in, not while it comes.
  bool isClicked_ = true;
};

}  // namespace Game::Scripts::Pilot
