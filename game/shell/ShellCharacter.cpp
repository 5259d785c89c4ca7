/*
 * Both calls return at once and leave the character, null or not, untouched.
 */
#include "game/shell/ShellCharacter.h"

namespace Game::Scripts {

void DressCharacter(Engine::Component*, SkinAnim) {}

void CheerCharacter(Engine::Component*) {}

}  // namespace Game::Scripts
