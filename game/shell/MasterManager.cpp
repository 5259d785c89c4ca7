/*
 * Makes the run's single manager on demand and remembers it in a world service, so later calls
 * return the same object and the level id it holds.
 */
#include "game/shell/MasterManager.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/common/DDOL.h"
#include "game/common/LoadSource.h"

namespace Game::Scripts {

namespace {

struct MasterManagerState final : Engine::Service {
  explicit MasterManagerState(Engine::World&) {}
  Engine::Ref<MasterManager> instance;
};

}  // namespace

MasterManager* MasterManager::Instance() {
  auto& state = Engine::World::Get().GetService<MasterManagerState>();
  if (state.instance) return state.instance.Get();
  Engine::GameObject* root = Zenk::Common::DDOL::Instance()->gameObject();
  MasterManager* manager = nullptr;
  if (auto tpl = Zenk::Common::LoadSource::LoadObject<Engine::Template>(kTemplateName)) {
    manager = Engine::Instantiate(*tpl, root)->GetComponent<MasterManager>();
  }
  // Catches both failures, no template and a copy without the component on its root. The bare
  // manager is stored like a real one, so callers still get a usable object, with an empty level
  // id.
  if (!manager) {
    Engine::Log::Error(fmt::format(
        "MasterManager: the template \"{}\" is missing or has no MasterManager on its root; a "
        "bare one stands in",
        kTemplateName));
    manager = Engine::GameObject::Create(kTemplateName, root)->AddComponent<MasterManager>();
  }
  state.instance = manager;
  return manager;
}

}  // namespace Game::Scripts
