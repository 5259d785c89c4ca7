/*
 * Keeps the loading canvas's settings in a world service and fills them from a JSON asset on
 * demand. Instance() runs Setup() only while no pointer is held, and Setup() falls back to the
 * service's own default-built object when the asset cannot be loaded.
 */
#include "game/shell/LoadSceneSettings.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/common/LoadSource.h"

namespace Zenk::Common {

namespace {

struct LoadSceneSettingsState final : Engine::Service {
  explicit LoadSceneSettingsState(Engine::World&) {}
  // Not owned: it points at the loaded asset, at standIn below, or at whatever SetInstance() was
  // given, which must outlive its use here.
  LoadSceneSettings* instance = nullptr;
  LoadSceneSettings standIn;
};

LoadSceneSettingsState& State() {
  return Engine::World::Get().GetService<LoadSceneSettingsState>();
}

}  // namespace

void from_json(const Engine::Json& json, LoadSceneSettings& settings) {
  // Each member's current value is the default, so {"orderInLayer": 5} changes the order and
  // leaves the other two alone.
  settings.layer = json.value("layer", settings.layer);
  settings.orderInLayer = json.value("orderInLayer", settings.orderInLayer);
  settings.loadAnim = json.value("loadAnim", settings.loadAnim);
}

LoadSceneSettings* LoadSceneSettings::Instance() {
  if (!State().instance) Setup();
  return State().instance;
}

void LoadSceneSettings::SetInstance(LoadSceneSettings* settings) { State().instance = settings; }

void LoadSceneSettings::Setup() {
  LoadSceneSettingsState& state = State();
  state.instance = LoadSource::LoadObject<LoadSceneSettings>(kAssetName);
  if (!state.instance) {
    Engine::Log::Error(
        fmt::format("LoadSceneSettings: the data asset \"{}\" is missing; built-in values stand "
                    "in. Create content/resources/{}.json.",
                    kAssetName, kAssetName));
    state.instance = &state.standIn;
  }
}

Engine::TemplateRef LoadSceneSettings::LoadAnim() const {
  return LoadSource::LoadObject<Engine::Template>(loadAnim);
}

}  // namespace Zenk::Common
