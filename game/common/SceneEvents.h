// SceneEvents: the four events of a change of screen, raised by the scene loader in this order:
// BeforeExitScene, OnLoadingScene, OnLoadSceneDone, OnSceneReady. They live here, below the
// shell, so that services the shell is built on (the audio player, particle pools) can listen
// without reaching up into the shell. The scene loader's own accessors return the same events.
#pragma once

#include <string>

#include "engine/core/Event.h"

namespace Zenk::Common {

class SceneEvents {
 public:
  /// The old scene is about to go (the audio player silences itself here).
  static Engine::Event<>& BeforeExitScene();
  /// Raised at most once per load, the first frame its progress passes one half.
  static Engine::Event<>& OnLoadingScene();
  /// The new scene is active (with its name).
  static Engine::Event<const std::string&>& OnLoadSceneDone();
  /// The reveal is over (with the scene's name).
  static Engine::Event<const std::string&>& OnSceneReady();
};

}  // namespace Zenk::Common
