// LoadSceneSettings: the data asset "Load scene settings" that sets up the loading canvas: the
// sorting layer and order it draws at and the transition template it plays.
//   {"layer": "Default", "orderInLayer": 1000, "loadAnim": "Load scene anim"}
#pragma once

#include <string>

#include "engine/core/Json.h"
#include "engine/core/Resources.h"

namespace Zenk::Common {

class LoadSceneSettings {
 public:
  /// The resource name of the asset.
  static constexpr const char* kAssetName = "Load scene settings";

  /// The asset, loaded on first use and whenever none is held. Never null: a missing asset is
  /// logged and built-in values stand in (the default layer, order 1000, "Load scene anim").
  static LoadSceneSettings* Instance();
  /// Replaces the asset in use (null: load it again on the next Instance()).
  static void SetInstance(LoadSceneSettings* settings);
  /// Loads "Load scene settings".
  static void Setup();

  const std::string& Layer() const { return layer; }
  int OrderInLayer() const { return orderInLayer; }
  /// The transition template (its root carries an AnimLoadSceneBase); null when it is missing.
  Engine::TemplateRef LoadAnim() const;

  // Asset data.
  std::string layer = "Default";
  int orderInLayer = 1000;
  /// The name of the transition template.
  std::string loadAnim = "Load scene anim";

  friend void from_json(const Engine::Json& json, LoadSceneSettings& settings);
};

}  // namespace Zenk::Common
