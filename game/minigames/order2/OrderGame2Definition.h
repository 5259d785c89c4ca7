// The shop counter's tuning: the pictures the shelf is dealt from (things a small child can
// name, no two alike in shape), the money notes, the number of customers, the wrong shelf taps
// before the shelf character shows the wanted item, the fade between the counter and the shelf
// and the help's wait. These defaults are the game as designed; the data asset
// "Order game 2 definition" (content/resources) may override any field.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Json.h"

namespace Game::Scripts::OrderGame2 {

struct OrderGame2Definition {
  /// The shelf's pool (picture names); twelve different ones are dealt at the start.
  std::vector<std::string> pool = {
      "emoji_apple",      "emoji_banana",   "emoji_grapes",     "emoji_strawberry",
      "emoji_carrot",     "emoji_bread",    "emoji_cheese",     "emoji_milk",
      "emoji_egg",        "emoji_cake",     "emoji_ice_cream",  "emoji_pizza",
      "emoji_orange",     "emoji_pear",     "emoji_watermelon", "emoji_cherries",
      "emoji_pineapple",  "emoji_corn",     "emoji_broccoli",   "emoji_croissant",
      "emoji_cookie",     "emoji_lollipop", "emoji_juice_box",  "emoji_cupcake",
      "emoji_teddy_bear", "emoji_ball",     "emoji_kite",       "emoji_balloon",
      "emoji_robot",      "emoji_drum"};
  /// The money notes, each a colour and a number of coins (picture names).
  std::vector<std::string> notes = {"MoneyNote1", "MoneyNote2", "MoneyNote3", "MoneyNote4",
                                    "MoneyNote5"};
  /// Customers served before the reward.
  int visits = 4;
  /// Wrong shelf taps in the whole game after which the shelf character shows the wanted item.
  int failsBeforeReminder = 3;
  /// Each half of the fade between the counter and the shelf (to full, and back).
  float fadeSeconds = 1.0f;
  /// Seconds of waiting for an answer without a touch before the help starts.
  float helpSeconds = 8.0f;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(OrderGame2Definition, pool, notes, visits,
                                                failsBeforeReminder, fadeSeconds, helpSeconds)

}  // namespace Game::Scripts::OrderGame2
