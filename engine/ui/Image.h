// Image: a sprite drawn into the object's rect, tinted by its colour. Without a sprite it is a
// flat rectangle of its colour (panels, fades); with an empty sprite it draws nothing (a picture
// that failed to load is a placeholder sprite, see Sprites::Get). Filled images show part of the
// picture (fill method and amount).
#pragma once

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace Engine {

class Image : public Graphic {
 public:
  enum class Type { Simple, Filled };

  const SpriteRef& sprite() const { return sprite_; }
  void SetSprite(SpriteRef sprite) { sprite_ = std::move(sprite); }
  float FillAmount() const { return fillAmount_; }
  /// Clamped to [0, 1]; not a number reads as 0.
  void SetFillAmount(float amount);

  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  /// Horizontal: Left or Right; Vertical: Bottom or Top; Radial360: where the sweep starts.
  FillOrigin fillOrigin = FillOrigin::Bottom;
  bool fillClockwise = true;
  /// Fit the picture inside the rect at its own aspect ratio, around the pivot.
  bool preserveAspect = false;
  /// Pixels whose picture alpha is below this are not hits (0: the whole rect is).
  float alphaHitTestMinimumThreshold = 0.0f;

  /// Sizes the rect to the sprite's pixel size (at the canvas's reference pixels per unit).
  void SetNativeSize();
  /// The part of `rect` the picture covers (preserveAspect applied).
  Rect DrawnRect(Rect rect) const;

  void Populate(UiDrawContext& ctx) override;
  bool IsRaycastLocationValid(Vec2 local, Rect rect) const override;

 private:
  SpriteRef sprite_;
  float fillAmount_ = 1.0f;
};

}  // namespace Engine
