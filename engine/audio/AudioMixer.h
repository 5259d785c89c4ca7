// AudioMixer: a data object holding exposed float parameters in decibels ("SoundVol",
// "MusicVol") and the groups sources send their sound to. A group's gain is its own volume
// parameter (and its parents') turned into a linear factor; sources multiply it into theirs
// every frame, so a parameter change is heard at once on everything already playing.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class AudioMixer;

/// At or below this many decibels a gain counts as silence (0).
inline constexpr float kSilentDecibels = -80.0f;

/// 10^(dB/20); 0 at or below kSilentDecibels.
float DecibelsToGain(float decibels);
/// 20 log10(gain); kSilentDecibels for a gain of 0 or less.
float GainToDecibels(float gain);

class AudioMixerGroup {
 public:
  AudioMixerGroup(std::weak_ptr<AudioMixer> mixer, std::string name, std::string volumeParameter,
                  std::shared_ptr<AudioMixerGroup> parent);

  const std::string& Name() const { return name_; }
  /// The mixer this group belongs to; null once that mixer is gone.
  std::shared_ptr<AudioMixer> Mixer() const { return mixer_.lock(); }
  /// The exposed parameter that sets this group's volume; empty for a fixed 0 dB.
  const std::string& VolumeParameter() const { return volumeParameter_; }
  const std::shared_ptr<AudioMixerGroup>& Parent() const { return parent_; }
  /// The linear gain of this group times its parents' (1 when its mixer is gone).
  float Gain() const;

 private:
  std::weak_ptr<AudioMixer> mixer_;
  std::string name_;
  std::string volumeParameter_;
  std::shared_ptr<AudioMixerGroup> parent_;
};

using AudioMixerGroupRef = std::shared_ptr<AudioMixerGroup>;

class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
 public:
  /// A new empty mixer (always held by a shared_ptr: its groups point back to it).
  static std::shared_ptr<AudioMixer> Create(std::string name);

  const std::string& Name() const { return name_; }

  /// Exposes `parameter` with a starting value in decibels (kept when it already exists).
  void ExposeParameter(std::string parameter, float decibels = 0.0f);
  bool HasParameter(std::string_view parameter) const;
  /// Sets an exposed parameter. False, with an error line, when it is not exposed or the value
  /// is NaN (the parameter keeps its value). -infinity is silence.
  bool SetFloat(std::string_view parameter, float decibels);
  /// Reads an exposed parameter into `decibels`; false (and `decibels` untouched) when there is
  /// no such parameter.
  bool GetFloat(std::string_view parameter, float& decibels) const;

  /// Adds a group whose volume follows `volumeParameter` (exposed here at 0 dB if it is not yet;
  /// empty: always 0 dB), under `parent` (a group of this mixer, or null for a top group).
  AudioMixerGroupRef AddGroup(std::string name, std::string volumeParameter = {},
                              AudioMixerGroupRef parent = nullptr);
  /// The first group of that name, or null.
  AudioMixerGroupRef FindGroup(std::string_view name) const;
  const std::vector<AudioMixerGroupRef>& Groups() const { return groups_; }

  /// Bumped by every change of a parameter.
  uint64_t Revision() const { return revision_; }

  explicit AudioMixer(std::string name) : name_(std::move(name)) {}

 private:
  std::string name_;
  std::map<std::string, float, std::less<>> parameters_;
  std::vector<AudioMixerGroupRef> groups_;
  uint64_t revision_ = 0;
};

using AudioMixerRef = std::shared_ptr<AudioMixer>;

}  // namespace Engine
