// Order game 1's template "Order game 1" (copied by GamePlayManager on "Gameplay" when the level
// id is "ORDER1"): the shop, the shopper with its cart, the order card, the first shelf and the
// shopping list beside it, the placing phase's shelf and its four items, the tick, the mask of
// the fade between the phases; the item pool and the timings come from the data asset
// "Order game 1 definition".
//
// Names for automation: the card's pictures "OrderItem_0".."OrderItem_3" and its button
// "BtnOrderDone", the first shelf's items "ShelfItem_0".."ShelfItem_15", the items in the cart
// "CollectedItem_0".."CollectedItem_3", the items to place "DragItem_0".."DragItem_3", the
// second shelf's slots "PlaceSlot_0".."PlaceSlot_15" (the silhouettes among them take the
// items); also the shopper "Shopper", the list's pictures "ListItem_0".."ListItem_3", the tick
// "Tick", the mask "Mask".
#pragma once

#include "engine/core/GameObject.h"

namespace Content::OrderGame1 {

inline constexpr const char* kTemplateName = "Order game 1";

/// The data asset with the game's tuning (pool, timings, the help's wait).
inline constexpr const char* kDefinitionName = "Order game 1 definition";

/// Builds the game's tree on `root` (what the template does).
void BuildOrderGame1(Engine::GameObject& root);

/// Registers "Order game 1".
void RegisterOrderGame1Content();

}  // namespace Content::OrderGame1
