// MenuManager: the home screen's start: the intro video without a skip button, then, one second
// of real time after it ends, the home music.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "game/common/SceneInstance.h"

namespace Game::Scripts::MENU {

class MenuManager : public Engine::Behaviour {
 public:
  static constexpr float kMusicDelaySeconds = 1.0f;

  /// The one MenuManager of the loaded scene (searched on first use and cached; a destroyed
  /// one counts as absent).
  static MenuManager* Instance() { return Zenk::Common::SceneInstance<MenuManager>::Get(); }

  // Scene data.
  /// The home music (played once, beside any other music).
  Engine::AudioClipRef bgmHome;

 protected:
  void Start() override;
};

}  // namespace Game::Scripts::MENU
