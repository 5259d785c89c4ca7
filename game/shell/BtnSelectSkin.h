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
  SkinAnim _skinAnim = SkinAnim::Default;
  std::string _level;

  SkinAnim GetSkinAnim() const { return _skinAnim; }
  const std::string& Level() const { return _level; }
  void SetLevel(std::string level) { _level = std::move(level); }
  /// The slot the button was placed on (null before SetUp).
  Engine::Transform* DefaultPos() const { return _defaultPos.Get(); }
  void SetDefaultPos(Engine::Transform* slot) { _defaultPos = slot; }

  /// Records `slot` and moves the button onto it (world position); a null slot does nothing.
  void SetUp(Engine::Transform* slot);
  /// Hands the click to the screen's SelectSkinManager.
  void ItemClick();

 protected:
  void Awake() override;

 private:
  Engine::Ref<Engine::Transform> _defaultPos;
};

}  // namespace Game::Scripts
