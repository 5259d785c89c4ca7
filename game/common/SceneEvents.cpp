/*
 * Hands out references to four scene-change events, kept together in one service of the current
 * world; callers subscribe to them or raise them.
 */
#include "game/common/SceneEvents.h"

#include "engine/core/World.h"

namespace Zenk::Common {

namespace {

struct SceneEventsState final : Engine::Service {
  explicit SceneEventsState(Engine::World&) {}
  Engine::Event<> beforeExitScene;
  Engine::Event<> onLoadingScene;
  Engine::Event<const std::string&> onLoadSceneDone;
  Engine::Event<const std::string&> onSceneReady;
};

// Looked up on each call instead of cached, so listeners always reach the events of the world that
// is current.
SceneEventsState& State() { return Engine::World::Get().GetService<SceneEventsState>(); }

}  // namespace

Engine::Event<>& SceneEvents::BeforeExitScene() { return State().beforeExitScene; }
Engine::Event<>& SceneEvents::OnLoadingScene() { return State().onLoadingScene; }
Engine::Event<const std::string&>& SceneEvents::OnLoadSceneDone() {
  return State().onLoadSceneDone;
}
Engine::Event<const std::string&>& SceneEvents::OnSceneReady() { return State().onSceneReady; }

}  // namespace Zenk::Common
