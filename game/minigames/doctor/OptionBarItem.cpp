/*
 * Turns a click on an answer slot into a call that has the board manager judge the slot's image.
 */
#include "game/minigames/doctor/OptionBarItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/minigames/doctor/BoardManager.h"
#include "game/minigames/kit/ClickRelay.h"

namespace Game::Scripts::Doctor {

void OptionBarItem::Awake() {
  image_ = gameObject()->GetComponent<Engine::Image>();
  if (!image_) {
    Engine::Log::Error("OptionBarItem: the slot \"" + gameObject()->Name() + "\" has no image");
  }
  Kit::RelayClicks(gameObject(), this, &OptionBarItem::ItemClick);
}

void OptionBarItem::ItemClick() {
  // Without a board manager in the scene the click does nothing.
  if (BoardManager* boards = BoardManager::Instance()) boards->CheckItem(image_.Get());
}

}  // namespace Game::Scripts::Doctor
