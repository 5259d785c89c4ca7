/*
 * Wraps the banner and finish screen singletons for the mini-games, coping with either one being
 * absent.
 */
#include "game/minigames/kit/MiniGame.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "game/services/AdsManager.h"
#include "game/shell/FinishGame.h"

namespace Game::Scripts::Kit {

void RefreshBanner() {
  if (AdsManager* ads = AdsManager::Instance()) {
    ads->HideBanner();
    ads->ShowBanner();
  }
}

void WinGame(Anim::CharacterSkin outfit, std::string_view game) {
  // Looked up at the moment of winning; the outfit passes through unchanged.
  if (auto* finish = FinishGame::FinishGame::Instance()) {
    finish->WinGame(outfit);
  } else {
    Engine::Log::Error(fmt::format("{}: no finish screen to open", game));
  }
}

}  // namespace Game::Scripts::Kit
