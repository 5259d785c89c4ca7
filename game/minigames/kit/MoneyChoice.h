// MoneyChoice: the three-note money choice of the games with a till (the pilot's ticket counter,
// the shop's counter). Three different notes are dealt from a pool into three slots, the right
// one (the price) never in the first slot, so a child who simply taps the first note does not
// pay by chance; then the notes move to their places and pop in one after another. What a game
// does with the price (a seller's bubble, a price tag) and with a tapped note is its own.
//
//   SpriteRef price = money->Deal();  // every slot at scale 0, the right one remembered
//   seller->SetUpAndShowQuestion(price);
//   money->PopIn();                   // 0.5 s later: slot 0, 1, 2, 0.5 s apart
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

namespace Game::Scripts::Kit {

class MoneyChoice : public Engine::Behaviour {
 public:
  static constexpr int kSlots = 3;

  // Scene data.
  /// The three note slots, left to right.
  std::vector<Engine::Ref<Engine::Image>> money;
  /// Where slot k shows (its world position).
  std::vector<Engine::Ref<Engine::Transform>> moneyDefaultPos;
  /// The pool of note pictures; empty entries and repeats are skipped.
  std::vector<Engine::SpriteRef> sprites;
  /// From PopIn to the first note growing.
  float showDelaySeconds = 0.5f;
  /// Each note's growth, and the gap between two notes.
  float popSeconds = 0.5f;
  Engine::Ease popEase = Engine::Ease::OutBack;

  /// Deals the notes: the right slot is 1 or 2 (uniform), each slot takes a different note of
  /// the pool at random and waits at scale 0. Returns the right note. A pool of fewer than
  /// three different notes is logged: the right note is dealt first and the slots left without
  /// a note are hidden; with no note at all nothing is dealt and the result is null.
  Engine::SpriteRef Deal();
  /// After `showDelaySeconds`, each dealt slot in turn goes to its place and grows to scale 1
  /// over `popSeconds` (`popEase`), `popSeconds` apart. Returns the sequence (bound to this).
  Engine::Sequence PopIn();

  /// The right note of the last deal (null before any, or when the pool was empty).
  const Engine::SpriteRef& CorrectMoney() const { return correct_; }
  /// Its slot (-1 before any deal, or when the pool was empty).
  int CorrectSlot() const { return correctSlot_; }
  /// Slot `k` (null outside 0..2 or when the scene left it out).
  Engine::Image* Slot(int k) const;
  /// True when `note` shows the right note of the last deal (the same picture).
  bool IsCorrect(const Engine::Image* note) const;

 private:
  /// The different, non-empty pictures of the pool, in pool order.
  std::vector<Engine::SpriteRef> WorkingList() const;
  /// Puts `picture` on slot `k` at scale 0 (none: the slot is hidden).
  void Put(int k, const Engine::SpriteRef& picture);

  Engine::SpriteRef correct_;
  int correctSlot_ = -1;
  /// The pop-in of the last deal, killed by the next deal.
  Engine::Sequence popIn_;
};

}  // namespace Game::Scripts::Kit
