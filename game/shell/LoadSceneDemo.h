// LoadSceneDemo: a development aid; pressing L loads the configured scene.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace Zenk::Common {

class LoadSceneDemo : public Engine::Behaviour {
 public:
  // Scene data.
  std::string sceneName;

 protected:
  void Update() override;
};

}  // namespace Zenk::Common
