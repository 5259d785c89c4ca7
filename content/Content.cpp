#include "content/Content.h"

#include "engine/core/Resources.h"

namespace Content {

void RegisterAll() {
  Engine::Resources::AddSearchPath(TJ_RESOURCE_DIR);
  Engine::Resources::AddSearchPath(TJ_BAKED_DIR);
}

const char* FirstScene() { return ""; }

}  // namespace Content
