/*
 * Connects the program to the game's content. RegisterAll puts the two data folders on the
 * resource search path and then runs the registration functions, those of the mini-games through
 * the jobs table. The remaining functions answer a caller's questions: where the data lies, which
 * scene to open and which level id the game holds.
 */
#include "content/Content.h"

#include "content/Jobs.h"

#include <fmt/format.h>

#include "content/characters/CharacterTemplates.h"
#include "content/demos/GalleryScene.h"
#include "content/demos/PointerDemo.h"
#include "content/grownups/GrownUpsContent.h"
#include "content/guidance/GuidanceContent.h"
#include "content/select/SelectContent.h"
#include "content/shell/ShellScenes.h"
#include "content/shell/ShellTemplates.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "game/shell/MasterManager.h"

namespace Content {

DataFolders BuildTreeData() { return {.resources = TJ_RESOURCE_DIR, .baked = TJ_BAKED_DIR}; }

void RegisterAll(const DataFolders& data) {
  Engine::Resources::AddSearchPath(data.resources);
  Engine::Resources::AddSearchPath(data.baked);
  Shell::RegisterTemplates();
  Shell::RegisterScenes();
  RegisterGuidanceContent();
  RegisterCharacterTemplates();
  RegisterGalleryScene();
  RegisterPointerDemo();
  Select::RegisterSelectContent();
  GrownUps::RegisterGrownUpsContent();
  // A mini-game joins through its row in the table; a row with a null function is skipped.
  for (const Job& job : Jobs()) {
    if (job.registerContent) job.registerContent();
  }
}

std::string DemoScene(std::string_view demo) {
  if (demo == "gallery") return "Gallery";
  // An empty result means the name is not this demo's, so the next one is asked and the error
  // comes last.
  if (std::string paths = PathsDemoScene(demo); !paths.empty()) return paths;
  if (std::string pointer = PointerDemoScene(demo); !pointer.empty()) return pointer;
  Engine::Log::Error(fmt::format("tinyjobs: no demo '{}' (demos: gallery, paths, pointer)", demo));
  return "";
}

const char* FirstScene() { return Shell::kStartScene; }

std::string LevelId() {
  // Without a world, or without a MasterManager in it, the id is empty.
  Engine::World* world = Engine::World::TryGet();
  if (!world) return {};
  const auto* master = world->FindObjectOfType<Game::Scripts::MasterManager>(true);
  return master ? master->CurrentLevel() : std::string();
}

}  // namespace Content
