/*
 * Deals the notes and animates the price in its ring. SetUp comes first: it makes the dealt note
 * the game's correct price and leaves the ring hidden. ShowPrice then starts the animation, and
 * StopRotateOutline ends the turning.
 */
#include "game/minigames/order2/OptionMoneyController.h"

#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/minigames/order2/OrderGame2Manager.h"

namespace Game::Scripts::OrderGame2 {

using Engine::TransformTweens;

Engine::SpriteRef OptionMoneyController::SetUp() {
  Engine::SpriteRef price = Deal();
  if (OrderGame2Manager* game = OrderGame2Manager::Instance()) game->SetCorrectPrice(price);
  if (Engine::Image* shown = priceImage.Get()) shown->SetSprite(price);
  StopRotateOutline();
  return price;
}

void OptionMoneyController::ShowPrice() {
  if (Engine::Image* shown = priceImage.Get()) {
    Engine::Transform* t = shown->transform();
    // A scale tween still running would fight the new one.
    Engine::Tweens::Kill(t);
    t->SetLocalScale(Engine::Vec3(0, 0, 1));
    if (Engine::GameObject* holder = shown->gameObject()->Parent()) holder->SetActive(true);
    TransformTweens::Scale(t, Engine::Vec3(1), kPriceSeconds);
  }
  PopIn();
  if (Engine::Transform* ring = outlinePrice.Get()) {
    Engine::Tweens::Kill(ring);
    ring->SetLocalScale(Engine::Vec3(1));
    // From 0 each turn ends at -360, the same pose, so the restart shows no jump.
    ring->SetLocalEulerAngles(Engine::Vec3(0));
    // A slow, steady turn clockwise, round and round until the bar closes.
    TransformTweens::Rotate(ring, Engine::Vec3(0, 0, -360), kTurnSeconds,
                            Engine::RotateMode::FastBeyond360)
        .SetEase(Engine::Ease::Linear)
        .SetLoops(-1, Engine::LoopType::Restart);
  }
}

void OptionMoneyController::StopRotateOutline() {
  if (Engine::Transform* ring = outlinePrice.Get()) {
    // The turn loops without end, so hiding the ring by scale alone would leave it running.
    Engine::Tweens::Kill(ring);
    ring->SetLocalScale(Engine::Vec3(0, 0, 1));
  }
}

}  // namespace Game::Scripts::OrderGame2
