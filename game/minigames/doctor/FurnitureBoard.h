// FurnitureBoard: the eye chart of furniture and other things at home. It adds nothing to
// BoardControl; it marks the chart's kind.
#pragma once

#include "game/minigames/doctor/BoardControl.h"

namespace Game::Scripts::Doctor {

class FurnitureBoard : public BoardControl {};

}  // namespace Game::Scripts::Doctor
