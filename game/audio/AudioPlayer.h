// AudioPlayer: the game's one sound player, under the persistent root. It plays clips on two
// channels (sound effects and music) from a first-in first-out pool of engine audio sources,
// returns a slot to the pool when its clip ends (timed in the game's scaled time) or is
// stopped, stops clips by name, and sets the two channel volumes on the mixers. By default a
// clip restarts instead of overlapping itself. Leaving a scene stops the channels that the
// "Audio setting" asset says. The parents' corner's switches (ParentSettings) silence either
// channel, at once and from start-up.
//
// A stopped play never runs its onDone; a play that ends on its own runs it after its slot is
// back in the pool. The pool only grows.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/audio/Audio.h"
#include "game/audio/AudioSetting.h"

namespace Zenk::Audio {

class AudioPlayer : public Engine::Behaviour {
 public:
  using Callback = std::function<void()>;

  /// The resource name of the template.
  static constexpr const char* kTemplateName = "Audio player";

  /// The player, set up on first use.
  static AudioPlayer* Instance();
  /// Makes the player from "Audio player" under DDOL (a missing template is logged and a bare
  /// player stands in, straight to the output), loads "Audio setting" and listens for scene
  /// exits.
  static void Setup();

  // Scene data: [0] the sound mixer (exposes "SoundVol"), [1] the music mixer ("MusicVol"),
  // and their output groups.
  std::array<Engine::AudioMixerRef, 2> audioMixer;
  std::array<Engine::AudioMixerGroupRef, 2> audioMixerGroups;

  /// A free slot routed to the sound group (`isSound`) or the music group.
  Audio* GetAvailableAudio(bool isSound);
  /// Plays `clip` on the sound channel. `stopAllSound` stops the other sounds first; unless
  /// `ignoreIfPlaying`, an earlier play of a clip of the same name stops. Without a clip: an
  /// error line and nothing plays.
  void PlaySound(const Engine::AudioClipRef& clip, bool loop = false, bool stopAllSound = false,
                 Callback onDone = nullptr, bool ignoreIfPlaying = false);
  /// The same on the music channel.
  void PlayMusic(const Engine::AudioClipRef& clip, bool loop = false, bool stopAllMusic = false,
                 Callback onDone = nullptr, bool ignoreIfPlaying = false);
  /// Starts `clip` on a slot; a non-looping play runs `onDone` after the clip's length.
  void PlayAud(Audio* aud, const Engine::AudioClipRef& clip, bool loop = false,
               Callback onDone = nullptr);
  void StopSoundList();
  void StopMusicList();
  /// Stops every play of the channel whose clip has this name.
  void StopSound(std::string_view name);
  void StopMusic(std::string_view name);
  void StopSound(const Engine::AudioClipRef& clip);
  void StopMusic(const Engine::AudioClipRef& clip);
  /// Stops one slot (its onDone never runs) and returns it to the pool.
  void RemoveAudio(Audio* audio);
  /// Channel volume from a linear value: 20 log10(v) dB; 0 or less is silence.
  void ChangeSoundVol(float value);
  void ChangeMusicVol(float value);
  /// The parents' corner's sound and music switches on the two channels (full or silent); run
  /// at setup and whenever a switch changes.
  void ApplyParentSettings();

  const AudioSetting& Setting() const { return setting_; }
  const std::vector<Audio*>& ListCurrentSound() const { return listCurrentSound_; }
  const std::vector<Audio*>& ListCurrentMusic() const { return listCurrentMusic_; }
  const std::vector<Audio*>& ListAvailableAud() const { return listAvailableAud_; }
  /// Every slot ever made (the pool's size).
  size_t PoolSize() const { return slots_.size(); }

 protected:
  void OnDestroy() override;

 private:
  void Play(bool isSound, const Engine::AudioClipRef& clip, bool loop, bool stopAll,
            Callback onDone, bool ignoreIfPlaying);
  void StopByName(std::vector<Audio*>& list, std::string_view name);
  void StopList(std::vector<Audio*>& list);
  void ChangeVol(int index, const char* parameter, float value);
  void OnBeforeExitScene();

  AudioSetting setting_;
  std::vector<std::unique_ptr<Audio>> slots_;
  std::vector<Audio*> listCurrentSound_;
  std::vector<Audio*> listCurrentMusic_;
  std::vector<Audio*> listAvailableAud_;
  Engine::EventHandle exitHandle_;
  Engine::EventHandle settingsHandle_;
};

}  // namespace Zenk::Audio
