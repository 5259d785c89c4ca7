// BtnSelectSkin: one job button of the selection screen. It carries the outfit its job puts on
// the character and the level id it starts; a click (down and up on it) goes to the screen's
// SelectSkinManager, which decides whether it counts.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/characters/CharacterControl.h"

namespace Game::Scripts {

class BtnSelectSkin : public Engine::Behaviour {
 public:
  using SkinAnim = Anim::CharacterControl::SkinAnim;

  // Scene data.
  SkinAnim skinAnim = SkinAnim::Default;
  std::string level;

  SkinAnim GetSkinAnim() const { return skinAnim; }
  const std::string& Level() const { return level; }
  void SetLevel(std::string value) { level = std::move(value); }
  /// The slot the button was placed on (null before SetUp).
  Engine::Transform* DefaultPos() const { return defaultPos_.Get(); }
  void SetDefaultPos(Engine::Transform* slot) { defaultPos_ = slot; }

  /// Records `slot` and moves the button onto it (world position); a null slot does nothing.
  void SetUp(Engine::Transform* slot);
  /// Hands the click to the screen's SelectSkinManager.
  void ItemClick();

 protected:
  void Awake() override;

 private:
  Engine::Ref<Engine::Transform> defaultPos_;
};

}  // namespace Game::Scripts
