// The pilot game's tuning: the destinations on the map menu (each a map picture for the menu
// and the passenger's bubble, and an announcement picture for the pilot's bubble, showing the
// same landmark), the money notes, the crossing of the pilot's group, the fade between the
// phases and the help's wait. These defaults are the game as designed; the data asset
// "Pilot game definition" (content/resources) may override any field.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Json.h"

namespace Game::Scripts::Pilot {

struct PilotDestination {
  /// The map picture: on the destination's button and in the passenger's bubble.
  std::string map;
  /// The announcement picture the pilot shows (the same landmark on a sign).
  std::string sign;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(PilotDestination, map, sign)

struct PilotGameDefinition {
  /// The map menu's destinations, left to right (picture names).
  std::vector<PilotDestination> destinations = {{"PilotMap_Beach", "PilotSign_Beach"},
                                                {"PilotMap_Mountain", "PilotSign_Mountain"},
                                                {"PilotMap_Castle", "PilotSign_Castle"},
                                                {"PilotMap_Farm", "PilotSign_Farm"}};
  /// The money notes, each a colour and a number of coins (picture names).
  std::vector<std::string> notes = {"MoneyNote1", "MoneyNote2", "MoneyNote3", "MoneyNote4",
                                    "MoneyNote5"};
  /// The pilot's group crossing from the right to the front of the cabin.
  float crossingSeconds = 5.0f;
  /// The fade between the counter and the cabin: in, held after the swap, out.
  float fadeInSeconds = 0.5f;
  float holdSeconds = 0.1f;
  float fadeOutSeconds = 0.5f;
  /// Seconds of waiting for an answer without a touch before the help starts.
  float helpSeconds = 8.0f;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(PilotGameDefinition, destinations, notes,
                                                crossingSeconds, fadeInSeconds, holdSeconds,
                                                fadeOutSeconds, helpSeconds)

}  // namespace Game::Scripts::Pilot
