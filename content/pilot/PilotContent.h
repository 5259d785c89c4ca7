// The pilot game's template "Pilot game" (copied by GamePlayManager on "Gameplay" when the level
// id is "PILOT"): the airport's ticket counter (the desk, the seller, the tickets, the map
// menu, the money bar, three customers), the aeroplane's cabin (four marked seats), the pilot's
// group and the mask of the fade between the two; the destinations, the notes and the timings
// come from the data asset "Pilot game definition".
//
// Names for automation: the map buttons "BtnMap_00" upward, the notes "MoneyNote_0".."MoneyNote_2",
// the price in the seller's bubble "SellerPrice"; in the cabin the passengers' bubbles (their tap
// targets) "Passenger_0".."Passenger_2" and the maps in them "PassengerMap_0".."PassengerMap_2",
// the pilot's announcement "PilotAnnouncement"; also the customers "Customer_0".."Customer_2",
// the tickets "Ticket_0".."Ticket_3", the seats "Seat_0".."Seat_3", the seller "Seller", the
// pilot "Pilot", the money bar "MoneyBar", the tick "Tick", the mask "Mask".
#pragma once

#include "engine/core/GameObject.h"

namespace Content::Pilot {

inline constexpr const char* kTemplateName = "Pilot game";

/// The data asset with the game's tuning (destinations, notes, timings, the help's wait).
inline constexpr const char* kDefinitionName = "Pilot game definition";

/// Builds the game's tree on `root` (what the template does).
void BuildPilotGame(Engine::GameObject& root);

/// Registers "Pilot game".
void RegisterPilotContent();

}  // namespace Content::Pilot
