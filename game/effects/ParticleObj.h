// ParticleObj: the small part on every effect template that says when the effect is over. The
// effect is the particle system on the template's root together with any systems below it; it
// is over once all of them have stopped and their last particle is gone.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/particles/ParticleSystem.h"

namespace Zenk::Effect {

class ParticleObj : public Engine::Behaviour {
 public:
  /// Called once per Play when the effect has stopped (ran out, or was stopped early). It may
  /// do anything, including deactivating or reusing this object.
  std::function<void()> OnStop;

  /// The particle system on this object; the first call also starts listening for its stop.
  /// Null (logged once) when the object has none.
  Engine::ParticleSystem* Par();

  /// Plays the effect (every system of the tree) from its start; OnStop follows once it is over.
  void Play();
  /// Stops emitting; live particles play out, then OnStop.
  void Stop();

 protected:
  void OnDestroy() override;

 private:
  void SystemStopped();

  Engine::Ref<Engine::ParticleSystem> par_;
  struct Listening {
    Engine::Ref<Engine::ParticleSystem> system;
    Engine::EventHandle handle;
  };
  std::vector<Listening> listening_;
  bool looked_ = false;
  bool waiting_ = false;  // played and not yet reported over

  // The burst this pooled object plays for: the number of its play (a burst handle made for an
  // earlier play reads as spent), whether it is out of its pool, and whether it has started.
  friend class ParticleSystemCallMaster;
  uint64_t play_ = 0;
  bool handedOut_ = false;
  bool started_ = false;
};

}  // namespace Zenk::Effect
