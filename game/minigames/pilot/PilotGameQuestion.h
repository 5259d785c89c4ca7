// PilotGameQuestion: a passenger's thought bubble in the cabin, the thing the child taps. It is
// hidden until the passenger is seated (so nothing can be tapped before the cabin has an
// announcement to judge against); its click goes to the passenger (PilotGameCustomer).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"

namespace Game::Scripts::Pilot {

class PilotGameQuestion : public Engine::Behaviour {
 public:
  /// The bubble's own picture, taken from its object when it is created.
  Engine::Ref<Engine::Image> image;

 protected:
  void Awake() override { image = Engine::Ref(GetComponent<Engine::Image>()); }
};

}  // namespace Game::Scripts::Pilot
