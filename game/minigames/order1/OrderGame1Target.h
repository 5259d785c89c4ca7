// OrderGame1Target: a slot of the second shelf. The four chosen as silhouettes show their item
// in black and take that item, dropped by a drag or by the tap-and-tap way; the others are
// plain shelf items, and an item put on one of them fails.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"

namespace Game::Scripts::OrderGame1 {

class OrderGame1Drag;

class OrderGame1Target : public Engine::Behaviour,
                         public Engine::IDropHandler,
                         public Engine::IPointerClickHandler {
 public:
  /// Its own image: a silhouette's picture is the item it takes.
  Engine::Image* Picture() const { return image_.Get(); }
  bool IsSilhouette() const { return silhouette_; }
  void SetSilhouette(bool silhouette) { silhouette_ = silhouette; }
  /// True once its item has been put on it.
  bool IsFilled() const { return filled_; }
  void SetFilled() { filled_ = true; }
  /// True when `item` belongs here: a silhouette not yet filled showing the same picture.
  bool Accepts(const OrderGame1Drag* item) const;

  void OnDrop(Engine::PointerEventData& data) override;
  /// The tap-and-tap way: the item picked up by a tap comes here (or fails).
  void OnPointerClick(Engine::PointerEventData& data) override;

 protected:
  void Awake() override;

 private:
  Engine::Ref<Engine::Image> image_;
  bool silhouette_ = false;
  bool filled_ = false;
};

}  // namespace Game::Scripts::OrderGame1
