/*
 * Loads the game's clip catalogue from its data asset and turns each named play into a call on the
 * AudioPlayer. Ins() loads the catalogue on first use through from_json, which looks the clips up
 * by name. Sound and ScreenMusic then fix the loop and stop choices for their channel. A null clip
 * is passed on as it is; AudioPlayer logs it and plays nothing.
 */
#include "game/audio/AudioManager.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/audio/AudioPlayer.h"
#include "game/common/LoadSource.h"

namespace Own {

using Zenk::Audio::AudioPlayer;

namespace {

// Kept as a service of the World, so each World loads its own catalogue. standIn has null clips
// and empty lists.
struct AudioManagerState final : Engine::Service {
  explicit AudioManagerState(Engine::World&) {}
  AudioManager* ins = nullptr;
  AudioManager standIn;
};

// A missing key and an explicit null both give a null clip, so an asset may leave a sound out.
Engine::AudioClipRef ClipField(const Engine::Json& json, const char* key) {
  auto it = json.find(key);
  if (it == json.end() || it->is_null()) return nullptr;
  return Engine::AudioClip::Find(it->get<std::string>());
}

std::vector<Engine::AudioClipRef> ClipList(const Engine::Json& json, const char* key) {
  std::vector<Engine::AudioClipRef> clips;
  auto it = json.find(key);
  if (it == json.end()) return clips;
  for (const auto& name : *it) clips.push_back(Engine::AudioClip::Find(name.get<std::string>()));
  return clips;
}

}  // namespace

// Some keys differ from their fields and must match the asset letter for letter: "_lauch" fills
// launch and "_bongNo" fills balloonPop.
void from_json(const Engine::Json& json, AudioManager& m) {
  m.collectAud = ClipField(json, "_collectAud");
  m.fail = ClipField(json, "_fail");
  m.button = ClipField(json, "_button");
  m.launch = ClipField(json, "_lauch");
  m.balloonPop = ClipField(json, "_bongNo");
  m.bgm = ClipField(json, "_BGM");
  m.bgmSelectSkin = ClipField(json, "_BGMSelectSkin");
  m.randomBgm = ClipList(json, "_randomBGM");
  m.correctVoice = ClipList(json, "_correctVoice");
  m.dropSfx = ClipField(json, "_dropSFX");
}

AudioManager* AudioManager::Ins() {
  auto& state = Engine::World::Get().GetService<AudioManagerState>();
  if (!state.ins) {
    state.ins = Zenk::Common::LoadSource::LoadObject<AudioManager>(kAssetName);
    if (!state.ins) {
      Engine::Log::Error(fmt::format(
          "AudioManager: the data asset \"{}\" is missing; the game plays without its sounds. "
          "Create content/resources/{}.json.",
          kAssetName, kAssetName));
      state.ins = &state.standIn;
    }
  }
  return state.ins;
}

Engine::AudioClipRef AudioManager::Pick(const std::vector<Engine::AudioClipRef>& list,
                                        const char* what) {
  if (list.empty()) {
    Engine::Log::Error(fmt::format("AudioManager: {} holds no clip", what));
    return nullptr;
  }
  // The index is valid because Range leaves its upper bound out: three clips give 0, 1 or 2.
  return list[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(list.size())))];
}

void AudioManager::Sound(const Engine::AudioClipRef& clip) {
  AudioPlayer::Instance()->PlaySound(clip, false, false, nullptr, false);
}

// With a null clip, such as Pick gives for an empty list, the old music goes on: AudioPlayer
// returns before it stops anything.
void AudioManager::ScreenMusic(const Engine::AudioClipRef& clip) {
  AudioPlayer::Instance()->PlayMusic(clip, true, true);
}

void AudioManager::PlayDropSFX() { Sound(dropSfx); }
void AudioManager::PlayCollectSFX() { Sound(collectAud); }
void AudioManager::PlayRandomCorrectAudio() { Sound(Pick(correctVoice, "_correctVoice")); }
void AudioManager::PlayCollectAud() { PlayRandomCorrectAudio(); }
void AudioManager::PlayFailAud() { Sound(fail); }
void AudioManager::PlayButtonAud() { Sound(button); }
void AudioManager::PlayCustomAudio(const Engine::AudioClipRef& clip) { Sound(clip); }
void AudioManager::PlayWFLaunch() { Sound(launch); }
void AudioManager::PlayBalloonPop() { Sound(balloonPop); }
void AudioManager::StopBalloonPop() { AudioPlayer::Instance()->StopSound(balloonPop); }
void AudioManager::PlayBGM() { ScreenMusic(bgm); }
void AudioManager::PlayBGMSelectSkin() { ScreenMusic(bgmSelectSkin); }
void AudioManager::PlayRandomBGM() { ScreenMusic(Pick(randomBgm, "_randomBGM")); }
// The play joins the same music list, so the next ScreenMusic or StopAllBGM stops it too.
void AudioManager::PlayCustomMusic(const Engine::AudioClipRef& clip) {
  AudioPlayer::Instance()->PlayMusic(clip, false, false);
}
void AudioManager::StopAllBGM() { AudioPlayer::Instance()->StopMusicList(); }
void AudioManager::StopAllSound() { AudioPlayer::Instance()->StopSoundList(); }

}  // namespace Own
