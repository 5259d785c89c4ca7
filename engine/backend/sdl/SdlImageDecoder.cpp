#include "engine/backend/sdl/SdlImageDecoder.h"

#include <libyuv/planar_functions.h>  // Required for: premultiplying alpha
#include <libyuv/scale_argb.h>        // Required for: shrinking
#include <spng.h>                     // Required for: PNG decoding
#include <stb_image.h>                // Required for: other picture formats

#include <algorithm>
#include <cerrno>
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

bool AllOpaque(const std::vector<std::uint8_t>& rgba) {
  for (size_t i = 3; i < rgba.size(); i += 4) {
    if (rgba[i] != 255) return false;
  }
  return true;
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
  // libyuv's box filter: each pixel the average of the area it covers. It reads the bytes as
  // B, G, R, A; only the alpha's place matters to it, and that is the same in our R, G, B, A.
  DecodedImage out;
  out.width = width;
  out.height = height;
  out.rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  const int stride = image.width * 4, outStride = width * 4;
  if (AllOpaque(image.rgba)) {
    if (libyuv::ARGBScale(image.rgba.data(), stride, image.width, image.height, out.rgba.data(),
                          outStride, width, height, libyuv::kFilterBox) != 0) {
      return std::nullopt;
    }
    return out;
  }
  // With transparency, colours are averaged premultiplied by their alpha (then divided back),
  // so the colour of invisible pixels does not bleed into the edges.
  std::vector<std::uint8_t> premultiplied(image.rgba.size());
  if (libyuv::ARGBAttenuate(image.rgba.data(), stride, premultiplied.data(), stride, image.width,
                            image.height) != 0 ||
      libyuv::ARGBScale(premultiplied.data(), stride, image.width, image.height, out.rgba.data(),
                        outStride, width, height, libyuv::kFilterBox) != 0 ||
      libyuv::ARGBUnattenuate(out.rgba.data(), outStride, out.rgba.data(), outStride, width,
                              height) != 0) {
    return std::nullopt;
  }
  return out;
}

}  // namespace Engine
