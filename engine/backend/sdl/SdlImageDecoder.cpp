#include "engine/backend/sdl/SdlImageDecoder.h"

#include <SDL.h>        // Required for: surfaces and pixel format conversion
#include <SDL_image.h>  // Required for: IMG_Load

#include <cstring>
#include <memory>

namespace Engine {
namespace {
struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;
}  // namespace

std::optional<DecodedImage> SdlImageDecoder::Decode(const std::filesystem::path& file,
                                                    std::string& error) {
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

}  // namespace Engine
