#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprites.h"

namespace Engine {
namespace {
RenderSystem* g_render = nullptr;  // the live world's, for removals
}  // namespace

Drawable::Drawable() { RenderSystem::Get().AddDrawable(this); }
Drawable::~Drawable() { RenderSystem::RemoveDrawable(this); }

RenderSystem::RenderSystem(World& world) {
  g_render = this;
  world.AddSystem(
      Phase::Render, [this] { BuildDrawList(); }, SystemOrder::kDrawList);
}

RenderSystem::~RenderSystem() {
  if (g_render == this) g_render = nullptr;
  for (Camera* c : cameras_) c->registryIndex_ = -1;
  for (Drawable* d : drawables_) d->registryIndex_ = -1;
}

RenderSystem& RenderSystem::Get() { return World::Get().GetService<RenderSystem>(); }

void RenderSystem::AddCamera(Camera* camera) {
  camera->registryIndex_ = static_cast<int>(cameras_.size());
  cameras_.push_back(camera);
}

void RenderSystem::RemoveCamera(Camera* camera) {
  // Cameras keep their order of making (Main() and equal depths depend on it).
  if (!g_render || camera->registryIndex_ < 0) return;
  auto& list = g_render->cameras_;
  list.erase(list.begin() + camera->registryIndex_);
  for (size_t i = 0; i < list.size(); ++i) list[i]->registryIndex_ = static_cast<int>(i);
  camera->registryIndex_ = -1;
}

void RenderSystem::AddDrawable(Drawable* drawable) {
  drawable->registryIndex_ = static_cast<int>(drawables_.size());
  drawables_.push_back(drawable);
}

void RenderSystem::RemoveDrawable(Drawable* drawable) {
  // Order does not matter here (sorting decides it), so the last one fills the gap.
  if (!g_render || drawable->registryIndex_ < 0) return;
  auto& list = g_render->drawables_;
  const int at = drawable->registryIndex_;
  list[static_cast<size_t>(at)] = list.back();
  list[static_cast<size_t>(at)]->registryIndex_ = at;
  list.pop_back();
  drawable->registryIndex_ = -1;
}

Camera* RenderSystem::MainCamera() const {
  Camera* fallback = nullptr;
  for (Camera* c : cameras_) {
    if (!c->IsActiveAndEnabled()) continue;
    if (c->isMain) return c;
    if (!fallback) fallback = c;
  }
  return fallback;
}

std::vector<Camera*> RenderSystem::Cameras() const {
  std::vector<Camera*> out;
  Cameras(out);
  return out;
}

void RenderSystem::Cameras(std::vector<Camera*>& out) const {
  out.clear();
  for (Camera* c : cameras_) {
    if (!c->IsActiveAndEnabled()) continue;
    // By depth, equal depths in the order they came: an insertion into a short list, which
    // unlike std::stable_sort asks for no buffer.
    auto at = out.end();
    while (at != out.begin() && c->depth < (*(at - 1))->depth) --at;
    out.insert(at, c);
  }
}

namespace {

// Layer, order and depth packed into one number that sorts the same way, when layer and order
// fit in 16 bits each (they always do in practice): one compare instead of four per step of
// the sort, which is most of the cost of a frame with thousands of sprites.
bool PackKey(int layer, int order, float depth, std::uint64_t& key) {
  constexpr int kLow = -32768, kHigh = 32767;
  if (layer < kLow || layer > kHigh || order < kLow || order > kHigh) return false;
  std::uint32_t bits;
  std::memcpy(&bits, &depth, sizeof bits);
  const std::uint32_t ascending = (bits & 0x80000000u) ? ~bits : (bits | 0x80000000u);
  const std::uint32_t farFirst = ~ascending;
  key = (static_cast<std::uint64_t>(static_cast<std::uint16_t>(layer + 32768)) << 48) |
        (static_cast<std::uint64_t>(static_cast<std::uint16_t>(order + 32768)) << 32) | farFirst;
  return true;
}

}  // namespace

void RenderSystem::DrawItems(DrawContext& ctx) {
  bool packed = true;
  for (Item& item : items_) {
    if (!PackKey(item.layer, item.order, item.depth, item.key)) {
      packed = false;
      break;
    }
  }
  // The registry keeps last frame's drawing order, so most frames come sorted already and
  // the check is all the sorting they need.
  const auto byKey = [](const Item& a, const Item& b) {
    return a.key != b.key ? a.key < b.key : a.age < b.age;
  };
  const auto byFields = [](const Item& a, const Item& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.age < b.age;
  };
  if (packed) {
    if (!std::is_sorted(items_.begin(), items_.end(), byKey)) {
      std::sort(items_.begin(), items_.end(), byKey);
    }
  } else {
    std::sort(items_.begin(), items_.end(), byFields);
  }
  for (const Item& item : items_) item.drawable->Draw(ctx);
}

void RenderSystem::KeepDrawingOrder() {
  // Drawn ones first in the order just drawn, the rest after them as they were.
  ++orderStamp_;
  reordered_.clear();
  for (const Item& item : items_) {
    item.drawable->orderStamp_ = orderStamp_;
    reordered_.push_back(item.drawable);
  }
  for (Drawable* d : drawables_) {
    if (d->orderStamp_ != orderStamp_) reordered_.push_back(d);
  }
  if (reordered_.size() != drawables_.size()) return;  // a drawable listed twice: leave it
  drawables_.swap(reordered_);
  for (size_t i = 0; i < drawables_.size(); ++i) {
    drawables_[i]->registryIndex_ = static_cast<int>(i);
  }
}

const DrawList& RenderSystem::BuildDrawList() {
  list_.Reset(Screen::Width(), Screen::Height());
  Sprites::TakeUploads(list_.uploads);
  bool reorderedThisFrame = false;
  Cameras(drawing_);
  for (Camera* camera : drawing_) {
    if (camera->clearFlags == Camera::ClearFlags::SolidColor) {
      list_.AddClear(camera->backgroundColor);
    }
    DrawContext ctx{list_, camera, camera->WorldToScreenMatrix(), camera->PixelsPerUnit()};
    items_.clear();
    for (Drawable* d : drawables_) {
      const Drawable::Space space = d->DrawSpace();
      if (space == Drawable::Space::Overlay) continue;
      if (space == Drawable::Space::Camera && d->TargetCamera() != camera) continue;
      if (!d->IsDrawn()) continue;
      items_.push_back(
          {d->SortingLayerRank(), d->SortingOrder(), d->SortDepth(ctx), d->SortAge(), d, 0});
    }
    DrawItems(ctx);
    if (!reorderedThisFrame) {
      KeepDrawingOrder();
      reorderedThisFrame = true;
    }
  }
  DrawContext overlay{list_, nullptr, Mat4(1.0f), 1.0f};
  items_.clear();
  for (Drawable* d : drawables_) {
    if (d->DrawSpace() != Drawable::Space::Overlay || !d->IsDrawn()) continue;
    items_.push_back({d->SortingLayerRank(), d->SortingOrder(), 0.0f, d->SortAge(), d, 0});
  }
  DrawItems(overlay);
  return list_;
}

}  // namespace Engine
