#include "engine/render/Texture.h"

#include <atomic>
#include <stdexcept>
#include <utility>

namespace Engine {
namespace {
std::atomic<std::uint64_t> g_nextTextureId{1};
}  // namespace

Texture::Texture(std::string name, int width, int height, std::vector<std::uint8_t> rgba)
    : name_(std::move(name)), id_(g_nextTextureId++) {
  SetPixels(width, height, std::move(rgba));
  revision_ = 0;
}

void Texture::SetPixels(int width, int height, std::vector<std::uint8_t> rgba) {
  if (width < 0 || height < 0) width = height = 0;
  if (!rgba.empty() &&
      rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
    throw std::invalid_argument("Texture '" + name_ + "': pixel data does not match its size");
  }
  width_ = width;
  height_ = height;
  pixels_ = std::move(rgba);
  ++revision_;
}

float Texture::AlphaAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0.0f;
  if (pixels_.empty()) return 1.0f;
  const size_t i =
      (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4 + 3;
  return static_cast<float>(pixels_[i]) / 255.0f;
}

}  // namespace Engine
