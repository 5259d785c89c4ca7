#include "engine/render/Sprites.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"

namespace Engine {
namespace {

struct PictureEntry {
  std::string file;
  int width = 0, height = 0;
};

struct SpriteRegistry : Service {
  explicit SpriteRegistry(World&) {}
  std::map<std::string, SpriteRef, std::less<>> sprites;
  std::map<std::string, PictureEntry, std::less<>> manifest;
  bool manifestRead = false;
  std::shared_ptr<ImageDecoder> decoder;
};

constexpr const char* kStandsIn = "a plain placeholder stands in";

SpriteRegistry& Registry() { return World::Get().GetService<SpriteRegistry>(); }

void ReadManifest(SpriteRegistry& reg) {
  reg.manifestRead = true;
  const Json* json = Resources::LoadJson("pictures");
  if (!json) return;  // a missing manifest is named in each picture's error
  if (!json->is_object() || !json->contains("pictures") || !(*json)["pictures"].is_array()) {
    Log::Error("pictures.json has no \"pictures\" list; no picture can be loaded");
    return;
  }
  for (const Json& item : (*json)["pictures"]) {
    if (!item.is_object() || !item.contains("name") || !item["name"].is_string() ||
        !item.contains("file") || !item["file"].is_string()) {
      Log::Error(fmt::format("pictures.json: an entry without a name or file is skipped: {}",
                             item.dump()));
      continue;
    }
    // A size is a whole number of pixels; one that is not is no size at all.
    auto size = [&item](const char* key) -> std::optional<int> {
      if (!item.contains(key)) return 0;
      const Json& v = item[key];
      if (!NumberFits<int>(v) || v.get<double>() < 0 ||
          v.get<double>() != std::floor(v.get<double>())) {
        return std::nullopt;
      }
      return v.get<int>();
    };
    const std::optional<int> width = size("width"), height = size("height");
    if (!width || !height) {
      Log::Error(
          fmt::format("pictures.json: the entry of '{}' has a width or height that is not "
                      "a whole number of pixels; it is skipped",
                      item["name"].get<std::string>()));
      continue;
    }
    PictureEntry entry;
    entry.file = item["file"].get<std::string>();
    entry.width = *width;
    entry.height = *height;
    reg.manifest[item["name"].get<std::string>()] = std::move(entry);
  }
}

// The size of a stand-in whose picture's own size is unknown (not in the manifest): about a
// button's.
constexpr int kPlaceholderSide = 200;
constexpr int kMaxPlaceholderSide = 8192;
// A stand-in's texture is at most this many texels on its long side, whatever size it shows at.
constexpr int kPlaceholderTexels = 64;

// A plain stand-in for a picture that cannot be had: a light grey panel with a darker border,
// of the picture's size when the manifest knows it. It keeps its object's size and hit area, so
// a button whose picture is gone can still be seen and pressed. Its texture is small (a sprite
// of it spreads each texel over many pixels), so even a manifest of huge damaged sizes costs
// little. Without a decoder (headless) it has no pixels, like every other picture there.
SpriteRef PlaceholderSprite(const SpriteRegistry& reg, std::string_view name, int width,
                            int height) {
  const bool known =
      width > 0 && height > 0 && width <= kMaxPlaceholderSide && height <= kMaxPlaceholderSide;
  const float w = static_cast<float>(known ? width : kPlaceholderSide);
  const float h = static_cast<float>(known ? height : kPlaceholderSide);
  const float texels = std::min(static_cast<float>(kPlaceholderTexels), std::max(w, h));
  const float scale = texels / std::max(w, h);  // texels per picture pixel
  const Vec2 region(w * scale, h * scale);
  const int tw = std::max(1, static_cast<int>(std::ceil(region.x)));
  const int th = std::max(1, static_cast<int>(std::ceil(region.y)));
  std::vector<std::uint8_t> rgba;
  if (reg.decoder) {
    rgba.resize(static_cast<size_t>(tw) * static_cast<size_t>(th) * 4);
    const int border = std::max(1, std::min(tw, th) / 16);
    for (int y = 0; y < th; ++y) {
      for (int x = 0; x < tw; ++x) {
        const bool edge = x < border || y < border || x >= tw - border || y >= th - border;
        std::uint8_t* px = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(tw) + x) * 4];
        px[0] = px[1] = px[2] = edge ? 150 : 215;
        px[3] = 255;
      }
    }
  }
  SpriteDef def;
  def.name = std::string(name);
  def.texture = std::make_shared<Texture>(std::string(name), tw, th, std::move(rgba));
  def.rect = Rect{0, 0, region.x, region.y};
  def.pixelsPerUnit = 100.0f * scale;  // so it measures w x h picture pixels, as the picture
  def.placeholder = true;
  return std::make_shared<const Sprite>(std::move(def));
}

SpriteRef LoadPicture(SpriteRegistry& reg, std::string_view name) {
  if (!reg.manifestRead) ReadManifest(reg);
  auto it = reg.manifest.find(name);
  if (it == reg.manifest.end()) {
    Log::Error(fmt::format("Picture '{}' is not in pictures.json; {}", name, kStandsIn));
    return PlaceholderSprite(reg, name, 0, 0);
  }
  const PictureEntry& entry = it->second;
  const auto path = Resources::FindFile(entry.file);
  if (!path) {
    Log::Error(fmt::format("Picture '{}': file '{}' not found; {}", name, entry.file, kStandsIn));
    return PlaceholderSprite(reg, name, entry.width, entry.height);
  }
  TextureRef texture;
  if (!reg.decoder) {
    texture = std::make_shared<Texture>(std::string(name), entry.width, entry.height);
  } else {
    std::string error;
    std::optional<DecodedImage> image;
    try {
      image = reg.decoder->Decode(*path, error);
    } catch (...) {
      error = CurrentExceptionText();
    }
    if (image && (image->width <= 0 || image->height <= 0 ||
                  image->rgba.size() !=
                      static_cast<size_t>(image->width) * static_cast<size_t>(image->height) * 4)) {
      error = fmt::format("decoded size {}x{} does not match its {} bytes", image->width,
                          image->height, image->rgba.size());
      image.reset();
    }
    if (!image) {
      Log::Error(fmt::format("Picture '{}' ({}) cannot be decoded: {}; {}", name, entry.file,
                             error.empty() ? "unknown error" : error, kStandsIn));
      return PlaceholderSprite(reg, name, entry.width, entry.height);
    }
    texture = std::make_shared<Texture>(std::string(name), image->width, image->height,
                                        std::move(image->rgba));
  }
  SpriteDef def;
  def.name = std::string(name);
  def.texture = std::move(texture);
  return std::make_shared<const Sprite>(std::move(def));
}

}  // namespace

SpriteRef Sprites::Get(std::string_view name) {
  auto& reg = Registry();
  if (auto it = reg.sprites.find(name); it != reg.sprites.end()) return it->second;
  SpriteRef sprite = LoadPicture(reg, name);
  reg.sprites.emplace(std::string(name), sprite);
  return sprite;
}

SpriteRef Sprites::Add(SpriteDef def) {
  auto& reg = Registry();
  if (auto it = reg.sprites.find(def.name); it != reg.sprites.end()) {
    Log::Error(fmt::format("Sprite '{}' exists already; the first one is kept", def.name));
    return it->second;
  }
  std::string name = def.name;
  auto sprite = std::make_shared<const Sprite>(std::move(def));
  reg.sprites.emplace(std::move(name), sprite);
  return sprite;
}

bool Sprites::Has(std::string_view name) { return Registry().sprites.contains(name); }

void Sprites::SetDecoder(std::shared_ptr<ImageDecoder> decoder) {
  Registry().decoder = std::move(decoder);
}

}  // namespace Engine
