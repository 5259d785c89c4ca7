// The jobs table: one row per mini-game, the one place that says which games exist. The
// selection screen's tiles, the gameplay screen's templates and the registration of each game's
// content are all read from it, so adding a game is one row here plus the game's own folders
// (docs/minigame-kit.md).
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "game/characters/CharacterTypes.h"

namespace Content {

struct Job {
  /// What people call it ("teacher"); tests and tools open a job by this name.
  std::string_view name;
  /// The level id MasterManager holds while it plays ("TEACHER").
  std::string_view levelId;
  /// The game's template, copied under GamePlayManager on "Gameplay" ("Teacher game").
  std::string_view templateName;
  /// The picture of its tile on the selection screen; empty for a game that has no tile of its
  /// own (order game 2 follows order game 1).
  std::string_view picture;
  /// The outfit the job's tile dresses the character in.
  Game::Scripts::Anim::CharacterSkin outfit;
  /// Registers the game's templates (null while the game is not built yet).
  void (*registerContent)();
  /// The game's full-screen pictures, decoded under the loading cover before its scene is
  /// built (the largest of its pictures: the slowest to decode).
  std::array<std::string_view, 2> backdrops;
};

/// Every job, the selection screen's tiles first in slot order (top row, then bottom row).
std::span<const Job> Jobs();
/// The job of a name or of a level id (null: none).
const Job* FindJob(std::string_view nameOrLevelId);

}  // namespace Content
