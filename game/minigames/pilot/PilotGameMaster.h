// PilotGameMaster: the pilot game (level "PILOT"), played in two phases by the same three
// customers. At the ticket counter (PilotGameState1Manager) each customer in turn picks a
// destination on a map menu, pays with the note the seller shows and takes a ticket that names
// its seat. After the third, the screen fades through a full-screen mask into the cabin
// (PilotGameState2Manager): the customers sit in their tickets' seats, each thinking of its
// destination's map, the pilot's group crosses to the front and the pilot announces a
// destination; the child taps the passenger bound for it, who jumps off its seat and leaves.
// When the last one has left, the finish reward opens in the pilot outfit.
//
// The root of the template carries this controller, the phase switch (the fade between the
// phases) and the idle help shared by both phases.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/common/SceneInstance.h"
#include "game/minigames/kit/IdleHelp.h"
#include "game/minigames/kit/PhaseSwitch.h"
#include "game/minigames/pilot/PilotGameDefinition.h"

namespace Game::Scripts::Pilot {

class PilotGameState1Manager;
class PilotGameState2Manager;

class PilotGameMaster : public Engine::Behaviour {
 public:
  /// The one pilot game of the loaded scene (searched on first use and cached; a destroyed one
  /// counts as absent).
  static PilotGameMaster* Instance() { return Zenk::Common::SceneInstance<PilotGameMaster>::Get(); }

  // Scene data.
  /// The tuning the template was built with.
  PilotGameDefinition definition;
  /// The counter phase.
  Engine::Ref<PilotGameState1Manager> state1;
  /// The cabin phase; its object starts inactive.
  Engine::Ref<PilotGameState2Manager> state2;
  /// The fade between the phases; its mask covers the whole window.
  Engine::Ref<Kit::PhaseSwitch> phaseSwitch;
  /// The help for a child who waits, in both phases.
  Engine::Ref<Kit::IdleHelp> idleHelp;

  /// Begins the counter phase (run when the game starts).
  void StartGame();
  /// The switch to the cabin, once, after the third customer has paid: the mask fades in,
  /// under it the customers move into the cabin and are seated, their bubbles grow 1 s later,
  /// the counter goes, and the mask fades out. A second call is refused (logged).
  void ShowState2(Engine::GameObject* customerGroup);
  /// The customers' group, once the switch has taken it.
  Engine::GameObject* CustomerGroup() const { return customerGroup_.Get(); }

 protected:
  void Start() override;

 private:
  /// Under the full mask: the cabin comes, the customers sit, the counter goes.
  void SwapPhases();

  Engine::Ref<Engine::GameObject> customerGroup_;
  bool switched_ = false;
};

}  // namespace Game::Scripts::Pilot
