/*
 * Runs one play at a time as a voice with its own id, from Play to EndPlay. While playing, the
 * source is registered with AudioSystem, whose Poll calls detect the natural end and forward gain
 * changes. With a backend, the backend decides whether the voice still sounds; without one, the
 * unscaled clock does, so the same logic runs silently.
 */
#include "engine/audio/AudioSource.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Engine {

namespace {
// Real time is summed from fixed steps: allow for the rounding of that sum.
constexpr double kEndSlack = 1e-6;
}  // namespace

AudioSource::~AudioSource() {
  // The world may already be gone at teardown, so it is checked before the audio system is
  // reached.
  if (playing_ && World::TryGet()) AudioSystem::Get().Remove(this);
}

void AudioSource::SetClip(AudioClipRef clip) {
  // Setting the same clip again leaves its play undisturbed.
  if (clip == clip_) return;
  if (playing_) Stop();
  clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  // Polling now sends the new gain without waiting for the next frame.
  if (playing_) Poll();
}

void AudioSource::SetOutput(AudioMixerGroupRef group) {
  output_ = std::move(group);
  if (playing_) Poll();
}

float AudioSource::Gain() const { return volume_ * (output_ ? output_->Gain() : 1.0f); }

void AudioSource::Play() {
  if (!clip_) {
    Log::Error(fmt::format("AudioSource on '{}' has no clip to play", gameObject()->Path()));
    return;
  }
  if (!IsActiveAndEnabled()) {
    Log::Warning(fmt::format("AudioSource on '{}' cannot play '{}' while disabled or inactive",
                             gameObject()->Path(), clip_->Name()));
    return;
  }
  // The old voice must end before voice_ is overwritten, or its id would be lost.
  if (playing_) Stop();
  AudioSystem& audio = AudioSystem::Get();
  AudioBackend* backend = audio.Backend();
  // Only the first play with a backend decodes. Without one the clip stays Pending, which still
  // counts as playable.
  if (backend && clip_->LoadState() == AudioClip::State::Pending) {
    clip_->SetDecoded(backend->LoadClip(*clip_));
  }
  if (!clip_->Playable()) return;  // said once, when the clip was found or decoded

  playing_ = true;
  // Copied so that SetLoop during a play cannot change how that play ends.
  playLoop_ = loop_;
  voice_ = audio.NextVoice();
  startedAt_ = Time::UnscaledNow();
  sentGain_ = Gain();
  audio.Add(this);
  if (backend) {
    backend->Play(AudioVoiceStart{.voice = voice_,
                                  .clip = clip_.get(),
                                  .loop = playLoop_,
                                  .gain = sentGain_,
                                  .group = output_ ? output_->Name() : std::string(),
                                  .source = gameObject()->Path()});
  }
}

void AudioSource::Stop() {
  if (playing_) EndPlay(false);
}

// Can turn false before playing_ does, because only Poll or Stop clears the flag.
bool AudioSource::IsPlaying() const { return playing_ && StillSounding(); }

double AudioSource::PlaybackTime() const {
  return IsPlaying() ? Time::UnscaledNow() - startedAt_ : 0.0;
}

bool AudioSource::StillSounding() const {
  if (AudioBackend* backend = AudioSystem::Get().Backend()) return backend->IsPlaying(voice_);
  if (playLoop_) return true;
  // A 2 second clip ends once 1.999999 seconds have passed; a clip of length 0 is over at once.
  return Time::UnscaledNow() - startedAt_ < static_cast<double>(clip_->Length()) - kEndSlack;
}

void AudioSource::Poll() {
  if (!playing_) return;
  if (!StillSounding()) {
    EndPlay(true);
    return;
  }
  const float gain = Gain();
  // The backend hears only about changes, compared with the last gain sent.
  if (gain != sentGain_) {
    sentGain_ = gain;
    if (AudioBackend* backend = AudioSystem::Get().Backend()) backend->SetGain(voice_, gain);
  }
}

void AudioSource::EndPlay(bool natural) {
  playing_ = false;
  AudioSystem& audio = AudioSystem::Get();
  audio.Remove(this);
  if (AudioBackend* backend = audio.Backend()) {
    // A voice that ended by itself is released; one cut short must be stopped.
    if (natural) {
      backend->Release(voice_);
    } else {
      backend->Stop(voice_);
    }
  }
}

void AudioSource::OnEnable() {
  // Checking the clip here avoids the error Play logs without one.
  if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace Engine
