// Scenes: named trees of root objects, built by builders registered by name. Loading runs in the
// background over several frames (a preloader decodes what the scene lists), reports progress
// every frame and activates the new scene, replacing the old one, as soon as it is ready.
// Objects moved to the persistent scene survive every load.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"

namespace Engine {

class GameObject;

class Scene {
 public:
  explicit Scene(std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return name_; }
  /// Unique per loaded copy: loading the same scene again gives a new handle.
  uint64_t Handle() const { return handle_; }
  size_t RootCount() const { return roots_.size(); }
  GameObject* Root(size_t index) const { return roots_[index].get(); }
  std::vector<GameObject*> Roots() const;
  /// False while its builder is still running, and after it was unloaded.
  bool IsLive() const { return live_; }

 private:
  friend class World;
  friend class GameObject;
  std::string name_;
  uint64_t handle_;
  bool live_ = false;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

/// A registered scene: its name, its builder, and the assets to load before it activates.
struct SceneDef {
  std::string name;
  std::function<void(Scene&)> build;
  std::vector<std::string> preload;
};

/// Background work that must finish before a scene activates; polled once per frame.
class PreloadJob {
 public:
  virtual ~PreloadJob() = default;
  /// Progress in [0, 1]; 1 means done.
  virtual float Poll() = 0;
};
using Preloader = std::function<std::unique_ptr<PreloadJob>(const std::vector<std::string>&)>;
/// More assets a scene loads first, asked for each time a load of it starts.
using PreloadList = std::function<std::vector<std::string>()>;

/// A scene load in progress. Progress rises to 0.9 while the scene's data loads and is 1 once
/// the scene is active.
class AsyncOperation {
 public:
  explicit AsyncOperation(std::string sceneName) : sceneName_(std::move(sceneName)) {}
  const std::string& SceneName() const { return sceneName_; }
  float Progress() const { return progress_; }
  bool IsDone() const { return done_; }
  /// Raised once, in the frame the scene activates.
  Event<>& Completed() { return completed_; }

 private:
  friend class World;
  std::string sceneName_;
  float progress_ = 0;
  bool done_ = false;
  bool started_ = false;
  std::unique_ptr<PreloadJob> job_;
  Event<> completed_;
};

class SceneManager {
 public:
  static void Register(SceneDef def);
  static bool IsRegistered(std::string_view name);
  /// Starts loading a registered scene, replacing the active one when ready. An unknown name is
  /// logged as an error and returns null; the active scene stays. Loads run one after another.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
  static Scene& ActiveScene();
  static Scene& PersistentScene();
  /// True while a load is queued or running.
  static bool IsLoading();
  /// Raised after a newly loaded scene became active and its objects woke up.
  static Event<Scene&>& SceneLoaded();
  /// How scene assets are preloaded (the backend sets this; by default there is nothing to do).
  static void SetPreloader(Preloader preloader);
  /// Adds to a scene's preload list what `more` gives when each load starts (a scene whose
  /// content follows the game's state: the gameplay screen, whose level picks its game).
  static void SetPreloadOf(std::string_view scene, PreloadList more);
};

}  // namespace Engine
