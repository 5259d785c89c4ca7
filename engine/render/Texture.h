#pragma once
// A picture in memory, shared by sprites, raw images, video players and the backends.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

/// RGBA8 pixels, row-major, top row first. The CPU copy stays so that hit tests can read a
/// picture's own alpha and the software renderer can draw it. A backend keeps its own GPU copy
/// keyed by Id() and uploads again when Revision() changes (a video frame, a new text).
class Texture {
 public:
  /// An empty `rgba` makes a texture with no pixels (drawn as nothing, alpha reads 1).
  Texture(std::string name, int width, int height, std::vector<std::uint8_t> rgba = {});

  const std::string& Name() const { return name_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  bool HasPixels() const { return !pixels_.empty(); }
  const std::vector<std::uint8_t>& Pixels() const { return pixels_; }

  /// Replaces the pixels (and size); `rgba` must hold width * height * 4 bytes or be empty.
  void SetPixels(int width, int height, std::vector<std::uint8_t> rgba);

  /// The alpha at a pixel in [0, 1]; 1 without pixels, 0 outside the picture.
  float AlphaAt(int x, int y) const;

  /// Unique for the run; never reused.
  std::uint64_t Id() const { return id_; }
  /// Bumped by every SetPixels.
  std::uint64_t Revision() const { return revision_; }

 private:
  std::string name_;
  int width_ = 0, height_ = 0;
  std::vector<std::uint8_t> pixels_;
  std::uint64_t id_ = 0;
  std::uint64_t revision_ = 0;
};

using TextureRef = std::shared_ptr<Texture>;

}  // namespace Engine
