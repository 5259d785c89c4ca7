// The character gallery: a demo scene ("Gallery", opened by `tinyjobs --demo gallery`) with
// all six characters (rows) in all seven outfits (columns), stepping together through the
// nineteen animations, a few seconds each.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/characters/CharacterControl.h"

namespace Content {

/// Dresses its characters once, then plays animation `Index()` on all, the next every
/// `secondsPerAnimation`.
class GalleryDirector : public Engine::Behaviour {
 public:
  std::vector<Engine::Ref<Game::Scripts::Anim::CharacterControl>> characters;
  float secondsPerAnimation = 3.0f;

  int Index() const { return index_; }
  /// Plays animation `index` (of AnimControl's nineteen, in their order) on every character.
  void Show(int index);

 protected:
  void Start() override;
  void Update() override;

 private:
  int index_ = -1;
  float shownFor_ = 0;
  bool dressed_ = false;
};

void RegisterGalleryScene();

}  // namespace Content
