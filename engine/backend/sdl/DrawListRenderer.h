// DrawListRenderer: draws the frame's Engine::DrawList (docs/drawing.md) on any SDL_Renderer:
// the window's accelerated one, or a software renderer on a surface (headless capture).
//
// Features:
//  - every command kind: Clear, Quad (textured or flat, under any transform, both windings),
//    Mesh, Text (through SdlText, mapped onto the text box as a quad);
//  - tint and alpha as vertex colours with ordinary alpha blending (SDL_BLENDMODE_BLEND);
//  - horizontal, vertical and radial fills through Engine::FillGeometry;
//  - y flipped from the list's bottom-left origin to SDL's top-left; a list built for another
//    size than the target's is stretched to fill it;
//  - consecutive commands that share a texture go out as one SDL_RenderGeometry call;
//  - a texture cache keyed by Texture::Id(): uploaded again when Revision() changes (in place,
//    on a streaming texture, while the size stays), dropped once its Texture is gone, unloaded,
//    or has not been drawn for a while; textures without pixels are skipped;
//  - with SetReleasePixels (the window), a releasable picture's colours are dropped once its
//    GPU copy exists; that copy then stays until the picture is unloaded, drawn or not;
//  - a picture held smaller than it measures (Texture::SetShrunkPixels) is uploaded at that
//    size; texture coordinates are fractions, so it maps onto its quads as at full size;
//  - textures kept in the pictures' own byte order where the renderer takes it (no conversion
//    on upload), in ARGB8888 on the software renderer;
//  - the list's uploads (pictures of a scene about to be built) are uploaded, not drawn;
//  - commands under a later opaque cover of the whole window (DrawList::FirstShown) are not
//    drawn, though their pictures are still uploaded;
//  - the renderer's draw colour, blend mode, viewport and clip are restored after drawing; it
//    draws on whatever target is current.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/DrawList.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace Engine {

class SdlText;

/// What the last Draw did, for tests and benchmarks.
struct DrawStats {
  int geometryCalls = 0;  ///< SDL_RenderGeometry calls
  int triangles = 0;
  int uploads = 0;  ///< textures created or updated
  int skipped = 0;  ///< commands not drawn (texture without pixels, no text font...)
  int hidden = 0;   ///< commands under a later opaque cover of the whole window, not drawn
};

class DrawListRenderer {
 public:
  /// Draws on `renderer` (not owned; it must outlive this object). `text` lays out Text
  /// commands; without it they draw nothing.
  explicit DrawListRenderer(SDL_Renderer* renderer, std::shared_ptr<SdlText> text = nullptr);
  ~DrawListRenderer();
  DrawListRenderer(const DrawListRenderer&) = delete;
  DrawListRenderer& operator=(const DrawListRenderer&) = delete;

  /// Draws every command of `list`, in order, over an opaque black frame. Does not present.
  void Draw(const DrawList& list);

  /// Textures not drawn for this many Draw calls are dropped from the cache (at least 1).
  void SetEvictAfterFrames(int frames);
  /// Drops the colours of releasable textures once uploaded (the window; a capture that reads
  /// pixels keeps them). Off by default.
  void SetReleasePixels(bool release);
  /// GPU copies currently kept.
  size_t CachedTextures() const { return cache_.size(); }
  /// Drops every GPU copy now (e.g. before the renderer is destroyed elsewhere).
  void ReleaseTextures();
  const DrawStats& LastStats() const { return stats_; }
  SdlText* Text() const { return text_.get(); }

 private:
  struct CachedTexture {
    SDL_Texture* texture = nullptr;
    std::weak_ptr<Texture> source;
    std::uint64_t revision = 0;
    int width = 0, height = 0;
    bool streaming = false;
    bool failed = false;  // could not be made at this revision; logged once
    std::uint64_t lastUsed = 0;
  };

  /// The GPU copy of `texture` (null: flat colour). False when the command must be skipped.
  bool Resolve(const TextureRef& texture, SDL_Texture*& out);
  void Begin(SDL_Texture* texture);
  void AddVertex(const DrawVertex& v);
  void AddQuadIndices(int base);
  void AddQuad(const DrawCommand& cmd);
  void AddText(const DrawList& list, const DrawCommand& cmd);
  void KeepOffTheRectanglePath();
  void Flush();
  void Evict();

  SDL_Renderer* renderer_;
  std::shared_ptr<SdlText> text_;
  std::unordered_map<std::uint64_t, CachedTexture> cache_;
  std::uint64_t frame_ = 0;
  int evictAfter_ = 300;
  bool releasePixels_ = false;
  std::uint32_t uploadFormat_;
  DrawStats stats_;

  // The batch being gathered, and scratch space reused every frame.
  SDL_Texture* batchTexture_ = nullptr;
  float scaleX_ = 1, scaleY_ = 1, height_ = 0;
  std::vector<SDL_Vertex> batchVertices_;
  std::vector<int> batchIndices_;
  std::vector<DrawVertex> fillVertices_;
  std::vector<std::uint32_t> fillIndices_;
  std::vector<std::uint8_t> uploadScratch_;
};

}  // namespace Engine
