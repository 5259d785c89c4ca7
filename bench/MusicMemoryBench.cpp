// What one music track costs in memory once it is ready to play: decoded whole into samples
// (Mix_LoadWAV, as effects are) against opened for streaming (Mix_LoadMUS, as the desktop
// backend opens music). "heap_bytes" is the heap the load keeps (glibc's mallinfo2), on SDL's
// dummy audio driver, so no sound device is needed.
#include <SDL.h>
#include <SDL_mixer.h>
#include <benchmark/benchmark.h>
#include <malloc.h>  // Required for: mallinfo2

#include <cstdlib>
#include <string>

namespace {

const std::string kTrack = std::string(TJ_BAKED_DIR) + "/audio/music_home.ogg";

size_t HeapInUse() { return mallinfo2().uordblks; }

bool OpenMixer(benchmark::State& state) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    state.SkipWithError("no audio (SDL's dummy driver did not open)");
    return false;
  }
  Mix_Init(MIX_INIT_OGG);
  return true;
}

void CloseMixer() {
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void BM_MusicDecodedWhole(benchmark::State& state) {
  if (!OpenMixer(state)) return;
  for (auto _ : state) {
    const size_t before = HeapInUse();
    Mix_Chunk* chunk = Mix_LoadWAV(kTrack.c_str());
    if (!chunk) {
      state.SkipWithError(Mix_GetError());
      break;
    }
    state.counters["heap_bytes"] = static_cast<double>(HeapInUse() - before);
    state.counters["sample_bytes"] = chunk->alen;
    Mix_FreeChunk(chunk);
  }
  CloseMixer();
}
BENCHMARK(BM_MusicDecodedWhole)->Unit(benchmark::kMillisecond);

void BM_MusicStreamed(benchmark::State& state) {
  if (!OpenMixer(state)) return;
  for (auto _ : state) {
    const size_t before = HeapInUse();
    Mix_Music* music = Mix_LoadMUS(kTrack.c_str());
    if (!music) {
      state.SkipWithError(Mix_GetError());
      break;
    }
    Mix_PlayMusic(music, -1);  // playing holds the decoder's buffers too
    state.counters["heap_bytes"] = static_cast<double>(HeapInUse() - before);
    Mix_HaltMusic();
    Mix_FreeMusic(music);
  }
  CloseMixer();
}
BENCHMARK(BM_MusicStreamed)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
