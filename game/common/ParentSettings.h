// ParentSettings: the switches of the parents' corner, kept in the settings (Prefs) and saved the
// moment they change. Each is a key whose presence turns something off or on, as "NO_ADS" does
// for the adverts (that one belongs to AdsManager):
//   "SOUND_OFF"     sound effects and voices silent
//   "MUSIC_OFF"     music silent
//   "PLAY_OFFLINE"  the no-internet dialog never shows
// Whoever applies a switch listens to Changed(), raised after every change, and reads the
// switches when it starts, so a change applies at once and after a restart alike.
#pragma once

#include "engine/core/Event.h"

namespace Zenk::Common {

class ParentSettings {
 public:
  static constexpr const char* kSoundOffKey = "SOUND_OFF";
  static constexpr const char* kMusicOffKey = "MUSIC_OFF";
  static constexpr const char* kPlayOfflineKey = "PLAY_OFFLINE";

  static bool SoundOn();
  static void SetSoundOn(bool on);
  static bool MusicOn();
  static void SetMusicOn(bool on);
  static bool PlayOffline();
  static void SetPlayOffline(bool on);

  /// Raised after any switch of the parents' corner changed (and was saved).
  static Engine::Event<>& Changed();
  /// Sets or deletes a presence key, saves the settings at once and raises Changed.
  static void SetFlag(const char* key, bool present);
};

}  // namespace Zenk::Common
