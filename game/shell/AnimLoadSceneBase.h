// AnimLoadSceneBase: a scene transition, in two halves around the background load. It sits on
// the root of the transition template that the load scene settings name.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace Zenk::Common {

class AnimLoadSceneBase : public Engine::Behaviour {
 public:
  using Callback = std::function<void()>;

  /// Puts the transition in its hidden resting state.
  virtual void Default() = 0;
  /// The covering half; calls `onComplete` (if given) once the screen is covered. The base
  /// covers nothing and calls it at once.
  virtual void BeforeLoad(const std::string& sceneName, Callback onComplete);
  /// The background load of `sceneName` begins.
  virtual void StartLoad(const std::string& sceneName) = 0;
  /// The revealing half, over the new scene; calls `onComplete` (if given) once revealed.
  virtual void EndLoad(const std::string& sceneName, Callback onComplete = nullptr) = 0;
};

}  // namespace Zenk::Common
