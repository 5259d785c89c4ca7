/*
 * Hands both ends of the drag to the pointer as positions, and shows no hint at all when either
 * end is missing.
 */
#include "game/ui/Demo3.h"

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace Game::Scripts::Ui {

void Demo3::ShowHint(Zenk::Tutorial::TutorialManager& pointer) {
  if (!startPoint || !endPoint) {
    Engine::Log::Error(
        fmt::format("Demo3 on '{}': set `startPoint` and `endPoint` for the drag hint", Name()));
    return;
  }
  pointer.StartPointer(startPoint->Position(), endPoint->Position());
}

}  // namespace Game::Scripts::Ui
