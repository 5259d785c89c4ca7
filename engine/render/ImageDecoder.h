// ImageDecoder: turns a picture file (PNG) into RGBA8 pixels. The render layer does not decode
// by itself; a backend installs its decoder with Sprites::SetDecoder (tests install a fake).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

struct DecodedImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  ///< width * height * 4 bytes, top row first
};

class ImageDecoder {
 public:
  virtual ~ImageDecoder() = default;
  /// Decodes `file`; on failure returns nothing and says why in `error`. Called inline or on
  /// Sprites' worker threads, several at once: it must be safe to call from any thread.
  virtual std::optional<DecodedImage> Decode(const std::filesystem::path& file,
                                             std::string& error) = 0;
  /// A smaller copy of `image`, `width` x `height` (each at most the image's), filtered so it
  /// looks as the picture drawn at that size; nothing when this decoder cannot shrink (the
  /// picture is then kept at its own size). Safe to call from any thread, as Decode.
  virtual std::optional<DecodedImage> Shrink(const DecodedImage& image, int width, int height) {
    (void)image, (void)width, (void)height;
    return std::nullopt;
  }
};

}  // namespace Engine
