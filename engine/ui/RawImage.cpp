#include "engine/ui/RawImage.h"

namespace Engine {

void RawImage::Populate(UiDrawContext& ctx) {
  if (!texture_ || ctx.rect.Empty()) return;
  const Rect& u = uvRect;
  ctx.draw.list.AddQuad(
      ctx.Corners(ctx.rect),
      {Vec2(u.x, u.YMax()), Vec2(u.XMax(), u.YMax()), Vec2(u.XMax(), u.y), Vec2(u.x, u.y)},
      texture_, DrawColor(ctx.groupAlpha));
}

}  // namespace Engine
