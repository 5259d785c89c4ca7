/*
 * Stores volumes in decibels by parameter name and turns them into linear gains when a group is
 * asked. Groups hold only a parameter's name and look its value up in the mixer on each Gain call,
 * so SetFloat needs to notify nobody. The mixer owns its groups, while they point back weakly,
 * which avoids an ownership cycle.
 */
#include "engine/audio/AudioMixer.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/Log.h"

namespace Engine {

float DecibelsToGain(float decibels) {
  if (!(decibels > kSilentDecibels)) return 0.0f;  // also NaN
  // For example, -20 dB gives 10^-1 = 0.1, and 0 dB gives 1.
  return std::pow(10.0f, decibels / 20.0f);
}

float GainToDecibels(float gain) {
  if (!(gain > 0.0f)) return kSilentDecibels;
  // Tiny gains are held at the floor: 0.00001 would be -100 dB and comes back as -80.
  return std::max(kSilentDecibels, 20.0f * std::log10(gain));
}

AudioMixerGroup::AudioMixerGroup(std::weak_ptr<AudioMixer> mixer, std::string name,
                                 std::string volumeParameter,
                                 std::shared_ptr<AudioMixerGroup> parent)
    : mixer_(std::move(mixer)),
      name_(std::move(name)),
      volumeParameter_(std::move(volumeParameter)),
      parent_(std::move(parent)) {}

float AudioMixerGroup::Gain() const {
  const std::shared_ptr<AudioMixer> mixer = mixer_.lock();
  if (!mixer) return 1.0f;
  float gain = 1.0f;
  // Gains multiply up the chain: a group at -20 dB under a parent at -20 dB gives 0.1 * 0.1 =
  // 0.01. A group without a parameter leaves the product as it is. One mixer serves the whole walk
  // because AddGroup refuses parents from another.
  for (const AudioMixerGroup* g = this; g; g = g->parent_.get()) {
    float db = 0.0f;
    if (!g->volumeParameter_.empty() && mixer->GetFloat(g->volumeParameter_, db)) {
      gain *= DecibelsToGain(db);
    }
  }
  return gain;
}

std::shared_ptr<AudioMixer> AudioMixer::Create(std::string name) {
  return std::make_shared<AudioMixer>(std::move(name));
}

void AudioMixer::ExposeParameter(std::string parameter, float decibels) {
  // emplace keeps an existing value, and the revision then stays put as well.
  if (parameters_.emplace(std::move(parameter), decibels).second) ++revision_;
}

bool AudioMixer::HasParameter(std::string_view parameter) const {
  return parameters_.find(parameter) != parameters_.end();
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
  auto it = parameters_.find(parameter);
  if (it == parameters_.end()) {
    Log::Error(fmt::format("Audio mixer '{}' has no exposed parameter '{}'; expose it first", name_,
                           parameter));
    return false;
  }
  if (std::isnan(decibels)) {
    Log::Error(fmt::format("Audio mixer '{}': '{}' was given NaN decibels; it keeps {} dB", name_,
                           parameter, it->second));
    return false;
  }
  // Setting the value already held does not bump the revision.
  if (it->second != decibels) {
    it->second = decibels;
    ++revision_;
  }
  return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& decibels) const {
  auto it = parameters_.find(parameter);
  if (it == parameters_.end()) return false;
  decibels = it->second;
  return true;
}

AudioMixerGroupRef AudioMixer::AddGroup(std::string name, std::string volumeParameter,
                                        AudioMixerGroupRef parent) {
  // A foreign parent is dropped, and the group is still created, as a top group.
  if (parent && parent->Mixer().get() != this) {
    Log::Error(fmt::format("Audio mixer '{}': group '{}' cannot sit under '{}' of another mixer",
                           name_, name, parent->Name()));
    parent = nullptr;
  }
  // Passes a copy, since the name is moved into the group below.
  if (!volumeParameter.empty()) ExposeParameter(volumeParameter, 0.0f);
  auto group = std::make_shared<AudioMixerGroup>(weak_from_this(), std::move(name),
                                                 std::move(volumeParameter), std::move(parent));
  groups_.push_back(group);
  return group;
}

// AddGroup accepts repeated names; the search follows the order of adding.
AudioMixerGroupRef AudioMixer::FindGroup(std::string_view name) const {
  for (const auto& g : groups_) {
    if (g->Name() == name) return g;
  }
  return nullptr;
}

}  // namespace Engine
