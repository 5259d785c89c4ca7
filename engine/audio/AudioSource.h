// AudioSource: a component that plays one clip at a time, once or looping, through an output
// mixer group. A non-looping play stops being "playing" after the clip's length in real time
// (as the backend reports; without one, by the engine's unscaled clock). Disabling the source
// or deactivating its object stops it.
#pragma once

#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"

namespace Engine {

class AudioSource : public Component {
 public:
  ~AudioSource() override;

  const AudioClipRef& Clip() const { return clip_; }
  /// Sets the clip to play next; a source playing another clip stops first.
  void SetClip(AudioClipRef clip);
  bool Loop() const { return loop_; }
  /// Takes effect at the next Play.
  void SetLoop(bool loop) { loop_ = loop; }
  bool PlayOnAwake() const { return playOnAwake_; }
  /// Plays the clip each time the source becomes enabled and active (off by default).
  void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
  float Volume() const { return volume_; }
  /// Linear volume in [0, 1] (clamped), heard at once.
  void SetVolume(float volume);
  const AudioMixerGroupRef& Output() const { return output_; }
  /// The mixer group the sound goes to (null: straight out at full gain), heard at once.
  void SetOutput(AudioMixerGroupRef group);

  /// Starts the clip from its beginning, stopping a play in progress first. Without a clip an
  /// error is logged; a silent clip (missing, failed) or a disabled source plays nothing.
  void Play();
  /// Stops the current play; nothing happens when none is in progress.
  void Stop();
  bool IsPlaying() const;
  /// Real seconds since the current play began; 0 when not playing.
  double PlaybackTime() const;
  /// The gain the sound is heard at: volume times the output group's gain.
  float Gain() const;
  /// The voice of the current play (0 when not playing); the backend's handle for it.
  uint64_t Voice() const { return playing_ ? voice_ : 0; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AudioSystem;
  bool StillSounding() const;
  /// Called by the audio system once per frame while playing: notices a natural end, keeps
  /// the heard gain in line with the mixer.
  void Poll();
  void EndPlay(bool natural);

  AudioClipRef clip_;
  AudioMixerGroupRef output_;
  bool loop_ = false;
  bool playOnAwake_ = false;
  float volume_ = 1.0f;

  bool playing_ = false;
  bool playLoop_ = false;  // the loop flag of the play in progress
  uint64_t voice_ = 0;
  double startedAt_ = 0;  // unscaled time of the play's start
  float sentGain_ = 1.0f;
};

}  // namespace Engine
