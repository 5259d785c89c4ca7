#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"

namespace Engine {

AudioSystem::AudioSystem(World& world) {
  world.AddSystem(
      Phase::Animate, [this] { Tick(); }, kAudioSystemOrder);
}

AudioSystem& AudioSystem::Get() { return World::Get().GetService<AudioSystem>(); }

void AudioSystem::SetBackend(std::shared_ptr<AudioBackend> backend) {
  backend_ = std::move(backend);
}

void AudioSystem::Add(AudioSource* source) { playing_.push_back(source); }

void AudioSystem::Remove(AudioSource* source) { std::erase(playing_, source); }

void AudioSystem::Tick() {
  // A source that ends leaves the list: walk a copy (kept from frame to frame, so a steady frame
  // allocates nothing). Polling runs no game code, so every source in the copy is still alive.
  polling_.assign(playing_.begin(), playing_.end());
  for (AudioSource* source : polling_) source->Poll();
}

}  // namespace Engine
