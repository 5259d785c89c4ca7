/*
 * Looks up templates, files, JSON texts and typed assets in the running world's resources, and
 * builds objects from templates. JSON is parsed on first load and the result kept, failures
 * included, until AddJson gives that name a new text. Files are searched for in the order their
 * directories were added.
 */
#include "engine/core/Resources.h"

#include <fstream>
#include <sstream>

#include "engine/core/World.h"

namespace Engine {

GameObject* Instantiate(const Template& tpl, GameObject* parent) {
  World& world = World::Get();
  std::unique_ptr<GameObject> root = world.NewDetached(tpl.name);
  GameObject* raw = root.get();
  // A build that throws is logged and goes no further: whatever it had set up by then is still
  // attached and returned, so callers can receive a partly built object.
  try {
    if (tpl.build) tpl.build(*raw);
  } catch (...) {
    Log::Error(fmt::format("Exception while building template '{}': {}", tpl.name,
                           CurrentExceptionText()));
  }
  world.AttachTree(std::move(root), parent, nullptr);
  return raw;
}

void Resources::AddTemplate(std::string name, std::function<void(GameObject&)> build) {
  // The name is copied here because the next line moves it into the map key.
  auto tpl = std::make_shared<Template>(Template{name, std::move(build)});
  World::Get().resources.templates.insert_or_assign(std::move(name), std::move(tpl));
}

void Resources::RemoveTemplate(std::string_view name) {
  auto& templates = World::Get().resources.templates;
  if (auto it = templates.find(name); it != templates.end()) templates.erase(it);
}

TemplateRef Resources::LoadTemplate(std::string_view name) {
  auto& templates = World::Get().resources.templates;
  auto it = templates.find(name);
  return it == templates.end() ? nullptr : it->second;
}

void Resources::AddSearchPath(std::filesystem::path dir) {
  World::Get().resources.searchPaths.push_back(std::move(dir));
}

std::optional<std::filesystem::path> Resources::FindFile(const std::filesystem::path& relative) {
  if (relative.empty() || relative.is_absolute() || relative.has_root_name()) return std::nullopt;
  for (const auto& part : relative) {
    // Any ".." part is refused, even one that stays inside: "a/../b.png" finds nothing.
    if (part == "..") return std::nullopt;
  }
  for (const auto& dir : World::Get().resources.searchPaths) {
    // With an error code, a directory that cannot be read counts as a miss and the search goes on
    // instead of throwing.
    std::error_code ec;
    auto candidate = dir / relative;
    if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
  }
  return std::nullopt;
}

void Resources::AddJson(std::string name, std::string text) {
  auto& state = World::Get().resources;
  state.json.erase(name);  // a new text replaces what was parsed before
  // Assets are keyed by name and type, so one name can have several entries and the whole map is
  // walked.
  for (auto it = state.assets.begin(); it != state.assets.end();) {
    if (it->first.first != name) {
      ++it;
      continue;
    }
    state.retired.push_back(std::move(it->second));  // callers may still hold the old pointer
    it = state.assets.erase(it);
  }
  state.texts.insert_or_assign(std::move(name), std::move(text));
}

const Json* Resources::LoadJson(std::string_view name) {
  auto& state = World::Get().resources;
  // A null entry marks a text that failed to parse, so repeated loads return null without parsing
  // or logging again.
  if (auto it = state.json.find(name); it != state.json.end()) return it->second.get();

  std::string text;
  // Doubles as the found flag: an empty text or file still sets it and reaches the parser, rather
  // than passing for missing.
  std::string source;
  if (auto it = state.texts.find(name); it != state.texts.end()) {
    text = it->second;
    source = "memory";
  } else {
    for (const auto& dir : state.searchPaths) {
      const std::filesystem::path path = dir / (std::string(name) + ".json");
      std::ifstream file(path, std::ios::binary);
      if (!file) continue;
      std::ostringstream buffer;
      buffer << file.rdbuf();
      text = buffer.str();
      source = path.string();
      break;
    }
  }
  if (source.empty()) return nullptr;  // missing: not remembered, it may be added later

  std::string error;
  std::optional<Json> parsed = ParseJson(text, &error);
  if (!parsed) {
    Log::Error(fmt::format("Data asset '{}' ({}) is malformed: {}", name, source, error));
    state.json.emplace(std::string(name), nullptr);
    return nullptr;
  }
  auto& slot = state.json[std::string(name)];
  slot = std::make_unique<Json>(std::move(*parsed));
  return slot.get();
}

// The pointer addresses the map's own entry, which AddJson erases for the same name, so don't keep
// it across that call.
std::any* Resources::Cached(std::string_view name, std::type_index type) {
  auto& assets = World::Get().resources.assets;
  auto it = assets.find({std::string(name), type});
  return it == assets.end() ? nullptr : &it->second;
}

// Storing one name under two types keeps both values; the same name and type overwrites the
// earlier one.
std::any* Resources::Store(std::string_view name, std::type_index type, std::any value) {
  auto& assets = World::Get().resources.assets;
  auto [it, inserted] = assets.insert_or_assign({std::string(name), type}, std::move(value));
  return &it->second;
}

}  // namespace Engine
