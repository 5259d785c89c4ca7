/*
 * Replaces an unusable pivot, scale or region once at construction, so the later queries can rely
 * on a finite pivot and a positive scale. Uvs and AlphaAt both turn the sprite's upward y into the
 * texture's downward rows.
 */
#include "engine/render/Sprite.h"

#include <cmath>
#include <utility>

namespace Engine {

namespace {
bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
}  // namespace

Sprite::Sprite(SpriteDef def)
    : name_(std::move(def.name)),
      texture_(std::move(def.texture)),
      rect_(def.rect),
      pivot_(Finite(def.pivot) ? def.pivot : Vec2(0.5f, 0.5f)),
      pixelsPerUnit_(std::isfinite(def.pixelsPerUnit) && def.pixelsPerUnit > 0 ? def.pixelsPerUnit
                                                                               : 100.0f),
      placeholder_(def.placeholder) {
  if (texture_ && (rect_.Empty() || !std::isfinite(rect_.x) || !std::isfinite(rect_.y))) {
    rect_ =
        Rect{0, 0, static_cast<float>(texture_->Width()), static_cast<float>(texture_->Height())};
  }
  if (!texture_) rect_ = Rect{};
}

Vec2 Sprite::WorldSize() const { return rect_.Size() / pixelsPerUnit_; }

std::array<Vec2, 4> Sprite::Uvs() const {
  if (!texture_ || texture_->Width() <= 0 || texture_->Height() <= 0) {
    return {Vec2(0, 1), Vec2(1, 1), Vec2(1, 0), Vec2(0, 0)};
  }
  const float w = static_cast<float>(texture_->Width());
  const float h = static_cast<float>(texture_->Height());
  // A region 50 pixels wide at x 100 of a 200 pixel texture gets u from 0.5 to 0.75.
  const float u0 = rect_.x / w, u1 = rect_.XMax() / w;
  const float vTop = rect_.y / h, vBottom = rect_.YMax() / h;
  return {Vec2(u0, vBottom), Vec2(u1, vBottom), Vec2(u1, vTop), Vec2(u0, vTop)};
}

float Sprite::AlphaAt(Vec2 fraction) const {
  // The range test is negated as a whole so that a NaN fraction also gives 0.
  if (Empty() || !(fraction.x >= 0 && fraction.x <= 1 && fraction.y >= 0 && fraction.y <= 1)) {
    return 0.0f;
  }
  // The last pixel owns the far edge, so fraction 1 stays inside the region.
  const int px =
      static_cast<int>(std::min(rect_.x + fraction.x * rect_.width, rect_.XMax() - 0.5f));
  // Fractions count up from the bottom, rows down from the top: with 10 rows from 0, fraction 0
  // gives 9.5, so row 9, and fraction 1 gives row 0.
  const int py =
      static_cast<int>(std::min(rect_.y + (1.0f - fraction.y) * rect_.height, rect_.YMax() - 0.5f));
  return texture_->AlphaAt(px, py);
}

}  // namespace Engine
