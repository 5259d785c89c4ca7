// RawImage: a texture drawn into the object's rect as it is (a video's frames, a picture made
// at run time). The uv rect picks the part shown, in texture coordinates ((0, 0) the texture's
// top-left, v down); no texture draws nothing.
#pragma once

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace Engine {

class RawImage : public Graphic {
 public:
  const TextureRef& texture() const { return texture_; }
  void SetTexture(TextureRef texture) { texture_ = std::move(texture); }
  Rect uvRect{0, 0, 1, 1};

  void Populate(UiDrawContext& ctx) override;

 private:
  TextureRef texture_;
};

}  // namespace Engine
