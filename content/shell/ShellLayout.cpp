/*
 * Turns positions on the 1920x1080 art into cameras, canvases and rect transforms. The rect
 * helpers reuse an object's RectTransform or add one, then set its size and position; the image
 * builders create an object, lay it out through one of those helpers and return its Image for the
 * caller to adjust. Art points have y down while rects have y up, so Place and Anchor flip y and
 * Local does not. Place leaves anchors and pivot alone, so its result matches the art only under a
 * parent centred on the reference screen, with both at the centre.
 */
#include "content/shell/ShellLayout.h"

#include "engine/core/Transform.h"
#include "engine/render/Sprites.h"
#include "engine/ui/ScreenFitter.h"
#include "game/common/SafeArea.h"

namespace Content::Shell {

Engine::Camera* MakeCamera(Engine::GameObject* parent) {
  auto* go = Engine::GameObject::Create("Main Camera", parent);
  go->transform()->SetPosition({0, 0, -10});
  auto* camera = go->AddComponent<Engine::Camera>();
  // The orthographic size is half the view's height: 1080 / 200 = 5.4 units, so the view is 10.8
  // units high, or 1080 pixels at 100 a unit.
  camera->SetOrthographicSize(kReference.y / 200.0f);
  camera->referenceAspect = kReference.x / kReference.y;
  camera->backgroundColor = {0.831f, 0.945f, 1.0f, 1.0f};  // Sky, lighter step
  return camera;
}

Engine::Canvas* MakeCanvas(const std::string& name, Engine::Camera* camera, int order,
                           Engine::GameObject* parent) {
  auto* go = Engine::GameObject::Create(name, parent);
  go->AddComponent<Engine::RectTransform>();
  auto* scaler = go->AddComponent<Engine::CanvasScaler>();
  scaler->referenceResolution = kReference;
  // Expand takes the smaller of the two scales. A 2400x1080 window gives min(1.25, 1) = 1, so the
  // canvas is 2400 wide and the centred reference has 240 spare pixels on either side.
  scaler->screenMatchMode = Engine::CanvasScaler::ScreenMatchMode::Expand;
  auto* canvas = go->AddComponent<Engine::Canvas>();
  canvas->SetCamera(camera);
  canvas->SetSortingOrder(order);
  return canvas;
}

Engine::RectTransform* Fill(Engine::GameObject* go) {
  auto* rt = Engine::RectTransform::Of(go);
  if (!rt) rt = go->AddComponent<Engine::RectTransform>();
  // With the anchors on opposite corners, the size delta is the difference from the parent's size,
  // so zero means exactly as large as the parent.
  rt->SetAnchors({0, 0}, {1, 1});
  rt->SetSizeDelta({0, 0});
  rt->SetAnchoredPosition({0, 0});
  return rt;
}

Engine::RectTransform* Frame(Engine::GameObject* go) {
  auto* rt = Engine::RectTransform::Of(go);
  if (!rt) rt = go->AddComponent<Engine::RectTransform>();
  // Both anchors sit on one point, so the size delta is the actual size and the frame stays
  // 1920x1080 when its parent is wider or taller.
  rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rt->SetPivot({0.5f, 0.5f});
  rt->SetSizeDelta(kReference);
  rt->SetAnchoredPosition({0, 0});
  return rt;
}

Engine::RectTransform* Place(Engine::GameObject* go, Engine::Vec2 center, Engine::Vec2 size) {
  auto* rt = Engine::RectTransform::Of(go);
  if (!rt) rt = go->AddComponent<Engine::RectTransform>();
  rt->SetSizeDelta(size);
  // From a top-left origin with y down to the centre with y up: {960, 540} becomes {0, 0}, and
  // {520, 260} becomes {-440, 280}.
  rt->SetAnchoredPosition({center.x - kReference.x / 2, kReference.y / 2 - center.y});
  return rt;
}

Engine::RectTransform* Anchor(Engine::GameObject* go, Engine::Vec2 at, Engine::Vec2 offset,
                              Engine::Vec2 size) {
  auto* rt = Engine::RectTransform::Of(go);
  if (!rt) rt = go->AddComponent<Engine::RectTransform>();
  // For example, `at` {0, 1} is the bottom-left corner and becomes {0, 0} here; an offset of {130,
  // 120} then becomes {130, -120}, which puts the centre 120 pixels below the parent's bottom
  // edge.
  const Engine::Vec2 point(at.x, 1.0f - at.y);  // y up, as the rect counts
  rt->SetAnchors(point, point);
  rt->SetPivot({0.5f, 0.5f});
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition({offset.x, -offset.y});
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

Engine::Image* Background(const std::string& name, Engine::GameObject* parent,
                          const std::string& picture) {
  // Half the reference is {960, 540}, which Place turns into a zero offset.
  Engine::Image* image = PlaceImage(name, parent, picture, kReference / 2.0f);
  image->extendEdges = true;
  image->raycastTarget = false;
  return image;
}

Engine::RectTransform* Local(Engine::GameObject* go, Engine::Vec2 at, Engine::Vec2 size) {
  auto* rt = Engine::RectTransform::Of(go);
  if (!rt) rt = go->AddComponent<Engine::RectTransform>();
  rt->SetSizeDelta(size);
  // Passed on unchanged, y up: {0, 100} lies above the parent's centre, where Place would count y
  // downwards from the top.
  rt->SetAnchoredPosition(at);
  return rt;
}

Engine::Image* LocalImage(const std::string& name, Engine::GameObject* parent,
                          const std::string& picture, Engine::Vec2 at, Engine::Vec2 size) {
  Engine::GameObject* go = Engine::GameObject::Create(name, parent);
  Local(go, at, size);
  auto* image = go->AddComponent<Engine::Image>();
  if (!picture.empty()) image->SetSprite(Engine::Sprites::Get(picture));
  image->preserveAspect = true;
  image->raycastTarget = false;
  return image;
}

Engine::Transform* Marker(const std::string& name, Engine::GameObject* parent, Engine::Vec2 at) {
  Engine::GameObject* go = Engine::GameObject::Create(name, parent);
  Place(go, at, {0, 0});
  return go->transform();
}

Engine::Image* PlaceImage(const std::string& name, Engine::GameObject* parent,
                          const std::string& picture, Engine::Vec2 center) {
  auto* go = Engine::GameObject::Create(name, parent);
  Engine::SpriteRef sprite = Engine::Sprites::Get(picture);
  // The zero size is a placeholder. SetNativeSize replaces it below and needs the sprite set
  // first, since the size comes from the picture.
  Place(go, center, {0, 0});
  auto* image = go->AddComponent<Engine::Image>();
  image->SetSprite(sprite);
  image->SetNativeSize();
  return image;
}

Engine::Image* AnchorImage(const std::string& name, Engine::GameObject* parent,
                           const std::string& picture, Engine::Vec2 at, Engine::Vec2 offset) {
  // The position given here is temporary. This call is made for the picture's native size, which
  // is read back and passed to Anchor, because Anchor overwrites both size and position.
  Engine::Image* image = PlaceImage(name, parent, picture, {0, 0});
  auto* rt = Engine::RectTransform::Of(image->gameObject());
  Anchor(image->gameObject(), at, offset, rt->SizeDelta());
  return image;
}

namespace {

Engine::GameObject* Fitted(Engine::GameObject* parent, const std::string& name,
                           Engine::ScreenFitter::Area area) {
  auto* go = Engine::GameObject::Create(name, parent);
  go->AddComponent<Engine::RectTransform>();
  go->AddComponent<Engine::ScreenFitter>()->area = area;
  return go;
}

}  // namespace

Engine::GameObject* SafeArea(Engine::GameObject* parent, const std::string& name) {
  Engine::GameObject* go = Fitted(parent, name, Engine::ScreenFitter::Area::SafeArea);
  go->AddComponent<Zenk::Common::SafeArea>();
  return go;
}

Engine::GameObject* WindowEdges(Engine::GameObject* parent, const std::string& name) {
  return Fitted(parent, name, Engine::ScreenFitter::Area::Screen);
}

}  // namespace Content::Shell
