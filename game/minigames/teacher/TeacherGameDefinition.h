// The teacher game's tuning: the picture pool, how many right answers win, the timings of a
// puzzle and the help's wait. These defaults are the game as designed; the data asset
// "Teacher game definition" (content/resources) may override any field.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Json.h"

namespace Game::Scripts::Teacher {

struct TeacherGameDefinition {
  /// Pictures a small child can name, with silhouettes that differ (picture names).
  std::vector<std::string> pool = {
      "emoji_rabbit", "emoji_elephant", "emoji_duck",    "emoji_fish",  "emoji_turtle",
      "emoji_banana", "emoji_grapes",   "emoji_carrot",  "emoji_apple", "emoji_teddy_bear",
      "emoji_robot",  "emoji_kite",     "emoji_balloon", "emoji_car",   "emoji_airplane",
      "emoji_boat",   "emoji_rocket",   "emoji_bicycle"};
  /// Right answers needed to win.
  int maxScore = 8;
  /// From the game's start to the first puzzle.
  float startDelaySeconds = 2.0f;
  /// From a puzzle's start to the spoken prompt.
  float promptDelaySeconds = 1.0f;
  /// From a puzzle's start to the first bubble growing; answers count from then.
  float setUpSeconds = 1.2f;
  /// Each bubble's growth, and the gap between two bubbles.
  float growSeconds = 0.5f;
  /// From a right answer to the teacher's cheer and the board's colours.
  float cheerDelaySeconds = 3.0f;
  /// From the cheer to the bubbles shrinking.
  float removeDelaySeconds = 0.5f;
  /// Each bubble's shrinking, and the gap between two bubbles.
  float shrinkSeconds = 0.3f;
  /// From the bubbles shrinking to the next puzzle (or the win).
  float nextPuzzleSeconds = 2.0f;
  /// The tick's filling and emptying.
  float tickSeconds = 0.3f;
  /// Seconds of answering without a touch before the help starts.
  float helpSeconds = 8.0f;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(TeacherGameDefinition, pool, maxScore,
                                                startDelaySeconds, promptDelaySeconds, setUpSeconds,
                                                growSeconds, cheerDelaySeconds, removeDelaySeconds,
                                                shrinkSeconds, nextPuzzleSeconds, tickSeconds,
                                                helpSeconds)

}  // namespace Game::Scripts::Teacher
