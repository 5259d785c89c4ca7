// The teacher game's template "Teacher game" (copied by GamePlayManager on "Gameplay" when the
// level id is "TEACHER"): the classroom, the board, the teacher, four students with their
// thought bubbles, the picture pool, the tick and the sounds.
//
// Names for automation: the board's picture "BoardPicture", the bubbles "Bubble_0".."Bubble_3"
// and their pictures "BubblePicture_0".."BubblePicture_3", the students' groups
// "Student_0".."Student_3", the teacher "Teacher", the tick "Tick".
#pragma once

#include <array>
#include <string_view>

#include "engine/core/GameObject.h"

namespace Content::Teacher {

inline constexpr const char* kTemplateName = "Teacher game";

/// The picture pool: emoji a small child can name, with silhouettes that differ.
inline constexpr std::array<std::string_view, 18> kPicturePool = {
    "emoji_rabbit", "emoji_elephant", "emoji_duck",    "emoji_fish",  "emoji_turtle",
    "emoji_banana", "emoji_grapes",   "emoji_carrot",  "emoji_apple", "emoji_teddy_bear",
    "emoji_robot",  "emoji_kite",     "emoji_balloon", "emoji_car",   "emoji_airplane",
    "emoji_boat",   "emoji_rocket",   "emoji_bicycle"};

/// Builds the game's tree on `root` (what the template does).
void BuildTeacherGame(Engine::GameObject& root);

/// Registers "Teacher game".
void RegisterTeacherContent();

}  // namespace Content::Teacher
