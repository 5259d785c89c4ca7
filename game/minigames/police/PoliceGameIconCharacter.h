// PoliceGameIconCharacter: one face in the police game's row of friends to find. It says which
// kind of character it stands for; when that friend is found, its tick grows over it through
// the row's TickRow.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "game/characters/CharacterTypes.h"
#include "game/minigames/kit/TickRow.h"

namespace Game::Scripts::Police {

class PoliceGameIconCharacter : public Engine::Behaviour {
 public:
  // Scene data.
  /// The tick over this face, hidden (scale 0) until the friend is found.
  Engine::Ref<Engine::Image> tick;
  /// Which character the face stands for.
  Anim::CharacterType type = Anim::CharacterType::Ruddle;
  /// The row of faces this one belongs to, which grows the ticks.
  Engine::Ref<Kit::TickRow> row;

  Anim::CharacterType Type() const { return type; }

  /// The friend is found: the row grows this face's tick (once).
  void CheckCharacterType();
  /// True once this face's tick has been grown.
  bool IsTicked() const;

 private:
  /// This face's place in the row, by its tick (-1: not in the row).
  int IndexInRow() const;
};

}  // namespace Game::Scripts::Police
