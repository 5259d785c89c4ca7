#include "engine/backend/sdl/DrawListRenderer.h"

#include <SDL.h>  // Required for: SDL_RenderGeometry, textures, renderer state

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/backend/sdl/SdlText.h"
#include "engine/core/Log.h"

namespace Engine {
namespace {

// The format textures are kept in on the software renderer, which blends it fastest; other
// renderers take the pictures' own byte order when they can, so nothing is converted.
constexpr Uint32 kTextureFormat = SDL_PIXELFORMAT_ARGB8888;
// Upload scratch kept between frames (a text or a video frame); larger ones are let go.
constexpr size_t kKeptScratchBytes = 1u << 20;

Uint8 ToByte(float c) {
  if (!(c > 0)) return 0;  // NaN too
  if (c >= 1) return 255;
  return static_cast<Uint8>(std::lround(c * 255.0f));
}

SDL_Color ToSdl(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

/// Saves the renderer state this file changes and puts it back when it goes out of scope.
class SavedState {
 public:
  explicit SavedState(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_GetRenderDrawColor(renderer_, &r_, &g_, &b_, &a_);
    SDL_GetRenderDrawBlendMode(renderer_, &blend_);
    SDL_RenderGetViewport(renderer_, &viewport_);
    clipped_ = SDL_RenderIsClipEnabled(renderer_) == SDL_TRUE;
    SDL_RenderGetClipRect(renderer_, &clip_);
  }
  ~SavedState() {
    SDL_RenderSetViewport(renderer_, &viewport_);
    SDL_RenderSetClipRect(renderer_, clipped_ ? &clip_ : nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, blend_);
    SDL_SetRenderDrawColor(renderer_, r_, g_, b_, a_);
  }
  SavedState(const SavedState&) = delete;
  SavedState& operator=(const SavedState&) = delete;

 private:
  SDL_Renderer* renderer_;
  Uint8 r_ = 0, g_ = 0, b_ = 0, a_ = 0;
  SDL_BlendMode blend_ = SDL_BLENDMODE_NONE;
  SDL_Rect viewport_{}, clip_{};
  bool clipped_ = false;
};

}  // namespace

DrawListRenderer::DrawListRenderer(SDL_Renderer* renderer, std::shared_ptr<SdlText> text)
    : renderer_(renderer), text_(std::move(text)), uploadFormat_(kTextureFormat) {
  SDL_RendererInfo info{};
  if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 &&
      (info.flags & SDL_RENDERER_SOFTWARE) == 0) {
    for (Uint32 i = 0; i < info.num_texture_formats; ++i) {
      if (info.texture_formats[i] == SDL_PIXELFORMAT_RGBA32) uploadFormat_ = SDL_PIXELFORMAT_RGBA32;
    }
  }
}

DrawListRenderer::~DrawListRenderer() { ReleaseTextures(); }

void DrawListRenderer::SetEvictAfterFrames(int frames) { evictAfter_ = std::max(1, frames); }

void DrawListRenderer::SetReleasePixels(bool release) { releasePixels_ = release; }

void DrawListRenderer::ReleaseTextures() {
  for (auto& [id, entry] : cache_) {
    if (entry.texture) SDL_DestroyTexture(entry.texture);
  }
  cache_.clear();
}

// =============================================================================================
// Textures
// =============================================================================================

bool DrawListRenderer::Resolve(const TextureRef& texture, SDL_Texture*& out) {
  out = nullptr;
  if (!texture) return true;  // flat colour
  // The colours' own size: a large picture may be held smaller than it measures.
  const int w = texture->PixelWidth(), h = texture->PixelHeight();
  if (w <= 0 || h <= 0) return false;
  auto found = cache_.find(texture->Id());
  if (!texture->HasPixels()) {
    // Its colours may be gone once uploaded: the GPU copy of this revision is the picture.
    if (found == cache_.end() || !found->second.texture ||
        found->second.revision != texture->Revision()) {
      return false;
    }
    found->second.lastUsed = frame_;
    out = found->second.texture;
    return true;
  }
  CachedTexture& entry = found != cache_.end() ? found->second : cache_[texture->Id()];
  entry.lastUsed = frame_;
  const bool fresh = !entry.texture && !entry.failed;
  const bool changed =
      entry.revision != texture->Revision() || entry.width != w || entry.height != h;
  if (!fresh && !changed) {
    out = entry.texture;
    return out != nullptr;
  }
  if (entry.source.expired()) entry.source = texture;
  // A texture that changes after its first upload (a video, a text) is kept as a streaming
  // texture from then on, updated in place while its size stays. A picture dropped and loaded
  // again is a first upload again.
  const bool streaming = !fresh && !texture->Releasable();
  if (entry.texture && (entry.width != w || entry.height != h || entry.streaming != streaming)) {
    SDL_DestroyTexture(entry.texture);
    entry.texture = nullptr;
  }
  if (!entry.texture) {
    entry.texture =
        SDL_CreateTexture(renderer_, uploadFormat_,
                          streaming ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, w, h);
    entry.streaming = streaming;
    if (entry.texture) {
      SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
    }
  }
  entry.width = w;
  entry.height = h;
  entry.revision = texture->Revision();
  entry.failed = false;
  bool uploaded = entry.texture != nullptr;
  if (uploaded && uploadFormat_ == SDL_PIXELFORMAT_RGBA32) {
    uploaded = SDL_UpdateTexture(entry.texture, nullptr, texture->Pixels().data(), w * 4) == 0;
  } else if (uploaded) {
    // Converted to the format renderers (the software one above all) blend fastest.
    uploadScratch_.resize(texture->Pixels().size());
    uploaded = SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, texture->Pixels().data(), w * 4,
                                 uploadFormat_, uploadScratch_.data(), w * 4) == 0 &&
               SDL_UpdateTexture(entry.texture, nullptr, uploadScratch_.data(), w * 4) == 0;
  }
  if (!uploaded) {
    Log::Error(fmt::format("Texture '{}' ({}x{}) cannot be uploaded: {}; it draws nothing",
                           texture->Name(), w, h, SDL_GetError()));
    if (entry.texture) SDL_DestroyTexture(entry.texture);
    entry.texture = nullptr;
    entry.failed = true;
    return false;
  }
  ++stats_.uploads;
  if (releasePixels_) texture->ReleasePixels();
  out = entry.texture;
  return true;
}

void DrawListRenderer::Evict() {
  for (auto it = cache_.begin(); it != cache_.end();) {
    const CachedTexture& entry = it->second;
    const TextureRef source = entry.source.lock();
    // A picture whose colours were released keeps its only copy here until it is unloaded.
    const bool held = source && source->PixelsReleased() && source->Revision() == entry.revision;
    const bool unloaded =
        source && !source->HasPixels() && !source->PixelsReleased() && entry.texture;
    if (!source || unloaded ||
        (!held && frame_ - entry.lastUsed >= static_cast<std::uint64_t>(evictAfter_))) {
      if (entry.texture) SDL_DestroyTexture(entry.texture);
      it = cache_.erase(it);
    } else {
      ++it;
    }
  }
  // The scratch of a large upload is not kept for good.
  if (uploadScratch_.capacity() > kKeptScratchBytes)
    std::vector<std::uint8_t>().swap(uploadScratch_);
}

// =============================================================================================
// Batches: vertices in SDL's top-left pixel space, one SDL_RenderGeometry per texture run
// =============================================================================================

void DrawListRenderer::Begin(SDL_Texture* texture) {
  if (texture != batchTexture_) Flush();
  batchTexture_ = texture;
}

void DrawListRenderer::AddVertex(const DrawVertex& v) {
  SDL_Vertex out;
  out.position = {v.position.x * scaleX_, (height_ - v.position.y) * scaleY_};
  out.color = ToSdl(v.color);
  out.tex_coord = {v.uv.x, v.uv.y};
  batchVertices_.push_back(out);
}

void DrawListRenderer::AddQuadIndices(int base) {
  // Split along the diagonal from the top-left corner to the bottom-right one (on screen): SDL's
  // software renderer then draws an upright quad as one fast copy, and only then.
  const SDL_FPoint& p0 = batchVertices_[static_cast<size_t>(base)].position;
  const SDL_FPoint& p2 = batchVertices_[static_cast<size_t>(base) + 2].position;
  if ((p2.x - p0.x) * (p2.y - p0.y) >= 0) {
    batchIndices_.insert(batchIndices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  } else {
    batchIndices_.insert(batchIndices_.end(),
                         {base + 1, base + 2, base + 3, base + 1, base + 3, base});
  }
}

void DrawListRenderer::AddQuad(const DrawCommand& cmd) {
  const int base = static_cast<int>(batchVertices_.size());
  if (cmd.fill == FillMethod::None) {
    for (int i = 0; i < 4; ++i) AddVertex({cmd.corners[i], cmd.uvs[i], cmd.color});
    AddQuadIndices(base);
    return;
  }
  fillVertices_.clear();
  fillIndices_.clear();
  FillGeometry(cmd, fillVertices_, fillIndices_);
  for (const DrawVertex& v : fillVertices_) AddVertex(v);
  if (fillVertices_.size() == 4 && fillIndices_.size() == 6) {
    AddQuadIndices(base);  // horizontal and vertical fills are quads too
    return;
  }
  for (std::uint32_t i : fillIndices_) batchIndices_.push_back(base + static_cast<int>(i));
}

void DrawListRenderer::AddText(const DrawList& list, const DrawCommand& cmd) {
  if (!text_ || cmd.text >= list.texts.size()) {
    ++stats_.skipped;
    return;
  }
  const auto& c = cmd.corners;
  const float boxW = glm::length(c[1] - c[0]);
  const float boxH = glm::length(c[3] - c[0]);
  const TextImage* image = text_->Render(list.texts[cmd.text], Vec2(boxW, boxH));
  SDL_Texture* texture = nullptr;
  if (!image || !Resolve(image->texture, texture) || !texture) {
    ++stats_.skipped;
    return;
  }
  // The image lies in the box's own pixels: x along corner 0 -> 1, y down from the top edge.
  const Vec2 right = boxW > 0 ? (c[1] - c[0]) / boxW : Vec2(1, 0);
  const Vec2 down = boxH > 0 ? (c[0] - c[3]) / boxH : Vec2(0, -1);
  auto at = [&](float x, float y) { return c[3] + right * x + down * y; };
  const float l = image->left, t = image->top;
  const float r = l + image->width, b = t + image->height;
  DrawCommand quad;
  quad.corners = {at(l, b), at(r, b), at(r, t), at(l, t)};
  quad.uvs = {Vec2(0, 1), Vec2(1, 1), Vec2(1, 0), Vec2(0, 0)};
  quad.color = image->tint;
  Begin(texture);
  AddQuad(quad);
}

void DrawListRenderer::KeepOffTheRectanglePath() {
  // SDL's software renderer draws two triangles forming an upright rectangle as one copy of
  // the texture region between two opposite corners: right for upright and mirrored pictures,
  // wrong for ones turned by 90 degrees, whose texture axes run across the screen's. An upright
  // edge along which the other texture coordinate changes marks such a picture; moving one
  // end of it by a fraction of a pixel sends its triangles down the ordinary path.
  const size_t n = batchIndices_.size() / 3 * 3;
  for (size_t t = 0; t < n; t += 3) {
    for (int e = 0; e < 3; ++e) {
      SDL_Vertex& a =
          batchVertices_[static_cast<size_t>(batchIndices_[t + static_cast<size_t>(e)])];
      const SDL_Vertex& b =
          batchVertices_[static_cast<size_t>(batchIndices_[t + static_cast<size_t>((e + 1) % 3)])];
      const bool across = (a.position.y == b.position.y && a.tex_coord.y != b.tex_coord.y) ||
                          (a.position.x == b.position.x && a.tex_coord.x != b.tex_coord.x);
      if (across) {
        a.position.x += 1.0f / 256;
        a.position.y += 1.0f / 256;
      }
    }
  }
}

void DrawListRenderer::Flush() {
  if (!batchIndices_.empty()) {
    if (batchTexture_) {
      KeepOffTheRectanglePath();
      // The software renderer draws upright quads as copies under the texture's colour mod;
      // start every batch from a neutral one so the vertex colours alone tint.
      SDL_SetTextureColorMod(batchTexture_, 255, 255, 255);
      SDL_SetTextureAlphaMod(batchTexture_, 255);
    }
    if (SDL_RenderGeometry(renderer_, batchTexture_, batchVertices_.data(),
                           static_cast<int>(batchVertices_.size()), batchIndices_.data(),
                           static_cast<int>(batchIndices_.size())) != 0) {
      Log::Error(fmt::format("Drawing failed: {}", SDL_GetError()));
    }
    ++stats_.geometryCalls;
    stats_.triangles += static_cast<int>(batchIndices_.size() / 3);
  }
  batchVertices_.clear();
  batchIndices_.clear();
}

// =============================================================================================
// The frame
// =============================================================================================

void DrawListRenderer::Draw(const DrawList& list) {
  ++frame_;
  stats_ = {};
  SavedState saved(renderer_);
  SDL_RenderSetViewport(renderer_, nullptr);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

  int outW = 0, outH = 0;
  if (SDL_Texture* target = SDL_GetRenderTarget(renderer_)) {
    SDL_QueryTexture(target, nullptr, nullptr, &outW, &outH);
  } else {
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  }
  // Nothing drawn yet shows black, on the window and in a capture alike.
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  if (list.Width() <= 0 || list.Height() <= 0 || outW <= 0 || outH <= 0) {
    Evict();
    return;
  }
  scaleX_ = static_cast<float>(outW) / static_cast<float>(list.Width());
  scaleY_ = static_cast<float>(outH) / static_cast<float>(list.Height());
  height_ = static_cast<float>(list.Height());
  batchTexture_ = nullptr;

  // Whatever a later opaque cover hides is not drawn (a loading cover over a busy scene).
  // Their pictures are still uploaded, so the frame the cover lifts has nothing to upload.
  const size_t first = list.FirstShown();
  stats_.hidden = static_cast<int>(first);
  for (const TextureRef& texture : list.uploads) {
    SDL_Texture* uploaded = nullptr;
    Resolve(texture, uploaded);
  }
  for (size_t i = 0; i < first; ++i) {
    const DrawCommand& cmd = list.commands[i];
    SDL_Texture* texture = nullptr;
    if (cmd.kind == DrawKind::Quad || cmd.kind == DrawKind::Mesh) Resolve(cmd.texture, texture);
  }
  for (size_t at = first; at < list.commands.size(); ++at) {
    const DrawCommand& cmd = list.commands[at];
    switch (cmd.kind) {
      case DrawKind::Clear: {
        Flush();
        const SDL_Color c = ToSdl(cmd.color);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderClear(renderer_);
        break;
      }
      case DrawKind::Quad: {
        SDL_Texture* texture = nullptr;
        if (!Resolve(cmd.texture, texture)) {
          ++stats_.skipped;
          break;
        }
        Begin(texture);
        AddQuad(cmd);
        break;
      }
      case DrawKind::Mesh: {
        SDL_Texture* texture = nullptr;
        const size_t end = static_cast<size_t>(cmd.firstIndex) + cmd.indexCount;
        if (end > list.indices.size() || !Resolve(cmd.texture, texture)) {
          ++stats_.skipped;
          break;
        }
        Begin(texture);
        // Only the vertices the mesh uses, renumbered from the batch's end.
        std::uint32_t lo = UINT32_MAX, hi = 0;
        for (size_t i = cmd.firstIndex; i < end; ++i) {
          lo = std::min(lo, list.indices[i]);
          hi = std::max(hi, list.indices[i]);
        }
        if (hi >= list.vertices.size()) {
          ++stats_.skipped;
          break;
        }
        const int base = static_cast<int>(batchVertices_.size());
        for (std::uint32_t v = lo; v <= hi; ++v) {
          AddVertex(list.vertices[v]);
        }
        for (size_t i = cmd.firstIndex; i < end; ++i) {
          batchIndices_.push_back(base + static_cast<int>(list.indices[i] - lo));
        }
        break;
      }
      case DrawKind::Text: AddText(list, cmd); break;
    }
  }
  Flush();
  batchTexture_ = nullptr;
  Evict();
}

}  // namespace Engine
