/*
 * Turns the stop reports of an effect's particle systems into one OnStop call per play. The first
 * Par call finds the root system and subscribes to the whole tree; Play arms the wait, and
 * SystemStopped ends it once nothing in the tree is alive.
 */
#include "game/effects/ParticleObj.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Zenk::Effect {

Engine::ParticleSystem* ParticleObj::Par() {
  if (!looked_) {
    looked_ = true;
    par_ = gameObject()->GetComponent<Engine::ParticleSystem>();
    if (!par_) {
      Engine::Log::Error(
          fmt::format("ParticleObj: '{}' has no particle system to play", gameObject()->Name()));
    }
    // Every system of the effect reports to us; the last one to finish ends the effect.
    for (Engine::ParticleSystem* ps :
         gameObject()->GetComponentsInChildren<Engine::ParticleSystem>(true)) {
      Engine::EventHandle h = ps->stopped.Add(Engine::Bind(
          this, [](ParticleObj* self, Engine::ParticleSystem&) { self->SystemStopped(); }));
      listening_.push_back({ps, h});
    }
  }
  return par_.Get();
}

void ParticleObj::Play() {
  Engine::ParticleSystem* ps = Par();
  if (!ps) return;
  waiting_ = true;
  ps->Play(true);
}

void ParticleObj::Stop() {
  if (Engine::ParticleSystem* ps = Par()) ps->Stop(true);
}

void ParticleObj::SystemStopped() {
  Engine::ParticleSystem* ps = par_.Get();
  if (!waiting_ || (ps && ps->IsAlive(true))) return;
  // Cleared before the callback, so a callback that plays the effect again keeps its new wait, and
  // further stop reports of the finished play are ignored.
  waiting_ = false;
  if (OnStop) {
    auto call = OnStop;  // the callback may replace OnStop while it runs
    call();
  }
}

void ParticleObj::OnDestroy() {
  for (Listening& l : listening_) {
    if (l.system) l.system->stopped.Remove(l.handle);
  }
  listening_.clear();
}

}  // namespace Zenk::Effect
