// World: the running game. It owns the scenes and their objects, the clock, the random
// generator, the routines, resources, settings and application facts, and runs one frame at a
// time in this order:
//   1. time advances          4. trigger contacts (Physics systems)
//   2. input (Input systems)  5. Update, then routine waits, then tweens, skeletons, particles
//   3. Start of components       and video (Animate systems), then LateUpdate
//      enabled since last     6. the scene load step
//      frame, in that order   7. drawing (Render systems)
//                             8. end-of-frame routines, then deferred destroys
// Exactly one world exists at a time; the static facades (Time, Random, SceneManager, ...)
// reach it through World::Get().
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <variant>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Engine {

struct WorldConfig {
  uint32_t seed = 1;
  std::string dataDir;  ///< settings and logs go here; empty keeps settings in memory only
  int screenWidth = 1280;
  int screenHeight = 720;
};

/// The engine's per-frame work outside the object tree, run at fixed points of the frame.
enum class Phase { Input, Physics, Animate, Render };

/// Where a system runs inside its phase: lower first, ties in the order they were added. The
/// frame's order depends on these, not on which library happened to start first.
namespace SystemOrder {
inline constexpr int kInputDevices = 0;   ///< Input: the backend's events become input state,
inline constexpr int kEventSystem = 100;  ///<   then pointer events are raycast and sent.
inline constexpr int kTriggers = 0;       ///< Physics: trigger contacts.
inline constexpr int kTweens = 0;         ///< Animate: tweens, sequences and delayed calls,
inline constexpr int kSkeletons = 100;    ///<   then skeletons,
inline constexpr int kParticles = 200;    ///<   particles
inline constexpr int kVideo = 300;        ///<   and video.
inline constexpr int kDrawList = 0;       ///< Render: cameras and canvases fill the draw list,
inline constexpr int kPresent = 100;      ///<   then the backend presents it.
}  // namespace SystemOrder

/// Something the world owns for its whole life (the tween engine, the event system...), made on
/// first use by World::Service<T>() and destroyed with the world, last made first gone.
class Service {
 public:
  virtual ~Service() = default;
};

class World {
 public:
  explicit World(WorldConfig config = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  /// The world; aborts when there is none.
  static World& Get();
  static World* TryGet();

  /// Runs one frame that lasted `realSeconds` of real time.
  void Step(double realSeconds);

  /// Raises the quit event, saves settings and unloads every scene. The destructor calls it
  /// when it has not run.
  void Shutdown();

  const WorldConfig& Config() const { return config_; }
  Engine::Rng& Generator() { return rng_; }
  RoutineScheduler& Routines() { return routines_; }

  /// Runs `fn` at `phase` of every frame: systems of lower `order` first (see SystemOrder),
  /// equal orders in the order they were added.
  void AddSystem(Phase phase, std::function<void()> fn, int order = 0);

  /// The world's single T, made (as T(World&)) on first use.
  template <class T>
  T& GetService() {
    auto it = services_.find(typeid(T));
    if (it != services_.end()) return static_cast<T&>(*it->second);
    auto service = std::make_unique<T>(*this);
    T& ref = *service;
    services_.emplace(typeid(T), service.get());
    serviceOrder_.push_back(std::move(service));
    return ref;
  }

  /// Every object of every loaded scene (persistent first), in tree order.
  void ForEachObject(const std::function<void(GameObject&)>& fn, bool includeInactive = true);

  /// The first component of type T in the loaded scenes (only on active objects unless asked).
  template <class T>
  T* FindObjectOfType(bool includeInactive = false);
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false);

  Clock clock;

  // State behind the static facades -----------------------------------------------------------
  struct AppState {
    int targetFrameRate = -1;
    int sleepTimeout = Application::kSystemSleep;
    bool multiTouch = true;
    bool quitRequested = false;
    std::string dataPath;
    Event<bool> paused;
    Event<> quitting;
    int screenWidth = 0, screenHeight = 0;
    Rect safeArea;
  } app;

  struct PrefsState {
    using Value = std::variant<int, float, std::string>;
    std::map<std::string, Value, std::less<>> values;
    bool loaded = false;
    bool dirty = false;  // changed since the file was read or written
  } prefs;

  struct ResourceState {
    std::map<std::string, TemplateRef, std::less<>> templates;
    std::vector<std::filesystem::path> searchPaths;
    std::map<std::string, std::string, std::less<>> texts;
    std::map<std::string, std::unique_ptr<Json>, std::less<>> json;      // null: failed to load
    std::map<std::pair<std::string, std::type_index>, std::any> assets;  // empty any: failed
    std::vector<std::any> retired;  // replaced assets, kept alive for pointers handed out
  } resources;

  // Objects and scenes (used by GameObject, Scene and the facades) -------------------------
  Scene& ActiveScene() { return *active_; }
  Scene& PersistentScene() { return *persistent_; }
  Scene& TargetScene() { return building_ ? *building_ : *active_; }
  void RegisterScene(SceneDef def);
  bool IsSceneRegistered(std::string_view name) const;
  std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
  bool IsLoading() const { return !loads_.empty(); }
  Event<Scene&>& SceneLoaded() { return sceneLoaded_; }
  void SetPreloader(Preloader preloader) { preloader_ = std::move(preloader); }
  void SetPreloadOf(std::string_view scene, PreloadList more) {
    preloadOf_[std::string(scene)] = std::move(more);
  }

  /// Hangs a detached tree under `parent` (or as a root of `scene`) and wakes it if it is live.
  GameObject* AttachTree(std::unique_ptr<GameObject> root, GameObject* parent, Scene* scene);
  std::unique_ptr<GameObject> NewDetached(std::string name);
  /// Moves a root object (with its subtree) to the roots of another scene.
  void MoveRoot(GameObject* root, Scene& to);
  void RequestDestroy(GameObject* object);
  void RequestDestroy(Component* component);

  // Lifecycle entry points for GameObject and Component (not for game code).
  /// Brings a component's hooks in line with its state (added, enabled or disabled).
  void Refresh(Component* component);
  /// Recomputes activity after an object's own flag, its parent or its scene changed; walks
  /// the subtree only as far as something changed.
  void Propagate(GameObject* object);
  /// Sets the scene of a whole subtree (moves between scenes and attaching).
  static void SetSceneRecursive(GameObject* object, Scene* scene);
  /// Objects moved to another parent, place among siblings or scene: the update order is
  /// sorted again before the next Update.
  void TreeOrderChanged() { updateLists_[0].resort = updateLists_[1].resort = true; }
  /// Sibling lists (a parent's children, a scene's roots): adding at the end, finding an
  /// object's place, and numbering them again from `from` on after they were reordered.
  using Siblings = std::vector<std::unique_ptr<GameObject>>;
  static void Append(Siblings& list, std::unique_ptr<GameObject> object);
  static size_t PlaceIn(const Siblings& list, const GameObject* object);
  static void Renumber(Siblings& list, size_t from = 0);
  /// Takes a component out of the lists of what to update, before it is freed.
  void Unlist(Component* component);

 private:
  enum class Hook { Awake, OnEnable, Start, Update, LateUpdate, OnDisable, OnDestroy };
  void Call(Component* c, Hook hook);
  void RunStarts();
  void RunUpdates(Hook hook);
  void StepLoads();
  void Activate(AsyncOperation& op);
  void Unload(Scene& scene);
  void DestroyNow(GameObject* object);  // hooks, then into the graveyard
  void DestroyHooks(GameObject* object);
  void Invalidate(GameObject* object);
  void FlushDestroys();
  void RunSystems(Phase phase);
  // The components to update, kept in tree order instead of walking the tree every frame.
  // A component joins the newcomers when it is started and enabled; newcomers are merged in
  // (and gaps dropped) when the next Update or LateUpdate pass begins, so each pass works on the
  // list as it stood when the pass began, as a walk of the tree at that moment would.
  struct UpdateList {
    std::vector<Component*> items;    // tree order; null: a gap
    std::vector<Component*> pending;  // newcomers, any order; null: gone again
    std::vector<Component*> merged;   // room for the merge, kept between frames
    bool gaps = false;                // nulls, or components no longer enabled
    bool resort = false;              // the tree's order changed: sort all again
  };
  void List(Component* component);  // it is started and enabled
  void PrepareList(int hook);
  bool TreeBefore(const Component* a, const Component* b) const;

  WorldConfig config_;
  Engine::Rng rng_;
  RoutineScheduler routines_;
  std::unique_ptr<Scene> persistent_;
  std::unique_ptr<Scene> active_;
  Scene* building_ = nullptr;
  std::map<std::string, SceneDef, std::less<>> sceneDefs_;
  std::vector<std::shared_ptr<AsyncOperation>> loads_;
  Event<Scene&> sceneLoaded_;
  Preloader preloader_;
  std::map<std::string, PreloadList, std::less<>> preloadOf_;
  std::vector<Ref<Component>> startQueue_;
  UpdateList updateLists_[2];  // Update, LateUpdate
  std::vector<Ref<GameObject>> destroyObjects_;
  std::vector<Ref<Component>> destroyComponents_;
  std::vector<std::unique_ptr<GameObject>> graveyard_;
  std::vector<std::unique_ptr<Component>> componentGraveyard_;
  std::vector<std::unique_ptr<Scene>> sceneGraveyard_;
  struct System {
    int order;
    std::function<void()> fn;
  };
  std::map<Phase, std::vector<System>> systems_;
  std::vector<std::pair<Phase, System>> pendingSystems_;  // added while systems ran
  bool runningSystems_ = false;
  std::map<std::type_index, Service*> services_;
  std::vector<std::unique_ptr<Service>> serviceOrder_;
  bool shutDown_ = false;
};

template <class T>
T* World::FindObjectOfType(bool includeInactive) {
  T* found = nullptr;
  ForEachObject(
      [&](GameObject& go) {
        if (!found) found = go.GetComponent<T>();
      },
      includeInactive);
  return found;
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) {
  std::vector<T*> found;
  ForEachObject(
      [&](GameObject& go) {
        for (T* t : go.GetComponents<T>()) found.push_back(t);
      },
      includeInactive);
  return found;
}

/// The first component of type T on an active object of a loaded scene, or null.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  return World::Get().FindObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  return World::Get().FindObjectsOfType<T>(includeInactive);
}

}  // namespace Engine
