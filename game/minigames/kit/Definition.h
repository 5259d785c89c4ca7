// A mini-game's tuning (its picture pool, counts, timings, the help's wait) is a definition
// struct with defaults, which a JSON data asset in content/resources can override field by
// field. Declare the struct's JSON form with nlohmann's
//   NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(TeacherGameDefinition, pool, maxScore, ...)
// so a field the file leaves out keeps its default. A missing file, or one that is damaged or
// does not fit the struct, is logged and the defaults serve: the game always plays.
#pragma once

#include <string_view>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace Game::Scripts::Kit {

/// The definition `assetName` (e.g. "Teacher game definition"), or T's defaults (logged).
template <class T>
T LoadDefinition(std::string_view assetName) {
  if (const T* loaded = Engine::Resources::Load<T>(assetName)) return *loaded;
  Engine::Log::Error(fmt::format(
      "The mini-game definition \"{}\" is missing or unusable; its defaults serve", assetName));
  return T{};
}

}  // namespace Game::Scripts::Kit
