/*
 * Decides which pair of folders the game reads its content from. FindData asks SDL for the
 * program's folder and hands it to FindDataFor, which settles on one pair, logs it and then checks
 * it for a baked pictures.json. A failed check is only logged; the folders are returned all the
 * same.
 */
#include "app/InstalledData.h"

#include <SDL.h>  // Required for: SDL_GetBasePath

#include <filesystem>
#include <system_error>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace App {

namespace {

/// The folder of the running program (on Linux read from /proc/self/exe); empty when unknown.
std::filesystem::path ProgramDir() {
  // SDL allocates this string and the caller must free it, so it is copied into the path before
  // SDL_free.
  char* base = SDL_GetBasePath();
  if (!base) return {};
  std::filesystem::path dir(base);
  SDL_free(base);
  return dir;
}

bool HasBakedData(const Content::DataFolders& data) {
  // With an error_code a missing or unreadable folder counts as "no" instead of throwing.
  std::error_code ec;
  return std::filesystem::is_regular_file(data.baked / "pictures.json", ec);
}

/// The choice for a program in `programDir` (empty: unknown, so the build tree's).
Content::DataFolders FindDataFor(const std::filesystem::path& programDir) {
  std::error_code ec;
  // An unknown program folder must stay empty here: joining the relative part to it would give a
  // path resolved against the working directory.
  const std::filesystem::path installed = programDir.empty()
                                              ? std::filesystem::path()
                                              : (programDir / TJ_INSTALLED_DATA).lexically_normal();
  if (!installed.empty() && std::filesystem::is_directory(installed, ec)) {
    const Content::DataFolders data{.resources = installed / "resources",
                                    .baked = installed / "baked"};
    Engine::Log::Info(fmt::format("Data: installed, in {}", installed.string()));
    if (!HasBakedData(data)) {
      Engine::Log::Error(fmt::format(
          "Data: no baked pictures in {}; pictures and sounds will be missing. Install the game "
          "again",
          data.baked.string()));
    }
    return data;
  }
  const Content::DataFolders data = Content::BuildTreeData();
  Engine::Log::Info(
      fmt::format("Data: build tree, {} and {}", data.resources.string(), data.baked.string()));
  if (!HasBakedData(data)) {
    Engine::Log::Error(fmt::format(
        "Data: no baked pictures in {} and no installed data in {}; pictures and sounds will be "
        "missing. Build the game (cmake --build) or install it",
        data.baked.string(), installed.empty() ? "(program folder unknown)" : installed.string()));
  }
  return data;
}

}  // namespace

Content::DataFolders FindData() { return FindDataFor(ProgramDir()); }

}  // namespace App
