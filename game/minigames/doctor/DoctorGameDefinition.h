// The doctor game's tuning: the pictures of the three eye charts, how many rows a chart has and
// how many charts win, the waits of the opening, of a board coming in and of an answer, and the
// help's wait. These defaults are the game as designed; the data asset "Doctor game definition"
// (content/resources) may override any field.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Json.h"

namespace Game::Scripts::Doctor {

struct DoctorGameDefinition {
  /// The pictures of each chart (picture names), laid out row by row from the top: one on the
  /// first row, two on the second, and so on. Things a small child can name, each clearly
  /// different from the others of its chart.
  std::vector<std::string> animalPictures = {
      "emoji_cat",    "emoji_dog",     "emoji_rabbit",  "emoji_pig",       "emoji_cow",
      "emoji_duck",   "emoji_frog",    "emoji_lion",    "emoji_elephant",  "emoji_fish",
      "emoji_turtle", "emoji_penguin", "emoji_octopus", "emoji_butterfly", "emoji_snail"};
  std::vector<std::string> furniturePictures = {
      "emoji_bed",    "emoji_chair",     "emoji_couch",      "emoji_door",       "emoji_bathtub",
      "emoji_toilet", "emoji_clock",     "emoji_window",     "emoji_television", "emoji_mirror",
      "emoji_shower", "emoji_telephone", "emoji_light_bulb", "emoji_basket",     "emoji_bucket"};
  std::vector<std::string> vehiclePictures = {
      "emoji_car",        "emoji_bus",    "emoji_airplane",    "emoji_fire_engine",
      "emoji_train",      "emoji_boat",   "emoji_ambulance",   "emoji_tractor",
      "emoji_helicopter", "emoji_rocket", "emoji_bicycle",     "emoji_police_car",
      "emoji_motorcycle", "emoji_ship",   "emoji_kick_scooter"};
  /// Rows asked on a chart, from the top; a right answer on the last one finishes the chart.
  int rowsPerBoard = 5;
  /// Charts finished to win.
  int boardsToWin = 2;
  /// From the game's start to the patient rubbing its eyes.
  float eyeRubDelaySeconds = 2.0f;
  /// From the eye rub to the charts being offered.
  float offerDelaySeconds = 1.0f;
  /// From the tap on a chart to its move to the middle (the others shrink away meanwhile).
  float boardInDelaySeconds = 0.7f;
  /// From a chart's first question (the marker moving) to its options popping in.
  float optionsDelaySeconds = 0.6f;
  /// From a right answer to the doctor's laugh and the options shrinking.
  float cheerDelaySeconds = 0.6f;
  /// From the laugh to the next question.
  float nextAfterRightSeconds = 1.4f;
  /// From a wrong answer to the options shrinking.
  float hideAfterWrongSeconds = 0.5f;
  /// From the options shrinking to the next question.
  float nextAfterWrongSeconds = 1.4f;
  /// From the last chart finished to the reward.
  float winDelaySeconds = 1.0f;
  /// Seconds of waiting on a question without a touch before the help starts.
  float helpSeconds = 8.0f;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(DoctorGameDefinition, animalPictures,
                                                furniturePictures, vehiclePictures, rowsPerBoard,
                                                boardsToWin, eyeRubDelaySeconds, offerDelaySeconds,
                                                boardInDelaySeconds, optionsDelaySeconds,
                                                cheerDelaySeconds, nextAfterRightSeconds,
                                                hideAfterWrongSeconds, nextAfterWrongSeconds,
                                                winDelaySeconds, helpSeconds)

}  // namespace Game::Scripts::Doctor
