// OrderGame1ShelvesState2Control: the second shelf of order game 1 and the four items to put on
// it. Dealt once at the start: the four wanted items become black silhouettes at random slots
// of the sixteen, the other slots show other items in order, and each wanted item waits at its
// home place. It also keeps the tap-and-tap way of placing: the item picked up by a tap.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "game/common/SceneInstance.h"

namespace Game::Scripts::OrderGame1 {

class OrderGame1Drag;
class OrderGame1State2;
class OrderGame1Target;

class OrderGame1ShelvesState2Control : public Engine::Behaviour {
 public:
  static OrderGame1ShelvesState2Control* Instance() {
    return Zenk::Common::SceneInstance<OrderGame1ShelvesState2Control>::Get();
  }

  // Scene data.
  /// The shelf's slots, each with an OrderGame1Target.
  std::vector<Engine::Ref<Engine::Image>> images;
  /// The items to place, each with an OrderGame1Drag.
  std::vector<Engine::Ref<Engine::Image>> itemPickDrag;
  /// The home place of item i.
  std::vector<Engine::Ref<Engine::Transform>> defaultPos;
  /// The phase root, whose drag hint is set to the first item's way.
  Engine::Ref<OrderGame1State2> state2;
  /// The silhouettes' colour: the picture drawn in black.
  Engine::Color silhouetteColor{0, 0, 0, 1};

  /// Deals the shelf: `correctSprite[i]` as a silhouette at a random slot and on item i, then
  /// `sprites` on the other slots in order. Items beyond the wanted ones, and slots left
  /// without a picture, are hidden.
  void SetUp(const std::vector<Engine::SpriteRef>& sprites,
             const std::vector<Engine::SpriteRef>& correctSprite);

  /// The item i (null outside the dealt ones).
  OrderGame1Drag* Item(int i) const;
  /// The silhouette of item i (null outside the dealt ones).
  OrderGame1Target* SilhouetteOf(int i) const;
  /// The first item not yet placed (null: all are).
  int FirstUnplaced() const;

  /// A tap on `item`: it is picked up (what was picked up before is put down); a tap on the
  /// picked-up item puts it down again.
  void Pick(OrderGame1Drag* item);
  /// A tap on `slot`: the picked-up item goes there when it belongs there, else it fails
  /// (wiggle and home). Without a picked-up item nothing happens.
  void DropLiftedOn(OrderGame1Target* slot);
  /// `item` starts being dragged: what a tap picked up is put down.
  void DragStarts(OrderGame1Drag* item);
  OrderGame1Drag* Lifted() const { return lifted_.Get(); }

 private:
  std::vector<Engine::Ref<OrderGame1Target>> silhouettes_;
  int dealt_ = 0;
  Engine::Ref<OrderGame1Drag> lifted_;
};

}  // namespace Game::Scripts::OrderGame1
