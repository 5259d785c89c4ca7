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
    for (auto& [name, chunk] : chunks_) {
      if (chunk) Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  bool LoadClip(const AudioClip& clip) override { return Chunk(clip) != nullptr; }

  void Play(const AudioVoiceStart& start) override {
    if (!start.clip) return;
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
    if (const int channel = ChannelOf(voice); channel >= 0) {
      Mix_HaltChannel(channel);
      owners_[static_cast<size_t>(channel)] = 0;
    }
    channels_.erase(voice);
  }

  void SetGain(uint64_t voice, float gain) override {
    if (const int channel = ChannelOf(voice); channel >= 0) Mix_Volume(channel, Volume(gain));
  }

  bool IsPlaying(uint64_t voice) const override {
    const int channel = ChannelOf(voice);
    return channel >= 0 && Mix_Playing(channel) != 0;
  }

  void Release(uint64_t voice) override {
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
