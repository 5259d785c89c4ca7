/*
 * Holds a picture's RGBA8 colours, and enough of its alpha to answer hit tests once the colours
 * are dropped. SetPixels and SetShrunkPixels install colours with an optional mask and bump the
 * revision that tells a backend to upload again. ReleasePixels builds the mask first if there is
 * none, then frees the colours, and AlphaAt reads whichever of the two is held. The mask stores
 * nothing for an opaque picture, otherwise runs or plain bytes, whichever suits it.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <utility>

namespace Engine {
namespace {
std::atomic<std::uint64_t> g_nextTextureId{1};
}  // namespace

AlphaMask AlphaMask::Of(const std::vector<std::uint8_t>& rgba, int width, int height) {
  AlphaMask mask;
  const size_t count =
      static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0));
  // An empty picture or a buffer of the wrong length gives an invalid mask, so the loops below
  // never read past the end.
  if (count == 0 || rgba.size() != count * 4) return mask;
  mask.valid_ = true;
  mask.width_ = width;
  mask.height_ = height;
  size_t i = 0;
  while (i < count && rgba[i * 4 + 3] == 255) ++i;
  if (i == count) {
    mask.opaque_ = true;
    return mask;
  }
  // Runs, unless they come to more than a byte a pixel (or x does not fit beside the alpha).
  // (Counted in 4-byte words: the runs and the row starts.)
  const size_t limit = count / sizeof(std::uint32_t);
  const size_t rowWords = static_cast<size_t>(height) + 1;
  // A run packs x above 8 bits of alpha in one 32-bit word, so x has 24 bits.
  bool runs = width < (1 << 24);
  if (runs) {
    mask.rowStarts_.reserve(static_cast<size_t>(height) + 1);
    for (int y = 0; y < height && runs; ++y) {
      mask.rowStarts_.push_back(static_cast<std::uint32_t>(mask.runs_.size()));
      const std::uint8_t* row = &rgba[static_cast<size_t>(y) * static_cast<size_t>(width) * 4];
      for (int x = 0; x < width; ++x) {
        const std::uint8_t a = row[static_cast<size_t>(x) * 4 + 3];
        // Each row opens a run at x = 0 even when the alpha carries on from the row above. At
        // relies on this to find a run in every row, and it keeps back() off an empty vector.
        if (x == 0 || a != (mask.runs_.back() & 0xff)) {
          mask.runs_.push_back((static_cast<std::uint32_t>(x) << 8) | a);
        }
      }
      // Checked after each row so a noisy picture gives up early. For 100 x 100 the limit is 2500
      // words; 101 go to row starts, leaving 2399 runs.
      runs = mask.runs_.size() + rowWords <= limit;
    }
    // The closing entry ends the last row, since At reads the start of row y + 1.
    mask.rowStarts_.push_back(static_cast<std::uint32_t>(mask.runs_.size()));
  }
  if (runs) {
    mask.runs_.shrink_to_fit();
    return mask;
  }
  // Swapping with a temporary gives the memory back, which clear() would not.
  std::vector<std::uint32_t>().swap(mask.runs_);
  std::vector<std::uint32_t>().swap(mask.rowStarts_);
  mask.bytes_.resize(count);
  for (size_t k = 0; k < count; ++k) mask.bytes_[k] = rgba[k * 4 + 3];
  return mask;
}

std::uint8_t AlphaMask::At(int x, int y) const {
  if (opaque_) return 255;
  if (!bytes_.empty()) {
    return bytes_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
  }
  // The last run of the row that starts at or before x.
  const auto first = runs_.begin() + rowStarts_[static_cast<size_t>(y)];
  const auto last = runs_.begin() + rowStarts_[static_cast<size_t>(y) + 1];
  // The low byte 0xff puts the key at or after a run starting at x, whatever its alpha. With runs
  // 0x000, 0x3ff and 0x700, x = 3 gives key 0x3ff; upper_bound stops at 0x700 and the run before
  // it yields 255.
  const std::uint32_t key = (static_cast<std::uint32_t>(x) << 8) | 0xff;
  const auto after = std::upper_bound(first, last, key);
  return static_cast<std::uint8_t>(*(after - 1) & 0xff);
}

Texture::Texture(std::string name, int width, int height, std::vector<std::uint8_t> rgba)
    : name_(std::move(name)), id_(g_nextTextureId++) {
  SetPixels(width, height, std::move(rgba));
  // SetPixels has just bumped the revision; a new texture starts at 0.
  revision_ = 0;
}

void Texture::SetPixels(int width, int height, std::vector<std::uint8_t> rgba, AlphaMask mask) {
  if (width < 0 || height < 0) width = height = 0;
  const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  // Thrown before any member changes, which lets SwapPixels restore the old colours and leave the
  // rest alone.
  if (!rgba.empty() && rgba.size() != count * 4) {
    throw std::invalid_argument("Texture '" + name_ + "': pixel data does not match its size");
  }
  if (rgba.empty() || !mask.Fits(width, height)) mask = {};
  width_ = pixelWidth_ = width;
  height_ = pixelHeight_ = height;
  pixels_ = std::move(rgba);
  mask_ = std::move(mask);
  released_ = false;
  ++revision_;
}

std::vector<std::uint8_t> Texture::SwapPixels(int width, int height,
                                              std::vector<std::uint8_t> rgba) {
  std::vector<std::uint8_t> before;
  // Taken out first, because SetPixels overwrites pixels_ and the old buffer would be lost.
  before.swap(pixels_);
  try {
    SetPixels(width, height, std::move(rgba));
  } catch (...) {
    pixels_.swap(before);  // refused: the texture keeps what it had
    throw;
  }
  return before;
}

void Texture::SetShrunkPixels(int pixelWidth, int pixelHeight, std::vector<std::uint8_t> rgba,
                              AlphaMask mask) {
  const size_t count =
      static_cast<size_t>(std::max(pixelWidth, 0)) * static_cast<size_t>(std::max(pixelHeight, 0));
  if (pixelWidth <= 0 || pixelHeight <= 0 || pixelWidth > width_ || pixelHeight > height_ ||
      rgba.size() != count * 4) {
    throw std::invalid_argument("Texture '" + name_ + "': shrunk pixels do not fit its size");
  }
  // Compared with the picture's own size, not the smaller copy's, because AlphaAt looks up such a
  // mask with unscaled coordinates.
  if (!mask.Fits(width_, height_)) mask = {};
  pixelWidth_ = pixelWidth;
  pixelHeight_ = pixelHeight;
  pixels_ = std::move(rgba);
  mask_ = std::move(mask);
  released_ = false;
  ++revision_;
}

float Texture::AlphaAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0.0f;
  if (Shrunk()) {
    if (mask_.Fits(width_, height_)) return static_cast<float>(mask_.At(x, y)) / 255.0f;
    // The pixel of the smaller copy this one falls in.
    x = static_cast<int>(static_cast<std::int64_t>(x) * pixelWidth_ / width_);
    // The product is widened to 64 bits so it cannot overflow. Row 799 of 800, held as 300 rows,
    // gives 799 * 300 / 800 = 299, still inside the copy.
    y = static_cast<int>(static_cast<std::int64_t>(y) * pixelHeight_ / height_);
    if (!pixels_.empty()) {
      return static_cast<float>(pixels_[(static_cast<size_t>(y) * static_cast<size_t>(pixelWidth_) +
                                         static_cast<size_t>(x)) *
                                            4 +
                                        3]) /
             255.0f;
    }
    // This mask was made by ReleasePixels from the smaller copy, so it takes the scaled
    // coordinates.
    if (mask_.Valid()) return static_cast<float>(mask_.At(x, y)) / 255.0f;
    return 1.0f;
  }
  const size_t at = static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
  if (!pixels_.empty()) return static_cast<float>(pixels_[at * 4 + 3]) / 255.0f;
  if (mask_.Valid()) return static_cast<float>(mask_.At(x, y)) / 255.0f;
  return 1.0f;  // no pixels, or an opaque picture
}

void Texture::ReleasePixels() {
  if (!releasable_ || pixels_.empty()) return;
  // Must run before the colours go. A mask supplied with the pixels is kept, as it may be at the
  // picture's full size and finer than one made from shrunk colours.
  if (!mask_.Valid()) mask_ = AlphaMask::Of(pixels_, pixelWidth_, pixelHeight_);
  std::vector<std::uint8_t>().swap(pixels_);
  released_ = true;
}

void Texture::Unload() {
  // Returning here keeps repeated calls from bumping the revision again.
  if (pixels_.empty() && !mask_.Valid() && !released_) return;  // nothing held
  std::vector<std::uint8_t>().swap(pixels_);
  mask_ = {};
  released_ = false;
  pixelWidth_ = width_;
  pixelHeight_ = height_;
  ++revision_;
}

}  // namespace Engine
