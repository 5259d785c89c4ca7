#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace Engine {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

Color Graphic::DrawColor(float groupAlpha) const {
  return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b,
          color_.a * tint_.a * groupAlpha};
}

bool Graphic::IsRaycastLocationValid(Vec2, Rect) const { return true; }

void AddPicture(UiDrawContext& ctx, Rect rect, const std::array<Vec2, 4>& uvs,
                const TextureRef& texture, Color color, bool extend) {
  if (!extend) {
    ctx.draw.list.AddQuad(ctx.Corners(rect), uvs, texture, color);
    return;
  }
  // Far enough in local units that no screen pixel lies beyond: the screen's width plus height.
  const Vec2 origin = ctx.ToScreen({0, 0});
  const float pixelsPerUnit = std::min(glm::length(ctx.ToScreen({1, 0}) - origin),
                                       glm::length(ctx.ToScreen({0, 1}) - origin));
  const float reach =
      static_cast<float>(ctx.draw.list.Width() + ctx.draw.list.Height()) / pixelsPerUnit;
  if (!(pixelsPerUnit > 0) || !std::isfinite(reach)) {
    ctx.draw.list.AddQuad(ctx.Corners(rect), uvs, texture, color);
    return;
  }
  if (!texture) {  // a flat colour: one quad over everything
    const Rect all{rect.x - reach, rect.y - reach, rect.width + 2 * reach, rect.height + 2 * reach};
    ctx.draw.list.AddQuad(ctx.Corners(all), uvs, texture, color);
    return;
  }
  // Columns left of, over and right of the rect; rows below, over and above. Outside the rect
  // the texture coordinates span the outermost texel only, running from the picture's edge at
  // the rect (no seam there) to that texel's other side far out; a whole texel, as the software
  // renderer copies upright quads by their texture region and a region without width is empty.
  const float left = uvs[0].x, right = uvs[1].x, bottom = uvs[0].y, top = uvs[3].y;
  const float texelU = texture->Width() > 0 ? 1.0f / static_cast<float>(texture->Width()) : 0.0f;
  const float texelV = texture->Height() > 0 ? 1.0f / static_cast<float>(texture->Height()) : 0.0f;
  const float du = right >= left ? texelU : -texelU, dv = top >= bottom ? texelV : -texelV;
  const float xs[4] = {rect.x - reach, rect.x, rect.XMax(), rect.XMax() + reach};
  const float ys[4] = {rect.y - reach, rect.y, rect.YMax(), rect.YMax() + reach};
  const Vec2 us[3] = {{left + du, left}, {left, right}, {right, right - du}};
  const Vec2 vs[3] = {{bottom + dv, bottom}, {bottom, top}, {top, top - dv}};
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      const Rect piece{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
      ctx.draw.list.AddQuad(ctx.Corners(piece),
                            {Vec2(us[i].x, vs[j].x), Vec2(us[i].y, vs[j].x), Vec2(us[i].y, vs[j].y),
                             Vec2(us[i].x, vs[j].y)},
                            texture, color);
    }
  }
}

}  // namespace Engine
