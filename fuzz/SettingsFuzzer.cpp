// The settings loader on any bytes found as prefs.json: read, used, saved again at the end.
#include <cstdint>
#include <filesystem>

#include "engine/core/Prefs.h"
#include "engine/core/World.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Fuzz::QuietLog();
  const std::filesystem::path& dir = Fuzz::ScratchDir("settings");
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    std::filesystem::remove_all(entry.path(), ec);
  }
  Fuzz::WriteFile(dir / "prefs.json", Fuzz::Text(data, size));
  {
    Engine::World world(Engine::WorldConfig{.seed = 1, .dataDir = dir.string()});
    (void)Engine::Prefs::GetInt("NO_ADS", 0);
    (void)Engine::Prefs::GetFloat("volume", 1.0f);
    (void)Engine::Prefs::GetString("name");
    Engine::Prefs::SetInt("coins", Engine::Prefs::GetInt("coins") + 1);
  }  // the world's end saves
  // What was saved is always a settings file the loader takes without complaint.
  Engine::LogCapture log;
  {
    Engine::World world(Engine::WorldConfig{.seed = 1, .dataDir = dir.string()});
    Fuzz::Require(Engine::Prefs::HasKey("coins"), "a saved setting comes back");
  }
  Fuzz::Require(log.Count(Engine::LogLevel::Error) == 0, "a saved settings file reads cleanly");
  return 0;
}
