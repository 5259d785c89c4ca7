// OrderGame1OrderControl: the order card, the shopping list of order game 1. It shows the four
// wanted items and a done button (a cart, no word); its own scale opens and closes it. The
// button closes the card and opens the shelf, once per opening.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace Game::Scripts::OrderGame1 {

class OrderGame1OrderControl : public Engine::Behaviour {
 public:
  // Scene data.
  /// The wanted items' pictures, in order.
  std::vector<Engine::Ref<Engine::Image>> orderItem;
  /// The button that closes the card and opens the shelf (its click is relayed to
  /// DoneButtonClick).
  Engine::Ref<Engine::GameObject> doneButton;

  const std::vector<Engine::Ref<Engine::Image>>& OrderItem() const { return orderItem; }
  void SetOrderItem(std::vector<Engine::Ref<Engine::Image>> items) { orderItem = std::move(items); }

  /// Shows `sprites` on the pictures, in order; pictures without one are hidden. The button
  /// takes a press again.
  void SetUp(const std::vector<Engine::SpriteRef>& sprites);
  /// The button: the click is logged ("OrderGame1_ClickCart"), the button sound plays and the
  /// shelf opens. A second press while the card closes does nothing.
  void DoneButtonClick();
  bool IsDone() const { return done_; }

 private:
  bool done_ = false;
};

}  // namespace Game::Scripts::OrderGame1
