// AudioManager: the game's sound catalogue and facade, the data asset "Audio manager" (clips by
// their baked names). Every screen and mini-game plays its sounds through Ins(). Sounds play on
// the sound channel once, restarting an earlier play of the same clip; the screen music
// replaces all music and loops; PlayCustomMusic plays once beside any other music.
//   {"_button": "button", "_randomBGM": ["music_game_1", ...], ...}
#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Json.h"

namespace Own {

class AudioManager {
 public:
  /// The resource name of the asset.
  static constexpr const char* kAssetName = "Audio manager";

  /// The catalogue, loaded on first use. Never null: a missing asset is logged and an empty
  /// catalogue stands in (its plays log an error and play nothing).
  static AudioManager* Ins();

  void PlayDropSFX();
  void PlayCollectSFX();
  /// A praise voice drawn at random.
  void PlayRandomCorrectAudio();
  /// The same as PlayRandomCorrectAudio.
  void PlayCollectAud();
  void PlayFailAud();
  void PlayButtonAud();
  void PlayCustomAudio(const Engine::AudioClipRef& clip);
  void PlayWFLaunch();
  void PlayBalloonPop();
  void StopBalloonPop();
  void PlayBGM();
  void PlayBGMSelectSkin();
  /// Gameplay music drawn at random.
  void PlayRandomBGM();
  /// Music played once, beside any other music (only an earlier play of this clip stops).
  void PlayCustomMusic(const Engine::AudioClipRef& clip);
  void StopAllBGM();
  void StopAllSound();

  // Asset data.
  Engine::AudioClipRef collectAud;
  Engine::AudioClipRef fail;
  Engine::AudioClipRef button;
  Engine::AudioClipRef launch;
  Engine::AudioClipRef balloonPop;
  Engine::AudioClipRef bgm;
  Engine::AudioClipRef bgmSelectSkin;
  std::vector<Engine::AudioClipRef> randomBgm;
  std::vector<Engine::AudioClipRef> correctVoice;
  Engine::AudioClipRef dropSfx;

  friend void from_json(const Engine::Json& json, AudioManager& manager);

 private:
  void Sound(const Engine::AudioClipRef& clip);
  void ScreenMusic(const Engine::AudioClipRef& clip);
  /// A clip of `list` drawn uniformly; null (logged) when the list is empty.
  static Engine::AudioClipRef Pick(const std::vector<Engine::AudioClipRef>& list, const char* what);
};

}  // namespace Own
