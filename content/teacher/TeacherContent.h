// The teacher game's template "Teacher game" (copied by GamePlayManager on "Gameplay" when the
// level id is "TEACHER"): the classroom, the board, the teacher, four students with their
// thought bubbles, the tick and the sounds; the picture pool, the score and the timings come
// from the data asset "Teacher game definition".
//
// Names for automation: the board's picture "BoardPicture", the bubbles "Bubble_0".."Bubble_3"
// and their pictures "BubblePicture_0".."BubblePicture_3", the students' groups
// "Student_0".."Student_3", the teacher "Teacher", the tick "Tick".
#pragma once

#include "engine/core/GameObject.h"

namespace Content::Teacher {

inline constexpr const char* kTemplateName = "Teacher game";

/// The data asset with the game's tuning (pool, score, timings, the help's wait).
inline constexpr const char* kDefinitionName = "Teacher game definition";

/// Builds the game's tree on `root` (what the template does).
void BuildTeacherGame(Engine::GameObject& root);

/// Registers "Teacher game".
void RegisterTeacherContent();

}  // namespace Content::Teacher
