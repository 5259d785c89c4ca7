// AudioBackend: what the engine asks of a sound device. The engine keeps the logic (which
// source plays what, loops, gains from mixers); a backend only sounds voices. Each play gets a
// new voice id, never reused. Without a backend sources behave the same and play silently.
#pragma once

#include <cstdint>
#include <string>

namespace Engine {

class AudioClip;

/// Everything a backend needs to start one voice.
struct AudioVoiceStart {
  uint64_t voice = 0;
  const AudioClip* clip = nullptr;  ///< valid for the call only
  bool loop = false;
  float gain = 1.0f;   ///< source volume times its output group's gain
  std::string group;   ///< the output group's name; empty when it has none
  std::string source;  ///< the path of the source's object, for logs and recordings
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  /// Decodes (or checks) a clip's file before its first play; false when it cannot be played.
  virtual bool LoadClip(const AudioClip& clip) = 0;
  /// Starts a voice from the clip's beginning.
  virtual void Play(const AudioVoiceStart& start) = 0;
  /// Stops a voice that the engine stops (a call to Stop, a restart, a disabled source).
  virtual void Stop(uint64_t voice) = 0;
  /// Changes a playing voice's gain.
  virtual void SetGain(uint64_t voice, float gain) = 0;
  /// True while the voice still sounds: a non-looping voice ends after its clip's length in
  /// real time; a looping one sounds until stopped.
  virtual bool IsPlaying(uint64_t voice) const = 0;
  /// The engine noticed that a voice ended on its own; the backend may free it.
  virtual void Release(uint64_t voice) = 0;
};

}  // namespace Engine
