#include "content/shell/ShellLayout.h"

#include "engine/core/Transform.h"
#include "engine/render/Sprites.h"

namespace Content::Shell {

Engine::Camera* MakeCamera(Engine::GameObject* parent) {
  auto* go = Engine::GameObject::Create("Main Camera", parent);
  go->transform()->SetPosition({0, 0, -10});
  auto* camera = go->AddComponent<Engine::Camera>();
  camera->SetOrthographicSize(kReference.y / 200.0f);
  camera->backgroundColor = {0.831f, 0.945f, 1.0f, 1.0f};  // Sky, lighter step
  return camera;
}

Engine::Canvas* MakeCanvas(const std::string& name, Engine::Camera* camera, int order,
                           Engine::GameObject* parent) {
  auto* go = Engine::GameObject::Create(name, parent);
  go->AddComponent<Engine::RectTransform>();
  auto* scaler = go->AddComponent<Engine::CanvasScaler>();
  scaler->referenceResolution = kReference;
  scaler->matchWidthOrHeight = 1.0f;  // landscape: keep the height, let the width follow
  auto* canvas = go->AddComponent<Engine::Canvas>();
  canvas->SetCamera(camera);
  canvas->SetSortingOrder(order);
  return canvas;
}

Engine::RectTransform* Fill(Engine::GameObject* go) {
  auto* rt = Engine::RectTransform::Of(go);
  if (!rt) rt = go->AddComponent<Engine::RectTransform>();
  rt->SetAnchors({0, 0}, {1, 1});
  rt->SetSizeDelta({0, 0});
  rt->SetAnchoredPosition({0, 0});
  return rt;
}

Engine::RectTransform* Place(Engine::GameObject* go, Engine::Vec2 center, Engine::Vec2 size) {
  auto* rt = Engine::RectTransform::Of(go);
  if (!rt) rt = go->AddComponent<Engine::RectTransform>();
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition({center.x - kReference.x / 2, kReference.y / 2 - center.y});
  return rt;
}

Engine::Image* FillImage(const std::string& name, Engine::GameObject* parent,
                         const std::string& picture, Engine::Color color) {
  auto* go = Engine::GameObject::Create(name, parent);
  Fill(go);
  auto* image = go->AddComponent<Engine::Image>();
  if (!picture.empty()) image->SetSprite(Engine::Sprites::Get(picture));
  image->SetColor(color);
  return image;
}

Engine::Image* PlaceImage(const std::string& name, Engine::GameObject* parent,
                          const std::string& picture, Engine::Vec2 center) {
  auto* go = Engine::GameObject::Create(name, parent);
  Engine::SpriteRef sprite = Engine::Sprites::Get(picture);
  Place(go, center, {0, 0});
  auto* image = go->AddComponent<Engine::Image>();
  image->SetSprite(sprite);
  image->SetNativeSize();
  return image;
}

}  // namespace Content::Shell
