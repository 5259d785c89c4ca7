// The police game's template "Police game" (copied by GamePlayManager on "Gameplay" when the
// level id is "POLICE"): a street with a little park in front, eight hiding places (a door, a
// bin, a car, a fence; a bush, a tree, a slide, a box), five friends of five kinds to hide, the
// row of their faces with a tick each, and the sounds; the timings and the hidden friends'
// scale come from the data asset "Police game definition".
//
// Names for automation: the hiding places' tap targets "HidePlace_0".."HidePlace_7" (each
// carries its PoliceObjectHide; its id is its index), their covers "HideCover_0".."HideCover_7",
// the friends "Suspect_0".."Suspect_4" (a friend's visible part, its child "Character", is the
// part moved to its hiding place), their faces "SuspectFace_0".."SuspectFace_4" and the faces'
// ticks "SuspectTick_0".."SuspectTick_4" (face and tick k are friend k's).
#pragma once

#include "engine/core/GameObject.h"

namespace Content::Police {

inline constexpr const char* kTemplateName = "Police game";

/// The data asset with the game's tuning (timings, the hidden scale, the help's wait).
inline constexpr const char* kDefinitionName = "Police game definition";

/// Builds the game's tree on `root` (what the template does).
void BuildPoliceGame(Engine::GameObject& root);

/// Registers "Police game".
void RegisterPoliceContent();

}  // namespace Content::Police
