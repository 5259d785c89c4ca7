#include "engine/backend/headless/SoftwareRendererComposer.h"

#include <SDL.h>     // Required for: surfaces, the software renderer's triangles
#include <pixman.h>  // Required for: bilinear stretching

#if defined(__SSE2__)
#include <emmintrin.h>  // Required for: blending four pixels at once
#endif

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include <fmt/format.h>

#include "engine/backend/sdl/SdlText.h"
#include "engine/core/Log.h"

namespace Engine {
namespace {

constexpr Uint32 kTextureFormat = SDL_PIXELFORMAT_ARGB8888;

// The same conversion as the window's drawer, so both give SDL the same bytes.
Uint8 ToByte(float c) {
  if (!(c > 0)) return 0;  // NaN too
  if (c >= 1) return 255;
  return static_cast<Uint8>(std::lround(c * 255.0f));
}

SDL_Color ToSdl(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

// ---------------------------------------------------------------------------------------------
// Blending, with the integer arithmetic of SDL's surface blitters (ARGB8888 onto ARGB8888).

/// A picture without tint: SDL's per-pixel alpha blit.
inline std::uint32_t BlendPlain(std::uint32_t s, std::uint32_t d) {
  const std::uint32_t a = s >> 24;
  if (a == 0) return d;
  if (a == 255) return s;
  const std::uint32_t ia = 255 - a;
  std::uint32_t out = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const std::uint32_t sc = (s >> shift) & 0xFF, dc = (d >> shift) & 0xFF;
    out |= (((sc * a) >> 8) + ((dc * ia) >> 8)) << shift;
  }
  const std::uint32_t da = d >> 24;
  return out | ((((255 * a) >> 8) + ((da * ia) >> 8)) << 24);
}

struct Tint {
  std::uint32_t r = 255, g = 255, b = 255, a = 255;
  bool color = false, alpha = false;  // which modulations SDL applies
};

/// A tinted picture: SDL's generated blitter with colour and alpha modulation.
inline std::uint32_t BlendTinted(std::uint32_t s, std::uint32_t d, const Tint& t) {
  std::uint32_t sr = (s >> 16) & 0xFF, sg = (s >> 8) & 0xFF, sb = s & 0xFF, sa = s >> 24;
  if (t.color) {
    sr = sr * t.r / 255;
    sg = sg * t.g / 255;
    sb = sb * t.b / 255;
  }
  if (t.alpha) sa = sa * t.a / 255;
  if (sa < 255) {
    sr = sr * sa / 255;
    sg = sg * sa / 255;
    sb = sb * sa / 255;
  }
  const std::uint32_t ia = 255 - sa;
  const std::uint32_t dr = (d >> 16) & 0xFF, dg = (d >> 8) & 0xFF, db = d & 0xFF, da = d >> 24;
  return ((sa + ia * da / 255) << 24) | ((sr + ia * dr / 255) << 16) | ((sg + ia * dg / 255) << 8) |
         (sb + ia * db / 255);
}

#if defined(__SSE2__)
/// BlendPlain on four pixels at once, in 16-bit lanes.
inline __m128i BlendPlain4(__m128i s, __m128i d) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i full16 = _mm_set1_epi16(255);
  const __m128i full32 = _mm_set1_epi32(255);
  const __m128i a = _mm_srli_epi32(s, 24);
  // The alpha channel blends 255 (SDL's formula for it), the others the texel's channels.
  const __m128i src = _mm_or_si128(s, _mm_set1_epi32(static_cast<int>(0xFF000000u)));
  const __m128i a16 = _mm_or_si128(a, _mm_slli_epi32(a, 16));
  const __m128i aLo = _mm_unpacklo_epi32(a16, a16), aHi = _mm_unpackhi_epi32(a16, a16);
  auto half = [&](__m128i sc, __m128i dc, __m128i alpha) {
    const __m128i inverse = _mm_sub_epi16(full16, alpha);
    return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(sc, alpha), 8),
                         _mm_srli_epi16(_mm_mullo_epi16(dc, inverse), 8));
  };
  const __m128i lo = half(_mm_unpacklo_epi8(src, zero), _mm_unpacklo_epi8(d, zero), aLo);
  const __m128i hi = half(_mm_unpackhi_epi8(src, zero), _mm_unpackhi_epi8(d, zero), aHi);
  const __m128i blended = _mm_packus_epi16(lo, hi);
  const __m128i clear = _mm_cmpeq_epi32(a, zero), opaque = _mm_cmpeq_epi32(a, full32);
  return _mm_or_si128(_mm_or_si128(_mm_and_si128(clear, d), _mm_and_si128(opaque, s)),
                      _mm_andnot_si128(_mm_or_si128(clear, opaque), blended));
}
#endif

/// Blends `n` texels onto `dst`; `step` walks the texels (-1 mirrors).
void BlendRow(const std::uint32_t* src, int step, std::uint32_t* dst, int n, const Tint& tint) {
  if (!tint.color && !tint.alpha) {
    int i = 0;
#if defined(__SSE2__)
    if (step == 1) {
      for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), BlendPlain4(s, d));
      }
      src += i;
    }
#endif
    for (; i < n; ++i, src += step) dst[i] = BlendPlain(*src, dst[i]);
  } else {
    for (int i = 0; i < n; ++i, src += step) dst[i] = BlendTinted(*src, dst[i], tint);
  }
}

/// Puts `h` rows of `w` stretched texels at `dst` (a frame's row pitch apart): copied when
/// they replace what is there, else blended.
void PutRows(const std::uint32_t* texels, int w, int h, std::uint32_t* dst, int pitch, bool copies,
             const Tint& tint) {
  for (int row = 0; row < h; ++row, texels += w, dst += pitch) {
    if (copies) {
      std::copy(texels, texels + w, dst);
    } else {
      BlendRow(texels, 1, dst, w, tint);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Triangles, with the integer arithmetic of SDL's software triangle renderer: corners truncated
// to whole pixels and counted in half pixels, texels at whole texel positions, the pixel centres
// tested against the edges with its top-left rule, and the texel found by interpolating the
// corners' texel positions, rounded down. SDL unpacks every pixel through its generic blitter
// and divides twice a pixel in 64 bits; here each row's span is found once and the texel
// position steps along it, giving the same pixels.

struct Fixed {
  std::int64_t x = 0, y = 0;
};

std::int64_t Cross(Fixed a, Fixed b, std::int64_t cx, std::int64_t cy) {
  return (b.x - a.x) * (cy - a.y) - (b.y - a.y) * (cx - a.x);
}

bool IsTopLeft(Fixed a, Fixed b, bool clockwise) {
  if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
  return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

/// a / b rounded down, for b > 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if (a % b != 0 && a < 0) --q;
  return q;
}

/// The pixels a triangle covers, walked row by row.
struct TriangleWalk {
  int x = 0, y = 0, w = 0, h = 0;  // the pixels looked at, inside the frame
  std::int64_t area = 0;           // twice the area in half-pixel units (positive)
  std::array<std::int64_t, 3> stepX{}, stepY{}, row{}, bias{};

  /// False when nothing is drawn. `d` in half pixels.
  bool Start(const std::array<Fixed, 3>& d, int frameW, int frameH) {
    std::int64_t signedArea = Cross(d[0], d[1], d[2].x, d[2].y);
    if (signedArea == 0) return false;
    const std::int64_t minX = std::min({d[0].x, d[1].x, d[2].x});
    const std::int64_t maxX = std::max({d[0].x, d[1].x, d[2].x});
    const std::int64_t minY = std::min({d[0].y, d[1].y, d[2].y});
    const std::int64_t maxY = std::max({d[0].y, d[1].y, d[2].y});
    // The bounding box (its right and bottom edges excluded), clipped to the frame.
    const std::int64_t bx = minX >> 1, by = minY >> 1;
    const std::int64_t bw = (maxX - minX) >> 1, bh = (maxY - minY) >> 1;
    if (bw <= 0 || bh <= 0) return false;
    const std::int64_t x0 = std::max<std::int64_t>(bx, 0), y0 = std::max<std::int64_t>(by, 0);
    const std::int64_t x1 = std::min<std::int64_t>(bx + bw, frameW);
    const std::int64_t y1 = std::min<std::int64_t>(by + bh, frameH);
    if (x1 <= x0 || y1 <= y0) return false;
    x = static_cast<int>(x0);
    y = static_cast<int>(y0);
    w = static_cast<int>(x1 - x0);
    h = static_cast<int>(y1 - y0);
    const bool clockwise = signedArea > 0;
    area = clockwise ? signedArea : -signedArea;
    stepX = {(d[1].y - d[2].y) * 2, (d[2].y - d[0].y) * 2, (d[0].y - d[1].y) * 2};
    stepY = {(d[2].x - d[1].x) * 2, (d[0].x - d[2].x) * 2, (d[1].x - d[0].x) * 2};
    const std::int64_t px = x0 * 2 + 1, py = y0 * 2 + 1;  // the first pixel's centre
    row = {Cross(d[1], d[2], px, py), Cross(d[2], d[0], px, py), Cross(d[0], d[1], px, py)};
    if (!clockwise) {
      for (size_t i = 0; i < 3; ++i) {
        stepX[i] = -stepX[i];
        stepY[i] = -stepY[i];
        row[i] = -row[i];
      }
    }
    bias = {IsTopLeft(d[1], d[2], clockwise) ? 0 : -1, IsTopLeft(d[2], d[0], clockwise) ? 0 : -1,
            IsTopLeft(d[0], d[1], clockwise) ? 0 : -1};
    return true;
  }

  /// The covered pixels of the current row, [first, last] from x; false when none.
  bool Span(int& first, int& last) const {
    std::int64_t lo = 0, hi = w - 1;
    for (size_t i = 0; i < 3; ++i) {
      const std::int64_t c = row[i] + bias[i];  // inside while c + x * stepX >= 0
      if (stepX[i] > 0) {
        lo = std::max(lo, -FloorDiv(c, stepX[i]));
      } else if (stepX[i] < 0) {
        hi = std::min(hi, FloorDiv(c, -stepX[i]));
      } else if (c < 0) {
        return false;
      }
    }
    if (lo > hi) return false;
    first = static_cast<int>(lo);
    last = static_cast<int>(hi);
    return true;
  }

  void NextRow() {
    for (size_t i = 0; i < 3; ++i) row[i] += stepY[i];
  }
};

/// floor(n / d) for n >= 0 stepped by a constant: the quotient and remainder carried along.
struct SteppedQuotient {
  std::int64_t q = 0, r = 0, dq = 0, dr = 0, d = 1;
  SteppedQuotient(std::int64_t n, std::int64_t step, std::int64_t divisor)
      : q(n / divisor), r(n % divisor), dq(FloorDiv(step, divisor)), d(divisor) {
    dr = step - dq * divisor;
  }
  void Step() {
    q += dq;
    r += dr;
    const std::int64_t carry = r >= d ? 1 : 0;  // branch-free: the carries follow no pattern
    q += carry;
    r -= carry * d;
  }
};

/// One textured triangle: `s` at texel positions, `d` in half pixels. SDL's blended textured
/// triangle: the tint and the blend of its generic blitter (BlendTinted).
void BlitTriangle(const std::uint32_t* texels, int texelPitch, std::array<Fixed, 3> s,
                  const std::array<Fixed, 3>& d, std::uint32_t* frame, int pitch, int frameW,
                  int frameH, const Tint& tint) {
  TriangleWalk walk;
  if (!walk.Start(d, frameW, frameH)) return;
  // The interpolation reaches the largest texel positions included: they step one back.
  const std::int64_t maxX = std::max({s[0].x, s[1].x, s[2].x});
  const std::int64_t maxY = std::max({s[0].y, s[1].y, s[2].y});
  const bool wide = maxX > std::min({s[0].x, s[1].x, s[2].x});
  const bool tall = maxY > std::min({s[0].y, s[1].y, s[2].y});
  for (Fixed& p : s) {
    if (wide && p.x == maxX) --p.x;
    if (tall && p.y == maxY) --p.y;
  }
  const std::int64_t area = walk.area;
  const std::int64_t s20x = s[0].x - s[2].x, s21x = s[1].x - s[2].x;
  const std::int64_t s20y = s[0].y - s[2].y, s21y = s[1].y - s[2].y;
  const std::int64_t baseX = s[2].x * area, baseY = s[2].y * area;
  const std::int64_t stepU = walk.stepX[0] * s20x + walk.stepX[1] * s21x;
  const std::int64_t stepV = walk.stepX[0] * s20y + walk.stepX[1] * s21y;
  const bool plain = !tint.color && !tint.alpha;
  for (int row = 0; row < walk.h; ++row, walk.NextRow()) {
    int first = 0, last = 0;
    if (!walk.Span(first, last)) continue;
    // Inside, the three weights are at least 0 and add up to the area: the texel position is
    // a weighted mean of the corners' and never negative.
    const std::int64_t w0 = walk.row[0] + first * walk.stepX[0];
    const std::int64_t w1 = walk.row[1] + first * walk.stepX[1];
    SteppedQuotient u(w0 * s20x + w1 * s21x + baseX, stepU, area);
    SteppedQuotient v(w0 * s20y + w1 * s21y + baseY, stepV, area);
    std::uint32_t* dst = frame + static_cast<ptrdiff_t>(walk.y + row) * pitch + walk.x;
    for (int x = first; x <= last; ++x, u.Step(), v.Step()) {
      const std::uint32_t texel = texels[v.q * texelPitch + u.q];
      const std::uint32_t alpha = texel >> 24;
      if (alpha == 0) continue;  // leaves the pixel as it is, whatever the tint
      if (plain && alpha == 255) {
        dst[x] = texel;
      } else {
        dst[x] = BlendTinted(texel, dst[x], tint);
      }
    }
  }
}

/// One flat triangle of `color` (ARGB): SDL fills it into a clear temporary surface and blits
/// that (BlendPlain).
void FillTriangle(std::uint32_t color, const std::array<Fixed, 3>& d, std::uint32_t* frame,
                  int pitch, int frameW, int frameH) {
  TriangleWalk walk;
  if (!walk.Start(d, frameW, frameH)) return;
  for (int row = 0; row < walk.h; ++row, walk.NextRow()) {
    int first = 0, last = 0;
    if (!walk.Span(first, last)) continue;
    std::uint32_t* dst = frame + static_cast<ptrdiff_t>(walk.y + row) * pitch + walk.x;
    for (int x = first; x <= last; ++x) dst[x] = BlendPlain(color, dst[x]);
  }
}

/// Truncates like SDL does when it turns a float rectangle into pixels.
int Truncate(float v) {
  if (!(v > -1e9f && v < 1e9f)) return 0;
  return static_cast<int>(v);
}

}  // namespace

FrameComposer::FrameComposer(SDL_Surface* surface, SDL_Renderer* renderer,
                             std::shared_ptr<SdlText> text)
    : surface_(surface), renderer_(renderer), text_(std::move(text)) {}

FrameComposer::~FrameComposer() { ReleaseTextures(); }

void FrameComposer::SetEvictAfterFrames(int frames) { evictAfter_ = std::max(1, frames); }

void FrameComposer::ReleaseTextures() {
  for (auto& [id, entry] : cache_) {
    if (entry.texture) SDL_DestroyTexture(entry.texture);
  }
  cache_.clear();
  stretched_.clear();
  stretchedPixels_ = 0;
}

// =============================================================================================
// Textures: streaming SDL textures, whose pixels the compositing reads in place
// =============================================================================================

FrameComposer::CachedTexture* FrameComposer::Resolve(const TextureRef& texture, bool& ok) {
  ok = true;
  if (!texture) return nullptr;  // flat colour
  ok = false;
  if (!texture->HasPixels() || texture->Width() <= 0 || texture->Height() <= 0) return nullptr;
  CachedTexture& entry = cache_[texture->Id()];
  entry.lastUsed = frame_;
  const int w = texture->Width(), h = texture->Height();
  const bool changed =
      entry.revision != texture->Revision() || entry.width != w || entry.height != h;
  if (!changed && (entry.texture || entry.failed)) {
    ok = entry.texture != nullptr;
    return ok ? &entry : nullptr;
  }
  if (entry.source.expired()) entry.source = texture;
  if (entry.texture && (entry.width != w || entry.height != h)) {
    SDL_DestroyTexture(entry.texture);
    entry.texture = nullptr;
  }
  if (!entry.texture) {
    entry.texture = SDL_CreateTexture(renderer_, kTextureFormat, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (entry.texture) {
      SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
    }
  }
  entry.width = w;
  entry.height = h;
  entry.revision = texture->Revision();
  entry.failed = false;
  void* pixels = nullptr;
  int pitch = 0;
  Settle();  // SDL may still have drawing queued that reads the old pixels
  bool uploaded = entry.texture && SDL_LockTexture(entry.texture, nullptr, &pixels, &pitch) == 0;
  if (uploaded) {
    uploaded = SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, texture->Pixels().data(), w * 4,
                                 kTextureFormat, pixels, pitch) == 0;
    SDL_UnlockTexture(entry.texture);
  }
  if (!uploaded) {
    Log::Error(fmt::format("Texture '{}' ({}x{}) cannot be uploaded: {}; it draws nothing",
                           texture->Name(), w, h, SDL_GetError()));
    if (entry.texture) SDL_DestroyTexture(entry.texture);
    entry.texture = nullptr;
    entry.failed = true;
    return nullptr;
  }
  // A software texture is a surface: the pointer stays its pixels for as long as it lives.
  entry.pixels = static_cast<std::uint32_t*>(pixels);
  entry.pitch = pitch / 4;
  const std::vector<std::uint8_t>& rgba = texture->Pixels();
  entry.opaque = true;
  for (size_t i = 3; i < rgba.size() && entry.opaque; i += 4) entry.opaque = rgba[i] == 255;
  entry.upload = ++uploadCount_;
  ++stats_.uploads;
  ok = true;
  return &entry;
}

size_t FrameComposer::StretchKeyHash::operator()(const StretchKey& k) const {
  std::uint64_t h = k.upload * 0x9E3779B97F4A7C15ull;
  for (int v : {k.sx, k.sy, k.sw, k.sh, k.dw, k.dh, k.offsetX, k.offsetY, k.vw, k.vh,
                (k.mirrorX ? 1 : 0) | (k.mirrorY ? 2 : 0)}) {
    h = (h ^ static_cast<std::uint32_t>(v)) * 0x100000001B3ull;
  }
  return static_cast<size_t>(h ^ (h >> 29));
}

size_t FrameComposer::CachedStretches() const {
  size_t kept = 0;
  for (const auto& [key, entry] : stretched_) kept += entry.texels.empty() ? 0 : 1;
  return kept;
}

void FrameComposer::Evict() {
  // A stretch not drawn in this frame or the one before is dropped.
  for (auto it = stretched_.begin(); it != stretched_.end();) {
    if (frame_ - it->second.lastUsed >= 2) {
      stretchedPixels_ -= it->second.texels.size();
      it = stretched_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = cache_.begin(); it != cache_.end();) {
    const CachedTexture& entry = it->second;
    if (entry.source.expired() ||
        frame_ - entry.lastUsed >= static_cast<std::uint64_t>(evictAfter_)) {
      if (entry.texture) SDL_DestroyTexture(entry.texture);
      it = cache_.erase(it);
    } else {
      ++it;
    }
  }
}

// =============================================================================================
// Compositing upright quads
// =============================================================================================

bool FrameComposer::Composite(const DrawCommand& quad, CachedTexture* texture) {
  if (quad.fill != FillMethod::None) return false;
  // The corners as the triangles would give them to SDL.
  std::array<Vec2, 4> p;
  for (size_t i = 0; i < 4; ++i) {
    p[i] = {quad.corners[i].x * scaleX_, (height_ - quad.corners[i].y) * scaleY_};
  }
  const auto& uv = quad.uvs;
  const bool upright = p[0].y == p[1].y && p[1].x == p[2].x && p[2].y == p[3].y && p[3].x == p[0].x;
  // A picture turned by a quarter runs its texture across the screen's axes: triangles.
  const bool uprightUvs =
      uv[0].y == uv[1].y && uv[1].x == uv[2].x && uv[2].y == uv[3].y && uv[3].x == uv[0].x;
  if (!upright || (texture && !uprightUvs)) return false;
  Flush();
  Settle();
  ++stats_.composited;

  // The diagonal the triangles are split along runs from the top-left corner to the
  // bottom-right one; SDL takes the rectangle from those two corners as they are, and the
  // picture's region from their texture coordinates, counting its size from the top-left one.
  // Counted from the other end, a region edge inside a texel or a sum that is not exact in
  // floating point lands one pixel or texel off.
  const bool mainDiagonal = (p[2].x - p[0].x) * (p[2].y - p[0].y) >= 0;
  size_t topLeft = mainDiagonal ? 0 : 1, bottomRight = mainDiagonal ? 2 : 3;
  if (p[bottomRight].x < p[topLeft].x || p[bottomRight].y < p[topLeft].y) {
    std::swap(topLeft, bottomRight);
  }
  const int x = Truncate(p[topLeft].x), y = Truncate(p[topLeft].y);
  const int w = Truncate(p[bottomRight].x - p[topLeft].x);
  const int h = Truncate(p[bottomRight].y - p[topLeft].y);
  const SDL_Color c = ToSdl(quad.color);
  if (w <= 0 || h <= 0) return true;
  if (!texture) {
    FillRect(x, y, w, h, c.r, c.g, c.b, c.a);
    return true;
  }
  const float tw = static_cast<float>(texture->width), th = static_cast<float>(texture->height);
  int sx = Truncate(uv[topLeft].x * tw), sy = Truncate(uv[topLeft].y * th);
  int sw = Truncate(uv[bottomRight].x * tw - static_cast<float>(sx));
  int sh = Truncate(uv[bottomRight].y * th - static_cast<float>(sy));
  bool mirrorX = false, mirrorY = false;
  if (sw < 0) {
    sx += sw;
    sw = -sw;
    mirrorX = true;
  }
  if (sh < 0) {
    sy += sh;
    sh = -sh;
    mirrorY = true;
  }
  // Only the part of the region inside the texture.
  const int sx0 = std::max(sx, 0), sy0 = std::max(sy, 0);
  const int sx1 = std::min(sx + sw, texture->width), sy1 = std::min(sy + sh, texture->height);
  if (sx1 <= sx0 || sy1 <= sy0) return true;
  BlendPicture(*texture, sx0, sy0, sx1 - sx0, sy1 - sy0, x, y, w, h, mirrorX, mirrorY, c.r, c.g,
               c.b, c.a);
  return true;
}

void FrameComposer::FillRect(int x, int y, int w, int h, std::uint8_t r, std::uint8_t g,
                             std::uint8_t b, std::uint8_t a) {
  const int x0 = std::max(x, 0), y0 = std::max(y, 0);
  const int x1 = std::min(x + w, surface_->w), y1 = std::min(y + h, surface_->h);
  if (x1 <= x0 || y1 <= y0) return;
  // SDL's blended rectangle fill.
  const std::uint32_t ia = 255 - a;
  const std::uint32_t pr = r * a / 255u, pg = g * a / 255u, pb = b * a / 255u;
  const int pitch = surface_->pitch / 4;
  auto* pixels = static_cast<std::uint32_t*>(surface_->pixels);
  if (a == 255) {
    // Nothing of what is below shows through: the formulas give the colour itself.
    const std::uint32_t solid = 0xFF000000u | (pr << 16) | (pg << 8) | pb;
    for (int row = y0; row < y1; ++row) {
      std::uint32_t* d = pixels + static_cast<ptrdiff_t>(row) * pitch;
      std::fill(d + x0, d + x1, solid);
    }
    return;
  }
  for (int row = y0; row < y1; ++row) {
    std::uint32_t* d = pixels + static_cast<ptrdiff_t>(row) * pitch;
    for (int col = x0; col < x1; ++col) {
      const std::uint32_t v = d[col];
      const std::uint32_t dr = (v >> 16) & 0xFF, dg = (v >> 8) & 0xFF, db = v & 0xFF;
      const std::uint32_t da = v >> 24;
      d[col] = ((ia * da / 255 + a) << 24) | ((ia * dr / 255 + pr) << 16) |
               ((ia * dg / 255 + pg) << 8) | (ia * db / 255 + pb);
    }
  }
}

void FrameComposer::BlendPicture(const CachedTexture& texture, int sx, int sy, int sw, int sh,
                                 int dx, int dy, int dw, int dh, bool mirrorX, bool mirrorY,
                                 std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
  const int x0 = std::max(dx, 0), y0 = std::max(dy, 0);
  const int x1 = std::min(dx + dw, surface_->w), y1 = std::min(dy + dh, surface_->h);
  if (x1 <= x0 || y1 <= y0) return;
  const int vw = x1 - x0, vh = y1 - y0;
  Tint tint;
  tint.r = r;
  tint.g = g;
  tint.b = b;
  tint.a = a;
  tint.color = r != 255 || g != 255 || b != 255;
  tint.alpha = a != 255;
  const int pitch = surface_->pitch / 4;
  auto* frame = static_cast<std::uint32_t*>(surface_->pixels);
  // Opaque texels untinted replace what is below: blending them is copying them.
  const bool copies = texture.opaque && !tint.color && !tint.alpha;

  if (sw == dw && sh == dh) {
    // One texel a pixel: blended straight from the texture.
    for (int row = y0; row < y1; ++row) {
      const int ty = sy + (mirrorY ? dh - 1 - (row - dy) : row - dy);
      const int tx = sx + (mirrorX ? dw - 1 - (x0 - dx) : x0 - dx);
      const std::uint32_t* src = texture.pixels + static_cast<ptrdiff_t>(ty) * texture.pitch + tx;
      std::uint32_t* dst = frame + static_cast<ptrdiff_t>(row) * pitch + x0;
      if (copies && !mirrorX) {
        std::copy(src, src + vw, dst);
        continue;
      }
      BlendRow(src, mirrorX ? -1 : 1, dst, vw, tint);
    }
    return;
  }

  // Stretched: the visible part sampled bilinearly from the region alone (its edge texels
  // repeat past it), straight alpha as SDL does, then blended. An unmoving picture is
  // stretched once and kept.
  const size_t visible = static_cast<size_t>(vw) * static_cast<size_t>(vh);
  const StretchKey key{texture.upload, sx,      sy, sw, sh,      dw,     dh,
                       x0 - dx,        y0 - dy, vw, vh, mirrorX, mirrorY};
  auto found = stretched_.find(key);
  if (found != stretched_.end() && !found->second.texels.empty()) {
    found->second.lastUsed = frame_;
    ++stats_.fromStretchCache;
    PutRows(found->second.texels.data(), vw, vh, frame + static_cast<ptrdiff_t>(y0) * pitch + x0,
            pitch, copies, tint);
    return;
  }
  // Kept while all of them hold at most two frames' worth of pixels.
  const size_t budget = 2 * static_cast<size_t>(surface_->w) * static_cast<size_t>(surface_->h);
  std::uint32_t* stretchInto = nullptr;
  if (found == stretched_.end()) {
    stretched_.emplace(key, Stretched{{}, frame_});
  } else {
    found->second.lastUsed = frame_;
    if (stretchedPixels_ + visible <= budget) {
      found->second.texels.resize(visible);
      stretchedPixels_ += visible;
      stretchInto = found->second.texels.data();
    }
  }
  const bool straight = copies && !stretchInto;  // onto the frame itself
  if (!straight && !stretchInto) scratch_.resize(visible);
  pixman_image_t* source = pixman_image_create_bits(
      PIXMAN_a8r8g8b8, sw, sh,
      texture.pixels + static_cast<ptrdiff_t>(sy) * texture.pitch + static_cast<ptrdiff_t>(sx),
      texture.pitch * 4);
  pixman_image_t* target =
      straight
          ? pixman_image_create_bits(PIXMAN_a8r8g8b8, vw, vh,
                                     frame + static_cast<ptrdiff_t>(y0) * pitch + x0, pitch * 4)
          : pixman_image_create_bits(PIXMAN_a8r8g8b8, vw, vh,
                                     stretchInto ? stretchInto : scratch_.data(), vw * 4);
  if (!source || !target) {
    if (source) pixman_image_unref(source);
    if (target) pixman_image_unref(target);
    Log::Error("Frame capture: no pixman image; a picture is not drawn");
    if (stretchInto) {
      found->second.texels = {};
      stretchedPixels_ -= visible;
    }
    return;
  }
  // Source position of a scratch pixel's centre, in SDL's fixed-point steps.
  const pixman_fixed_t stepX = static_cast<pixman_fixed_t>((static_cast<int64_t>(sw) << 16) / dw);
  const pixman_fixed_t stepY = static_cast<pixman_fixed_t>((static_cast<int64_t>(sh) << 16) / dh);
  const pixman_fixed_t startX =
      static_cast<pixman_fixed_t>((x0 - dx) * static_cast<int64_t>(stepX));
  const pixman_fixed_t startY =
      static_cast<pixman_fixed_t>((y0 - dy) * static_cast<int64_t>(stepY));
  pixman_transform_t transform;
  pixman_transform_init_identity(&transform);
  transform.matrix[0][0] = mirrorX ? -stepX : stepX;
  transform.matrix[0][2] = mirrorX ? pixman_int_to_fixed(sw) - startX : startX;
  transform.matrix[1][1] = mirrorY ? -stepY : stepY;
  transform.matrix[1][2] = mirrorY ? pixman_int_to_fixed(sh) - startY : startY;
  pixman_image_set_transform(source, &transform);
  pixman_image_set_filter(source, PIXMAN_FILTER_BILINEAR, nullptr, 0);
  pixman_image_set_repeat(source, PIXMAN_REPEAT_PAD);
  pixman_image_composite32(PIXMAN_OP_SRC, source, nullptr, target, 0, 0, 0, 0, 0, 0, vw, vh);
  pixman_image_unref(source);
  pixman_image_unref(target);
  if (straight) return;
  PutRows(stretchInto ? stretchInto : scratch_.data(), vw, vh,
          frame + static_cast<ptrdiff_t>(y0) * pitch + x0, pitch, copies, tint);
}

// =============================================================================================
// Triangles for SDL, gathered as the window's drawer gathers them
// =============================================================================================

void FrameComposer::Begin(SDL_Texture* texture) {
  if (texture != batchTexture_) Flush();
  batchTexture_ = texture;
}

void FrameComposer::AddVertex(const DrawVertex& v) {
  SDL_Vertex out;
  out.position = {v.position.x * scaleX_, (height_ - v.position.y) * scaleY_};
  out.color = ToSdl(v.color);
  out.tex_coord = {v.uv.x, v.uv.y};
  batchVertices_.push_back(out);
}

void FrameComposer::AddQuadIndices(int base) {
  const SDL_FPoint& p0 = batchVertices_[static_cast<size_t>(base)].position;
  const SDL_FPoint& p2 = batchVertices_[static_cast<size_t>(base) + 2].position;
  if ((p2.x - p0.x) * (p2.y - p0.y) >= 0) {
    batchIndices_.insert(batchIndices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  } else {
    batchIndices_.insert(batchIndices_.end(),
                         {base + 1, base + 2, base + 3, base + 1, base + 3, base});
  }
}

void FrameComposer::AddQuad(const DrawCommand& cmd) {
  const int base = static_cast<int>(batchVertices_.size());
  if (cmd.fill == FillMethod::None) {
    for (size_t i = 0; i < 4; ++i) AddVertex({cmd.corners[i], cmd.uvs[i], cmd.color});
    AddQuadIndices(base);
    return;
  }
  fillVertices_.clear();
  fillIndices_.clear();
  FillGeometry(cmd, fillVertices_, fillIndices_);
  for (const DrawVertex& v : fillVertices_) AddVertex(v);
  if (fillVertices_.size() == 4 && fillIndices_.size() == 6) {
    AddQuadIndices(base);
    return;
  }
  for (std::uint32_t i : fillIndices_) batchIndices_.push_back(base + static_cast<int>(i));
}

void FrameComposer::KeepOffTheRectanglePath() {
  // As the window's drawer does: SDL copies a quarter-turned upright picture wrongly as a
  // rectangle, so such quads are nudged onto its ordinary triangle path.
  const size_t n = batchIndices_.size() / 3 * 3;
  for (size_t t = 0; t < n; t += 3) {
    for (size_t e = 0; e < 3; ++e) {
      SDL_Vertex& a = batchVertices_[static_cast<size_t>(batchIndices_[t + e])];
      const SDL_Vertex& b = batchVertices_[static_cast<size_t>(batchIndices_[t + (e + 1) % 3])];
      const bool across = (a.position.y == b.position.y && a.tex_coord.y != b.tex_coord.y) ||
                          (a.position.x == b.position.x && a.tex_coord.x != b.tex_coord.x);
      if (across) {
        a.position.x += 1.0f / 256;
        a.position.y += 1.0f / 256;
      }
    }
  }
}

void FrameComposer::Flush() {
  if (!batchIndices_.empty()) {
    if (batchTexture_) {
      KeepOffTheRectanglePath();
      SDL_SetTextureColorMod(batchTexture_, 255, 255, 255);
      SDL_SetTextureAlphaMod(batchTexture_, 255);
    }
    if (SDL_RenderGeometry(renderer_, batchTexture_, batchVertices_.data(),
                           static_cast<int>(batchVertices_.size()), batchIndices_.data(),
                           static_cast<int>(batchIndices_.size())) != 0) {
      Log::Error(fmt::format("Drawing failed: {}", SDL_GetError()));
    }
    queued_ = true;
    ++stats_.geometryCalls;
    stats_.triangles += static_cast<int>(batchIndices_.size() / 3);
  }
  batchVertices_.clear();
  batchIndices_.clear();
}

void FrameComposer::Settle() {
  if (!queued_) return;
  SDL_RenderFlush(renderer_);
  queued_ = false;
}

// =============================================================================================
// The frame
// =============================================================================================

// =============================================================================================
// Turned quads, drawn here as SDL's software renderer draws their triangles
// =============================================================================================

bool FrameComposer::DrawTurned(const DrawCommand& quad, CachedTexture* texture) {
  if (quad.fill != FillMethod::None) return false;
  // The vertices and triangles the window's drawer would give SDL.
  std::array<SDL_Vertex, 4> v;
  const SDL_Color color = ToSdl(quad.color);
  for (size_t i = 0; i < 4; ++i) {
    v[i].position = {quad.corners[i].x * scaleX_, (height_ - quad.corners[i].y) * scaleY_};
    v[i].color = color;
    v[i].tex_coord = {quad.uvs[i].x, quad.uvs[i].y};
  }
  const bool mainDiagonal =
      (v[2].position.x - v[0].position.x) * (v[2].position.y - v[0].position.y) >= 0;
  const std::array<size_t, 6> indices = mainDiagonal ? std::array<size_t, 6>{0, 1, 2, 0, 2, 3}
                                                     : std::array<size_t, 6>{1, 2, 3, 1, 3, 0};
  if (texture) {
    // KeepOffTheRectanglePath, on this quad's triangles.
    for (size_t t = 0; t < 6; t += 3) {
      for (size_t e = 0; e < 3; ++e) {
        SDL_Vertex& a = v[indices[t + e]];
        const SDL_Vertex& b = v[indices[t + (e + 1) % 3]];
        const bool across = (a.position.y == b.position.y && a.tex_coord.y != b.tex_coord.y) ||
                            (a.position.x == b.position.x && a.tex_coord.x != b.tex_coord.x);
        if (across) {
          a.position.x += 1.0f / 256;
          a.position.y += 1.0f / 256;
        }
      }
    }
  }
  // SDL copies two triangles that make an upright rectangle as a rectangle: left to it.
  auto rightAngled = [&](size_t a, size_t b, size_t c) {
    const SDL_FPoint& p0 = v[a].position;
    const SDL_FPoint& p1 = v[b].position;
    const SDL_FPoint& p2 = v[c].position;
    return (p0.x == p2.x && p1.y == p2.y) || (p0.y == p2.y && p1.x == p2.x);
  };
  const size_t a = indices[0], b = indices[2], c = indices[1], c2 = indices[5];
  if (rightAngled(a, b, c) && rightAngled(a, b, c2)) return false;
  // Corners in SDL's half pixels, texel positions as SDL takes them; far-off corners or texel
  // positions outside the texture (where SDL's own integers overflow or read past the
  // picture) are left to SDL as well.
  constexpr float kFarthest = 6000;
  std::array<Fixed, 4> d, st;
  for (size_t i = 0; i < 4; ++i) {
    const SDL_FPoint& p = v[i].position;
    if (!(std::fabs(p.x) < kFarthest && std::fabs(p.y) < kFarthest)) return false;
    d[i] = {static_cast<std::int64_t>(static_cast<int>(p.x)) * 2,
            static_cast<std::int64_t>(static_cast<int>(p.y)) * 2};
    if (texture) {
      const float u = v[i].tex_coord.x * static_cast<float>(texture->width);
      const float t = v[i].tex_coord.y * static_cast<float>(texture->height);
      if (!(u >= 0 && t >= 0 && u < 65536 && t < 65536)) return false;
      st[i] = {static_cast<int>(u), static_cast<int>(t)};
    }
  }
  std::array<std::array<size_t, 3>, 2> triangles{
      std::array<size_t, 3>{indices[0], indices[1], indices[2]},
      std::array<size_t, 3>{indices[3], indices[4], indices[5]}};
  if (texture) {
    for (const auto& tri : triangles) {
      const std::int64_t area = std::abs(Cross(d[tri[0]], d[tri[1]], d[tri[2]].x, d[tri[2]].y));
      // SDL multiplies a corner's texel position by the area in 32 bits.
      if (st[tri[2]].x * area > INT32_MAX || st[tri[2]].y * area > INT32_MAX) return false;
      // The texel positions it reaches (the largest step one back) must lie in the picture.
      for (size_t k = 0; k < 3; ++k) {
        const std::int64_t maxX = std::max({st[tri[0]].x, st[tri[1]].x, st[tri[2]].x});
        const std::int64_t maxY = std::max({st[tri[0]].y, st[tri[1]].y, st[tri[2]].y});
        const std::int64_t minX = std::min({st[tri[0]].x, st[tri[1]].x, st[tri[2]].x});
        const std::int64_t minY = std::min({st[tri[0]].y, st[tri[1]].y, st[tri[2]].y});
        const std::int64_t px = st[tri[k]].x - (maxX > minX && st[tri[k]].x == maxX ? 1 : 0);
        const std::int64_t py = st[tri[k]].y - (maxY > minY && st[tri[k]].y == maxY ? 1 : 0);
        if (px >= texture->width || py >= texture->height) return false;
      }
    }
  }
  Flush();
  Settle();
  ++stats_.turned;
  auto* frame = static_cast<std::uint32_t*>(surface_->pixels);
  const int pitch = surface_->pitch / 4;
  Tint tint;
  tint.r = color.r;
  tint.g = color.g;
  tint.b = color.b;
  tint.a = color.a;
  tint.color = color.r != 255 || color.g != 255 || color.b != 255;
  tint.alpha = color.a != 255;
  for (const auto& tri : triangles) {
    const std::array<Fixed, 3> corners{d[tri[0]], d[tri[1]], d[tri[2]]};
    if (texture) {
      BlitTriangle(texture->pixels, texture->pitch, {st[tri[0]], st[tri[1]], st[tri[2]]}, corners,
                   frame, pitch, surface_->w, surface_->h, tint);
    } else {
      const std::uint32_t argb = (static_cast<std::uint32_t>(color.a) << 24) |
                                 (static_cast<std::uint32_t>(color.r) << 16) |
                                 (static_cast<std::uint32_t>(color.g) << 8) | color.b;
      FillTriangle(argb, corners, frame, pitch, surface_->w, surface_->h);
    }
  }
  return true;
}

void FrameComposer::DrawQuad(const DrawCommand& cmd, CachedTexture* texture) {
  if (Composite(cmd, texture)) return;
  if (DrawTurned(cmd, texture)) return;
  Begin(texture ? texture->texture : nullptr);
  AddQuad(cmd);
}

void FrameComposer::DrawText(const DrawList& list, const DrawCommand& cmd) {
  if (!text_ || cmd.text >= list.texts.size()) {
    ++stats_.skipped;
    return;
  }
  const auto& c = cmd.corners;
  const float boxW = glm::length(c[1] - c[0]);
  const float boxH = glm::length(c[3] - c[0]);
  const TextImage* image = text_->Render(list.texts[cmd.text], Vec2(boxW, boxH));
  bool ok = false;
  CachedTexture* texture = image ? Resolve(image->texture, ok) : nullptr;
  if (!texture) {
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
  // Texts stay on SDL's path: its copy places some small scaled text pictures a pixel
  // differently from the composited one, and they are small enough to cost little there.
  Begin(texture->texture);
  AddQuad(quad);
}

void FrameComposer::Draw(const DrawList& list) {
  ++frame_;
  stats_ = {};
  SDL_RenderSetViewport(renderer_, nullptr);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  batchTexture_ = nullptr;
  Settle();
  // Nothing drawn yet shows black.
  SDL_FillRect(surface_, nullptr, SDL_MapRGBA(surface_->format, 0, 0, 0, 255));
  if (list.Width() <= 0 || list.Height() <= 0) {
    Evict();
    return;
  }
  scaleX_ = static_cast<float>(surface_->w) / static_cast<float>(list.Width());
  scaleY_ = static_cast<float>(surface_->h) / static_cast<float>(list.Height());
  height_ = static_cast<float>(list.Height());

  for (const DrawCommand& cmd : list.commands) {
    switch (cmd.kind) {
      case DrawKind::Clear: {
        Flush();
        Settle();
        const SDL_Color c = ToSdl(cmd.color);
        SDL_FillRect(surface_, nullptr, SDL_MapRGBA(surface_->format, c.r, c.g, c.b, c.a));
        break;
      }
      case DrawKind::Quad: {
        bool ok = false;
        CachedTexture* texture = Resolve(cmd.texture, ok);
        if (!ok) {
          ++stats_.skipped;
          break;
        }
        DrawQuad(cmd, texture);
        break;
      }
      case DrawKind::Mesh: {
        const size_t end = static_cast<size_t>(cmd.firstIndex) + cmd.indexCount;
        bool ok = false;
        CachedTexture* texture = end <= list.indices.size() ? Resolve(cmd.texture, ok) : nullptr;
        if (!ok) {
          ++stats_.skipped;
          break;
        }
        std::uint32_t lo = UINT32_MAX, hi = 0;
        for (size_t i = cmd.firstIndex; i < end; ++i) {
          lo = std::min(lo, list.indices[i]);
          hi = std::max(hi, list.indices[i]);
        }
        if (hi >= list.vertices.size()) {
          ++stats_.skipped;
          break;
        }
        Begin(texture ? texture->texture : nullptr);
        const int base = static_cast<int>(batchVertices_.size());
        for (std::uint32_t v = lo; v <= hi; ++v) AddVertex(list.vertices[v]);
        for (size_t i = cmd.firstIndex; i < end; ++i) {
          batchIndices_.push_back(base + static_cast<int>(list.indices[i] - lo));
        }
        break;
      }
      case DrawKind::Text: DrawText(list, cmd); break;
    }
  }
  Flush();
  Settle();
  batchTexture_ = nullptr;
  Evict();
}

}  // namespace Engine
