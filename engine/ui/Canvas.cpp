/*
 * Places a root canvas in the world, sizes it to the screen and draws the objects under it.
 * UpdateLayout runs at Awake and again at the start of each Draw, taking its scale from the
 * CanvasScaler. PlacingCamera decides between a pixel-sized overlay and a plane in front of a
 * camera; layout, WorldToScreen and DrawSpace all ask it, so they agree. Draw then walks the tree
 * from the canvas down, passing on rects and group alpha.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SortingLayer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenFitter.h"

namespace Engine {

// =============================================================================================
// CanvasScaler
// =============================================================================================

float CanvasScaler::ScaleFactorFor(int screenWidth, int screenHeight) const {
  float factor = scaleFactor;
  if (uiScaleMode == ScaleMode::ScaleWithScreenSize) {
    if (referenceResolution.x > 0 && referenceResolution.y > 0 && screenWidth > 0 &&
        screenHeight > 0) {
      const float byWidth = static_cast<float>(screenWidth) / referenceResolution.x;
      const float byHeight = static_cast<float>(screenHeight) / referenceResolution.y;
      if (screenMatchMode == ScreenMatchMode::Expand) {
        // The smaller ratio keeps the whole reference area on screen: 800x600 on a 1600x600 screen
        // gives min(2, 1) = 1.
        factor = std::min(byWidth, byHeight);
      } else {
        // Blending in log space: a screen twice as wide and half as high at 0.5 gives 1.
        const float logW = std::log2(byWidth);
        const float logH = std::log2(byHeight);
        const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
        // The same screen at a match of 0.5 has logs 1 and 0, so the factor is 2^0.5, about 1.41.
        factor = std::exp2(logW + (logH - logW) * m);
      }
    } else {
      factor = 1.0f;
    }
  }
  // Zero, negative, infinite and NaN factors become 1, because UpdateLayout divides by the result.
  return std::isfinite(factor) && factor > 0 ? factor : 1.0f;
}

// =============================================================================================
// Canvas: placement
// =============================================================================================

Canvas::Canvas() { EventSystem::Get().AddCanvas(this); }
Canvas::~Canvas() { EventSystem::RemoveCanvas(this); }

void Canvas::Awake() {
  if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
  UpdateLayout();
}

void Canvas::SetSortingLayerName(std::string name) {
  sortingLayerName_ = std::move(name);
  SortingLayer::Value(sortingLayerName_);  // an unknown name is reported where it was set
}

int Canvas::SortingLayerRank() const { return SortingLayer::Value(sortingLayerName_); }

float Canvas::ScaleFactor() const {
  const CanvasScaler* scaler = GetComponent<CanvasScaler>();
  return scaler ? scaler->ScaleFactorFor(Screen::Width(), Screen::Height()) : 1.0f;
}

Camera* Canvas::PlacingCamera() const {
  // Null means the canvas is an overlay, which is also the fallback while the camera is gone or
  // disabled.
  if (renderMode != RenderMode::ScreenSpaceCamera) return nullptr;
  Camera* cam = camera_.Get();
  return cam && cam->IsActiveAndEnabled() ? cam : nullptr;
}

bool Canvas::IsRootCanvas() const {
  const GameObject* parent = gameObject()->Parent();
  return !parent || !parent->GetComponentInParent<Canvas>();
}

Canvas* RootCanvasOf(const GameObject* object) {
  Canvas* found = nullptr;
  // Keeps overwriting `found` on the way up, so the topmost canvas wins, the object's own
  // included; null when there is none.
  for (const GameObject* go = object; go; go = go->Parent()) {
    if (Canvas* c = go->GetComponent<Canvas>()) found = c;
  }
  return found;
}

namespace {
// The tolerance grows with the length of `b`: about 0.001 at length 1000, where float rounding is
// coarser.
bool Near(Vec3 a, Vec3 b) { return glm::length(a - b) <= 1e-6f * (1.0f + glm::length(b)); }
}  // namespace

void Canvas::UpdateLayout() {
  if (!IsRootCanvas()) return;
  RectTransform* rt = GetComponent<RectTransform>();
  Transform* t = transform();
  const float factor = ScaleFactor();
  const int w = Screen::Width(), h = Screen::Height();
  // As an overlay, one world unit is one pixel, so a 1920x1080 screen puts the centre at (960,
  // 540).
  Vec3 position(0.5f * static_cast<float>(w), 0.5f * static_cast<float>(h), 0.0f);
  Quat rotation(1, 0, 0, 0);
  float worldScale = factor;  // world units per canvas unit
  if (Camera* cam = PlacingCamera()) {
    const Transform* ct = cam->transform();
    rotation = ct->Rotation();
    position = ct->Position() + rotation * Vec3(0, 0, planeDistance);
    const float ppu = cam->PixelsPerUnit();
    // Pixels per canvas unit over pixels per world unit: a factor of 2 at 100 gives 0.02.
    worldScale = ppu > 0 ? factor / ppu : 0.0f;
  }
  // Written only when changed, so an idle canvas does not dirty its whole tree every frame.
  if (!Near(t->Position(), position)) t->SetPosition(position);
  // A quaternion and its negative are the same rotation, hence the absolute value of the dot
  // product.
  if (std::fabs(glm::dot(t->Rotation(), rotation)) < 1.0f - 1e-6f) t->SetRotation(rotation);
  const Transform* parent = t->Parent();
  const Vec3 parentScale = parent ? parent->LossyScale() : Vec3(1.0f);
  auto safeDiv = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
  // Divides out the parent's scale so the world scale comes out right: 2 under a parent scaled by
  // 4 needs a local 0.5. A zero parent scale gives 0.
  const Vec3 scale(safeDiv(worldScale, parentScale.x), safeDiv(worldScale, parentScale.y),
                   safeDiv(worldScale, parentScale.z));
  if (!Near(t->LocalScale(), scale)) t->SetLocalScale(scale);
  if (rt) {
    // The size is in canvas units: 1600 pixels at a factor of 2 are 800 units. Anchors, pivot and
    // size set on a root canvas by other code are overwritten here.
    const Vec2 size(static_cast<float>(w) / factor, static_cast<float>(h) / factor);
    if (rt->AnchorMin() != Vec2(0.5f) || rt->AnchorMax() != Vec2(0.5f)) {
      rt->SetAnchors(Vec2(0.5f), Vec2(0.5f));
    }
    if (rt->Pivot() != Vec2(0.5f)) rt->SetPivot(Vec2(0.5f));
    if (rt->SizeDelta() != size) rt->SetSizeDelta(size);
  }
  // Comes last, so the fitters run once the canvas has its new placement and size.
  FitScreenFitters(*this);
}

Mat4 Canvas::WorldToScreen() const {
  const Camera* cam = PlacingCamera();
  // An overlay's world units are already pixels, so the identity is enough.
  return cam ? cam->WorldToScreenMatrix() : Mat4(1.0f);
}

// =============================================================================================
// Canvas: drawing
// =============================================================================================

Drawable::Space Canvas::DrawSpace() const {
  return PlacingCamera() ? Space::Camera : Space::Overlay;
}

// A nested canvas is reached by its root's DrawTree, so drawing it by itself would draw it twice.
bool Canvas::IsDrawn() const { return IsActiveAndEnabled() && IsRootCanvas(); }

namespace {

void DrawTree(GameObject* go, Rect parentRect, float alpha, DrawContext& ctx, float refPpu) {
  if (!go->ActiveSelf()) return;
  RectTransform* rt = RectTransform::Of(go);
  CanvasGroup* group = rt ? rt->UiParts().group : go->GetComponent<CanvasGroup>();
  // `alpha` is this call's own copy, so a group dims only its subtree; 0.5 inside 0.5 gives 0.25.
  if (group && group->Enabled()) alpha *= group->Alpha();
  // Written as a negation so that a NaN alpha stops here too.
  if (!(alpha > 0)) return;  // nothing under a fully transparent group shows
  const Rect rect = rt ? rt->RectIn(parentRect) : Rect{};
  if (rt) {
    Graphic* g = rt->UiParts().graphic;
    if (g && g->IsActiveAndEnabled()) {
      UiDrawContext ui{ctx, ctx.worldToScreen * go->transform()->LocalToWorld(), rect, alpha,
                       refPpu};
      g->Populate(ui);
    }
  }
  // Children come after their parent's graphic and in sibling order. Under an object without a
  // RectTransform they get an empty parent rect.
  for (size_t i = 0; i < go->ChildCount(); ++i) DrawTree(go->Child(i), rect, alpha, ctx, refPpu);
}

}  // namespace

void Canvas::Draw(DrawContext& ctx) {
  // Laid out again right before drawing, so changes to the screen size or the camera since the
  // last frame are taken in.
  UpdateLayout();
  DrawTree(gameObject(), Rect{}, 1.0f, ctx, referencePixelsPerUnit);
}

}  // namespace Engine
