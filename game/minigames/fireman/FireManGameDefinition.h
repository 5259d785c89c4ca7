// The firefighter game's tuning: how many toys and fires, the timings of a toy's jump, a catch,
// a star's flight and a hose's spray, how fast the pair runs to a tapped spot, and the help's
// wait. These defaults are the game as designed; the data asset "FireMan game definition"
// (content/resources) may override any field. Lengths are reference px (1920x1080).
#pragma once

#include "engine/core/Json.h"

namespace Game::Scripts::FireMan {

struct FireManGameDefinition {
  /// Toys brought out, one at a time, caught or missed.
  int toyCount = 4;
  /// Fires that flare up after the toys.
  int fireCount = 4;

  /// From the game's first activation to the pair's walk-in (and the spoken line).
  float startDelaySeconds = 1.0f;
  /// The walk-in to the hint's start.
  float walkInSeconds = 2.0f;
  /// From the first drag (or tap) to the first toy.
  float firstTouchDelaySeconds = 1.0f;
  /// The pair's speed when it runs to a tapped spot.
  float runSpeed = 1400.0f;

  /// A toy grows in its window before it jumps.
  float toyGrowSeconds = 0.5f;
  /// A toy's jump to its landing point, and how high it goes.
  float toyJumpSeconds = 1.5f;
  float toyJumpPower = 500.0f;
  /// A caught toy's jump to the drop-off point, and how high it goes.
  float catchJumpSeconds = 1.0f;
  float catchJumpPower = 300.0f;
  /// From a caught toy's landing to its star.
  float catchStarDelaySeconds = 0.5f;
  /// A toy shrinks away (caught or missed).
  float toyShrinkSeconds = 0.5f;
  /// Chance (percent) of a second word of praise after a catch.
  float secondPraiseRate = 60.0f;

  /// The flying star grows, then spins to its slot.
  float starGrowSeconds = 0.3f;
  float starFlySeconds = 0.7f;
  float starSpinDegrees = -1440.0f;
  /// From a star's landing to the next toy (or the fires).
  float nextItemDelaySeconds = 0.3f;

  /// The fires grow to full size, then flicker.
  float fireGrowSeconds = 0.8f;
  /// The nozzle turns to a tapped fire, then sprays; the hit lands a little later.
  float nozzleTurnSeconds = 0.3f;
  float hitDelaySeconds = 0.5f;
  /// A hit fire shrinks (to half-size after the first, away after the second).
  float fireShrinkSeconds = 0.3f;
  float hitFireScale = 0.7f;
  /// After a fire goes out, the hose rests before the next tap counts.
  float fireOutRestSeconds = 1.0f;

  /// From the last item to the reward.
  float winDelaySeconds = 3.0f;
  /// Seconds of waiting without a touch before the help starts.
  float helpSeconds = 8.0f;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(
    FireManGameDefinition, toyCount, fireCount, startDelaySeconds, walkInSeconds,
    firstTouchDelaySeconds, runSpeed, toyGrowSeconds, toyJumpSeconds, toyJumpPower,
    catchJumpSeconds, catchJumpPower, catchStarDelaySeconds, toyShrinkSeconds, secondPraiseRate,
    starGrowSeconds, starFlySeconds, starSpinDegrees, nextItemDelaySeconds, fireGrowSeconds,
    nozzleTurnSeconds, hitDelaySeconds, fireShrinkSeconds, hitFireScale, fireOutRestSeconds,
    winDelaySeconds, helpSeconds)

}  // namespace Game::Scripts::FireMan
