// VehicleBoard: the eye chart of vehicles. It adds nothing to BoardControl; it marks the
// chart's kind.
#pragma once

#include "game/minigames/doctor/BoardControl.h"

namespace Game::Scripts::Doctor {

class VehicleBoard : public BoardControl {};

}  // namespace Game::Scripts::Doctor
