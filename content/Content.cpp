#include "content/Content.h"

#include "content/guidance/GuidanceContent.h"
#include "content/shell/ShellScenes.h"
#include "content/shell/ShellTemplates.h"
#include "engine/core/Resources.h"

namespace Content {

void RegisterAll() {
  Engine::Resources::AddSearchPath(TJ_RESOURCE_DIR);
  Engine::Resources::AddSearchPath(TJ_BAKED_DIR);
  Shell::RegisterTemplates();
  Shell::RegisterScenes();
  RegisterGuidanceContent();
}

const char* FirstScene() { return Shell::kStartScene; }

}  // namespace Content
