/*
 * Hands out scene handles, copies a scene's root pointers for callers, and forwards the static
 * scene calls to the one live World, which holds the scenes, definitions and load queue. Each
 * forwarding call goes through World::Get, so a World must exist first.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Engine {

namespace {
uint64_t NextSceneHandle() {
  // The first handle is 1, and numbers are not reused while the program runs.
  static uint64_t next = 0;
  return ++next;
}
}  // namespace

Scene::Scene(std::string name) : name_(std::move(name)), handle_(NextSceneHandle()) {}
Scene::~Scene() = default;

std::vector<GameObject*> Scene::Roots() const {
  // The copy holds plain pointers, so ownership stays with the scene and later root changes don't
  // show in it.
  std::vector<GameObject*> out;
  out.reserve(roots_.size());
  for (const auto& r : roots_) out.push_back(r.get());
  return out;
}

void SceneManager::Register(SceneDef def) { World::Get().RegisterScene(std::move(def)); }
bool SceneManager::IsRegistered(std::string_view name) {
  return World::Get().IsSceneRegistered(name);
}
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
  return World::Get().LoadSceneAsync(name);
}
Scene& SceneManager::ActiveScene() { return World::Get().ActiveScene(); }
Scene& SceneManager::PersistentScene() { return World::Get().PersistentScene(); }
bool SceneManager::IsLoading() { return World::Get().IsLoading(); }
Event<Scene&>& SceneManager::SceneLoaded() { return World::Get().SceneLoaded(); }
void SceneManager::SetPreloader(Preloader preloader) {
  World::Get().SetPreloader(std::move(preloader));
}
void SceneManager::SetPreloadOf(std::string_view scene, PreloadList more) {
  World::Get().SetPreloadOf(scene, std::move(more));
}

}  // namespace Engine
