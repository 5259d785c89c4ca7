// Settings survive a power cut: the saved file and the directory that names it are both synced.
// This test binary stands in for the C library's fsync() to see what is synced (and then syncs
// it for real).
#include <dlfcn.h>   // Required for: dlsym(RTLD_NEXT)
#include <unistd.h>  // Required for: readlink()

#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Prefs.h"
#include "support/TempDir.h"
#include "support/TestWorld.h"

namespace {

std::mutex g_mutex;
std::vector<std::string> g_synced;  // the paths fsync() was called on, in order

}  // namespace

extern "C" int fsync(int fd) {
  using Fn = int (*)(int);
  static const Fn real = reinterpret_cast<Fn>(::dlsym(RTLD_NEXT, "fsync"));
  char path[4096];
  const std::string link = "/proc/self/fd/" + std::to_string(fd);
  const ssize_t n = ::readlink(link.c_str(), path, sizeof path - 1);
  {
    std::lock_guard lock(g_mutex);
    g_synced.emplace_back(path, n > 0 ? static_cast<size_t>(n) : 0);
  }
  return real ? real(fd) : 0;
}

namespace {

namespace fs = std::filesystem;

class PrefsSyncTest : public TestSupport::WorldTest {
 protected:
  Engine::HeadlessConfig Config() override {
    Engine::HeadlessConfig config;
    config.dataDir = dir_.Path().string();
    return config;
  }
  TestSupport::TempDir dir_;
};

TEST_F(PrefsSyncTest, SavingSyncsTheNewFileBeforeTheRenameAndTheDirectoryAfterIt) {
  {
    std::lock_guard lock(g_mutex);
    g_synced.clear();
  }
  Engine::Prefs::SetInt("coins", 3);
  ASSERT_TRUE(Engine::Prefs::Save());
  std::lock_guard lock(g_mutex);
  const std::string dir = fs::canonical(dir_.Path()).string();
  const std::vector<std::string> expected = {dir + "/prefs.json.tmp", dir};
  EXPECT_EQ(g_synced, expected);
}

}  // namespace
