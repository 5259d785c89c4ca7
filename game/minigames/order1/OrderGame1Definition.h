// Order game 1's tuning: the item pool, the timings of the shelf and of the placing phase, and
// the help's wait. These defaults are the game as designed; the data asset
// "Order game 1 definition" (content/resources) may override any field.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Json.h"

namespace Game::Scripts::OrderGame1 {

struct OrderGame1Definition {
  /// Shop items a small child can name, no two alike in silhouette (picture names). One game
  /// deals 28 different ones: 16 on the first shelf, 12 others on the second.
  std::vector<std::string> pool = {
      "emoji_apple",   "emoji_banana",     "emoji_grapes",    "emoji_carrot",     "emoji_bread",
      "emoji_cheese",  "emoji_milk",       "emoji_egg",       "emoji_ice_cream",  "emoji_pizza",
      "emoji_pear",    "emoji_watermelon", "emoji_cherries",  "emoji_pineapple",  "emoji_lemon",
      "emoji_corn",    "emoji_broccoli",   "emoji_croissant", "emoji_lollipop",   "emoji_juice_box",
      "emoji_cupcake", "emoji_doughnut",   "emoji_baguette",  "emoji_teddy_bear", "emoji_ball",
      "emoji_kite",    "emoji_balloon",    "emoji_drum",      "emoji_robot",      "emoji_rocket",
      "emoji_car",     "emoji_boat"};
  /// From the game's start to the shopper's walk in and the order card.
  float startDelaySeconds = 1.0f;
  /// The shopper's push-walks (in, and to the middle after the shelf).
  float walkSeconds = 2.0f;
  /// The order card's and the shelf's growing and shrinking.
  float popSeconds = 0.5f;
  /// The tick's filling and emptying.
  float tickSeconds = 0.3f;
  /// From a right tap to the item shrinking away.
  float removeDelaySeconds = 0.5f;
  /// The picked item's shrinking.
  float shrinkSeconds = 0.4f;
  /// From the last item collected to the shopper's walk to the middle.
  float nextStateDelaySeconds = 2.0f;
  /// The fade between the two shelves: in, held, out.
  float fadeInSeconds = 0.5f;
  float holdSeconds = 0.1f;
  float fadeOutSeconds = 0.5f;
  /// How long the drag hint shows at the start of the placing phase (the first drag ends it).
  float hintSeconds = 15.0f;
  /// An item's hop onto its silhouette or back home.
  float hopSeconds = 0.5f;
  /// The hop's height, in world units (100 reference px each).
  float hopHeight = 1.0f;
  /// A picked-up item's scale while it waits for the tap on its place.
  float liftScale = 1.15f;
  /// From the last item placed to the advert and order game 2.
  float endDelaySeconds = 1.5f;
  /// Seconds without a touch before the help starts (the line again, then the pointer).
  float helpSeconds = 8.0f;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(OrderGame1Definition, pool, startDelaySeconds,
                                                walkSeconds, popSeconds, tickSeconds,
                                                removeDelaySeconds, shrinkSeconds,
                                                nextStateDelaySeconds, fadeInSeconds, holdSeconds,
                                                fadeOutSeconds, hintSeconds, hopSeconds, hopHeight,
                                                liftScale, endDelaySeconds, helpSeconds)

}  // namespace Game::Scripts::OrderGame1
