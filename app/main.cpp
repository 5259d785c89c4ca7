// tinyjobs: the game's program. Parses the command line, picks a backend and runs the loop.
// Until the window backend exists every run is headless; --automation hands the loop to an
// outside driver over standard input and output.
#include <SDL.h>  // Required for: SDL_RenderPresent

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "app/InstalledData.h"
#include "app/automation/Automation.h"
#include "app/automation/RecordCommands.h"
#include "app/automation/ScreenshotCommand.h"
#include "content/Content.h"
#include "content/guidance/GuidanceContent.h"
#include "content/shell/ShellLayout.h"
#include "engine/audio/AudioSystem.h"
#include "engine/backend/headless/HeadlessAudio.h"
#include "engine/backend/headless/HeadlessLoop.h"
#include "engine/backend/headless/SoftwareRenderer.h"
#include "engine/backend/sdl/DrawListRenderer.h"
#include "engine/backend/sdl/SdlAudio.h"
#include "engine/backend/sdl/SdlImageDecoder.h"
#include "engine/backend/sdl/SdlLoop.h"
#include "engine/backend/sdl/SdlText.h"
#include "engine/backend/sdl/WebmVideo.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprites.h"
#include "engine/video/VideoSystem.h"

namespace {

// The limits in this text are typed by hand and have to follow kMaxSide and kMaxSeconds below, as
// do the demo names accepted by --demo.
constexpr const char* kUsage =
    "usage: tinyjobs [--headless] [--automation] [--seed N] [--data-dir DIR] [--size WxH]\n"
    "                [--fullscreen] [--seconds S] [--demo NAME] [--help] [--version]\n"
    "  --headless      run without a window (fixed 1/60 s steps, no wall clock)\n"
    "  --automation    with --headless: take commands on standard input, one JSON object per\n"
    "                  line, and answer each on standard output (see docs/automation.md)\n"
    "  --seed N        seed of the random generator (default 1)\n"
    "  --data-dir DIR  where settings and logs live (default $XDG_DATA_HOME/tinyjobs)\n"
    "  --size WxH      window or screen size in pixels, each side 64 to 8192 (default 1280x720)\n"
    "  --fullscreen    start in full screen (F11 toggles)\n"
    "  --seconds S     quit after S seconds, at most 1000000 (headless without automation:\n"
    "                  default 5)\n"
    "  --demo NAME     open a demo scene instead of the game (gallery: every character;\n"
    "                  paths: dragging and paths; pointer: the tutorial pointer and the UI\n"
    "                  utilities)\n";

// Returns the exit status 2, so main can write `return Usage(...)`. The length is passed to printf
// because a string_view need not end in a null character.
int Usage(std::string_view problem) {
  if (!problem.empty())
    std::fprintf(stderr, "tinyjobs: %.*s\n", int(problem.size()), problem.data());
  std::fputs(kUsage, stderr);
  return 2;
}

// Succeeds only when the whole text is the number. from_chars stops at the first character it
// cannot use, so "12abc" yields 12 but fails the test on `end`; leading spaces and a plus sign are
// refused as well.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

// The largest window or screen side: an 8K display's width, with room to spare.
constexpr int kMaxSide = 8192;
// --seconds: about eleven days, far more than any run needs and well inside a frame count.
constexpr double kMaxSeconds = 1e6;

/// "1280x720": both sides whole numbers from 64 to kMaxSide.
bool ParseSize(std::string_view text, int& width, int& height) {
  // Splits at the first 'x'. "1280x720x2" fails because the second part, "720x2", is not wholly a
  // number. The outputs may have been written even when the result is false.
  const size_t x = text.find('x');
  if (x == std::string_view::npos) return false;
  if (!ParseNumber(text.substr(0, x), width) || !ParseNumber(text.substr(x + 1), height)) {
    return false;
  }
  return width >= 64 && height >= 64 && width <= kMaxSide && height <= kMaxSide;
}

// What the command line asked for, with the defaults used when an option is absent. `seconds`
// alone cannot tell a given 5 from the default 5, so `secondsGiven` records it for the window run.
struct Options {
  Engine::HeadlessConfig config;
  bool headless = false;
  bool automation = false;
  bool fullscreen = false;
  double seconds = 5.0;
  bool secondsGiven = false;
  std::string demo;  // --demo: a demo scene instead of the game's first scene
};

/// The scene to open: the demo's when one was asked for, else the game's first.
std::string FirstSceneFor(const Options& options) {
  return options.demo.empty() ? std::string(Content::FirstScene())
                              : Content::DemoScene(options.demo);
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  // Set before the options are read, so that --data-dir replaces it.
  options.config.dataDir = Engine::Application::DefaultDataPath();
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // An option that lacks its value matches none of the branches that test this, and ends in the
    // last one as "unknown or incomplete".
    const bool hasValue = i + 1 < argc;
    if (arg == "--help") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (arg == "--version") {
      std::printf("tinyjobs %s\n", Engine::Application::Version());
      return 0;
    } else if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--automation") {
      options.automation = true;
    } else if (arg == "--fullscreen") {
      options.fullscreen = true;
    } else if (arg == "--seed" && hasValue) {
      if (!ParseNumber(argv[++i], options.config.seed)) return Usage("--seed takes a whole number");
    } else if (arg == "--data-dir" && hasValue) {
      options.config.dataDir = argv[++i];
      if (options.config.dataDir.empty()) return Usage("--data-dir takes a directory, not \"\"");
    } else if (arg == "--size" && hasValue) {
      if (!ParseSize(argv[++i], options.config.width, options.config.height)) {
        return Usage("--size takes WIDTHxHEIGHT, each from 64 to 8192, such as 1280x720");
      }
    } else if (arg == "--seconds" && hasValue) {
      // from_chars accepts "nan" and "inf". The negated comparisons turn NaN away, and infinity
      // fails the upper limit.
      if (!ParseNumber(argv[++i], options.seconds) || !(options.seconds >= 0) ||
          !(options.seconds <= kMaxSeconds)) {
        return Usage("--seconds takes a number of seconds from 0 to 1000000");
      }
      options.secondsGiven = true;
    } else if (arg == "--demo" && hasValue) {
      options.demo = argv[++i];
      // An empty scene name means the demo is unknown. Refusing it here means FirstSceneFor later
      // gets only names that have a scene.
      if (Content::DemoScene(options.demo).empty()) {
        return Usage("--demo takes: gallery, paths, pointer");
      }
    } else {
      return Usage(fmt::format("unknown or incomplete option '{}'", arg));
    }
  }
  // Tested after all options are read, so the order of the two flags does not matter.
  if (options.automation && !options.headless) {
    return Usage("--automation needs --headless");
  }

  std::error_code ec;
  // The folder has to exist before the log file is opened in it. A failure does not throw and does
  // not stop the program.
  std::filesystem::create_directories(options.config.dataDir, ec);
  Engine::Log::SetFile((std::filesystem::path(options.config.dataDir) / "tinyjobs.log").string());

  if (!options.headless) {
    int status = 0;
    try {
      // Declared before the text and the drawer, so it is destroyed after them; the drawer uses
      // this window's renderer. All of them are gone before a catch below runs.
      Engine::SdlLoop window(Engine::SdlConfig{.seed = options.config.seed,
                                               .dataDir = options.config.dataDir,
                                               .width = options.config.width,
                                               .height = options.config.height,
                                               .fullscreen = options.fullscreen});
      auto text = std::make_shared<Engine::SdlText>();
      Engine::DrawListRenderer drawer(window.Renderer(), text);
      drawer.SetReleasePixels(true);  // the GPU copy is the picture; hit tests keep the alpha
      // The lambda refers to both locals, which stay alive for the whole of window.Run. It draws
      // the current list first and then presents it.
      window.SetPresenter([&drawer, &window] {
        drawer.Draw(Engine::RenderSystem::Get().CurrentDrawList());
        SDL_RenderPresent(window.Renderer());
      });
      // The decoder, the preloader and the shrink size are set before the first scene is asked
      // for, because they govern how its pictures are loaded.
      Engine::Sprites::SetDecoder(std::make_shared<Engine::SdlImageDecoder>(),
                                  Engine::Sprites::WorkersForThisMachine());
      // A scene is built once its large pictures are in (decoded under the loading cover).
      Engine::SceneManager::SetPreloader(Engine::Sprites::ScenePreloader());
      // Large pictures no larger than the window shows them.
      Engine::Sprites::SetShrinkToScreen(Content::Shell::kReference.y);
      Engine::AudioSystem::Get().SetBackend(Engine::OpenSdlAudio());
      Engine::VideoSystem::Get().SetDecoderFactory(Engine::WebmDecoderFactory());
      Content::RegisterAll(App::FindData());
      // An empty name starts no scene, yet the loop still runs.
      if (const std::string first = FirstSceneFor(options); !first.empty()) {
        Engine::SceneManager::LoadSceneAsync(first);
      }
      // A negative limit cannot come from --seconds, so it can stand for "none given"; the default
      // of 5 seconds is for headless runs.
      status = window.Run(options.secondsGiven ? options.seconds : -1.0);
    } catch (const std::exception& e) {
      // Reached when the window, the sound or the content throws on the way up, and also when an
      // exception leaves the running loop. The log file is still set at this point, so the message
      // can go there too.
      Engine::Log::Error(fmt::format("tinyjobs: {}; try --headless", e.what()));
      status = 1;
    }
    Engine::Log::SetFile("");
    return status;
  }

  Engine::HeadlessLoop loop(options.config);
  // Stays null without --automation, and the run below is chosen by testing it.
  std::unique_ptr<App::Automation> automation;
  Engine::Sprites::SetDecoder(std::make_shared<Engine::SdlImageDecoder>());
  std::shared_ptr<Engine::HeadlessAudio> audio = Engine::HeadlessAudio::Install();
  Engine::SoftwareRenderer capture;
  Engine::VideoSystem::Get().SetDecoderFactory(Engine::WebmDecoderFactory(/*waitForFrames=*/true));
  if (options.automation) {
    // Created before the content is registered, so its log sink also catches the lines about the
    // data folders and the driver can read them with "log".
    automation = std::make_unique<App::Automation>(loop);
    App::RegisterRecordCommands(*automation, audio);
    App::RegisterScreenshotCommand(*automation, capture);
    automation->SetLevelSource(Content::LevelId);
  }
  Content::RegisterAll(App::FindData());
  // This only starts the load. A driver can follow it through "loading" in the "state" answer.
  if (const std::string first = FirstSceneFor(options); !first.empty()) {
    Engine::SceneManager::LoadSceneAsync(first);
  }

  int status = 0;
  if (automation) {
    // Under automation the driver decides how long the run lasts, so --seconds has no effect here.
    status = automation->Run(std::cin, std::cout);
  } else {
    const int frames = loop.StepSeconds(options.seconds);
    Engine::Log::Info(fmt::format("Ran {} frames ({} s of game time); scene '{}'", frames,
                                  Engine::Time::Now(), Engine::SceneManager::ActiveScene().Name()));
  }
  // The world is shut down while the loop, the recorder and the automation still exist, so lines
  // logged on the way down still reach the automation's sink.
  loop.GetWorld().Shutdown();
  // Done by hand because `capture` is declared after `automation` and would otherwise be destroyed
  // first, while the screenshot handler still refers to it.
  automation.reset();
  Engine::Log::SetFile("");
  return status;
}
