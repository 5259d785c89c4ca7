// The firefighter game's template "FireMan game" (copied by GamePlayManager on "Gameplay" when
// the level id is "FIREMAN"): the street, the burning house with the toys in its windows and the
// four fires, the fire engine (the drop-off for caught toys), the hydrant with the hose's nozzle
// and its water spray, the pair of firefighters holding the rescue sheet (its catching trigger),
// the ground they run on, the star bar and the flying star; the counts and timings come from the
// data asset "FireMan game definition".
//
// Names for automation: the pair "FirePair", the toys "Toy_0" upward, the fires (their tap
// targets) "Fire_0".."Fire_3" with their flames "Flame_0".."Flame_3", the star slots
// "StarSlot_0".."StarSlot_7", the flying star "FlyingStar", the ground "FireGround", the nozzle
// "Nozzle", the landing points "ToyLanding_0" upward, the drop-off "ToyDropOff", the sheet's
// trigger "Catcher".
#pragma once

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"

namespace Content::FireMan {

inline constexpr const char* kTemplateName = "FireMan game";

/// The data asset with the game's tuning (counts, timings, the help's wait).
inline constexpr const char* kDefinitionName = "FireMan game definition";

/// The pair's centre may move to art x in (kPairMinX, kPairMaxX]: from there its 460 px reach
/// the screen's edges and no further, and every landing point lies well inside.
inline constexpr float kPairMinX = 230.0f;
inline constexpr float kPairMaxX = 1690.0f;

/// Builds the game's tree on `root` (what the template does).
void BuildFireManGame(Engine::GameObject& root);

/// Registers "FireMan game".
void RegisterFireManContent();

}  // namespace Content::FireMan
