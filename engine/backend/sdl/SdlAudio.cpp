#include "engine/backend/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>  // Required for: Mix_OpenAudio, chunks and channels

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace Engine {
namespace {

class SdlAudio final : public AudioBackend {
 public:
  SdlAudio() { owners_.assign(static_cast<size_t>(Mix_AllocateChannels(32)), 0); }

  ~SdlAudio() override {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [name, chunk] : chunks_) {
      if (chunk) Mix_FreeChunk(chunk);
    }
    for (auto& [name, music] : music_) {
      if (music) Mix_FreeMusic(music);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  bool LoadClip(const AudioClip& clip) override {
    return Streamed(clip) ? Music(clip) != nullptr : Chunk(clip) != nullptr;
  }

  void Play(const AudioVoiceStart& start) override {
    if (!start.clip) return;
    // Music streams from its file on SDL_mixer's one music stream. A second piece of music
    // while one streams (an overlap) is decoded whole and plays on a channel, as effects do.
    if (Streamed(*start.clip) && (musicVoice_ == 0 || !Mix_PlayingMusic())) {
      if (PlayMusic(start)) return;
    }
    Mix_Chunk* chunk = Chunk(*start.clip);
    if (!chunk) return;
    int channel = FreeChannel();
    channel = Mix_PlayChannel(channel, chunk, start.loop ? -1 : 0);
    if (channel < 0) {
      Log::Warning(fmt::format("Sound '{}' cannot play: {}", start.clip->Name(), Mix_GetError()));
      return;
    }
    owners_[static_cast<size_t>(channel)] = start.voice;
    channels_[start.voice] = channel;
    Mix_Volume(channel, Volume(start.gain));
  }

  void Stop(uint64_t voice) override {
    if (voice == musicVoice_) {
      Mix_HaltMusic();
      musicVoice_ = 0;
      return;
    }
    if (const int channel = ChannelOf(voice); channel >= 0) {
      Mix_HaltChannel(channel);
      owners_[static_cast<size_t>(channel)] = 0;
    }
    channels_.erase(voice);
  }

  void SetGain(uint64_t voice, float gain) override {
    if (voice == musicVoice_) {
      Mix_VolumeMusic(Volume(gain));
      return;
    }
    if (const int channel = ChannelOf(voice); channel >= 0) Mix_Volume(channel, Volume(gain));
  }

  bool IsPlaying(uint64_t voice) const override {
    if (voice == musicVoice_) return Mix_PlayingMusic() != 0;
    const int channel = ChannelOf(voice);
    return channel >= 0 && Mix_Playing(channel) != 0;
  }

  void Release(uint64_t voice) override {
    if (voice == musicVoice_) {
      musicVoice_ = 0;
      return;
    }
    if (const int channel = ChannelOf(voice); channel >= 0) {
      owners_[static_cast<size_t>(channel)] = 0;
    }
    channels_.erase(voice);
  }

 private:
  static int Volume(float gain) {
    return std::clamp(static_cast<int>(std::lround(gain * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME);
  }

  // The channel still playing this voice, or -1 (a channel that ended may have been reused).
  int ChannelOf(uint64_t voice) const {
    auto it = channels_.find(voice);
    if (it == channels_.end()) return -1;
    return owners_[static_cast<size_t>(it->second)] == voice ? it->second : -1;
  }

  int FreeChannel() {
    for (size_t i = 0; i < owners_.size(); ++i) {
      if (!Mix_Playing(static_cast<int>(i))) {
        if (owners_[i]) channels_.erase(owners_[i]);
        owners_[i] = 0;
        return static_cast<int>(i);
      }
    }
    const size_t grown = owners_.size() * 2;
    owners_.resize(static_cast<size_t>(Mix_AllocateChannels(static_cast<int>(grown))), 0);
    return static_cast<int>(grown / 2);
  }

  // Music is long (half a minute and more): decoded whole it would hold megabytes of samples.
  static bool Streamed(const AudioClip& clip) { return clip.Kind() == AudioKind::Music; }

  bool PlayMusic(const AudioVoiceStart& start) {
    Mix_Music* music = Music(*start.clip);
    if (!music) return false;
    Mix_VolumeMusic(Volume(start.gain));
    if (Mix_PlayMusic(music, start.loop ? -1 : 1) != 0) {
      Log::Warning(fmt::format("Music '{}' cannot play: {}", start.clip->Name(), Mix_GetError()));
      return false;
    }
    musicVoice_ = start.voice;
    return true;
  }

  // The clip opened for streaming (its file stays open, a little is decoded at a time).
  Mix_Music* Music(const AudioClip& clip) {
    auto it = music_.find(clip.Name());
    if (it != music_.end()) return it->second;
    Mix_Music* music = nullptr;
    if (clip.Path().empty()) {
      Log::Error(fmt::format("Sound '{}' has no file", clip.Name()));
    } else if (!(music = Mix_LoadMUS(clip.Path().string().c_str()))) {
      Log::Error(fmt::format("Sound '{}' cannot be decoded: {}", clip.Name(), Mix_GetError()));
    }
    music_[clip.Name()] = music;  // a failure is remembered, so it is logged once
    return music;
  }

  Mix_Chunk* Chunk(const AudioClip& clip) {
    auto it = chunks_.find(clip.Name());
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = nullptr;
    if (clip.Path().empty()) {
      Log::Error(fmt::format("Sound '{}' has no file", clip.Name()));
    } else if (!(chunk = Mix_LoadWAV(clip.Path().string().c_str()))) {
      Log::Error(fmt::format("Sound '{}' cannot be decoded: {}", clip.Name(), Mix_GetError()));
    }
    chunks_[clip.Name()] = chunk;  // a failure is remembered, so it is logged once
    return chunk;
  }

  std::map<std::string, Mix_Chunk*> chunks_;
  std::map<std::string, Mix_Music*> music_;
  uint64_t musicVoice_ = 0;           // the voice on the music stream (0: none)
  std::map<uint64_t, int> channels_;  // voice -> channel
  std::vector<uint64_t> owners_;      // channel -> voice (0: none)
};

}  // namespace

std::shared_ptr<AudioBackend> OpenSdlAudio() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(fmt::format("No audio device ({}); the game plays silently", SDL_GetError()));
    return nullptr;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    Log::Warning(fmt::format("No audio device ({}); the game plays silently", Mix_GetError()));
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  return std::make_shared<SdlAudio>();
}

}  // namespace Engine
