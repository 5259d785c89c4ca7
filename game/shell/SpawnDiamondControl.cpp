/*
 * Releases diamonds in two parts: a burst within the call, then single releases scheduled on the
 * TweenManager. Both go through SpawnDiamond, which takes an object from the pool made in Awake,
 * puts it on the start line and gives it a callback that returns it to that pool.
 */
#include "game/shell/SpawnDiamondControl.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/common/RandomMaster.h"
#include "game/common/TweenManager.h"
#include "game/shell/DiamondObj.h"

namespace Game::Scripts::FinishGame {

void SpawnDiamondControl::Awake() {
  pool_ = std::make_unique<Zenk::Common::ObjectPool>(diamondTemplate, transform());
}

Engine::Vec3 SpawnDiamondControl::Pos2() const { return pos2 ? pos2->Position() : Engine::Vec3{}; }

void SpawnDiamondControl::SpawnDiamondEndGame() {
  // Range leaves out its upper bound for integers, so the + 1 lets 59 be drawn.
  const int delayed = Engine::Random::Range(kMinDelayedDiamonds, kMaxDelayedDiamonds + 1);
  for (int i = 0; i < startPointNumb; ++i) SpawnDiamond();
  // At 10 per second the interval is 0.1 s, so 30 delayed diamonds start from 0 to 2.9 s.
  // diamondPerSecond must be above zero.
  const float interval = 1.0f / static_cast<float>(diamondPerSecond);
  Engine::Log::Info(fmt::format("{}", interval));
  auto* tweens = Zenk::Common::TweenManager::Instance();
  for (int i = 0; i < delayed; ++i) {
    tweens->TweenDelay(static_cast<float>(i) * interval,
                       Engine::Bind(this, &SpawnDiamondControl::SpawnDiamond), true);
  }
}

void SpawnDiamondControl::SpawnDiamond() {
  if (!pool_ || !pos0 || !pos1) {
    Engine::Log::Error("SpawnDiamondControl: no pool or no start line; no diamond is released");
    return;
  }
  Engine::GameObject* go = pool_->GetObjInPool();
  if (!go) return;
  auto* diamond = go->GetComponent<DiamondObj>();
  if (!diamond) {
    Engine::Log::Error("SpawnDiamondControl: the diamond template has no DiamondObj");
    // Already taken from the pool, so it is handed back before giving up.
    pool_->RemoveObj(go);
    return;
  }
  const Engine::Vec3 from = pos0->Position();
  const float x = Engine::Random::Range(from.x, pos1->Position().x);
  go->transform()->SetPosition({x, from.y, from.z});
  Engine::SpriteRef sprite = Zenk::Common::RandomMaster::RandomInList(diamondSp);
  // The callback holds a Ref, so a diamond destroyed before it finishes is not returned.
  Engine::Ref<Engine::GameObject> ref(go);
  diamond->Setup(this, std::move(sprite), Engine::Bind(this, [ref](SpawnDiamondControl* self) {
                   if (ref && self->pool_) self->pool_->RemoveObj(ref.Get());
                 }));
}

void SpawnDiamondControl::RemoveAllFxDiamond() {
  if (pool_) pool_->RemoveAllCurrentObj();
}

}  // namespace Game::Scripts::FinishGame
