#include "engine/render/Texture.h"

#include <atomic>
#include <stdexcept>
#include <utility>

namespace Engine {
namespace {
std::atomic<std::uint64_t> g_nextTextureId{1};
}  // namespace

AlphaMask AlphaMask::Of(const std::vector<std::uint8_t>& rgba) {
  AlphaMask mask;
  const size_t count = rgba.size() / 4;
  size_t i = 0;
  while (i < count && rgba[i * 4 + 3] == 255) ++i;
  if (i == count) {
    mask.opaque = count > 0;
    return mask;
  }
  mask.alpha.resize(count);
  for (size_t k = 0; k < count; ++k) mask.alpha[k] = rgba[k * 4 + 3];
  return mask;
}

Texture::Texture(std::string name, int width, int height, std::vector<std::uint8_t> rgba)
    : name_(std::move(name)), id_(g_nextTextureId++) {
  SetPixels(width, height, std::move(rgba));
  revision_ = 0;
}

void Texture::SetPixels(int width, int height, std::vector<std::uint8_t> rgba, AlphaMask mask) {
  if (width < 0 || height < 0) width = height = 0;
  const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  if (!rgba.empty() && rgba.size() != count * 4) {
    throw std::invalid_argument("Texture '" + name_ + "': pixel data does not match its size");
  }
  if (rgba.empty() || (!mask.opaque && mask.alpha.size() != count)) mask = {};
  width_ = width;
  height_ = height;
  pixels_ = std::move(rgba);
  mask_ = std::move(mask);
  released_ = false;
  ++revision_;
}

float Texture::AlphaAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0.0f;
  const size_t at = static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
  if (!pixels_.empty()) return static_cast<float>(pixels_[at * 4 + 3]) / 255.0f;
  if (!mask_.alpha.empty()) return static_cast<float>(mask_.alpha[at]) / 255.0f;
  return 1.0f;  // no pixels, or an opaque picture
}

void Texture::ReleasePixels() {
  if (!releasable_ || pixels_.empty()) return;
  if (mask_.Empty()) mask_ = AlphaMask::Of(pixels_);
  std::vector<std::uint8_t>().swap(pixels_);
  released_ = true;
}

void Texture::Unload() {
  if (pixels_.empty() && mask_.Empty() && !released_) return;  // nothing held
  std::vector<std::uint8_t>().swap(pixels_);
  mask_ = {};
  released_ = false;
  ++revision_;
}

}  // namespace Engine
