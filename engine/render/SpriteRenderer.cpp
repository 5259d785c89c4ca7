/*
 * Lays the sprite's rectangle out around its pivot and adds it to the draw list as one quad.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"

namespace Engine {

std::array<Vec3, 4> SpriteRenderer::LocalCorners() const {
  if (!sprite_) return {};
  const Vec2 size = sprite_->WorldSize();
  Vec2 lo = -sprite_->Pivot() * size;
  Vec2 hi = lo + size;
  // Width 4 and pivot 0.25 give x from -1 to 3, flipped 1 to -3: lo stays the picture's left,
  // matching Uvs.
  if (flipX) {
    lo.x = -lo.x;
    hi.x = -hi.x;
  }
  if (flipY) {
    lo.y = -lo.y;
    hi.y = -hi.y;
  }
  return {Vec3(lo.x, lo.y, 0), Vec3(hi.x, lo.y, 0), Vec3(hi.x, hi.y, 0), Vec3(lo.x, hi.y, 0)};
}

bool SpriteRenderer::IsDrawn() const {
  return sprite_ && !sprite_->Empty() && color_.a > 0 && IsActiveAndEnabled();
}

// Uses sprite_ unchecked, so IsDrawn must hold before the call.
void SpriteRenderer::Draw(DrawContext& ctx) {
  const Mat4 m = ctx.worldToScreen * transform()->LocalToWorld();
  const auto local = LocalCorners();
  std::array<Vec2, 4> corners;
  for (size_t i = 0; i < 4; ++i) corners[i] = Vec2(m * Vec4(local[i], 1.0f));
  ctx.list.AddQuad(corners, sprite_->Uvs(), sprite_->texture(), color_);
}

}  // namespace Engine
