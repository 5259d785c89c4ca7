// The shop counter's template "Order game 2" (copied by GamePlayManager on "Gameplay" when the
// level id is "ORDER2", right after the shopping list or from the jobs table's "shop counter"
// row): the counter scene (the shop, the seller behind the counter, the till, four customers,
// the money bar), the shelf scene (the aisle, the shop assistant, a shelf of twelve things), the
// tick and the mask of the fade between the two scenes; the pool, the notes and the timings
// come from the data asset "Order game 2 definition".
//
// Names for automation: the customer's bubble picture "CustomerWant", the shelf's things
// "Order2Item_0".."Order2Item_11", the notes "MoneyNote_0".."MoneyNote_2", the price in the
// seller's bubble "SellerPrice"; also the price on the bar "PriceImage" and its ring
// "PriceOutline", the money bar "MoneyBar", the till "Till", the thing on the counter
// "CounterItem", the customers "Customer_0".."Customer_3", the seller "Seller", the assistant
// "Assistant" with its bubble "ReminderBubble" and picture "ReminderPicture", the scenes
// "Counter" and "Shelf", the tick "Tick", the mask "Mask".
#pragma once

#include "engine/core/GameObject.h"

namespace Content::OrderGame2 {

inline constexpr const char* kTemplateName = "Order game 2";

/// The data asset with the game's tuning (pool, notes, visits, timings, the help's wait).
inline constexpr const char* kDefinitionName = "Order game 2 definition";

/// Builds the game's tree on `root` (what the template does).
void BuildOrderGame2(Engine::GameObject& root);

/// Registers "Order game 2".
void RegisterOrderGame2Content();

}  // namespace Content::OrderGame2
