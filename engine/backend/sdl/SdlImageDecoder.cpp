#include "engine/backend/sdl/SdlImageDecoder.h"

#include <spng.h>       // Required for: PNG decoding
#include <stb_image.h>  // Required for: other picture formats

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include <fmt/format.h>

namespace Engine {
namespace {
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
struct SpngFree {
  void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
};

// The longest side a picture may claim; a damaged header asking for more is refused before
// anything is allocated.
constexpr std::uint32_t kMaxSide = 16384;

bool IsPng(std::FILE* file) {
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  unsigned char head[8] = {};
  const bool png = std::fread(head, 1, sizeof head, file) == sizeof head &&
                   std::memcmp(head, kSignature, sizeof head) == 0;
  std::rewind(file);
  return png;
}

std::optional<DecodedImage> DecodePng(std::FILE* file, std::string& error) {
  std::unique_ptr<spng_ctx, SpngFree> ctx(spng_ctx_new(0));
  if (!ctx) {
    error = "libspng cannot start";
    return std::nullopt;
  }
  spng_set_image_limits(ctx.get(), kMaxSide, kMaxSide);
  spng_set_chunk_limits(ctx.get(), 1u << 24, 1u << 26);
  spng_ihdr header{};
  size_t bytes = 0;
  int status = spng_set_png_file(ctx.get(), file);
  if (status == 0) status = spng_get_ihdr(ctx.get(), &header);
  if (status == 0) status = spng_decoded_image_size(ctx.get(), SPNG_FMT_RGBA8, &bytes);
  if (status != 0 || header.width == 0 || header.height == 0 ||
      bytes != static_cast<size_t>(header.width) * header.height * 4) {
    error = status != 0 ? fmt::format("not a readable PNG ({})", spng_strerror(status))
                        : std::string("the picture has no pixels");
    return std::nullopt;
  }
  DecodedImage image;
  image.width = static_cast<int>(header.width);
  image.height = static_cast<int>(header.height);
  image.rgba.resize(bytes);
  status = spng_decode_image(ctx.get(), image.rgba.data(), bytes, SPNG_FMT_RGBA8, 0);
  if (status != 0) {
    error = fmt::format("not a readable PNG ({})", spng_strerror(status));
    return std::nullopt;
  }
  return image;
}

std::optional<DecodedImage> DecodeOther(std::FILE* file, std::string& error) {
  // stb_image keeps no state between calls and touches nothing of SDL's, so any thread may run
  // it (SDL would keep a per-thread error buffer on a thread it did not start).
  int w = 0, h = 0, channels = 0;
  if (!stbi_info_from_file(file, &w, &h, &channels) || w <= 0 || h <= 0 ||
      static_cast<std::uint32_t>(w) > kMaxSide || static_cast<std::uint32_t>(h) > kMaxSide) {
    error = "neither a PNG nor a picture file stb_image reads";
    return std::nullopt;
  }
  std::unique_ptr<stbi_uc, void (*)(void*)> pixels(stbi_load_from_file(file, &w, &h, &channels, 4),
                                                   stbi_image_free);
  if (!pixels) {
    error = "the picture file is damaged";
    return std::nullopt;
  }
  DecodedImage image;
  image.width = w;
  image.height = h;
  image.rgba.assign(pixels.get(),
                    pixels.get() + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  return image;
}

/// The source pixels one pixel of a smaller copy covers along an axis, and how much of each.
struct Span {
  int first = 0, count = 0;
  std::vector<float> weights;
};

std::vector<Span> Spans(int from, int to) {
  std::vector<Span> spans(static_cast<size_t>(to));
  const double scale = static_cast<double>(from) / to;
  for (int i = 0; i < to; ++i) {
    const double s0 = i * scale, s1 = std::min<double>(from, (i + 1) * scale);
    Span& span = spans[static_cast<size_t>(i)];
    span.first = static_cast<int>(s0);
    for (int j = span.first; j < from && j < s1; ++j) {
      span.weights.push_back(
          static_cast<float>(std::min<double>(j + 1, s1) - std::max<double>(j, s0)));
    }
    span.count = static_cast<int>(span.weights.size());
  }
  return spans;
}

/// One row shrunk along x, alpha-weighted colours and alpha, unnormalised.
void ShrinkRow(const std::uint8_t* src, const std::vector<Span>& columns, std::vector<float>& out) {
  for (size_t x = 0; x < columns.size(); ++x) {
    const Span& span = columns[x];
    float r = 0, g = 0, b = 0, a = 0;
    const std::uint8_t* p = src + static_cast<size_t>(span.first) * 4;
    for (int k = 0; k < span.count; ++k, p += 4) {
      const float wa = span.weights[static_cast<size_t>(k)] * p[3];
      r += wa * p[0];
      g += wa * p[1];
      b += wa * p[2];
      a += wa;
    }
    out[x * 4] = r, out[x * 4 + 1] = g, out[x * 4 + 2] = b, out[x * 4 + 3] = a;
  }
}

std::uint8_t Byte(float v) {
  return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

}  // namespace

std::optional<DecodedImage> SdlImageDecoder::Decode(const std::filesystem::path& file,
                                                    std::string& error) {
  std::unique_ptr<std::FILE, FileCloser> in(std::fopen(file.string().c_str(), "rb"));
  if (!in) {
    error = fmt::format("cannot open it: {}", std::strerror(errno));
    return std::nullopt;
  }
  if (IsPng(in.get())) return DecodePng(in.get(), error);
  return DecodeOther(in.get(), error);
}

std::optional<DecodedImage> SdlImageDecoder::Shrink(const DecodedImage& image, int width,
                                                    int height) {
  if (width <= 0 || height <= 0 || width > image.width || height > image.height ||
      image.rgba.size() !=
          static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4) {
    return std::nullopt;
  }
  // Each pixel of the copy is the average of the picture's area under it (a box filter), its
  // colours weighted by alpha so transparent pixels do not darken the edges.
  const std::vector<Span> columns = Spans(image.width, width);
  const std::vector<Span> rows = Spans(image.height, height);
  const float area = static_cast<float>(image.width) / static_cast<float>(width) *
                     static_cast<float>(image.height) / static_cast<float>(height);
  DecodedImage out;
  out.width = width;
  out.height = height;
  out.rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  std::vector<float> sum(static_cast<size_t>(width) * 4), line(static_cast<size_t>(width) * 4);
  for (int y = 0; y < height; ++y) {
    std::fill(sum.begin(), sum.end(), 0.0f);
    const Span& rowSpan = rows[static_cast<size_t>(y)];
    for (int k = 0; k < rowSpan.count; ++k) {
      const std::uint8_t* src =
          &image
               .rgba[static_cast<size_t>(rowSpan.first + k) * static_cast<size_t>(image.width) * 4];
      ShrinkRow(src, columns, line);
      const float wy = rowSpan.weights[static_cast<size_t>(k)];
      for (size_t i = 0; i < sum.size(); ++i) sum[i] += wy * line[i];
    }
    std::uint8_t* dst = &out.rgba[static_cast<size_t>(y) * static_cast<size_t>(width) * 4];
    for (int x = 0; x < width; ++x) {
      const float* p = &sum[static_cast<size_t>(x) * 4];
      const float alpha = p[3];
      for (int c = 0; c < 3; ++c) {
        dst[x * 4 + c] = alpha > 0 ? Byte(p[c] / alpha) : 0;
      }
      dst[x * 4 + 3] = Byte(alpha / area);
    }
  }
  return out;
}

}  // namespace Engine
