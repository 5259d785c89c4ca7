// AudioSetting: the data asset "Audio setting": whether leaving a scene stops the sounds and
// the music. {"isStopSoundOnLoadScene": true, "isStopMusicOnLoadScene": true}
#pragma once

#include "engine/core/Json.h"

namespace Zenk::Audio {

class AudioSetting {
 public:
  /// The resource name of the asset.
  static constexpr const char* kAssetName = "Audio setting";

  bool IsStopSoundOnLoadScene() const { return isStopSoundOnLoadScene; }
  bool IsStopMusicOnLoadScene() const { return isStopMusicOnLoadScene; }

  // Asset data.
  bool isStopSoundOnLoadScene = true;
  bool isStopMusicOnLoadScene = true;

  friend void from_json(const Engine::Json& json, AudioSetting& setting) {
    setting.isStopSoundOnLoadScene =
        json.value("isStopSoundOnLoadScene", setting.isStopSoundOnLoadScene);
    setting.isStopMusicOnLoadScene =
        json.value("isStopMusicOnLoadScene", setting.isStopMusicOnLoadScene);
  }
};

}  // namespace Zenk::Audio
