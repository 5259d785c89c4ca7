// ShellCharacter: what the selection and finish screens need of their character: its outfit
// values, dressing it and its looped cheer. The screens hold their character as a component
// and go through these two calls only.
#pragma once

#include "engine/core/Component.h"

namespace Game::Scripts {

/// The character's outfit (the values of CharacterControl::SkinAnim).
enum class SkinAnim {
  Default = 0,
  Doctor = 1,
  Fireman = 2,
  Police = 3,
  Suppermarket = 4,
  Teacher = 5,
  TrainDriver = 6,
};

/// Dresses the character in `skin`; a null character does nothing.
void DressCharacter(Engine::Component* character, SkinAnim skin);
/// The character's cheer sound and looped cheer; a null character does nothing.
void CheerCharacter(Engine::Component* character);

}  // namespace Game::Scripts
