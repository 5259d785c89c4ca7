/*
 * Plays clips on a sound and a music channel from a pool of audio sources made on demand. A play
 * takes a free slot, stops what it must replace, joins its channel's current list and starts; a
 * non-looping one also starts a routine that waits for its end. That end, a stop by name and a
 * stop of a whole channel all pass through RemoveAudio, which puts the slot back. slots_ owns the
 * slots, while the current and available lists only point to them.
 */
#include "game/audio/AudioPlayer.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/common/DDOL.h"
#include "game/common/DelayCallMaster.h"
#include "game/common/LoadSource.h"
#include "game/common/ParentSettings.h"
#include "game/common/SceneEvents.h"

namespace Zenk::Audio {

namespace {

struct AudioPlayerState final : Engine::Service {
  explicit AudioPlayerState(Engine::World&) {}
  Engine::Ref<AudioPlayer> instance;
};

AudioPlayerState& State() { return Engine::World::Get().GetService<AudioPlayerState>(); }

}  // namespace

AudioPlayer* AudioPlayer::Instance() {
  if (!State().instance) Setup();
  return State().instance.Get();
}

void AudioPlayer::Setup() {
  AudioPlayerState& state = State();
  if (state.instance) return;
  Engine::GameObject* root = Common::DDOL::Instance()->gameObject();
  AudioPlayer* player = nullptr;
  if (auto tpl = Common::LoadSource::LoadObject<Engine::Template>(kTemplateName)) {
    player = Engine::Instantiate(*tpl, root)->GetComponent<AudioPlayer>();
  }
  if (!player) {
    Engine::Log::Error(fmt::format(
        "AudioPlayer: the template \"{}\" is missing or has no AudioPlayer on its root; sounds "
        "play without mixers",
        kTemplateName));
    player = Engine::GameObject::Create(kTemplateName, root)->AddComponent<AudioPlayer>();
  }
  state.instance = player;
  if (AudioSetting* setting =
          Common::LoadSource::LoadObject<AudioSetting>(AudioSetting::kAssetName)) {
    // Copied, so the player holds its own flags; without the asset both keep their default, true.
    player->setting_ = *setting;
  } else {
    Engine::Log::Error(fmt::format(
        "AudioPlayer: the data asset \"{}\" is missing; leaving a scene stops every sound and "
        "all music",
        AudioSetting::kAssetName));
  }
  player->exitHandle_ = Common::SceneEvents::BeforeExitScene().Add(
      Engine::Bind(player, &AudioPlayer::OnBeforeExitScene));
  player->settingsHandle_ = Common::ParentSettings::Changed().Add(
      Engine::Bind(player, &AudioPlayer::ApplyParentSettings));
  // The event reports later changes only, so the switches as they stand now are applied here.
  player->ApplyParentSettings();
}

// Both events hold a handler bound to this player, so the handlers are taken off when it goes.
void AudioPlayer::OnDestroy() {
  Common::SceneEvents::BeforeExitScene().Remove(exitHandle_);
  Common::ParentSettings::Changed().Remove(settingsHandle_);
}

void AudioPlayer::ApplyParentSettings() {
  // A player without mixers (its template missing, logged at setup) has nothing to set.
  if (audioMixer[0]) ChangeSoundVol(Common::ParentSettings::SoundOn() ? 1.0f : 0.0f);
  if (audioMixer[1]) ChangeMusicVol(Common::ParentSettings::MusicOn() ? 1.0f : 0.0f);
}

void AudioPlayer::OnBeforeExitScene() {
  if (setting_.IsStopSoundOnLoadScene()) StopSoundList();
  if (setting_.IsStopMusicOnLoadScene()) StopMusicList();
}

// The slot returned is in no list. The caller must put it in a current list or give it back
// through RemoveAudio, or it is lost to the pool.
Audio* AudioPlayer::GetAvailableAudio(bool isSound) {
  if (listAvailableAud_.empty()) {
    auto* source = gameObject()->AddComponent<Engine::AudioSource>();
    source->SetPlayOnAwake(false);
    // Each slot has its own allocation, so the raw pointers in the lists stay valid when slots_
    // grows.
    slots_.push_back(std::make_unique<Audio>(source));
    listAvailableAud_.push_back(slots_.back().get());
  }
  Audio* aud = listAvailableAud_.front();
  listAvailableAud_.erase(listAvailableAud_.begin());
  if (Engine::AudioSource* source = aud->Source())
    source->SetOutput(audioMixerGroups[isSound ? 0 : 1]);
  return aud;
}

void AudioPlayer::PlaySound(const Engine::AudioClipRef& clip, bool loop, bool stopAllSound,
                            Callback onDone, bool ignoreIfPlaying) {
  Play(true, clip, loop, stopAllSound, std::move(onDone), ignoreIfPlaying);
}

void AudioPlayer::PlayMusic(const Engine::AudioClipRef& clip, bool loop, bool stopAllMusic,
                            Callback onDone, bool ignoreIfPlaying) {
  Play(false, clip, loop, stopAllMusic, std::move(onDone), ignoreIfPlaying);
}

void AudioPlayer::Play(bool isSound, const Engine::AudioClipRef& clip, bool loop, bool stopAll,
                       Callback onDone, bool ignoreIfPlaying) {
  if (!clip) {
    Engine::Log::Error(fmt::format("AudioPlayer: {} was asked to play without a clip",
                                   isSound ? "PlaySound" : "PlayMusic"));
    return;
  }
  std::vector<Audio*>& current = isSound ? listCurrentSound_ : listCurrentMusic_;
  // Taken before anything is stopped, so the new play never gets the slot it is about to stop.
  // Restarting a clip therefore needs two slots for a moment, and the old one goes to the back of
  // the pool.
  Audio* aud = GetAvailableAudio(isSound);
  if (Engine::AudioSource* source = aud->Source()) source->SetClip(clip);
  if (stopAll) StopList(current);
  if (!ignoreIfPlaying) StopByName(current, clip->Name());
  // Added only after the stops: the slot already carries the clip, so StopByName would find it by
  // name and free it again.
  current.push_back(aud);
  PlayAud(aud, clip, loop,
          Engine::Bind(this, [aud, isSound, onDone = std::move(onDone)](AudioPlayer* self) {
            auto& list = isSound ? self->listCurrentSound_ : self->listCurrentMusic_;
            // The slot leaves the list before onDone runs, so a callback that starts the same clip
            // again finds no old play of it to stop.
            std::erase(list, aud);
            self->RemoveAudio(aud);
            if (onDone) onDone();
          }));
}

// Called on its own, this adds the slot to no current list, so the stops by name or by channel do
// not find that play.
void AudioPlayer::PlayAud(Audio* aud, const Engine::AudioClipRef& clip, bool loop,
                          Callback onDone) {
  Engine::AudioSource* source = aud ? aud->Source() : nullptr;
  if (!source || !clip) {
    Engine::Log::Error("AudioPlayer: PlayAud needs a slot and a clip");
    return;
  }
  source->SetClip(clip);
  source->SetLoop(loop);
  if (source->IsPlaying()) source->Stop();
  source->Play();
  // A looping play has no end to wait for; it keeps its slot until something stops it.
  if (loop) return;
  aud->SetCorou(
      StartCoroutine(Common::DelayCallMaster::WaitAndDoIE(clip->Length(), std::move(onDone))));
}

// Leaves the current lists alone: the callers here take the slot off their list themselves.
// Stopping the routine is what keeps onDone from running.
void AudioPlayer::RemoveAudio(Audio* audio) {
  if (!audio) return;
  if (Engine::AudioSource* source = audio->Source()) {
    source->Stop();
    source->SetClip(nullptr);
    source->SetOutput(nullptr);
  }
  if (audio->Corou()) StopCoroutine(audio->Corou());
  audio->SetCorou({});
  // A slot freed twice must not be listed twice, or two plays would be given the same source.
  if (std::find(listAvailableAud_.begin(), listAvailableAud_.end(), audio) ==
      listAvailableAud_.end()) {
    listAvailableAud_.push_back(audio);
  }
}

void AudioPlayer::StopByName(std::vector<Audio*>& list, std::string_view name) {
  // Collected first, because erasing from the list while walking it would invalidate the loop.
  std::vector<Audio*> matching;
  for (Audio* aud : list) {
    if (aud->NameClip() == name) matching.push_back(aud);
  }
  for (Audio* aud : matching) {
    RemoveAudio(aud);
    std::erase(list, aud);
  }
}

void AudioPlayer::StopList(std::vector<Audio*>& list) {
  std::vector<Audio*> stopping;
  // The swap empties the channel's list in one step, before the slots are freed one by one.
  stopping.swap(list);
  for (Audio* aud : stopping) RemoveAudio(aud);
}

void AudioPlayer::StopSoundList() { StopList(listCurrentSound_); }
void AudioPlayer::StopMusicList() { StopList(listCurrentMusic_); }
void AudioPlayer::StopSound(std::string_view name) { StopByName(listCurrentSound_, name); }
void AudioPlayer::StopMusic(std::string_view name) { StopByName(listCurrentMusic_, name); }
void AudioPlayer::StopSound(const Engine::AudioClipRef& clip) {
  if (clip) StopSound(clip->Name());
}
void AudioPlayer::StopMusic(const Engine::AudioClipRef& clip) {
  if (clip) StopMusic(clip->Name());
}

void AudioPlayer::ChangeVol(int index, const char* parameter, float value) {
  // NaN > 0 is false, so without this check NaN would be set as silence further down.
  if (std::isnan(value)) {
    Engine::Log::Error(fmt::format("AudioPlayer: {} cannot be set to NaN", parameter));
    return;
  }
  const Engine::AudioMixerRef& mixer = audioMixer[static_cast<size_t>(index)];
  if (!mixer) {
    Engine::Log::Error(fmt::format("AudioPlayer: no mixer for {}", parameter));
    return;
  }
  // 1 gives 0 dB, 0.5 about -6 dB and 0.1 gives -20 dB. Zero and below skip the logarithm, which
  // has no finite result there.
  const float db = value > 0 ? 20.0f * std::log10(value) : Engine::kSilentDecibels;
  mixer->SetFloat(parameter, db);
}

void AudioPlayer::ChangeSoundVol(float value) { ChangeVol(0, "SoundVol", value); }
void AudioPlayer::ChangeMusicVol(float value) { ChangeVol(1, "MusicVol", value); }

}  // namespace Zenk::Audio
