#include "content/Content.h"

#include <fmt/format.h>

#include "content/characters/CharacterTemplates.h"
#include "content/demos/GalleryScene.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace Content {

void RegisterAll() {
  Engine::Resources::AddSearchPath(TJ_RESOURCE_DIR);
  Engine::Resources::AddSearchPath(TJ_BAKED_DIR);
  RegisterCharacterTemplates();
  RegisterGalleryScene();
}

std::string DemoScene(std::string_view demo) {
  if (demo == "gallery") return "Gallery";
  Engine::Log::Error(fmt::format("tinyjobs: no demo '{}' (demos: gallery)", demo));
  return "";
}

const char* FirstScene() { return ""; }

}  // namespace Content
