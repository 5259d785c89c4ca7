// Resources by name: object templates (builders registered by the content) and data assets
// (JSON, parsed into their structs on first load). A missing name gives null; the caller
// decides what that means.
#pragma once

#include <any>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace Engine {

class GameObject;

/// A named builder of an object tree. Copying a template builds a fresh tree; a field that
/// holds a template holds this, not a live object.
struct Template {
  std::string name;
  std::function<void(GameObject& root)> build;
};
using TemplateRef = std::shared_ptr<const Template>;

/// Builds a copy of the template as a child of `parent` (null: a root of the scene being built
/// or the active scene), keeping the local position, rotation and scale the builder gave it.
/// The whole tree is built before any of its hooks run. Returns the copy's root.
GameObject* Instantiate(const Template& tpl, GameObject* parent = nullptr);

class Resources {
 public:
  static void AddTemplate(std::string name, std::function<void(GameObject&)> build);
  /// Forgets a template (copies already built stay); nothing when there is none of that name.
  static void RemoveTemplate(std::string_view name);
  /// The template of that name, or null.
  static TemplateRef LoadTemplate(std::string_view name);

  /// Data assets are read from `<dir>/<name>.json`, the directories tried in the order added.
  static void AddSearchPath(std::filesystem::path dir);
  /// The first `<dir>/<relative>` that is a regular file, the directories tried in the order
  /// added; nullopt when there is none. A path that is absolute or climbs out with ".." is
  /// refused (nullopt), so a name from a data file can never reach outside the search paths.
  static std::optional<std::filesystem::path> FindFile(const std::filesystem::path& relative);
  /// A data asset given as text (tests, and assets built in code); wins over files.
  static void AddJson(std::string name, std::string text);
  /// The parsed JSON of a data asset, or null when it is missing or malformed (logged).
  static const Json* LoadJson(std::string_view name);

  /// A data asset parsed into T (through `from_json`) on first load and kept; null when it is
  /// missing or does not fit T (logged).
  template <class T>
  static T* Load(std::string_view name);

 private:
  static std::any* Cached(std::string_view name, std::type_index type);
  static std::any* Store(std::string_view name, std::type_index type, std::any value);
};

template <class T>
T* Resources::Load(std::string_view name) {
  if (std::any* hit = Cached(name, typeid(T))) {
    return hit->has_value() ? std::any_cast<std::shared_ptr<T>>(hit)->get() : nullptr;
  }
  const Json* json = LoadJson(name);
  if (!json) return nullptr;
  try {
    auto value = std::make_shared<T>(json->get<T>());
    return std::any_cast<std::shared_ptr<T>>(Store(name, typeid(T), value))->get();
  } catch (const std::exception& e) {
    Log::Error(fmt::format("Data asset '{}' does not fit its type: {}", name, e.what()));
    Store(name, typeid(T), std::any());  // said once; AddJson with a new text tries again
    return nullptr;
  }
}

}  // namespace Engine
