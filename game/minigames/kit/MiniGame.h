// The calls every mini-game makes at its start and its end: the banner shown afresh while the
// game plays, and the win that opens the finish reward in the job's outfit.
#pragma once

#include <string_view>

#include "game/characters/CharacterTypes.h"

namespace Game::Scripts::Kit {

/// Hides the ad banner and shows it again, so a game starts with a fresh one (nothing without
/// the ads facade, or with the adverts removed).
void RefreshBanner();

/// Opens the finish reward in `outfit`. Without a finish screen on the scene it logs, naming
/// `game`, and nothing happens.
void WinGame(Anim::CharacterSkin outfit, std::string_view game);

}  // namespace Game::Scripts::Kit
