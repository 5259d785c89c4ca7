// SpriteRenderer: draws a sprite in the world at its transform, the sprite's pivot on the
// transform's position, one world unit per `pixelsPerUnit` picture pixels.
#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace Engine {

class SpriteRenderer : public Renderer {
 public:
  const SpriteRef& sprite() const { return sprite_; }
  /// Null or an empty sprite draws nothing.
  void SetSprite(SpriteRef sprite) { sprite_ = std::move(sprite); }
  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }

  /// Mirror the picture around the pivot.
  bool flipX = false;
  bool flipY = false;

  /// The sprite's corners in local space (bottom-left, bottom-right, top-right, top-left of the
  /// picture, flips applied); all at the origin without a sprite.
  std::array<Vec3, 4> LocalCorners() const;

  bool IsDrawn() const override;
  void Draw(DrawContext& ctx) override;

 private:
  SpriteRef sprite_;
  Color color_ = Color::White();
};

}  // namespace Engine
