/*
 * Keeps the list of enabled skeleton renderers and, in each Animate phase, sets up those not yet
 * initialised and advances them by scaled or unscaled time. Tick walks a copy, so Add and Remove
 * may change entries_ during the walk.
 */
#include "engine/skeleton/Skeletons.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/skeleton/SkeletonInstance.h"

namespace Engine {

Skeletons::Skeletons(World& world) {
  world.AddSystem(
      Phase::Animate, [this] { Tick(); }, SystemOrder::kSkeletons);
}

Skeletons& Skeletons::Get() { return World::Get().GetService<Skeletons>(); }

void Skeletons::Add(Behaviour* owner, SkeletonInstance* instance, const SkeletonSetup* setup) {
  // Keeps one entry per owner; adding an owner again moves it to the end of the order.
  Remove(owner);
  entries_.push_back({Ref<Behaviour>(owner), instance, setup});
}

void Skeletons::Remove(Behaviour* owner) {
  std::erase_if(entries_, [owner](const Entry& e) { return !e.owner || e.owner == owner; });
}

void Skeletons::Tick() {
  // Listeners may enable, disable or destroy skeletons: walk a copy and check each.
  walk_ = entries_;
  const float scaled = static_cast<float>(Time::DeltaTime());
  const float unscaled = static_cast<float>(Time::UnscaledDeltaTime());
  for (const Entry& e : walk_) {
    Behaviour* owner = e.owner.Get();
    if (!owner || !owner->IsActiveAndEnabled() || owner->gameObject()->DestroyPending()) continue;
    e.instance->EnsureInitialized(*e.setup);
    e.instance->Advance(e.setup->unscaledTime ? unscaled : scaled);
  }
  // Drops the copied references but keeps the capacity for the next frame's copy.
  walk_.clear();
  std::erase_if(entries_, [](const Entry& e) { return !e.owner; });
}

}  // namespace Engine
