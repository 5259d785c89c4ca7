// SdlImageDecoder: picture files to RGBA8 pixels with SDL_image, for Sprites::SetDecoder.
//
// Features: every format SDL_image reads (the game's pictures are PNG), any pixel format or
// palette converted to straight-alpha RGBA8, top row first; no window or video subsystem
// needed (headless runs use it too); a file that fails says why through the `error` text, so
// Sprites logs one line naming the picture.
#pragma once

#include "engine/render/ImageDecoder.h"

namespace Engine {

class SdlImageDecoder : public ImageDecoder {
 public:
  /// Decodes `file`; on failure nothing, with SDL_image's reason in `error`.
  std::optional<DecodedImage> Decode(const std::filesystem::path& file,
                                     std::string& error) override;
};

}  // namespace Engine
