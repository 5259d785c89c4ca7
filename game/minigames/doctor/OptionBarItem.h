// OptionBarItem: one answer slot of the doctor game's option bar, the thing the child taps. A
// click on the slot hands the slot's own picture to the board manager to judge.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"

namespace Game::Scripts::Doctor {

class OptionBarItem : public Engine::Behaviour {
 public:
  /// A click on the slot: BoardManager::CheckItem with the slot's image.
  void ItemClick();

 protected:
  /// Wires the slot's clicks to ItemClick and takes its image.
  void Awake() override;

 private:
  Engine::Ref<Engine::Image> image_;
};

}  // namespace Game::Scripts::Doctor
