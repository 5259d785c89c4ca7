// AnimalBoard: the eye chart of animal pictures. It adds nothing to BoardControl; it marks the
// chart's kind.
#pragma once

#include "game/minigames/doctor/BoardControl.h"

namespace Game::Scripts::Doctor {

class AnimalBoard : public BoardControl {};

}  // namespace Game::Scripts::Doctor
