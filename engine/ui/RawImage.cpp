/*
 * Draws its texture over the whole rect, turning uvRect into corner coordinates; v runs down, so
 * the bottom corners take YMax.
 */
#include "engine/ui/RawImage.h"

namespace Engine {

void RawImage::Populate(UiDrawContext& ctx) {
  if (!texture_ || ctx.rect.Empty()) return;
  const Rect& u = uvRect;
  AddPicture(ctx, ctx.rect,
             {Vec2(u.x, u.YMax()), Vec2(u.XMax(), u.YMax()), Vec2(u.XMax(), u.y), Vec2(u.x, u.y)},
             texture_, DrawColor(ctx.groupAlpha), extendEdges);
}

}  // namespace Engine
