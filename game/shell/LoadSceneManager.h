// LoadSceneManager: every change of screen goes through LoadScene. It covers the screen with the
// transition, loads the scene in the background, reports the load through four events (in this
// order: BeforeExitScene, OnLoadingScene, OnLoadSceneDone, OnSceneReady) and reveals the new
// scene, whose objects already run under the reveal. Pictures still decoding in the background
// keep the cover on until they are in. Its object is a copy of the "Load scene
// canvas" template under the persistent root, so it and its transition survive every load.
//
// One load at a time: from LoadScene until OnSceneReady, IsLoading() is true and a further
// LoadScene is refused (logged), so a double tap never loads twice. The transition can never
// leave the manager refusing loads for good: a half of it (covering or revealing) that has not
// finished after kTransitionLimitSeconds (its tweens killed, say) is finished by the manager and
// logged, and the load goes on.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "game/shell/AnimLoadSceneBase.h"

namespace Zenk::Common {

class LoadSceneManager : public Engine::Behaviour {
 public:
  /// The resource name of the template.
  static constexpr const char* kTemplateName = "Load scene canvas";
  /// The longest a half of the transition may take, in both game and real time, before the
  /// manager finishes it (the game's halves take 1 s and 2.55 s).
  static constexpr double kTransitionLimitSeconds = 10.0;

  /// Starts the transition to `sceneName` and returns at once. `onDone` runs once the new scene
  /// is active, before the reveal. Refused (logged) while another load is under way.
  static void LoadScene(const std::string& sceneName, std::function<void()> onDone = nullptr);
  /// The manager, made on first use (see Setup).
  static LoadSceneManager* Instance();
  /// Makes the manager from "Load scene canvas" under DDOL when there is none: its canvas on the
  /// main camera at the settings' layer and order, and a copy of the settings' transition.
  static void Setup();
  /// The name of the active scene.
  static std::string CurrentScene();
  /// True from LoadScene until its OnSceneReady.
  static bool IsLoading();
  /// The scene that was active when the last background load started ("" before any).
  static const std::string& LastScene();
  /// Frees what nothing refers to any more (the engine does this at every frame's end).
  static void FreeRAM();
  /// The live transition (null before Setup, or when the template has none).
  static AnimLoadSceneBase* LoadAnim();

  /// The old scene is about to go (the audio player silences itself here).
  static Engine::Event<>& BeforeExitScene();
  /// Raised at most once per load, the first frame its progress passes one half.
  static Engine::Event<>& OnLoadingScene();
  /// The new scene is active (with its name).
  static Engine::Event<const std::string&>& OnLoadSceneDone();
  /// The reveal is over (with the scene's name).
  static Engine::Event<const std::string&>& OnSceneReady();

  /// The loading routine that LoadScene runs on the manager once the screen is covered.
  Engine::Routine LoadSceneIE(std::string sceneName, std::function<void()> onDone);

  /// Finishes a half of the transition that has run over its limit.
  void Update() override;

 private:
  void LoadDone(const std::string& sceneName, const std::function<void()>& onDone);
  Engine::Routine WaitForPictures(std::string sceneName);
  void Reveal(const std::string& sceneName);
  void Ready(const std::string& sceneName);
};

}  // namespace Zenk::Common
