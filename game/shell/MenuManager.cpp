/*
 * Chains the home screen's intro video to its music, so that the music still starts when the scene
 * has no intro.
 */
#include "game/shell/MenuManager.h"

#include "engine/core/World.h"
#include "game/audio/AudioManager.h"
#include "game/common/TweenManager.h"
#include "game/shell/IntroVideoManager.h"

namespace Game::Scripts::MENU {

void MenuManager::Start() {
  // Built before the lookup because both paths need it: the intro takes it as its callback, and
  // without an intro it is called directly.
  auto musicLater = Engine::Bind(this, [](MenuManager* self) {
    Zenk::Common::TweenManager::Instance()->TweenDelay(
        kMusicDelaySeconds,
        Engine::Bind(
            self,
            [](MenuManager* menu) { Own::AudioManager::Ins()->PlayCustomMusic(menu->bgmHome); }),
        true);
  });
  Zenk::MediaPlayer::IntroVideoManager* intro = Zenk::MediaPlayer::IntroVideoManager::Instance();
  if (!intro) {
    Engine::Log::Error("MenuManager: the scene has no IntroVideoManager; the music starts alone");
    musicLater();
    return;
  }
  intro->Play(musicLater, false);
}

}  // namespace Game::Scripts::MENU
