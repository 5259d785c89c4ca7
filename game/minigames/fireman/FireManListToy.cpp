/*
 * Takes one random toy out of the list, grows it from nothing and sends it jumping to a random
 * landing point. A jump that runs to its end reports a miss to the manager; a catch kills the jump
 * first, so that report is not made.
 */
#include "game/minigames/fireman/FireManListToy.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/tween/TransformTweens.h"
#include "game/audio/AudioManager.h"
#include "game/minigames/fireman/FireManManager.h"

namespace Game::Scripts::FireMan {

bool FireManListToy::GetItem() {
  // Destroyed toys go first, because the one drawn below is used without a null check.
  std::erase_if(listToy, [](const Engine::Ref<FireManToy>& toy) { return !toy; });
  if (listToy.empty()) {
    Engine::Log::Error("FireManListToy: no toy is left to bring out of the house");
    current_ = nullptr;
    return false;
  }
  const int k = Engine::Random::Range(0, static_cast<int>(listToy.size()));
  FireManToy* toy = listToy[static_cast<size_t>(k)].Get();
  listToy.erase(listToy.begin() + k);
  current_ = toy;
  landing_ = nullptr;
  // Scaled to zero before it is shown, so it does not flash at full size.
  toy->transform()->SetLocalScale(Engine::Vec3(0));
  toy->gameObject()->SetActive(true);
  if (Engine::Collider2D* body = toy->collider.Get()) body->SetEnabled(true);
  Engine::TransformTweens::Scale(toy->transform(), Engine::Vec3(1), growSeconds)
      .OnComplete(Engine::Bind(this, [ref = Engine::Ref<FireManToy>(toy)](FireManListToy* self) {
        if (FireManToy* t = ref.Get()) self->Jump(t);
      }));
  return true;
}

void FireManListToy::Jump(FireManToy* toy) {
  Own::AudioManager::Ins()->PlayDropSFX();
  std::erase_if(transforms, [](const Engine::Ref<Engine::Transform>& t) { return !t; });
  auto miss = Engine::Bind(toy, [](FireManToy* t) {
    if (FireManManager* game = FireManManager::Instance()) game->MissToy(t);
  });
  if (transforms.empty()) {
    Engine::Log::Error("FireManListToy: no landing point for the toys; the toy counts as missed");
    // Without a landing point ToyJump would return without calling back, so the miss is reported
    // here to keep the game moving.
    miss();
    return;
  }
  const int k = Engine::Random::Range(0, static_cast<int>(transforms.size()));
  landing_ = transforms[static_cast<size_t>(k)];
  toy->ToyJump(landing_.Get(), jumpSeconds, jumpPower, miss);
}

}  // namespace Game::Scripts::FireMan
