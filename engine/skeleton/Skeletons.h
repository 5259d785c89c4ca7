// Skeletons: the world's active skeleton renderers, advanced once per frame in the Animate
// phase at SystemOrder::kSkeletons (after tweens), in the order they were enabled.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace Engine {

class SkeletonInstance;
struct SkeletonSetup;

class Skeletons : public Service {
 public:
  explicit Skeletons(World& world);
  static Skeletons& Get();

  /// Skeletons advanced each frame.
  size_t Count() const { return entries_.size(); }

  /// `instance` and `setup` are members of `owner`, used only while it lives.
  void Add(Behaviour* owner, SkeletonInstance* instance, const SkeletonSetup* setup);
  void Remove(Behaviour* owner);

 private:
  struct Entry {
    Ref<Behaviour> owner;
    SkeletonInstance* instance;  // a member of owner: valid while owner lives
    const SkeletonSetup* setup;
  };
  void Tick();

  std::vector<Entry> entries_;
  std::vector<Entry> walk_;
};

}  // namespace Engine
