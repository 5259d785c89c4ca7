/*
 * Turns a sprite, or a plain colour, into draw commands and answers hit tests for the same area.
 * Drawing and hit testing both take their area from DrawnRect, so with preserveAspect a tap on the
 * blank margin is measured against the picture, not the full rect.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void Image::SetFillAmount(float amount) {
  // The finite test comes first because clamp would let a NaN through; infinities also end up as
  // 0.
  fillAmount_ = std::isfinite(amount) ? std::clamp(amount, 0.0f, 1.0f) : 0.0f;
}

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!rt || !sprite_ || sprite_->Empty()) return;
  const Canvas* canvas = RootCanvasOf(gameObject());
  const float reference = canvas ? canvas->referencePixelsPerUnit : 100.0f;
  // A 200-pixel sprite at 50 pixels per unit on a canvas with reference 100 gives 0.5 here, so the
  // size becomes 400 units.
  const float pixelsPerUnit = sprite_->PixelsPerUnit() / reference;
  const Vec2 size = sprite_->rect().Size() / pixelsPerUnit;
  // Anchors that stretch would add the parent's size; the native size is the rect's size.
  rt->SetAnchorMax(rt->AnchorMin());
  rt->SetSizeDelta(size);
}

Rect Image::DrawnRect(Rect rect) const {
  if (!preserveAspect || !sprite_ || sprite_->Empty() || rect.Empty()) return rect;
  const Vec2 size = sprite_->rect().Size();
  if (!(size.x > 0 && size.y > 0)) return rect;
  const float aspect = size.x / size.y;
  const Rect full = rect;
  // Rect too wide for the picture: a square sprite in a 200 x 100 rect gets width 100, and pivot
  // 0.5 puts half of the spare 100 units on the left.
  if (rect.width / rect.height > aspect) {
    rect.width = rect.height * aspect;
    rect.x += (full.width - rect.width) * (rectTransform() ? rectTransform()->Pivot().x : 0.5f);
  } else {
    rect.height = rect.width / aspect;
    rect.y += (full.height - rect.height) * (rectTransform() ? rectTransform()->Pivot().y : 0.5f);
  }
  return rect;
}

void Image::Populate(UiDrawContext& ctx) {
  if (sprite_ && sprite_->Empty()) return;  // a picture that could not be had
  const Rect rect = DrawnRect(ctx.rect);
  if (rect.Empty()) return;
  const Color color = DrawColor(ctx.groupAlpha);
  TextureRef texture = sprite_ ? sprite_->texture() : nullptr;
  const std::array<Vec2, 4> uvs =
      sprite_ ? sprite_->Uvs()
              : std::array<Vec2, 4>{Vec2(0, 1), Vec2(1, 1), Vec2(1, 0), Vec2(0, 0)};
  if (type == Type::Filled) {
    ctx.draw.list.AddFilledQuad(ctx.Corners(rect), uvs, std::move(texture), color, fillMethod,
                                fillAmount_, fillOrigin, fillClockwise);
  } else {
    AddPicture(ctx, rect, uvs, texture, color, extendEdges);
  }
}

bool Image::IsRaycastLocationValid(Vec2 local, Rect rect) const {
  // Written as a negated comparison so that a NaN threshold also switches the alpha test off.
  if (!(alphaHitTestMinimumThreshold > 0) || !sprite_) return true;
  if (sprite_->Empty()) return false;
  const Rect drawn = DrawnRect(rect);
  if (drawn.Empty()) return false;
  const Vec2 fraction((local.x - drawn.x) / drawn.width, (local.y - drawn.y) / drawn.height);
  return sprite_->AlphaAt(fraction) >= alphaHitTestMinimumThreshold;
}

}  // namespace Engine
