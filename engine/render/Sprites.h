// Sprites: the one sprite of each picture name for the whole run. Pictures come from the baked
// manifest "pictures" (pictures.json: name, file, width, height) found through Resources, and
// are decoded by the installed ImageDecoder on first use.
//
// Without a decoder (a headless run) a picture gets a texture of the manifest's size without
// pixels: layout, native sizes and hit tests work, nothing is decoded. A picture that is not in
// the manifest, whose file is missing, or that fails to decode logs one error line naming it
// and yields a placeholder: a plain grey panel of the manifest's size (200x200 when the
// manifest does not know it), so its object keeps its size and its hit area and the game stays
// playable.
#pragma once

#include <memory>
#include <string_view>

#include "engine/render/ImageDecoder.h"
#include "engine/render/Sprite.h"

namespace Engine {

class Sprites {
 public:
  /// The sprite of a picture (pivot at the centre, 100 pixels per unit); never null: a
  /// placeholder when the picture cannot be had. The same object for every call with that name.
  static SpriteRef Get(std::string_view name);
  /// Registers a sprite made in code under its name. A name already taken keeps its sprite
  /// (logged), so there is never a second sprite for one name.
  static SpriteRef Add(SpriteDef def);
  /// True when a sprite of that name was made (loaded, failed or added).
  static bool Has(std::string_view name);
  /// Installs the decoder used for pictures loaded from now on (null: none).
  static void SetDecoder(std::shared_ptr<ImageDecoder> decoder);
};

}  // namespace Engine
