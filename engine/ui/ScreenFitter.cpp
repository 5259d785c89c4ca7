#include "engine/ui/ScreenFitter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

namespace {

struct ScreenFitterRegistry final : Service {
  explicit ScreenFitterRegistry(World&);
  ~ScreenFitterRegistry() override;
  std::vector<ScreenFitter*> fitters;
  std::vector<ScreenFitter*> walk;  // room for FitScreenFitters' copy, kept between frames
  bool walking = false;
};

ScreenFitterRegistry* g_registry = nullptr;  // the live world's, for removals

ScreenFitterRegistry::ScreenFitterRegistry(World&) { g_registry = this; }
ScreenFitterRegistry::~ScreenFitterRegistry() {
  if (g_registry == this) g_registry = nullptr;
}

bool Near(float a, float b) { return std::fabs(a - b) <= 1e-4f * (1.0f + std::fabs(b)); }
bool Near(Vec2 a, Vec2 b) { return Near(a.x, b.x) && Near(a.y, b.y); }

}  // namespace

ScreenFitter::ScreenFitter() {
  World::Get().GetService<ScreenFitterRegistry>().fitters.push_back(this);
}

ScreenFitter::~ScreenFitter() {
  if (g_registry) std::erase(g_registry->fitters, this);
}

Rect ScreenFitter::AreaPixels() const {
  const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
  if (area == Area::Screen) return {0, 0, w, h};
  const Rect safe = Screen::SafeArea();
  const float left = applyLeft ? safe.x : 0, bottom = applyBottom ? safe.y : 0;
  const float right = applyRight ? safe.XMax() : w, top = applyTop ? safe.YMax() : h;
  return {left, bottom, right - left, top - bottom};
}

void ScreenFitter::Fit() {
  RectTransform* rt = RectTransform::Of(gameObject());
  Canvas* canvas = RootCanvasOf(gameObject());
  if (!rt || !canvas || canvas->gameObject() == gameObject()) return;
  const RectTransform* canvasRect = RectTransform::Of(canvas->gameObject());
  const float factor = canvas->ScaleFactor();
  if (!canvasRect || !(factor > 0)) return;
  // The area in the canvas's own units: its rect is the window, centred on its origin.
  const Rect pixels = AreaPixels();
  const Rect screen = canvasRect->rect();
  const Vec3 low(screen.x + pixels.x / factor, screen.y + pixels.y / factor, 0);
  const Vec3 high(screen.x + pixels.XMax() / factor, screen.y + pixels.YMax() / factor, 0);
  // Into the parent's space.
  const Transform* parent = transform()->Parent();
  Mat4 toParent = canvas->transform()->LocalToWorld();
  if (parent) toParent = parent->WorldToLocal() * toParent;
  const Vec3 a(toParent * Vec4(low, 1.0f)), b(toParent * Vec4(high, 1.0f));
  const Vec2 min(std::min(a.x, b.x), std::min(a.y, b.y));
  const Vec2 size(std::fabs(b.x - a.x), std::fabs(b.y - a.y));
  if (!std::isfinite(min.x) || !std::isfinite(min.y) || !std::isfinite(size.x) ||
      !std::isfinite(size.y)) {
    return;
  }
  // Collapsed anchors, so the size is the rect's own; written only when changed.
  if (rt->AnchorMin() != rt->AnchorMax()) rt->SetAnchors(Vec2(0.5f), Vec2(0.5f));
  if (!Near(rt->SizeDelta(), size)) rt->SetSizeDelta(size);
  const Vec2 pivot = min + size * rt->Pivot();
  const Vec3 local = transform()->LocalPosition();
  if (!Near(Vec2(local), pivot)) transform()->SetLocalPosition(Vec3(pivot, local.z));
}

void FitScreenFitters(const Canvas& canvas) {
  if (!g_registry || g_registry->fitters.empty()) return;
  // A fit may not add or remove fitters, but the list is copied all the same (into the room
  // kept for it, unless this runs inside another fit).
  std::vector<ScreenFitter*> own;
  ScreenFitterRegistry& registry = *g_registry;
  std::vector<ScreenFitter*>& fitters = registry.walking ? own : registry.walk;
  fitters.assign(registry.fitters.begin(), registry.fitters.end());
  const bool outer = !registry.walking;
  registry.walking = true;
  struct Done {
    ScreenFitterRegistry& registry;
    bool outer;
    ~Done() {
      if (outer) registry.walking = false;
    }
  } done{registry, outer};
  for (ScreenFitter* fitter : fitters) {
    if (fitter->IsActiveAndEnabled() && RootCanvasOf(fitter->gameObject()) == &canvas) {
      fitter->Fit();
    }
  }
}

}  // namespace Engine
