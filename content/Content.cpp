#include "content/Content.h"

#include "content/guidance/GuidanceContent.h"
#include "engine/core/Resources.h"

namespace Content {

void RegisterAll() {
  Engine::Resources::AddSearchPath(TJ_RESOURCE_DIR);
  Engine::Resources::AddSearchPath(TJ_BAKED_DIR);
  RegisterGuidanceContent();
}

const char* FirstScene() { return ""; }

}  // namespace Content
