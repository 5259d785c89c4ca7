// The game's JSON data assets, each read into its type as the game reads it: the first byte of
// the input picks the asset, the rest is its text.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "fuzz/FuzzSupport.h"
#include "game/audio/AudioManager.h"
#include "game/audio/AudioSetting.h"
#include "game/characters/AnimationSheetManager.h"
#include "game/common/TweenManager.h"
#include "game/effects/ParticleSystemCallMaster.h"
#include "game/minigames/teacher/TeacherGameDefinition.h"
#include "game/services/AdmobConfig.h"
#include "game/shell/LoadSceneSettings.h"

namespace {

// AddJson and Load must use the same name, since that is how the text reaches the type's reader.
// The result is dropped: the run exercises the reading, not the values.
template <class T>
void Load(const char* name, std::string text) {
  Engine::Resources::AddJson(name, std::move(text));
  (void)Engine::Resources::Load<T>(name);
}

// The position in this table is what an input's first byte selects, so reordering or adding
// entries changes which asset a saved input exercises.
const std::function<void(std::string)> kAssets[] = {
    [](std::string t) { Load<Zenk::Common::TweenManager>("Tween manager", std::move(t)); },
    [](std::string t) { Load<Zenk::Ads::AdmobConfig>("AdmobConfig", std::move(t)); },
    [](std::string t) {
      Load<Zenk::Common::LoadSceneSettings>("Load scene settings", std::move(t));
    },
    [](std::string t) { Load<Own::AudioManager>("Audio manager", std::move(t)); },
    [](std::string t) { Load<Zenk::Audio::AudioSetting>("Audio setting", std::move(t)); },
    [](std::string t) {
      Load<Zenk::Effect::ParticleSystemCallMaster>("ParticleSystem Settings", std::move(t));
    },
    [](std::string t) {
      Load<Game::Scripts::Teacher::TeacherGameDefinition>("Teacher game definition", std::move(t));
    },
    [](std::string t) { Load<Zenk::Animation::SpriteSheetSO>("Animation sheet", std::move(t)); },
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Fuzz::QuietLog();
  // An empty input has no selector byte, and size - 1 below would wrap around.
  if (size == 0) return 0;
  Engine::World world;
  // The remainder makes every byte value valid: with eight entries, 10 picks index 2, the load
  // scene settings. An input of one byte loads an empty text.
  const size_t which = data[0] % std::size(kAssets);
  kAssets[which](std::string(Fuzz::Text(data + 1, size - 1)));
  return 0;
}
