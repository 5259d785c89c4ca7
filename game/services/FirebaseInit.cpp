#include "game/services/FirebaseInit.h"

#include <fmt/format.h>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/sdk/analytics/Analytics.h"

namespace {
constexpr const char* kMenuScene = "MENU";
}

void FirebaseInit::Start() {
  // The engine has no analytics or performance reporting of its own to switch off.
  Engine::Application::SetMultiTouchEnabled(false);
  Engine::Application::SetTargetFrameRate(120);
  Engine::Application::SetSleepTimeout(Engine::Application::kNeverSleep);
  InitFirebase();
  // The condition is made here, not inside the routine: GCC 12 destroys a lambda written in a
  // co_yield expression twice.
  std::shared_ptr<State> state = state_;
  StartCoroutine(WaitInitDone(state_, [state] { return state->available || state->failed; }));
}

void FirebaseInit::InitFirebase() {
  using Engine::Analytics::DependencyStatus;
  Engine::Analytics::Service().CheckAndFixDependenciesAsync(
      [state = state_](DependencyStatus status) {
        const char* name = Engine::Analytics::StatusName(status);
        Engine::Log::Info(name);
        if (status != DependencyStatus::Available) {
          Engine::Log::Error(fmt::format("Could not resolve all Firebase dependencies: {0}", name));
          state->failed = true;
          return;
        }
        state->available = true;
      });
}

Engine::Routine FirebaseInit::WaitInitDone(std::shared_ptr<State> state,
                                           std::function<bool()> answered) {
  co_yield Engine::Wait::Until(std::move(answered));
  if (state->available) {
    auto& service = Engine::Analytics::Service();
    service.CreateDefaultApp();
    service.SetAnalyticsCollectionEnabled(true);
    state->isDone = true;
  }
  Engine::SceneManager::LoadSceneAsync(kMenuScene);
}
