// Sprite: a region of a texture with a pivot and a scale (pixels per world unit). Sprites are
// shared and never change once made; pictures by name come from the Sprites registry.
//
// Conventions: the region is in texture pixels with y going down from the texture's top row
// (the Texture's own row order). The pivot is a fraction of the region with (0, 0) at its
// bottom-left and (1, 1) at its top-right, as world space has y going up.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/math/Math.h"
#include "engine/render/Texture.h"

namespace Engine {

struct SpriteDef {
  std::string name;
  TextureRef texture;  ///< null: an empty sprite, which draws nothing
  Rect rect;           ///< pixels of the texture; an empty rect means the whole texture
  Vec2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100.0f;
  /// Stands in for a picture that could not be had (Sprites' grey panel).
  bool placeholder = false;
};

class Sprite {
 public:
  explicit Sprite(SpriteDef def);

  const std::string& Name() const { return name_; }
  const TextureRef& texture() const { return texture_; }
  /// The region in texture pixels (y down from the top row).
  Rect rect() const { return rect_; }
  Vec2 Pivot() const { return pivot_; }
  float PixelsPerUnit() const { return pixelsPerUnit_; }
  /// True when there is nothing to draw: no texture or a region without area.
  bool Empty() const { return !texture_ || rect_.Empty(); }
  /// True for the grey panel that stands in for a picture that could not be had: it keeps its
  /// object's size and hit area, but a game must not offer it as a picture to tell apart.
  bool IsPlaceholder() const { return placeholder_; }

  /// Size in world units (region size / pixels per unit).
  Vec2 WorldSize() const;
  /// Texture coordinates of the region's corners, bottom-left, bottom-right, top-right,
  /// top-left; (0, 0) is the texture's top-left, v grows downwards.
  std::array<Vec2, 4> Uvs() const;
  /// The picture's own alpha at a point of the region given as fractions (0, 0) bottom-left to
  /// (1, 1) top-right; 0 outside the region or for an empty sprite.
  float AlphaAt(Vec2 fraction) const;

 private:
  friend class Sprites;  // a picture found damaged after its sprite was handed out
  std::string name_;
  TextureRef texture_;
  Rect rect_;
  Vec2 pivot_;
  float pixelsPerUnit_;
  mutable bool placeholder_ = false;
};

using SpriteRef = std::shared_ptr<const Sprite>;

}  // namespace Engine
