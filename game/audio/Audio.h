// Audio: one pooled playback slot of the audio player: an engine audio source and the routine
// that reports the end of a non-looping play.
#pragma once

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace Zenk::Audio {

class Audio {
 public:
  explicit Audio(Engine::AudioSource* source = nullptr) : source_(source) {}

  Engine::AudioSource* Source() const { return source_.Get(); }
  void SetSource(Engine::AudioSource* source) { source_ = source; }
  /// The routine reporting the end of the current play; none for a looping play.
  Engine::RoutineHandle Corou() const { return corou_; }
  void SetCorou(Engine::RoutineHandle corou) { corou_ = corou; }
  /// The name of the clip set on the source ("" for none). Clips are told apart by name.
  std::string NameClip() const;

 private:
  Engine::Ref<Engine::AudioSource> source_;
  Engine::RoutineHandle corou_;
};

}  // namespace Zenk::Audio
