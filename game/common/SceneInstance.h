// SceneInstance<T>: the one T of the loaded scene, for the controllers that a scene or a
// mini-game template carries (the gameplay and selection managers, the finish screen, every
// mini-game's manager). The held one while it lives; otherwise the active T found in the scene,
// which is then held. A destroyed T counts as absent, so after a scene change the new scene's T
// is found. Nothing is created: null when the scene has none.
//
//   static TeacherGameManager* Instance() { return SceneInstance<TeacherGameManager>::Get(); }
#pragma once

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace Zenk::Common {

template <class T>
class SceneInstance {
 public:
  /// The held T, else the first active T of the loaded scenes (then held); null when none.
  static T* Get() {
    Engine::Ref<T>& held = State().instance;
    if (!held) held = Engine::FindObjectOfType<T>();
    return held.Get();
  }
  /// Holds `instance` (a component that registers itself when it wakes); null forgets.
  static void Hold(T* instance) { State().instance = instance; }
  /// The held T without searching (null when none is held or it was destroyed).
  static T* Held() { return State().instance.Get(); }

 private:
  struct Holder final : Engine::Service {
    explicit Holder(Engine::World&) {}
    Engine::Ref<T> instance;
  };
  static Holder& State() { return Engine::World::Get().GetService<Holder>(); }
};

}  // namespace Zenk::Common
