// SdlImageDecoder: picture files to RGBA8 pixels, for Sprites::SetDecoder.
//
// Features: PNG (the game's pictures) through libspng, which decodes straight into the picture's
// own buffer; the other common formats (JPEG, BMP, GIF, TGA...) through stb_image; straight
// alpha, top row first; neither keeps state between calls, so Sprites' workers run several at
// once, and no window or video subsystem is needed (headless runs use it too); a header claiming
// more than 16384 pixels a side is refused before anything is allocated; a file that fails says
// why through the `error` text, so Sprites logs one line naming the picture.
#pragma once

#include "engine/render/ImageDecoder.h"

namespace Engine {

class SdlImageDecoder : public ImageDecoder {
 public:
  /// Decodes `file`; on failure nothing, with the reason in `error`.
  std::optional<DecodedImage> Decode(const std::filesystem::path& file,
                                     std::string& error) override;
  /// Shrinks with libyuv's box filter (each pixel the average of the area it covers; colours
  /// premultiplied by alpha meanwhile so transparent ones do not darken the edges).
  std::optional<DecodedImage> Shrink(const DecodedImage& image, int width, int height) override;
};

}  // namespace Engine
