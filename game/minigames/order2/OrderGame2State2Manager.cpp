/*
 * Passes the shelf scene's calls on to the shelf and the assistant, keeping no state here.
 * SetUpQuestion has to come before ShowTutorial, which hands over no picture itself. A missing
 * assistant is skipped in silence, while a missing shelf is logged.
 */
#include "game/minigames/order2/OrderGame2State2Manager.h"

#include "engine/core/Log.h"
#include "game/minigames/order2/OrderGame2ShelvesControl.h"

namespace Game::Scripts::OrderGame2 {

void OrderGame2State2Manager::SetUpAll(const std::vector<Engine::SpriteRef>& activeItems) {
  if (OrderGame2ShelvesControl* shelf = shelves.Get()) {
    shelf->SetUp(activeItems);
  } else {
    Engine::Log::Error("OrderGame2State2Manager: no shelf to fill");
  }
}

void OrderGame2State2Manager::SetUpQuestion(Engine::SpriteRef question) {
  if (Anim::CharacterControl* c = characterControl.Get()) c->SetUpQuestion(std::move(question));
}

void OrderGame2State2Manager::CharacterOrder() {
  if (Anim::CharacterControl* c = characterControl.Get()) c->CharacterMoveEndPos(kWalkInSeconds, 0);
}

void OrderGame2State2Manager::ShowTutorial() {
  if (Anim::CharacterControl* c = characterControl.Get()) c->ShowQuestion();
}

}  // namespace Game::Scripts::OrderGame2
