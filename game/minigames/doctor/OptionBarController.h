// OptionBarController: the bar of four answer slots beside the eye chart. Each question puts
// the asked picture in one slot drawn at random and wrong pictures in the others; the slots pop
// in one after another and shrink away again once the question is answered.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "game/common/SceneInstance.h"

namespace Game::Scripts::Doctor {

class OptionBarController : public Engine::Behaviour {
 public:
  /// The bar's growth and shrink.
  static constexpr float kBarSeconds = 0.5f;
  /// Each slot's pop in or out, and the gap between two slots.
  static constexpr float kSlotSeconds = 0.3f;

  /// The one bar of the loaded scene (searched on first use and cached).
  static OptionBarController* Instance() {
    return Zenk::Common::SceneInstance<OptionBarController>::Get();
  }

  // Scene data.
  /// The answer slots, in order (four in the game); each one's own picture is the option.
  std::vector<Engine::Ref<Engine::Image>> listImage;

  /// Gives `correctSprite` to one slot drawn at random and the pictures of `other` to the rest,
  /// in order. Slots beyond the pictures given are left empty and stay hidden.
  void SetSpriteRandom(const Engine::SpriteRef& correctSprite,
                       const std::vector<Engine::SpriteRef>& other);
  /// The bar grows to scale 1 over 0.5 s (OutBack).
  void ShowOptionBar();
  /// The bar shrinks to scale 0 over 0.5 s (InBack); then every slot is at scale 0.
  void HideOptionBar();
  /// Slot i pops in (scale 1 over 0.3 s, OutBack) after 0.3 x i s; an empty slot stays hidden.
  void ShowImage();
  /// Slot i pops out (scale 0 over 0.3 s, InBack) after 0.3 x i s.
  void HideImage();
  /// Authoring: names the bar's direct children "Item_1", "Item_2"... in order and appends
  /// their images to `listImage`. Not called while the game plays.
  void SetUpEditor();

  /// The slot that holds the asked picture since the last SetSpriteRandom (null before).
  Engine::Image* RightSlot() const { return rightSlot_.Get(); }

 private:
  Engine::Ref<Engine::Image> rightSlot_;
};

}  // namespace Game::Scripts::Doctor
