// The picture and audio manifests (pictures.json and audio.json, the two halves of the input
// split at "\n---\n"): every name they list, and one they may not, asked for as the game asks.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Json.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/render/ImageDecoder.h"
#include "engine/render/Sprites.h"
#include "fuzz/FuzzSupport.h"

namespace {

// Decodes any ".png" as a 2x2 picture and refuses everything else, so both the good and the
// broken paths run without real files' contents.
class TinyDecoder : public Engine::ImageDecoder {
 public:
  std::optional<Engine::DecodedImage> Decode(const std::filesystem::path& file,
                                             std::string& error) override {
    if (file.extension() != ".png") {
      error = "not a picture";
      return std::nullopt;
    }
    return Engine::DecodedImage{2, 2, std::vector<std::uint8_t>(16, 255)};
  }
};

/// The "name" strings of the entries in `list` of a manifest text (at most 16).
std::vector<std::string> Names(std::string_view text, const char* list) {
  std::vector<std::string> names;
  const std::optional<Engine::Json> json = Engine::ParseJson(text);
  if (!json || !json->is_object() || !json->contains(list) || !(*json)[list].is_array()) {
    return names;
  }
  for (const Engine::Json& entry : (*json)[list]) {
    if (names.size() < 16 && entry.is_object() && entry.contains("name") &&
        entry["name"].is_string()) {
      names.push_back(entry["name"].get<std::string>());
    }
  }
  return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Fuzz::QuietLog();
  const std::filesystem::path& dir = Fuzz::ScratchDir("manifest");
  static const bool files = [&dir] {
    for (const char* name : {"a.png", "b.ogg", "c.txt"}) Fuzz::WriteFile(dir / name, "x");
    return true;
  }();
  (void)files;
  const auto [pictures, audio] = Fuzz::Split(Fuzz::Text(data, size));
  Engine::World world;
  Engine::Resources::AddSearchPath(dir);
  Engine::Resources::AddJson("pictures", std::string(pictures));
  Engine::Resources::AddJson("audio", std::string(audio));
  for (const bool decode : {false, true}) {
    if (decode) Engine::Sprites::SetDecoder(std::make_shared<TinyDecoder>());
    std::vector<std::string> names = Names(pictures, "pictures");
    names.push_back("BtnPlay");
    for (const std::string& name : names) {
      const Engine::SpriteRef sprite = Engine::Sprites::Get(name + (decode ? "" : "@"));
      Fuzz::Require(sprite != nullptr, "a picture is never null");
      (void)sprite->Uvs();
      (void)sprite->AlphaAt({0.5f, 0.5f});
    }
  }
  std::vector<std::string> clips = Names(audio, "clips");
  clips.push_back("button");
  for (const std::string& name : clips) {
    const Engine::AudioClipRef clip = Engine::AudioClip::Find(name);
    Fuzz::Require(clip != nullptr, "a clip is never null");
  }
  return 0;
}
