#include "engine/backend/sdl/SdlImageDecoder.h"

#include <SDL.h>        // Required for: surfaces and pixel format conversion
#include <SDL_image.h>  // Required for: IMG_Load
#include <spng.h>       // Required for: PNG decoding

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>

#include <fmt/format.h>

namespace Engine {
namespace {
struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;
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

std::optional<DecodedImage> DecodeOther(const std::filesystem::path& file, std::string& error) {
  // SDL_image keeps state of its own (which formats it has set up): one call at a time.
  static std::mutex oneAtATime;
  std::lock_guard lock(oneAtATime);
  Surface loaded(IMG_Load(file.string().c_str()));
  if (!loaded) {
    error = IMG_GetError();
    if (error.empty()) error = "SDL_image cannot read it";
    return std::nullopt;
  }
  Surface rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba) {
    error = std::string("cannot convert it to RGBA: ") + SDL_GetError();
    return std::nullopt;
  }
  if (rgba->w <= 0 || rgba->h <= 0) {
    error = "the picture has no pixels";
    return std::nullopt;
  }
  DecodedImage image;
  image.width = rgba->w;
  image.height = rgba->h;
  const size_t row = static_cast<size_t>(rgba->w) * 4;
  image.rgba.resize(row * static_cast<size_t>(rgba->h));
  if (SDL_MUSTLOCK(rgba.get())) SDL_LockSurface(rgba.get());
  for (int y = 0; y < rgba->h; ++y) {
    std::memcpy(image.rgba.data() + row * static_cast<size_t>(y),
                static_cast<const std::uint8_t*>(rgba->pixels) +
                    static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch),
                row);
  }
  if (SDL_MUSTLOCK(rgba.get())) SDL_UnlockSurface(rgba.get());
  return image;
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
  in.reset();
  return DecodeOther(file, error);
}

}  // namespace Engine
