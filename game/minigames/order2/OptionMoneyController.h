// OptionMoneyController: the counter's money bar, the kit's three-note money choice with the
// price shown on the bar inside a turning ring. The bar's own scale opens and closes it (the
// counter does that); the right note (never the first) is the price the seller shows.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "game/common/SceneInstance.h"
#include "game/minigames/kit/MoneyChoice.h"

namespace Game::Scripts::OrderGame2 {

class OptionMoneyController : public Kit::MoneyChoice {
 public:
  static constexpr float kPriceSeconds = 0.5f;
  /// One turn of the ring round the price.
  static constexpr float kTurnSeconds = 4.0f;

  static OptionMoneyController* Instance() {
    return Zenk::Common::SceneInstance<OptionMoneyController>::Get();
  }

  // Scene data (with the kit's money, moneyDefaultPos and sprites).
  /// The price shown on the bar; its parent is shown with it.
  Engine::Ref<Engine::Image> priceImage;
  /// The ring round the price, turning while the bar is open.
  Engine::Ref<Engine::Transform> outlinePrice;

  /// Deals the notes; the right one becomes the visit's price, on the bar too. Returns it
  /// (null when the pool has no note: nothing to pay with).
  Engine::SpriteRef SetUp();
  /// The price grows in, the notes pop in one by one and the ring starts to turn.
  void ShowPrice();
  /// The ring stops and goes.
  void StopRotateOutline();
};

}  // namespace Game::Scripts::OrderGame2
