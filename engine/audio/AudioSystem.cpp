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
  // A source that ends leaves the list: walk a copy. Polling runs no game code, so every
  // source in the copy is still alive.
  const std::vector<AudioSource*> playing = playing_;
  for (AudioSource* source : playing) source->Poll();
}

}  // namespace Engine
