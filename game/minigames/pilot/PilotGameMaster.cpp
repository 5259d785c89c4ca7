/*
 * Starts the counter phase and later performs the one-time change to the cabin. ShowState2
 * remembers the customers' group and hands SwapPhases to the fade, which runs it later; without a
 * fade it runs at once. The request can come from the counter after its last customer or from the
 * group when it has nobody left to call, so switched_ lets just the first one through.
 */
#include "game/minigames/pilot/PilotGameMaster.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "game/common/TweenManager.h"
#include "game/minigames/kit/MiniGame.h"
#include "game/minigames/pilot/PilotGameCustomer.h"
#include "game/minigames/pilot/PilotGameCustomerGroupControl.h"
#include "game/minigames/pilot/PilotGameState1Manager.h"
#include "game/minigames/pilot/PilotGameState2Manager.h"

namespace Game::Scripts::Pilot {

namespace {
/// From the customers sitting down to their bubbles growing.
constexpr float kBubbleSeconds = 1.0f;
/// The customers the switch seats: the group's first three children.
constexpr size_t kSeated = 3;
}  // namespace

void PilotGameMaster::Start() {
  Kit::RefreshBanner();
  StartGame();
}

void PilotGameMaster::StartGame() {
  if (PilotGameState1Manager* counter = state1.Get()) {
    counter->StartState1();
  } else {
    Engine::Log::Error("PilotGameMaster: no counter to start");
  }
}

void PilotGameMaster::ShowState2(Engine::GameObject* customerGroup) {
  if (switched_) {
    Engine::Log::Error("PilotGameMaster: the cabin was asked for a second time; it is ignored");
    return;
  }
  // Set before the fade starts, so a request arriving during the fade is refused as well.
  switched_ = true;
  // Kept in a member because SwapPhases takes no argument and may run well after this call
  // returns.
  customerGroup_ = Engine::Ref(customerGroup);
  if (Kit::PhaseSwitch* fade = phaseSwitch.Get()) {
    fade->Switch(Engine::Bind(this, &PilotGameMaster::SwapPhases));
  } else {
    Engine::Log::Error("PilotGameMaster: no phase switch; the cabin comes at once");
    SwapPhases();
  }
}

void PilotGameMaster::SwapPhases() {
  Engine::GameObject* group = customerGroup_.Get();
  PilotGameState2Manager* cabin = state2.Get();
  if (!group || !cabin) {
    Engine::Log::Error("PilotGameMaster: no customers or no cabin to switch to; the game ends");
    // With no cabin to play in, the reward opens instead of leaving the child at a finished
    // counter.
    Kit::WinGame(Anim::CharacterSkin::TrainDriver, "PilotGameMaster");
    return;
  }
  cabin->gameObject()->SetActive(true);
  // The group joins the cabin before the counter is switched off below, so the customers do not
  // depend on the counter's object staying active.
  group->SetParent(cabin->gameObject(), true);
  group->SetAsLastSibling();  // drawn over the cabin
  Engine::Log::Info(fmt::format("{}_count", group->ChildCount()));
  auto* tweens = Zenk::Common::TweenManager::Instance();
  // A child without the customer component still uses up one of the three places: if child 1 lacks
  // it, children 0 and 2 are seated and child 3 is not considered.
  for (size_t k = 0; k < kSeated && k < group->ChildCount(); ++k) {
    auto* customer = group->Child(k)->GetComponent<PilotGameCustomer>();
    if (!customer) continue;
    tweens->TweenDelay(kBubbleSeconds,
                       Engine::Bind(customer, &PilotGameCustomer::ShowThoughtBubble), true);
    cabin->SetUpChair(customer);
  }
  if (PilotGameState1Manager* counter = state1.Get()) counter->gameObject()->SetActive(false);
}

}  // namespace Game::Scripts::Pilot
