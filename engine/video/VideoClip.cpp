/*
 * Builds video clips from the manifest or from code and keeps them in a registry held by the
 * current world. Find and Create share that registry, so whichever first uses a name decides the
 * clip that both return from then on. Failure is carried in the clip's state instead of a null
 * pointer, and VideoPlayer checks Playable before it asks for a decoder.
 */
#include "engine/video/VideoClip.h"

#include <fmt/format.h>

#include <map>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"

namespace Engine {

namespace {

// The transparent std::less<> lets Find look up a string_view without building a std::string.
class VideoClipRegistry : public Service {
 public:
  explicit VideoClipRegistry(World&) {}
  std::map<std::string, VideoClipRef, std::less<>> clips;
};

VideoClipRef FromManifest(std::string_view name) {
  // The placeholder has zero length and size but a frame rate of 30, so code that multiplies or
  // divides by the rate still gets a usable number.
  auto missing = [&](const std::string& why) {
    Log::Error(fmt::format("Video clip '{}' {}; it will not play", name, why));
    return std::make_shared<VideoClip>(std::string(name), std::string(), std::filesystem::path(),
                                       0.0, 0, 0, 30.0, VideoClip::State::Missing);
  };
  const Json* manifest = Resources::LoadJson("video");
  if (!manifest) return missing("cannot be found: there is no video manifest (video.json)");
  const Json* entry = nullptr;
  if (manifest->is_object() && manifest->contains("clips") && (*manifest)["clips"].is_array()) {
    // The search stops at the first match, so a later entry with the same name is ignored.
    for (const Json& e : (*manifest)["clips"]) {
      if (e.is_object() && e.contains("name") && e["name"].is_string() &&
          e["name"].get<std::string>() == name) {
        entry = &e;
        break;
      }
    }
  }
  if (!entry) return missing("is not in the video manifest (video.json)");
  const Json& e = *entry;
  auto number = [&](const char* key) { return e.contains(key) && e[key].is_number(); };
  auto whole = [&](const char* key) { return e.contains(key) && NumberFits<int>(e[key]); };
  // Each type test comes before the get calls that rely on it, and || stops at the first failure.
  // A length of 0 is accepted, a frame rate of 0 is not.
  if (!e.contains("file") || !e["file"].is_string() || !number("seconds") || !whole("width") ||
      !whole("height") || !number("fps") || e["seconds"].get<double>() < 0 ||
      e["fps"].get<double>() <= 0) {
    return missing(
        "has a malformed entry in video.json (it needs \"file\", \"seconds\", \"width\", "
        "\"height\" and \"fps\")");
  }
  const std::string file = e["file"].get<std::string>();
  const auto path = Resources::FindFile(file);
  if (!path) return missing(fmt::format("has no file: '{}' is not under the resource paths", file));
  return std::make_shared<VideoClip>(std::string(name), file, *path, e["seconds"].get<double>(),
                                     e["width"].get<int>(), e["height"].get<int>(),
                                     e["fps"].get<double>(), VideoClip::State::Ready);
}

}  // namespace

VideoClip::VideoClip(std::string name, std::string file, std::filesystem::path path, double seconds,
                     int width, int height, double fps, State state)
    : name_(std::move(name)),
      file_(std::move(file)),
      path_(std::move(path)),
      seconds_(seconds),
      width_(width),
      height_(height),
      fps_(fps),
      state_(state) {}

VideoClipRef VideoClip::Find(std::string_view name) {
  auto& clips = World::Get().GetService<VideoClipRegistry>().clips;
  if (auto it = clips.find(name); it != clips.end()) return it->second;
  VideoClipRef clip = FromManifest(name);
  // Missing clips are stored too, which keeps the error from being logged again on the next Find.
  clips.emplace(std::string(name), clip);
  return clip;
}

VideoClipRef VideoClip::Create(std::string name, double seconds, int width, int height,
                               double fps) {
  auto& clips = World::Get().GetService<VideoClipRegistry>().clips;
  if (auto it = clips.find(name); it != clips.end()) return it->second;
  // `name` is copied here because the emplace below still needs it as the key.
  auto clip = std::make_shared<VideoClip>(name, std::string(), std::filesystem::path(),
                                          std::max(0.0, seconds), std::max(0, width),
                                          std::max(0, height), fps > 0 ? fps : 30.0, State::Ready);
  clips.emplace(std::move(name), clip);
  return clip;
}

// Only a Ready clip can fail, so a second call neither logs nor changes anything. The clip is
// shared, so every player holding it sees it as unplayable.
void VideoClip::SetFailed(std::string_view why) {
  if (state_ != State::Ready) return;
  state_ = State::Failed;
  Log::Error(fmt::format("Video clip '{}' ({}) {}; it will not play", name_, file_, why));
}

}  // namespace Engine
