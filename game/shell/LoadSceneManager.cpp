#include "game/shell/LoadSceneManager.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Canvas.h"
#include "game/common/DDOL.h"
#include "game/common/LoadSource.h"
#include "game/common/SceneEvents.h"
#include "game/shell/LoadSceneSettings.h"

namespace Zenk::Common {

namespace {

// Where a load is: the transition covers, the scene loads, the transition reveals.
enum class LoadPhase { Idle, Covering, Loading, Revealing };

struct LoadSceneState final : Engine::Service {
  explicit LoadSceneState(Engine::World&) {}
  Engine::Ref<LoadSceneManager> instance;
  Engine::Ref<AnimLoadSceneBase> loadAnim;
  bool isLoading = false;
  std::string lastScene;
  std::string loadingScene;
  // The transition's halves end through its callbacks; should one never come (its tween killed),
  // Update finishes the half after LoadSceneManager::kTransitionLimitSeconds. `number` tells a
  // late callback of an earlier load from the current one.
  LoadPhase phase = LoadPhase::Idle;
  unsigned number = 0;
  double phaseStart = 0, phaseStartUnscaled = 0;
  std::function<void()> finishPhase;  // what the transition's callback would have done
};

LoadSceneState& State() { return Engine::World::Get().GetService<LoadSceneState>(); }

/// Enters `phase` of the current load; `finish` ends it early if the transition never does.
void EnterPhase(LoadPhase phase, std::function<void()> finish = nullptr) {
  LoadSceneState& state = State();
  state.phase = phase;
  state.phaseStart = Engine::Time::Now();
  state.phaseStartUnscaled = Engine::Time::UnscaledNow();
  state.finishPhase = std::move(finish);
}

/// Wraps a transition callback of load `number` in `phase`: it runs once, and only while that
/// load is still in that phase (not after Update has finished the phase itself).
std::function<void()> OnceInPhase(unsigned number, LoadPhase phase, std::function<void()> fn) {
  return [number, phase, fn = std::move(fn)] {
    LoadSceneState& state = State();
    if (state.number != number || state.phase != phase) return;
    state.finishPhase = nullptr;
    fn();
  };
}

void PointCanvasAt(LoadSceneManager* manager, Engine::Camera* camera) {
  if (auto* canvas = manager->GetComponent<Engine::Canvas>()) canvas->SetCamera(camera);
}

}  // namespace

Engine::Event<>& LoadSceneManager::BeforeExitScene() { return SceneEvents::BeforeExitScene(); }
Engine::Event<>& LoadSceneManager::OnLoadingScene() { return SceneEvents::OnLoadingScene(); }
Engine::Event<const std::string&>& LoadSceneManager::OnLoadSceneDone() {
  return SceneEvents::OnLoadSceneDone();
}
Engine::Event<const std::string&>& LoadSceneManager::OnSceneReady() {
  return SceneEvents::OnSceneReady();
}

LoadSceneManager* LoadSceneManager::Instance() {
  Setup();
  return State().instance.Get();
}

AnimLoadSceneBase* LoadSceneManager::LoadAnim() { return State().loadAnim.Get(); }

std::string LoadSceneManager::CurrentScene() { return Engine::SceneManager::ActiveScene().Name(); }

bool LoadSceneManager::IsLoading() { return State().isLoading; }

const std::string& LoadSceneManager::LastScene() { return State().lastScene; }

void LoadSceneManager::FreeRAM() {
  // Objects and clips are freed by the engine as soon as nothing holds them; pictures that
  // nothing shows drop their pixels here (and by themselves after every scene change), but for
  // a small budget of the most recently shown, so going back to a game just left is at once.
  Engine::Sprites::TrimUnused();
}

void LoadSceneManager::Setup() {
  LoadSceneState& state = State();
  if (state.instance) return;
  DDOL* root = DDOL::Instance();
  LoadSceneManager* manager = nullptr;
  if (Engine::TemplateRef tpl = LoadSource::LoadObject<Engine::Template>(kTemplateName)) {
    manager = Engine::Instantiate(*tpl, root->gameObject())->GetComponent<LoadSceneManager>();
  }
  if (!manager) {
    Engine::Log::Error(fmt::format(
        "LoadSceneManager: the template \"{}\" is missing or has no LoadSceneManager on its "
        "root; scenes load without a transition",
        kTemplateName));
    manager = Engine::GameObject::Create(kTemplateName, root->gameObject())
                  ->AddComponent<LoadSceneManager>();
  }
  state.instance = manager;

  LoadSceneSettings* settings = LoadSceneSettings::Instance();
  if (auto* canvas = manager->GetComponent<Engine::Canvas>()) {
    canvas->SetCamera(Engine::Camera::Main());
    canvas->SetSortingLayerName(settings->Layer());
    canvas->SetSortingOrder(settings->OrderInLayer());
  }
  AnimLoadSceneBase* anim = nullptr;
  if (Engine::TemplateRef animTpl = settings->LoadAnim()) {
    anim = Engine::Instantiate(*animTpl, manager->gameObject())->GetComponent<AnimLoadSceneBase>();
  }
  state.loadAnim = anim;
  if (!anim) {
    Engine::Log::Error("Cannot find ILoadScene");
    return;  // scenes then load without a transition
  }
  anim->Default();
}

void LoadSceneManager::LoadScene(const std::string& sceneName, std::function<void()> onDone) {
  LoadSceneState& state = State();
  if (state.isLoading) {
    Engine::Log::Warning(
        fmt::format("LoadSceneManager: \"{}\" is still loading; the request for \"{}\" is ignored",
                    state.loadingScene, sceneName));
    return;
  }
  FreeRAM();
  state.isLoading = true;
  state.loadingScene = sceneName;
  const unsigned number = ++state.number;
  Setup();
  LoadSceneManager* manager = state.instance.Get();
  auto start = OnceInPhase(
      number, LoadPhase::Covering,
      Engine::Bind(manager, [sceneName, onDone](LoadSceneManager* self) {
        if (!self->gameObject()->ActiveInHierarchy()) {
          Engine::Log::Error(fmt::format(
              "LoadSceneManager: the loading canvas is inactive; \"{}\" is not loaded", sceneName));
          State().isLoading = false;
          EnterPhase(LoadPhase::Idle);
          return;
        }
        EnterPhase(LoadPhase::Loading);
        self->StartCoroutine(self->LoadSceneIE(sceneName, onDone));
      }));
  EnterPhase(LoadPhase::Covering, start);
  if (AnimLoadSceneBase* anim = state.loadAnim.Get()) {
    anim->BeforeLoad(sceneName, start);
  } else {
    start();
  }
}

void LoadSceneManager::Update() {
  LoadSceneState& state = State();
  if (!state.finishPhase) return;
  // Both clocks must have run the limit: a paused game (time scale 0) pauses its transition
  // too, and a fast one does not make an unscaled transition late.
  if (Engine::Time::Now() - state.phaseStart < kTransitionLimitSeconds ||
      Engine::Time::UnscaledNow() - state.phaseStartUnscaled < kTransitionLimitSeconds) {
    return;
  }
  const bool covering = state.phase == LoadPhase::Covering;
  Engine::Log::Error(fmt::format(
      "LoadSceneManager: the transition did not finish {} \"{}\" within {} s (were its tweens "
      "killed?); it is finished now",
      covering ? "covering the screen before" : "revealing", state.loadingScene,
      kTransitionLimitSeconds));
  std::function<void()> finish = std::move(state.finishPhase);
  state.finishPhase = nullptr;
  if (!covering) {
    if (AnimLoadSceneBase* anim = state.loadAnim.Get()) anim->Default();  // uncover
  }
  finish();
}

Engine::Routine LoadSceneManager::LoadSceneIE(std::string sceneName, std::function<void()> onDone) {
  LoadSceneState& state = State();
  if (AnimLoadSceneBase* anim = state.loadAnim.Get()) anim->StartLoad(sceneName);
  const std::string leaving = CurrentScene();
  SceneEvents::BeforeExitScene().Invoke();
  std::shared_ptr<Engine::AsyncOperation> op = Engine::SceneManager::LoadSceneAsync(sceneName);
  state.lastScene = leaving;
  if (!op) {
    // The engine has said why (an unknown scene): uncover the scene that stays.
    Engine::Log::Error(fmt::format("LoadSceneManager: \"{}\" cannot be loaded; staying on \"{}\"",
                                   sceneName, leaving));
    auto uncovered = OnceInPhase(state.number, LoadPhase::Revealing, [] {
      State().isLoading = false;
      EnterPhase(LoadPhase::Idle);
    });
    EnterPhase(LoadPhase::Revealing, uncovered);
    if (AnimLoadSceneBase* anim = state.loadAnim.Get()) {
      anim->EndLoad(leaving, uncovered);
    } else {
      uncovered();
    }
    co_return;
  }
  // The end of the load is taken in the frame the scene becomes active, so the reveal starts
  // over the new scene's first frame.
  op->Completed().Add(Engine::Bind(
      this, [sceneName, onDone](LoadSceneManager* self) { self->LoadDone(sceneName, onDone); }));
  bool halfWay = true;
  while (!op->IsDone()) {
    const float p = std::clamp(op->Progress() / 0.9f, 0.0f, 1.0f);
    if (halfWay && p > 0.5f) {
      halfWay = false;
      SceneEvents::OnLoadingScene().Invoke();
    }
    co_yield Engine::Wait::NextFrame();
  }
}

void LoadSceneManager::LoadDone(const std::string& sceneName, const std::function<void()>& onDone) {
  PointCanvasAt(this, Engine::Camera::Main());
  SceneEvents::OnLoadSceneDone().Invoke(sceneName);
  if (onDone) onDone();
  if (Engine::Sprites::DecodesInBackground()) {
    StartCoroutine(WaitForPictures(sceneName));
  } else {
    Reveal(sceneName);
  }
}

Engine::Routine LoadSceneManager::WaitForPictures(std::string sceneName) {
  // Pictures decoded in the background are still coming in, those the new scene's Start hooks
  // ask for too (they run next frame): the cover stays until they are all there (never longer
  // than the limit of a transition's half), so nothing pops in.
  const double start = Engine::Time::UnscaledNow();
  co_yield Engine::Wait::NextFrame();
  while (Engine::Sprites::Pending() > 0 &&
         Engine::Time::UnscaledNow() - start < kTransitionLimitSeconds) {
    co_yield Engine::Wait::NextFrame();
  }
  Reveal(sceneName);
}

void LoadSceneManager::Reveal(const std::string& sceneName) {
  LoadSceneState& state = State();
  auto ready = OnceInPhase(
      state.number, LoadPhase::Revealing,
      Engine::Bind(this, [sceneName](LoadSceneManager* self) { self->Ready(sceneName); }));
  EnterPhase(LoadPhase::Revealing, ready);
  if (AnimLoadSceneBase* anim = state.loadAnim.Get()) {
    anim->EndLoad(sceneName, ready);
  } else {
    ready();
  }
}

void LoadSceneManager::Ready(const std::string& sceneName) {
  LoadSceneState& state = State();
  state.isLoading = false;
  EnterPhase(LoadPhase::Idle);
  SceneEvents::OnSceneReady().Invoke(sceneName);
}

}  // namespace Zenk::Common
