/*
 * Works out where a passenger sits and where it jumps to afterwards. Both public methods ask
 * ChairOf, which remembers the seats it gives out in given_, so they agree on the seat.
 */
#include "game/minigames/pilot/PilotGameChairControl.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/minigames/pilot/PilotGameChair.h"
#include "game/minigames/pilot/PilotGameCustomer.h"

namespace Game::Scripts::Pilot {

PilotGameChair* PilotGameChairControl::ChairOf(PilotGameCustomer* customer) {
  if (!customer) return nullptr;
  for (const auto& chair : chairs) {
    if (chair && chair->ID() == customer->TicketId()) return chair.Get();
  }
  // An entry may hold no seat at all. It still ends the search with null, so a passenger that
  // found none is not logged again.
  for (const auto& [who, chair] : given_) {
    if (who.Get() == customer) return chair.Get();
  }
  // The ticket names no seat: a free one, so the passenger can still be seen and tapped.
  PilotGameChair* free = nullptr;
  for (const auto& chair : chairs) {
    const bool taken = std::any_of(given_.begin(), given_.end(),
                                   [&](const auto& g) { return g.second.Get() == chair.Get(); });
    if (chair && !taken) {
      free = chair.Get();
      break;
    }
  }
  Engine::Log::Error(
      fmt::format("PilotGameChairControl: no seat has the id {} of the ticket of \"{}\"; {}",
                  customer->TicketId(), customer->gameObject()->Name(),
                  free ? "it takes a free one" : "there is no free one"));
  given_.emplace_back(Engine::Ref(customer), Engine::Ref(free));  // asked once, said once
  return free;
}

Engine::Vec3 PilotGameChairControl::FindPosChair(PilotGameCustomer* customer) {
  // If the ticket names no seat, this call already picks one, and the ChairOf call below finds the
  // same one in given_.
  if (customer) customer->SetJumpPos(FindEndPos(customer));
  PilotGameChair* chair = ChairOf(customer);
  if (chair && chair->Pos()) return chair->Pos()->Position();
  // A seat without a sitting marker ends up here as well as no seat. A null customer gives the
  // world origin.
  Engine::Transform* body = customer && customer->characterControl
                                ? customer->characterControl->Character()->transform()
                                : nullptr;
  return body ? body->Position() : Engine::Vec3(0);
}

Engine::Transform* PilotGameChairControl::FindEndPos(PilotGameCustomer* customer) {
  PilotGameChair* chair = ChairOf(customer);
  return chair ? chair->EndPosC() : nullptr;
}

}  // namespace Game::Scripts::Pilot
