// PilotGameCustomerGroupControl: the three customers, the children of its object. It calls them
// to the counter one at a time in random order and, in the cabin, keeps the passengers still
// seated: when one leaves it checks whether another is bound for the announced destination,
// asks for a new announcement when none is, and opens the reward when the cabin is empty.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/common/SceneInstance.h"

namespace Game::Scripts::Pilot {

class PilotGameCustomer;

class PilotGameCustomerGroupControl : public Engine::Behaviour {
 public:
  static PilotGameCustomerGroupControl* Instance() {
    return Zenk::Common::SceneInstance<PilotGameCustomerGroupControl>::Get();
  }

  // Scene data.
  /// The customers still to be served in this phase (the three customers, as the group's first
  /// three children, to begin with).
  std::vector<Engine::Ref<PilotGameCustomer>> customers;

  /// Calls a customer picked at random to the counter and takes it out of the list. With none
  /// left (too few customers in the scene) it says so and the cabin follows.
  void ShowCustomer();
  /// A passenger has left the cabin: out of the list; the reward when it was the last, else
  /// the check for the next announcement.
  void CheckCharacterDrive(PilotGameCustomer* customer);
  /// Waits for the child when a passenger still seated is bound for the current announcement;
  /// asks the cabin for a new one when none is.
  void CheckHaveCharacter();
  /// Refills the list from the group's children, in child order, when it is empty.
  void ReloadListCustomer();
};

}  // namespace Game::Scripts::Pilot
