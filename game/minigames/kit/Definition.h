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

/// The definition `assetName` (e.g. "Teacher game definition"), or T's defaults (logged). A key
/// that is not a field of T (a misspelt one) is warned about, once per load of the asset.
template <class T>
T LoadDefinition(std::string_view assetName) {
  if (const T* loaded = Engine::Resources::Load<T>(assetName)) {
    const Engine::Json* given = Engine::Resources::LoadJson(assetName);
    const Engine::Json fields = T{};
    if (given && given->is_object()) {
      for (const auto& [key, value] : given->items()) {
        if (!fields.contains(key)) {
          Engine::Log::Warning(fmt::format(
              "The mini-game definition \"{}\" has a key \"{}\" that is not one of its fields; "
              "it is ignored (check its spelling)",
              assetName, key));
        }
      }
    }
    return *loaded;
  }
  Engine::Log::Error(fmt::format(
      "The mini-game definition \"{}\" is missing or unusable; its defaults serve", assetName));
  return T{};
}

}  // namespace Game::Scripts::Kit
