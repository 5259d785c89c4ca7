// AudioSystem: the world's audio state: the installed backend (none by default: silence), the
// voice ids, and the sources that are playing, which it polls once per frame in the Animate
// phase after video, so a natural end and a mixer change are seen the frame they happen.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/World.h"

namespace Engine {

class AudioSource;

/// Where audio runs inside the Animate phase: after everything that may start or stop sounds.
inline constexpr int kAudioSystemOrder = SystemOrder::kVideo + 100;

class AudioSystem : public Service {
 public:
  explicit AudioSystem(World& world);

  /// The current world's audio system.
  static AudioSystem& Get();

  /// Installs the backend every later play goes to (null: silence). Install it before the first
  /// play: voices already sounding stay with the backend that started them.
  void SetBackend(std::shared_ptr<AudioBackend> backend);
  AudioBackend* Backend() const { return backend_.get(); }

  /// Sources playing now (non-looping ones until their end was noticed).
  size_t PlayingCount() const { return playing_.size(); }

 private:
  friend class AudioSource;
  uint64_t NextVoice() { return ++lastVoice_; }
  void Add(AudioSource* source);
  void Remove(AudioSource* source);
  void Tick();

  std::shared_ptr<AudioBackend> backend_;
  std::vector<AudioSource*> playing_;  // a source removes itself when its play ends
  std::vector<AudioSource*> polling_;  // Tick's copy of playing_
  uint64_t lastVoice_ = 0;
};

}  // namespace Engine
