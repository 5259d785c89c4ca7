// FrameComposer: the headless capture's own drawing of a DrawList on an ARGB8888 surface. Upright
// pictures and flat rectangles (nearly everything a frame shows) are composited straight onto
// the surface: scaled with pixman's bilinear filter on straight-alpha texels into a reused
// scratch row block, then blended with the same integer formulas as SDL's surface blitters, so
// the result matches SDL's software renderer. A stretch that comes again in the next frame (an
// unmoving picture) is kept and only blended after that. Turned quads are drawn here too, as
// the two triangles SDL's software renderer would draw, with its integer arithmetic and so its
// pixels. Everything else (meshes, fills, texts) goes to SDL's software renderer on the same
// surface, given exactly the triangles the window's DrawListRenderer gives it.
//
// SDL's software renderer draws an upright picture by copying the texture region to a
// temporary surface of the texture's size and stretching it into another one of the
// rectangle's size before blending (twice the picture in fresh memory per quad, every frame);
// this path reads the texture in place and writes only the visible pixels. Its triangles
// unpack every pixel through a generic blitter and divide twice a pixel; here each row's span
// is found once and the texel position steps along it.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/DrawList.h"

struct SDL_Surface;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;
union pixman_image;

namespace Engine {

class SdlText;

/// What the last composed frame did, for tests and benchmarks.
struct ComposeStats {
  int composited = 0;     ///< upright quads blended straight onto the surface
  int turned = 0;         ///< other quads drawn here as SDL would draw their triangles
  int geometryCalls = 0;  ///< SDL_RenderGeometry calls (the other commands)
  int triangles = 0;
  int uploads = 0;           ///< textures created or updated
  int fromStretchCache = 0;  ///< stretched pictures taken from the stretch cache
  int skipped = 0;           ///< commands not drawn (texture without pixels, no text font...)
};

class FrameComposer {
 public:
  /// Draws on `surface` (ARGB8888) through `renderer`, a software renderer on that surface;
  /// neither is owned and both must outlive this object.
  FrameComposer(SDL_Surface* surface, SDL_Renderer* renderer, std::shared_ptr<SdlText> text);
  ~FrameComposer();
  FrameComposer(const FrameComposer&) = delete;
  FrameComposer& operator=(const FrameComposer&) = delete;

  /// Draws every command of `list`, in order, over an opaque black frame.
  void Draw(const DrawList& list);

  const ComposeStats& LastStats() const { return stats_; }
  size_t CachedTextures() const { return cache_.size(); }
  /// Stretched pictures kept (and their pixels), for tests.
  size_t CachedStretches() const;
  size_t CachedStretchPixels() const { return stretchedPixels_; }
  /// Textures not drawn for this many Draw calls are dropped (at least 1).
  void SetEvictAfterFrames(int frames);

 private:
  struct CachedTexture {
    SDL_Texture* texture = nullptr;  // streaming: its pixels are read in place too
    std::uint32_t* pixels = nullptr;
    int pitch = 0;  // in pixels
    std::weak_ptr<Texture> source;
    std::uint64_t revision = 0;
    int width = 0, height = 0;
    bool opaque = false;  // every texel's alpha is 255
    bool failed = false;
    std::uint64_t lastUsed = 0;
    std::uint64_t upload = 0;  // this composer's count of uploads when these pixels came
  };
  /// A picture region stretched to a rectangle (the part of it inside the frame): everything
  /// its pixels depend on.
  struct StretchKey {
    std::uint64_t upload = 0;
    int sx = 0, sy = 0, sw = 0, sh = 0;  // the texture region
    int dw = 0, dh = 0;                  // the rectangle
    int offsetX = 0, offsetY = 0;        // where its visible part starts in it
    int vw = 0, vh = 0;                  // the visible part
    bool mirrorX = false, mirrorY = false;
    bool operator==(const StretchKey&) const = default;
  };
  struct StretchKeyHash {
    size_t operator()(const StretchKey& k) const;
  };
  /// Its stretched texels, or none yet: a stretch seen once only marks its key, and is kept
  /// when the same one comes again (an unmoving picture), so moving ones cost no copies.
  struct Stretched {
    std::vector<std::uint32_t> texels;
    std::uint64_t lastUsed = 0;
  };
  /// The copy of `texture`; null with `ok` true is flat colour, `ok` false skips the command.
  CachedTexture* Resolve(const TextureRef& texture, bool& ok);
  void Evict();
  void ReleaseTextures();

  /// Composites `quad` when it is upright with its picture upright or mirrored; false leaves
  /// it to the triangles.
  bool Composite(const DrawCommand& quad, CachedTexture* texture);
  /// Draws `quad` as the two triangles SDL's software renderer would draw, with the same
  /// pixels; false leaves it to SDL (a fill, two triangles SDL would copy as a rectangle,
  /// corners or texel positions beyond what SDL's integers hold).
  bool DrawTurned(const DrawCommand& quad, CachedTexture* texture);
  void FillRect(int x, int y, int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                std::uint8_t a);
  void BlendPicture(const CachedTexture& texture, int sx, int sy, int sw, int sh, int dx, int dy,
                    int dw, int dh, bool mirrorX, bool mirrorY, std::uint8_t r, std::uint8_t g,
                    std::uint8_t b, std::uint8_t a);

  // The triangles, as the window's drawer gathers them.
  void Begin(SDL_Texture* texture);
  void AddVertex(const DrawVertex& v);
  void AddQuadIndices(int base);
  void AddQuad(const DrawCommand& cmd);
  void KeepOffTheRectanglePath();
  void Flush();
  /// Runs SDL's queued drawing, before the surface is written directly.
  void Settle();

  void DrawQuad(const DrawCommand& cmd, CachedTexture* texture);
  void DrawText(const DrawList& list, const DrawCommand& cmd);

  SDL_Surface* surface_;
  SDL_Renderer* renderer_;
  std::shared_ptr<SdlText> text_;
  std::unordered_map<std::uint64_t, CachedTexture> cache_;
  std::uint64_t frame_ = 0;
  int evictAfter_ = 300;
  ComposeStats stats_;

  float scaleX_ = 1, scaleY_ = 1, height_ = 0;
  SDL_Texture* batchTexture_ = nullptr;
  bool queued_ = false;  // SDL holds drawing not yet run
  std::vector<SDL_Vertex> batchVertices_;
  std::vector<int> batchIndices_;
  std::vector<DrawVertex> fillVertices_;
  std::vector<std::uint32_t> fillIndices_;
  std::vector<std::uint32_t> scratch_;  // stretched texels of one quad
  std::uint64_t uploadCount_ = 0;
  std::unordered_map<StretchKey, Stretched, StretchKeyHash> stretched_;
  size_t stretchedPixels_ = 0;  // texels held by stretched_
};

}  // namespace Engine
