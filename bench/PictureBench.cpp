// Pictures in the real window: how long the teacher game takes to load and how much memory the
// game holds while it is played round after round. Needs a display (bench/picture-bench runs it
// under Xvfb); the world steps a fixed 1/60 s a frame while every frame's own cost is timed on
// the wall clock, so the figures are the frames' work, not a frame cap's.
//
// A round: the home screen, the job selection, the teacher game up to its first puzzle, the
// reward, and back to the selection. Printed per round (one line each, key=value):
//   ready_ms        the teacher game's load: from the start of the frame that builds its scene,
//                   under the cover, to the end of the first frame that draws it with every
//                   picture in
//   ready_work_ms   the same less the time those frames spent in SDL_RenderPresent (the wait for
//                   the display's next refresh, and the software GL finishing its drawing)
//   frames_to_ready the frames that took, the first included
//   worst_frame_ms  the longest frame from the teacher game's LoadScene to its OnSceneReady
//                   (the cover, the load and the reveal); median_frame_ms: their median
//   rss_mib, peak_mib  resident memory at the round's end and the peak so far (VmRSS, VmHWM)
//   pictures, picture_mib, texture_mib  pictures whose pixels or GPU copies are in; the CPU bytes
//                   they hold; the size of their GPU copies (process memory on a software GL)
//   unused          loaded pictures nothing shows (kept by the budget of recently left ones)
// usage: picture_bench [--rounds N] [--silent] [--full-size] [--keep-mib N] [--no-preload]
//   --silent     no sound backend, so the sounds' own loading leaves the figures
//   --full-size  every picture kept at its own size (not shrunk to the window)
//   --keep-mib N the budget of recently left pictures, in MiB of texels (default the game's)
//   --no-preload scenes built at once, their pictures decoded after (not under the cover)
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>  // Required for: SDL_RenderPresent

#include "content/Content.h"
#include "content/shell/ShellLayout.h"
#include "engine/audio/AudioSystem.h"
#include "engine/backend/sdl/DrawListRenderer.h"
#include "engine/backend/sdl/SdlAudio.h"
#include "engine/backend/sdl/SdlImageDecoder.h"
#include "engine/backend/sdl/SdlLoop.h"
#include "engine/backend/sdl/SdlText.h"
#include "engine/backend/sdl/WebmVideo.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprites.h"
#include "engine/sdk/ads/SimulatedNetwork.h"
#include "engine/video/VideoSystem.h"
#include "game/minigames/teacher/TeacherGameManager.h"
#include "game/shell/FinishGame.h"
#include "game/shell/LoadSceneManager.h"
#include "game/shell/MasterManager.h"

namespace {

using Clock = std::chrono::steady_clock;
using Zenk::Common::LoadSceneManager;

double MiB(const char* key) {
  std::ifstream status("/proc/self/status");
  std::string word;
  while (status >> word) {
    if (word == key) {
      double kib = 0;
      status >> kib;
      return kib / 1024.0;
    }
    status.ignore(1 << 12, '\n');
  }
  return 0;
}

class Bench {
 public:
  Bench(bool sound, bool shrink, long keepMib, bool preload)
      : window_(Engine::SdlConfig{.seed = 7, .dataDir = "", .width = 1280, .height = 720}),
        drawer_(window_.Renderer(), std::make_shared<Engine::SdlText>()) {
    drawer_.SetReleasePixels(true);
    window_.SetPresenter([this] {
      drawer_.Draw(Engine::RenderSystem::Get().CurrentDrawList());
      const auto start = Clock::now();
      SDL_RenderPresent(window_.Renderer());
      presentMs_ = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    });
    Engine::Sprites::SetDecoder(std::make_shared<Engine::SdlImageDecoder>(),
                                Engine::Sprites::WorkersForThisMachine());
    if (preload) Engine::SceneManager::SetPreloader(Engine::Sprites::ScenePreloader());
    Engine::Sprites::SetShrinkToScreen(shrink ? Content::Shell::kReference.y : 0.0f);
    if (keepMib >= 0) Engine::Sprites::SetKeptPicturesBytes(static_cast<size_t>(keepMib) << 20);
    if (sound) Engine::AudioSystem::Get().SetBackend(Engine::OpenSdlAudio());
    Engine::VideoSystem::Get().SetDecoderFactory(Engine::WebmDecoderFactory());
    Content::RegisterAll();
  }

  /// The last frame's SDL_RenderPresent: the wait for the display (vsync) and what the GL
  /// driver finishes there.
  double PresentMs() const { return presentMs_; }

  /// One frame; returns its wall-clock duration in ms.
  double Frame() {
    const auto start = Clock::now();
    window_.Frame(1.0 / 60.0);
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  }

  /// Frames until `done` (at most `limit` frames); false when it never came.
  bool Until(const std::function<bool()>& done, int limit = 60 * 60) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      Frame();
    }
    return done();
  }

  bool Load(const std::string& scene) {
    LoadSceneManager::LoadScene(scene);
    return Until([&] {
      return Engine::SceneManager::ActiveScene().Name() == scene && !LoadSceneManager::IsLoading();
    });
  }

  struct TeacherLoad {
    double readyMs = -1, worstFrameMs = 0, medianFrameMs = 0;
    double readyWorkMs = 0;  // readyMs less the frames' presents
    int framesToReady = 0;
  };
  TeacherLoad LoadTeacher() {
    TeacherLoad out;
    Game::Scripts::MasterManager::Instance()->SetCurrentLevel("TEACHER");
    LoadSceneManager::LoadScene("Gameplay");
    const std::uint64_t before = Engine::SceneManager::ActiveScene().Handle();
    std::vector<double> frames;
    Clock::time_point loadStart{};
    bool loading = false;
    for (int i = 0; i < 60 * 60 && LoadSceneManager::IsLoading(); ++i) {
      const Clock::time_point frameStart = Clock::now();
      const double ms = Frame();
      frames.push_back(ms);
      out.worstFrameMs = std::max(out.worstFrameMs, ms);
      if (loading && out.readyMs < 0) ++out.framesToReady;
      if (!loading && Engine::SceneManager::ActiveScene().Handle() != before) {
        loading = true;  // the scene was built in this frame, under the cover
        loadStart = frameStart;
        out.framesToReady = 1;
      }
      if (loading && out.readyMs < 0) out.readyWorkMs += ms - PresentMs();
      if (loading && out.readyMs < 0 && Engine::Sprites::Pending() == 0) {
        out.readyMs = std::chrono::duration<double, std::milli>(Clock::now() - loadStart).count();
      }
    }
    if (!frames.empty()) {
      std::nth_element(frames.begin(), frames.begin() + frames.size() / 2, frames.end());
      out.medianFrameMs = frames[frames.size() / 2];
    }
    return out;
  }

  bool PlayTeacherToReward() {
    using Game::Scripts::Teacher::TeacherGameManager;
    if (!Until([] {
          return TeacherGameManager::Instance() && TeacherGameManager::Instance()->Question();
        })) {
      return false;
    }
    for (int i = 0; i < 120; ++i) Frame();
    auto* finish = Game::Scripts::FinishGame::FinishGame::Instance();
    if (!finish) return false;
    finish->WinGame(Game::Scripts::FinishGame::FinishGame::SkinAnim::Teacher);
    // The reward, an interstitial perhaps, then the selection again.
    return Until([] {
      if (Engine::Ads::Simulation().Showing()) Engine::Ads::Simulation().CloseCard();
      return Engine::SceneManager::ActiveScene().Name() == "SelectSkin" &&
             !LoadSceneManager::IsLoading();
    });
  }

 private:
  Engine::SdlLoop window_;
  Engine::DrawListRenderer drawer_;
  double presentMs_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  int rounds = 10;
  bool sound = true, shrink = true, preload = true;
  long keepMib = -1;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--rounds" && i + 1 < argc) rounds = std::max(1, std::atoi(argv[++i]));
    if (arg == "--silent") sound = false;
    if (arg == "--full-size") shrink = false;
    if (arg == "--no-preload") preload = false;
    if (arg == "--keep-mib" && i + 1 < argc) keepMib = std::max(0L, std::atol(argv[++i]));
  }
  Engine::Log::SetConsoleEnabled(false);
  try {
    Bench bench(sound, shrink, keepMib, preload);
    for (int round = 1; round <= rounds; ++round) {
      if (!bench.Load("MENU") || !bench.Load("SelectSkin")) {
        std::fprintf(stderr, "picture_bench: the home screen or the selection did not load\n");
        return 1;
      }
      const Bench::TeacherLoad load = bench.LoadTeacher();
      if (load.readyMs < 0 || !bench.PlayTeacherToReward()) {
        std::fprintf(stderr, "picture_bench: the teacher game or its reward did not come\n");
        return 1;
      }
      const Engine::PictureStats pictures = Engine::Sprites::Stats();
      std::printf(
          "round=%d ready_ms=%.1f ready_work_ms=%.1f frames_to_ready=%d worst_frame_ms=%.1f "
          "median_frame_ms=%.1f "
          "rss_mib=%.1f peak_mib=%.1f pictures=%zu "
          "picture_mib=%.1f texture_mib=%.1f unused=%zu\n",
          round, load.readyMs, load.readyWorkMs, load.framesToReady, load.worstFrameMs,
          load.medianFrameMs, MiB("VmRSS:"), MiB("VmHWM:"), pictures.loaded,
          static_cast<double>(pictures.bytes) / (1024.0 * 1024.0),
          static_cast<double>(pictures.texels) * 4 / (1024.0 * 1024.0), pictures.unused);
      std::fflush(stdout);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "picture_bench: %s\n", e.what());
    return 1;
  }
  return 0;
}
