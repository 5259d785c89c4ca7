#pragma once
// A picture in memory, shared by sprites, raw images, video players and the backends.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

/// The alpha of a picture kept for hit tests once its colours are gone, exact to the byte: none
/// at all for a picture that is opaque everywhere; else each row as runs of equal alpha (the
/// game's pictures are flat shapes with soft edges, a few runs a row), or one byte a pixel where
/// runs would take more.
class AlphaMask {
 public:
  /// The mask of `width` x `height` RGBA8 pixels (`rgba` holds width * height * 4 bytes).
  static AlphaMask Of(const std::vector<std::uint8_t>& rgba, int width, int height);

  /// False for a mask of nothing (made by default).
  bool Valid() const { return valid_; }
  bool Opaque() const { return opaque_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  /// True when this is a mask of a picture of that size.
  bool Fits(int width, int height) const { return valid_ && width_ == width && height_ == height; }
  /// The alpha byte at (x, y), which must lie inside the picture.
  std::uint8_t At(int x, int y) const;
  size_t Bytes() const {
    return bytes_.size() + runs_.size() * sizeof(std::uint32_t) +
           rowStarts_.size() * sizeof(std::uint32_t);
  }

 private:
  bool valid_ = false;
  bool opaque_ = false;
  int width_ = 0, height_ = 0;
  std::vector<std::uint8_t> bytes_;       // one a pixel, top row first; or empty
  std::vector<std::uint32_t> runs_;       // (first x << 8) | alpha, row after row
  std::vector<std::uint32_t> rowStarts_;  // height + 1 indices into runs_
};

/// RGBA8 pixels, row-major, top row first. A backend keeps its own GPU copy keyed by Id() and
/// uploads again when Revision() changes (a video frame, a new text).
///
/// A picture loaded from a file is Releasable: once a backend has its GPU copy, the colours are
/// dropped (ReleasePixels) and only an alpha mask stays, so hit tests read the picture's own
/// alpha as before; the software renderer keeps them. Unload drops the colours, the mask and the
/// GPU copy of a picture that nothing shows any more; Sprites brings it back when asked again.
///
/// A large picture may hold its colours at a smaller size than its own (SetShrunkPixels: the
/// window shows it no larger than that): Width and Height, and so every sprite region, UV and
/// hit test, stay in the picture's own pixels; PixelWidth and PixelHeight give the colours'.
class Texture {
 public:
  /// An empty `rgba` makes a texture with no pixels (drawn as nothing, alpha reads 1).
  Texture(std::string name, int width, int height, std::vector<std::uint8_t> rgba = {});

  const std::string& Name() const { return name_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  /// The size of the colours held (and of the GPU copy): Width x Height unless shrunk.
  int PixelWidth() const { return pixelWidth_; }
  int PixelHeight() const { return pixelHeight_; }
  /// True when the colours are held at a smaller size than the picture's own.
  bool Shrunk() const { return pixelWidth_ != width_ || pixelHeight_ != height_; }
  /// True when every pixel is known to be fully opaque (its alpha mask says so).
  bool Opaque() const { return mask_.Valid() && mask_.Opaque(); }
  /// True while the colours are held in memory.
  bool HasPixels() const { return !pixels_.empty(); }
  const std::vector<std::uint8_t>& Pixels() const { return pixels_; }

  /// Replaces the pixels (and size); `rgba` must hold width * height * 4 bytes or be empty.
  /// `mask` is the pixels' alpha when already known (made on a worker); else it is made when
  /// the pixels are released.
  void SetPixels(int width, int height, std::vector<std::uint8_t> rgba, AlphaMask mask = {});
  /// As SetPixels, then hands back the colours held before (empty if none) for reuse: a video
  /// cycles a few frame buffers instead of allocating one a frame.
  std::vector<std::uint8_t> SwapPixels(int width, int height, std::vector<std::uint8_t> rgba);
  /// Replaces the colours with a smaller copy of the picture, `pixelWidth` x `pixelHeight`
  /// (`rgba` holds that many pixels), keeping the picture's size. `mask` is the alpha of the
  /// picture at its own size (hit tests stay exact); without it the alpha is read from the
  /// smaller copy, each picture pixel from the one it falls in.
  void SetShrunkPixels(int pixelWidth, int pixelHeight, std::vector<std::uint8_t> rgba,
                       AlphaMask mask = {});

  /// The alpha at a pixel in [0, 1]; 0 outside the picture; 1 without pixels or mask.
  float AlphaAt(int x, int y) const;

  /// True when the colours may be dropped once a backend holds its GPU copy, because they can
  /// be had again from where they came from.
  bool Releasable() const { return releasable_; }
  void SetReleasable(bool releasable) { releasable_ = releasable; }
  /// Drops the colours of a releasable texture, keeping its alpha mask; the revision stays, so
  /// the GPU copy made from them stays valid. Does nothing for other textures.
  void ReleasePixels();
  /// True when the colours were released after an upload (the GPU copy is the only one).
  bool PixelsReleased() const { return released_; }
  /// Drops colours and mask and bumps the revision, so a backend frees its GPU copy too.
  void Unload();
  /// The bytes this texture holds in memory (colours and mask).
  size_t Bytes() const { return pixels_.size() + mask_.Bytes(); }
  /// The alpha mask kept (invalid until the pixels are released, unless given with them).
  const AlphaMask& Mask() const { return mask_; }

  /// Unique for the run; never reused.
  std::uint64_t Id() const { return id_; }
  /// Bumped by every SetPixels and Unload.
  std::uint64_t Revision() const { return revision_; }

 private:
  std::string name_;
  int width_ = 0, height_ = 0;
  int pixelWidth_ = 0, pixelHeight_ = 0;
  std::vector<std::uint8_t> pixels_;
  AlphaMask mask_;
  bool releasable_ = false;
  bool released_ = false;
  std::uint64_t id_ = 0;
  std::uint64_t revision_ = 0;
};

using TextureRef = std::shared_ptr<Texture>;

}  // namespace Engine
