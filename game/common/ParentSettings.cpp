/*
 * Keeps three yes/no settings as keys in the preferences, where a key's presence, not its value,
 * is the answer. Every setter goes through SetFlag, which stores, saves and then raises an event
 * held by a service of the current world.
 */
#include "game/common/ParentSettings.h"

#include "engine/core/Prefs.h"
#include "engine/core/World.h"

namespace Zenk::Common {

namespace {
struct ParentSettingsState final : Engine::Service {
  explicit ParentSettingsState(Engine::World&) {}
  Engine::Event<> changed;
};
}  // namespace

bool ParentSettings::SoundOn() { return !Engine::Prefs::HasKey(kSoundOffKey); }
// Inverted: switching sound on deletes the key, so with no keys stored sound and music are on.
void ParentSettings::SetSoundOn(bool on) { SetFlag(kSoundOffKey, !on); }
bool ParentSettings::MusicOn() { return !Engine::Prefs::HasKey(kMusicOffKey); }
void ParentSettings::SetMusicOn(bool on) { SetFlag(kMusicOffKey, !on); }
bool ParentSettings::PlayOffline() { return Engine::Prefs::HasKey(kPlayOfflineKey); }
void ParentSettings::SetPlayOffline(bool on) { SetFlag(kPlayOfflineKey, on); }

Engine::Event<>& ParentSettings::Changed() {
  return Engine::World::Get().GetService<ParentSettingsState>().changed;
}

void ParentSettings::SetFlag(const char* key, bool present) {
  if (present) {
    Engine::Prefs::SetInt(key, 1);
  } else {
    Engine::Prefs::DeleteKey(key);
  }
  Engine::Prefs::Save();
  // Raised last, so listeners read the new state; setting an unchanged value raises it too.
  Changed().Invoke();
}

}  // namespace Zenk::Common
