// SelectSkinManager: the job selection screen. The six job buttons take their slots, and 2 s
// of real time after the screen starts the hand pointer shows one of them at random and the
// choice opens. The first accepted click flies its button into the character, dresses the
// character in the job's outfit and, 2.6 s after the click, records the button's level id and
// loads "Gameplay". Every click plays the button sound, also the ignored ones.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/common/SceneInstance.h"
#include "game/shell/BtnSelectSkin.h"

namespace Game::Scripts {

/// The job selection's own names for three of the jobs; nothing uses them.
enum class Skin { Police = 0, Teacher = 1, Doctor = 2 };

/// Kept with the screen's vocabulary; it has no values and nothing uses it.
class EnumControl {
 public:
  enum class PivotEnum {};
};

class SelectSkinManager : public Engine::Behaviour {
 public:
  /// Kept with the screen's vocabulary; it has no values and nothing uses it.
  enum class SkinEnum {};

  static constexpr float kOpenDelaySeconds = 2.0f;
  static constexpr float kFlyDelaySeconds = 0.6f;
  static constexpr float kFlySeconds = 1.0f;
  static constexpr float kLoadDelaySeconds = 1.0f;
  static constexpr const char* kNextScene = "Gameplay";
  static constexpr int kButtonCount = 6;

  /// The one SelectSkinManager of the loaded scene (searched on first use and cached; a
  /// destroyed one counts as absent).
  static SelectSkinManager* Instance() {
    return Zenk::Common::SceneInstance<SelectSkinManager>::Get();
  }

  // Scene data.
  /// The slots, in order; consumed as the buttons take them.
  std::vector<Engine::Ref<Engine::Transform>> listSkinPos;
  /// The six job buttons, in order: button k takes slot k.
  std::vector<Engine::Ref<BtnSelectSkin>> skinControllers;
  /// The character shown on this screen.
  Engine::Ref<Anim::CharacterControl> characterControl;
  /// Where a chosen button flies to.
  Engine::Ref<Engine::Transform> characterPos;

  /// Hides the banner; the buttons take their slots at the tween library's next update.
  void StartGame();
  /// Puts button k on the first remaining slot, for the six buttons. Missing buttons or slots
  /// are logged and skipped.
  void SetUpSkin();
  /// A click on a job button.
  void SetSkin(BtnSelectSkin* button);

  /// True while clicks are ignored (before the hint, and once a job is chosen).
  bool ClickLocked() const { return clickSkin_; }

 protected:
  void Start() override;

 private:
  void Open();
  void Chosen(Engine::Ref<BtnSelectSkin> button);
  bool clickSkin_ = true;
};

}  // namespace Game::Scripts
