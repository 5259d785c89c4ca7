#include "engine/render/Sprites.h"

#include <map>
#include <string>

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
    PictureEntry entry;
    entry.file = item["file"].get<std::string>();
    entry.width = item.value("width", 0);
    entry.height = item.value("height", 0);
    reg.manifest[item["name"].get<std::string>()] = std::move(entry);
  }
}

SpriteRef EmptySprite(std::string_view name) {
  SpriteDef def;
  def.name = std::string(name);
  return std::make_shared<const Sprite>(std::move(def));
}

SpriteRef LoadPicture(SpriteRegistry& reg, std::string_view name) {
  if (!reg.manifestRead) ReadManifest(reg);
  auto it = reg.manifest.find(name);
  if (it == reg.manifest.end()) {
    Log::Error(fmt::format("Picture '{}' is not in pictures.json; it draws nothing", name));
    return EmptySprite(name);
  }
  const PictureEntry& entry = it->second;
  const auto path = Resources::FindFile(entry.file);
  if (!path) {
    Log::Error(
        fmt::format("Picture '{}': file '{}' not found; it draws nothing", name, entry.file));
    return EmptySprite(name);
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
      Log::Error(fmt::format("Picture '{}' ({}) cannot be decoded: {}; it draws nothing", name,
                             entry.file, error.empty() ? "unknown error" : error));
      return EmptySprite(name);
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
