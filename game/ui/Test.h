// Test: shows in the log that trigger entries reach a ColliderControl's event. It listens to the
// first ColliderControl on its object from its first frame and writes "3294892348" for every
// entry, until it is destroyed.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/ui/ColliderControl.h"

namespace Game::Scripts::Ui {

class Test : public Engine::Behaviour {
 public:
  /// The line written for each entry.
  static constexpr const char* kLine = "3294892348";

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  Engine::Ref<ColliderControl> colliderControl_;
  Engine::EventHandle handler_;
};

}  // namespace Game::Scripts::Ui
