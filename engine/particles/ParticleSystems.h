// ParticleSystems: the world's enabled particle systems, stepped once per frame in the Animate
// phase at SystemOrder::kParticles.
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace Engine {

class ParticleSystem;

class ParticleSystems : public Service {
 public:
  explicit ParticleSystems(World& world);
  static ParticleSystems& Get();

  /// Enabled systems on active objects.
  size_t Count() const { return systems_.size(); }

 private:
  friend class ParticleSystem;
  void Add(ParticleSystem* system) { systems_.emplace_back(system); }
  void Remove(ParticleSystem* system);
  void Tick();

  std::vector<Ref<ParticleSystem>> systems_;  // in the order they were enabled
  std::vector<Ref<ParticleSystem>> walk_;     // reused every frame
};

}  // namespace Engine
