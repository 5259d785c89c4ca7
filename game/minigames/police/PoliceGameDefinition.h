// The police game's tuning: how small the hidden friends are drawn, the timings of a discovery,
// the spoken line's moment and the help's wait. These defaults are the game as designed; the
// data asset "Police game definition" (content/resources) may override any field.
#pragma once

#include "engine/core/Json.h"

namespace Game::Scripts::Police {

struct PoliceGameDefinition {
  /// The body scale of a hidden friend. Our characters are drawn about 480 px tall at scale 1,
  /// so 0.4 gives a friend of about 190 px, still easy to recognise, who fits behind a cover of
  /// about 300 px.
  float hiddenScale = 0.4f;
  /// From the game's start to the spoken line that says what to do (real time).
  float promptDelaySeconds = 1.5f;
  /// The cover's slide away from its place.
  float coverSlideSeconds = 0.5f;
  /// From the cover stopping to the discovery sound again and the next tap being taken.
  float nextSearchSeconds = 1.0f;
  /// From the last cover stopping to the finish reward.
  float winDelaySeconds = 1.5f;
  /// Seconds of searching without a touch before the help starts.
  float helpSeconds = 8.0f;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(PoliceGameDefinition, hiddenScale,
                                                promptDelaySeconds, coverSlideSeconds,
                                                nextSearchSeconds, winDelaySeconds, helpSeconds)

}  // namespace Game::Scripts::Police
