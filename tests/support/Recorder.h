// A behaviour that records its hooks into a shared list ("name.Hook"), and lets a test run
// code inside any hook.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"

namespace TestSupport {

using Journal = std::vector<std::string>;

class Recorder : public Engine::Behaviour {
 public:
  Journal* journal = nullptr;
  std::string label;  ///< defaults to the object's name
  std::function<void(Recorder&)> onAwake, onEnable, onStart, onUpdate, onLateUpdate, onDisable,
      onDestroy;
  int updates = 0;

 protected:
  void Awake() override { Note("Awake", onAwake); }
  void OnEnable() override { Note("OnEnable", onEnable); }
  void Start() override { Note("Start", onStart); }
  void Update() override {
    ++updates;
    Note("Update", onUpdate);
  }
  void LateUpdate() override { Note("LateUpdate", onLateUpdate); }
  void OnDisable() override { Note("OnDisable", onDisable); }
  void OnDestroy() override { Note("OnDestroy", onDestroy); }

 private:
  void Note(const char* hook, const std::function<void(Recorder&)>& fn) {
    if (journal) journal->push_back((label.empty() ? Name() : label) + "." + hook);
    if (fn) fn(*this);
  }
};

/// Creates an object with a Recorder writing into `journal` (through a template, so the
/// journal is set before Awake). `setup` may set more fields before the object wakes.
inline Recorder* MakeRecorder(Journal& journal, const std::string& name,
                              Engine::GameObject* parent = nullptr,
                              const std::function<void(Recorder&)>& setup = {}) {
  Recorder* made = nullptr;
  Engine::Instantiate(Engine::Template{name,
                                       [&](Engine::GameObject& root) {
                                         made = root.AddComponent<Recorder>();
                                         made->journal = &journal;
                                         if (setup) setup(*made);
                                       }},
                      parent);
  return made;
}

/// The entries of `journal` that end with ".Hook" for the given hook.
inline Journal Only(const Journal& journal, const std::string& hook) {
  Journal out;
  for (const auto& e : journal) {
    if (e.size() > hook.size() && e.compare(e.size() - hook.size(), hook.size(), hook) == 0 &&
        e[e.size() - hook.size() - 1] == '.')
      out.push_back(e);
  }
  return out;
}

}  // namespace TestSupport
