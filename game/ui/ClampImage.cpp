/*
 * Swaps the picture first and sizes the rect second, so a failed size check still leaves the new
 * picture showing.
 */
#include "game/ui/ClampImage.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Game::Scripts::Ui {

void ClampImage::SetSprite(Engine::SpriteRef sp) {
  auto* image = GetComponent<Engine::Image>();
  auto* rect = Engine::RectTransform::Of(gameObject());
  if (!image || !rect) {
    Engine::Log::Error(fmt::format("ClampImage: '{}' needs an Image and a RectTransform", Name()));
    return;
  }
  if (!sp) {
    Engine::Log::Error(
        fmt::format("ClampImage: no picture given for '{}'; it keeps its own", Name()));
    return;
  }
  image->SetSprite(sp);
  const Engine::Rect r = sp->rect();
  // Written as a negated "all good" test because NaN fails every comparison and so lands here too;
  // isfinite catches infinity.
  if (!(r.width > 0 && r.height > 0 && std::isfinite(r.width) && std::isfinite(r.height))) {
    Engine::Log::Error(
        fmt::format("ClampImage: the picture '{}' of '{}' has no area ({}x{}); its size is kept",
                    sp->Name(), Name(), r.width, r.height));
    return;
  }
  if (!(maxSize.x > 0 && maxSize.y > 0 && std::isfinite(maxSize.x) && std::isfinite(maxSize.y))) {
    Engine::Log::Error(fmt::format(
        "ClampImage: maxSize of '{}' is {}x{}; give it a box of positive width and height", Name(),
        maxSize.x, maxSize.y));
    return;
  }
  const float aspect = r.width / r.height;
  // For a 200x100 box (ratio 2), a 300x100 picture (ratio 3) becomes 200 wide and about 66.7 tall;
  // a square one takes the else branch and becomes 100x100.
  if (maxSize.x / maxSize.y < aspect) {  // wider than the box: as wide as the box
    rect->SetSizeDelta({maxSize.x, maxSize.x / aspect});
  } else {
    rect->SetSizeDelta({aspect * maxSize.y, maxSize.y});
  }
}

}  // namespace Game::Scripts::Ui
