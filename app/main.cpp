// tinyjobs: the game's program. Until the window backend exists it runs the headless loop.
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "content/Content.h"
#include "engine/backend/headless/HeadlessLoop.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace {

constexpr const char* kUsage =
    "usage: tinyjobs [--headless] [--seed N] [--data-dir DIR] [--seconds S]\n"
    "                [--help] [--version]\n"
    "  --headless      run without a window (the only mode until the window backend exists)\n"
    "  --seed N        seed of the random generator (default 1)\n"
    "  --data-dir DIR  where settings and logs live (default $XDG_DATA_HOME/tinyjobs)\n"
    "  --seconds S     how long the headless loop runs (default 5)\n";

int Usage(const char* problem) {
  if (problem) std::fprintf(stderr, "tinyjobs: %s\n", problem);
  std::fputs(kUsage, stderr);
  return 2;
}

template <class T>
bool ParseNumber(std::string_view text, T& out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

int main(int argc, char** argv) {
  Engine::HeadlessConfig config;
  config.dataDir = Engine::Application::DefaultDataPath();
  double seconds = 5.0;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--help") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (arg == "--version") {
      std::printf("tinyjobs %s\n", Engine::Application::Version());
      return 0;
    } else if (arg == "--headless") {
      // the only mode for now
    } else if (arg == "--seed" && hasValue) {
      if (!ParseNumber(argv[++i], config.seed)) return Usage("--seed takes a whole number");
    } else if (arg == "--data-dir" && hasValue) {
      config.dataDir = argv[++i];
    } else if (arg == "--seconds" && hasValue) {
      if (!ParseNumber(argv[++i], seconds) || seconds < 0) {
        return Usage("--seconds takes a number of seconds");
      }
    } else {
      return Usage(fmt::format("unknown or incomplete option '{}'", arg).c_str());
    }
  }

  std::error_code ec;
  std::filesystem::create_directories(config.dataDir, ec);
  Engine::Log::SetFile((std::filesystem::path(config.dataDir) / "tinyjobs.log").string());

  Engine::HeadlessLoop loop(config);
  Content::RegisterAll();
  if (const std::string first = Content::FirstScene(); !first.empty()) {
    Engine::SceneManager::LoadSceneAsync(first);
  }
  Engine::Log::Info(fmt::format(
      "No window backend yet: running the headless loop for {} s at {} frames per second", seconds,
      static_cast<int>(1.0 / config.step + 0.5)));
  const int frames = loop.StepSeconds(seconds);
  Engine::Log::Info(fmt::format("Ran {} frames ({} s of game time); scene '{}'", frames,
                                Engine::Time::Now(), Engine::SceneManager::ActiveScene().Name()));
  loop.GetWorld().Shutdown();
  Engine::Log::SetFile("");
  return 0;
}
