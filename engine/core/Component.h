// Component: a part of a GameObject with lifecycle hooks. Behaviour: a component that can also
// host routines. The world calls the hooks in the frame order of the design notes:
//   Awake      once, when the object is first active in a live scene;
//   OnEnable   each time the component becomes enabled and active in hierarchy;
//   Start      once, before the first Update, in the order components were enabled;
//   Update, LateUpdate every frame while enabled, active and started;
//   OnDisable  each time it stops being enabled and active (also before OnDestroy);
//   OnDestroy  once, when the component or its object is destroyed (only if it was awoken).
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace Engine {

class GameObject;
class Transform;
class World;

class Component : public Object {
 public:
  ~Component() override;

  /// The object this component is on (never null).
  GameObject* gameObject() const { return owner_; }
  /// The object's transform (never null).
  Transform* transform() const;
  /// The object's name.
  const std::string& Name() const;
  /// The class name without namespaces ("TeacherGameManager").
  std::string TypeName() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  /// Enabled, and its object active in hierarchy in a live scene.
  bool IsActiveAndEnabled() const { return enabledState_; }

  template <class T>
  T* GetComponent() const;

 protected:
  Component() = default;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The base forms note that the class has none, so the frame stops calling them.
  virtual void Update() { lacksHook_[0] = true; }
  virtual void LateUpdate() { lacksHook_[1] = true; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class GameObject;
  friend class World;

  GameObject* owner_ = nullptr;
  bool enabled_ = true;         // the component's own switch
  bool awoken_ = false;         // Awake has run
  bool enabledState_ = false;   // OnEnable has run and OnDisable has not since
  bool started_ = false;        // Start has run
  bool startQueued_ = false;    // waiting in the world's start queue
  bool destroyQueued_ = false;  // Destroy was called; it goes at the end of the frame
  // The world's lists of what to update (0: Update, 1: LateUpdate): the place in the list
  // (-1: in neither), whether that place is in the list of newcomers, and whether the class
  // turned out to have no such hook.
  int32_t listSlot_[2] = {-1, -1};
  bool listPending_[2] = {false, false};
  bool lacksHook_[2] = {false, false};
};

/// A component that hosts routines (C++20 coroutines returning Routine).
class Behaviour : public Component {
 public:
  /// Runs the routine up to its first wait within this call, then once per frame as its waits
  /// allow. An inactive host cannot start routines: that is logged and the null handle returned.
  RoutineHandle StartCoroutine(Routine routine);
  /// Stops one routine of this host; nothing more of it runs.
  void StopCoroutine(RoutineHandle handle);
  /// Stops every routine of this host. Deactivating or destroying the host does this too.
  void StopAllCoroutines();
  /// Number of routines of this host still running.
  int RunningRoutines() const { return routineCount_; }

 private:
  friend class RoutineScheduler;
  int routineCount_ = 0;
};

}  // namespace Engine

#include "engine/core/GameObject.h"

namespace Engine {
template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}
}  // namespace Engine
