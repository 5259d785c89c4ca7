// AudioClip: a named sound from the baked audio manifest ("audio.json"). There is one clip
// object per name for the world's whole life, so sources and the game's catalogues can compare
// clips by pointer or by name alike. A clip that is not in the manifest, whose file is not found,
// or that the backend cannot decode is logged once (naming it) and plays as silence.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

/// What a clip is for; the bake sorts clips by it.
enum class AudioKind { Sfx, Voice, Music };

class AudioClip {
 public:
  /// Loading state: a clip is Pending until a backend has been asked to decode it.
  enum class State { Missing, Pending, Ready, Failed };

  /// The clip of that name from the manifest, the same object on every call (never null). A
  /// missing one is logged once, here, and stays silent.
  static std::shared_ptr<AudioClip> Find(std::string_view name);
  /// A clip made in code (tests, generated sounds): no file, `seconds` long, ready to play (real
  /// backends play it as silence). Replaces nothing: a name already known returns that clip.
  static std::shared_ptr<AudioClip> Create(std::string name, float seconds, bool loop = false,
                                           AudioKind kind = AudioKind::Sfx);

  const std::string& Name() const { return name_; }
  /// Length in seconds (0 for a missing clip).
  float Length() const { return seconds_; }
  /// The manifest's relative file name ("audio/button.ogg"); empty for a clip made in code.
  const std::string& File() const { return file_; }
  /// The file found under the resource search paths; empty when there is none.
  const std::filesystem::path& Path() const { return path_; }
  AudioKind Kind() const { return kind_; }
  /// The manifest's loop hint (sources decide for themselves).
  bool LoopHint() const { return loopHint_; }
  State LoadState() const { return state_; }
  /// False once the clip is known to be silent (missing or failed to decode).
  bool Playable() const { return state_ == State::Pending || state_ == State::Ready; }

  /// Records the backend's verdict on decoding; a failure is logged once, naming the clip.
  void SetDecoded(bool ok);

  AudioClip(std::string name, float seconds, std::string file, std::filesystem::path path,
            AudioKind kind, bool loopHint, State state);

 private:
  std::string name_;
  float seconds_ = 0;
  std::string file_;
  std::filesystem::path path_;
  AudioKind kind_ = AudioKind::Sfx;
  bool loopHint_ = false;
  State state_ = State::Missing;
};

using AudioClipRef = std::shared_ptr<AudioClip>;

}  // namespace Engine
