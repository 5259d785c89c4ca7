#include "game/ui/CanvasAttachedCamera.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace Game::Scripts::Ui {

void CanvasAttachedCamera::Awake() {
  // Bound weakly as well as removed in OnDestroy: a load that runs while this component is
  // being destroyed finds it gone and does nothing.
  sceneLoaded_ = Engine::World::Get().SceneLoaded().Add(
      Engine::Bind(this, [](CanvasAttachedCamera* self, Engine::Scene&) { self->AttachCamera(); }));
}

void CanvasAttachedCamera::Start() { AttachCamera(); }

void CanvasAttachedCamera::OnDestroy() {
  if (Engine::World* world = Engine::World::TryGet()) world->SceneLoaded().Remove(sceneLoaded_);
  sceneLoaded_ = {};
}

void CanvasAttachedCamera::AttachCamera() {
  auto* canvas = GetComponent<Engine::Canvas>();
  if (!canvas) {
    Engine::Log::Error(fmt::format(
        "CanvasAttachedCamera: '{}' has no Canvas; add one to the object or remove this component",
        Name()));
    return;
  }
  canvas->SetCamera(Engine::Camera::Main());
  canvas->SetSortingLayerName(sortingLayerName);
  canvas->SetSortingOrder(orderInLayer);
  canvas->UpdateLayout();
}

}  // namespace Game::Scripts::Ui
