/*
 * Builds one persistent root per world on demand and relays application signals through it.
 * Instance runs Setup on each call, and Setup returns early while the world's service still holds
 * a root. Otherwise it copies the template, or makes a bare object, marks it persistent and runs
 * its setup actions. Once awake, the root passes on pause, quit and frame updates.
 */
#include "game/common/DDOL.h"

#include <fmt/format.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/common/LoadSource.h"

namespace Zenk::Common {

namespace {

struct DDOLState final : Engine::Service {
  explicit DDOLState(Engine::World&) {}
  Engine::Ref<DDOL> instance;
};

DDOLState& State() { return Engine::World::Get().GetService<DDOLState>(); }

}  // namespace

DDOL* DDOL::Instance() {
  Setup();
  return State().instance.Get();
}

void DDOL::Setup() {
  DDOLState& state = State();
  if (state.instance) return;
  DDOL* root = nullptr;
  if (Engine::TemplateRef tpl = LoadSource::LoadObject<Engine::Template>(kTemplateName)) {
    Engine::GameObject* copy = Engine::Instantiate(*tpl, nullptr);
    root = copy->GetComponent<DDOL>();
    if (!root) {
      Engine::Log::Error(fmt::format(
          "DDOL: the template \"{}\" has no DDOL component on its root; add one", kTemplateName));
      root = copy->AddComponent<DDOL>();
    }
  } else {
    Engine::Log::Error(
        fmt::format("DDOL: the template \"{}\" is missing; a bare persistent root stands in. "
                    "Register it with Resources::AddTemplate.",
                    kTemplateName));
    root = Engine::GameObject::Create(kTemplateName)->AddComponent<DDOL>();
  }
  Engine::GameObject* top = root->gameObject();
  while (top->Parent()) top = top->Parent();
  Engine::DontDestroyOnLoad(top);
  // Stored before the actions run, so an action that calls Instance() gets this root instead of
  // building another.
  state.instance = root;
  for (auto& action : root->OnSetup) {
    if (action) action();
  }
}

void DDOL::Awake() {
  pausedHandle_ = Engine::Application::Paused().Add(
      Engine::Bind(this, [](DDOL* self, bool paused) { self->OnAppPauseE.Invoke(paused); }));
  quittingHandle_ = Engine::Application::Quitting().Add(
      Engine::Bind(this, [](DDOL* self) { self->OnAppQuitE.Invoke(); }));
}

void DDOL::Update() { OnUpdateE.Invoke(); }

void DDOL::OnDestroy() {
  // The application's events do not belong to this object, so its two subscriptions are taken back
  // by handle when it goes.
  Engine::Application::Paused().Remove(pausedHandle_);
  Engine::Application::Quitting().Remove(quittingHandle_);
}

}  // namespace Zenk::Common
