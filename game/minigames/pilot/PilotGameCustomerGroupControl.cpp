/*
 * Works from one shrinking list that serves both phases. At the counter, ShowCustomer draws a
 * random entry and hands it over as the current customer; in the cabin, CheckCharacterDrive drops
 * passengers who have left, and an emptied list wins the game. The counter phase drains the list,
 * so ReloadListCustomer has to refill it before the cabin can count its passengers.
 */
#include "game/minigames/pilot/PilotGameCustomerGroupControl.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/minigames/kit/MiniGame.h"
#include "game/minigames/pilot/PilotGameCustomer.h"
#include "game/minigames/pilot/PilotGameMaster.h"
#include "game/minigames/pilot/PilotGameState1Manager.h"
#include "game/minigames/pilot/PilotGameState2Manager.h"

namespace Game::Scripts::Pilot {

void PilotGameCustomerGroupControl::ShowCustomer() {
  // Null references go first, so the random pick below cannot land on one and be dereferenced.
  std::erase_if(customers, [](const Engine::Ref<PilotGameCustomer>& c) { return !c; });
  if (customers.empty()) {
    Engine::Log::Error(
        "PilotGameCustomerGroupControl: no customer left to call; the cabin follows");
    if (PilotGameMaster* game = PilotGameMaster::Instance()) game->ShowState2(gameObject());
    return;
  }
  // k is used directly as an index, so the upper bound must be exclusive: three customers left
  // give 0, 1 or 2.
  const int k = Engine::Random::Range(0, static_cast<int>(customers.size()));
  PilotGameCustomer* customer = customers[static_cast<size_t>(k)].Get();
  customer->gameObject()->SetActive(true);
  customer->ShowCustomer();
  if (PilotGameState1Manager* counter = PilotGameState1Manager::Instance()) {
    counter->SetCurrentCustomer(customer);
  }
  // Taking the entry out keeps the same customer from being called twice. The pointer handed to
  // the counter is to the customer itself, not to the list slot, so it outlives the erase.
  customers.erase(customers.begin() + k);
}

void PilotGameCustomerGroupControl::CheckCharacterDrive(PilotGameCustomer* customer) {
  // A passenger reported twice (it cannot be, but it must not win twice) changes nothing.
  if (std::erase_if(customers, [customer](const Engine::Ref<PilotGameCustomer>& c) {
        return c.Get() == customer;
      }) == 0) {
    return;
  }
  if (customers.empty()) {
    Kit::WinGame(Anim::CharacterSkin::TrainDriver, "PilotGameCustomerGroupControl");
  } else {
    CheckHaveCharacter();
  }
}

// Compares the announcement with the picture stored on each passenger at the counter. A null
// announcement matches nobody, so it also leads to a new draw.
void PilotGameCustomerGroupControl::CheckHaveCharacter() {
  PilotGameState2Manager* cabin = PilotGameState2Manager::Instance();
  if (!cabin) return;
  const Engine::SpriteRef& announced = cabin->CurrentQuestion();
  const bool someone =
      announced && std::any_of(customers.begin(), customers.end(),
                               [&](const auto& c) { return c && c->QuestionMap() == announced; });
  if (someone) {
    cabin->AwaitAnswer();
  } else {
    cabin->RandomMap();
  }
}

void PilotGameCustomerGroupControl::ReloadListCustomer() {
  // A list still in use is left alone; appending to it would enter the same passengers twice, and
  // the cabin would then not empty when they leave.
  if (!customers.empty()) return;
  Engine::GameObject* group = gameObject();
  for (size_t k = 0; k < group->ChildCount(); ++k) {
    if (auto* customer = group->Child(k)->GetComponent<PilotGameCustomer>()) {
      customers.push_back(Engine::Ref(customer));
    }
  }
}

}  // namespace Game::Scripts::Pilot
