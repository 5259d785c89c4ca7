// The doctor game's template "Doctor game" (copied by GamePlayManager on "Gameplay" when the
// level id is "DOCTOR"): the clinic, the patient and the doctor, the three eye charts of five
// rows (pictures smaller from row to row), the marker, the option bar of four slots, the stars
// of the charts finished and the sounds; the pictures, counts and timings come from the data
// asset "Doctor game definition".
//
// Names for automation: the charts "DoctorBoard_Animal", "DoctorBoard_Furniture",
// "DoctorBoard_Vehicle"; on each, the rows "Row_0".."Row_4", the cells "Cell_<row>_<column>"
// and their pictures "BoardCell_<row>_<column>"; the marker "DoctorMarker"; the option bar
// "DoctorOptionBar" and its slots "DoctorOption_0".."DoctorOption_3"; the doctor "Doctor", the
// patient "Patient"; the stars "DoctorStar_0", "DoctorStar_1".
#pragma once

#include "engine/core/GameObject.h"

namespace Content::Doctor {

inline constexpr const char* kTemplateName = "Doctor game";

/// The data asset with the game's tuning (pictures, counts, timings, the help's wait).
inline constexpr const char* kDefinitionName = "Doctor game definition";

/// Builds the game's tree on `root` (what the template does).
void BuildDoctorGame(Engine::GameObject& root);

/// Registers "Doctor game".
void RegisterDoctorContent();

}  // namespace Content::Doctor
