/*
 * Turns a clip name into one shared AudioClip, building it from the audio manifest on the first
 * request and returning the stored object afterwards. Find and Create use the same registry, so
 * whichever sees a name first settles what later callers get. A manifest clip starts Pending and
 * waits for SetDecoded, which AudioSource::Play calls with the backend's answer. A clip from
 * Create starts Ready and skips that step.
 */
#include "engine/audio/AudioClip.h"

#include <fmt/format.h>

#include <map>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"

namespace Engine {

namespace {

// One clip object per name for the world's life.
class AudioClipRegistry : public Service {
 public:
  explicit AudioClipRegistry(World&) {}
  // The transparent comparator lets Find search with a string_view without building a std::string.
  std::map<std::string, AudioClipRef, std::less<>> clips;
};

// The match is exact, so "Music" or any unknown word becomes Sfx.
AudioKind KindFromText(const std::string& text) {
  if (text == "music") return AudioKind::Music;
  if (text == "voice") return AudioKind::Voice;
  return AudioKind::Sfx;
}

// The clip as the manifest describes it; a Missing clip (logged) when it cannot be played.
AudioClipRef FromManifest(std::string_view name) {
  // Each failure below ends here: the clip has zero length and the state Missing, which makes
  // Playable() false, so sources skip it.
  auto missing = [&](const std::string& why) {
    Log::Error(fmt::format("Audio clip '{}' {}; it plays as silence", name, why));
    return std::make_shared<AudioClip>(std::string(name), 0.0f, std::string(),
                                       std::filesystem::path(), AudioKind::Sfx, false,
                                       AudioClip::State::Missing);
  };
  const Json* manifest = Resources::LoadJson("audio");
  if (!manifest) return missing("cannot be found: there is no audio manifest (audio.json)");
  const Json* entry = nullptr;
  if (manifest->is_object() && manifest->contains("clips") && (*manifest)["clips"].is_array()) {
    for (const Json& e : (*manifest)["clips"]) {
      // The object test must come first, because value() throws on other JSON types; an absent
      // name yields null and fails is_string(). With duplicate names the first entry wins.
      if (e.is_object() && e.value("name", Json()).is_string() &&
          e["name"].get<std::string>() == name) {
        entry = &e;
        break;
      }
    }
  }
  if (!entry) return missing("is not in the audio manifest (audio.json)");
  const Json& e = *entry;
  // Each key is checked for presence before it is indexed. A length of 0 passes; a negative one
  // does not.
  if (!e.contains("file") || !e["file"].is_string() || !e.contains("seconds") ||
      !NumberFits<float>(e["seconds"]) || e["seconds"].get<double>() < 0) {
    return missing("has a malformed entry in audio.json (it needs \"file\" and \"seconds\" >= 0)");
  }
  const std::string file = e["file"].get<std::string>();
  const auto path = Resources::FindFile(file);
  if (!path) return missing(fmt::format("has no file: '{}' is not under the resource paths", file));
  // The optional keys are lenient: a "kind" that is not a string counts as "sfx", and a "loop"
  // that is not a boolean counts as false.
  const std::string kind = e.contains("kind") && e["kind"].is_string()
                               ? e["kind"].get<std::string>()
                               : std::string("sfx");
  const bool loop = e.contains("loop") && e["loop"].is_boolean() && e["loop"].get<bool>();
  return std::make_shared<AudioClip>(std::string(name), e["seconds"].get<float>(), file, *path,
                                     KindFromText(kind), loop, AudioClip::State::Pending);
}

}  // namespace

AudioClip::AudioClip(std::string name, float seconds, std::string file, std::filesystem::path path,
                     AudioKind kind, bool loopHint, State state)
    : name_(std::move(name)),
      seconds_(seconds),
      file_(std::move(file)),
      path_(std::move(path)),
      kind_(kind),
      loopHint_(loopHint),
      state_(state) {}

AudioClipRef AudioClip::Find(std::string_view name) {
  auto& clips = World::Get().GetService<AudioClipRegistry>().clips;
  if (auto it = clips.find(name); it != clips.end()) return it->second;
  AudioClipRef clip = FromManifest(name);
  // Missing clips are stored too, so a bad name is searched and logged once.
  clips.emplace(std::string(name), clip);
  return clip;
}

AudioClipRef AudioClip::Create(std::string name, float seconds, bool loop, AudioKind kind) {
  auto& clips = World::Get().GetService<AudioClipRegistry>().clips;
  // For a known name the other arguments are ignored, even if its length or kind differs.
  if (auto it = clips.find(name); it != clips.end()) return it->second;
  // The name is copied here because the emplace below moves it. A length of -2 becomes 0.
  auto clip = std::make_shared<AudioClip>(name, std::max(0.0f, seconds), std::string(),
                                          std::filesystem::path(), kind, loop, State::Ready);
  clips.emplace(std::move(name), clip);
  return clip;
}

void AudioClip::SetDecoded(bool ok) {
  // Only the first verdict counts, so a Failed clip cannot become Ready or be logged again.
  if (state_ != State::Pending) return;
  state_ = ok ? State::Ready : State::Failed;
  if (!ok) {
    Log::Error(fmt::format("Audio clip '{}' ({}) could not be decoded; it plays as silence", name_,
                           file_));
  }
}

}  // namespace Engine
