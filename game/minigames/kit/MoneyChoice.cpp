/*
 * Deals notes from a picture pool into three slots and animates them in. Deal filters the pool,
 * draws without putting back, remembers the right picture and its slot, and leaves the slots at
 * scale 0. PopIn must follow, since it is what makes the dealt notes visible. It goes by which
 * slot objects Deal left active.
 */
#include "game/minigames/kit/MoneyChoice.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace Game::Scripts::Kit {

using Engine::SpriteRef;

namespace {

/// Takes a picture at random out of `list`.
SpriteRef TakeAtRandom(std::vector<SpriteRef>& list) {
  // The upper bound is exclusive, so five pictures give 0 to 4. The list must not be empty; Deal
  // checks that before each draw.
  const int k = Engine::Random::Range(0, static_cast<int>(list.size()));
  SpriteRef picked = list[static_cast<size_t>(k)];
  list.erase(list.begin() + k);
  return picked;
}

}  // namespace

Engine::Image* MoneyChoice::Slot(int k) const {
  if (k < 0 || k >= static_cast<int>(money.size())) return nullptr;
  return money[static_cast<size_t>(k)].Get();
}

bool MoneyChoice::IsCorrect(const Engine::Image* note) const {
  // Before a deal the remembered picture is null; testing it keeps an image without a sprite from
  // matching.
  return note && correct_ && note->sprite() == correct_;
}

std::vector<SpriteRef> MoneyChoice::WorkingList() const {
  std::vector<SpriteRef> working;
  for (const SpriteRef& picture : sprites) {
    // Dropping repeats matters beyond variety: IsCorrect compares pictures, so the same picture in
    // two slots would make both count as right.
    if (picture && !picture->Empty() &&
        std::find(working.begin(), working.end(), picture) == working.end()) {
      working.push_back(picture);
    }
  }
  return working;
}

void MoneyChoice::Put(int k, const SpriteRef& picture) {
  Engine::Image* slot = Slot(k);
  if (!slot) {
    Engine::Log::Error(fmt::format("MoneyChoice: note slot {} is missing", k));
    return;
  }
  // The active flag also tells PopIn whether a note was dealt here.
  slot->gameObject()->SetActive(picture != nullptr);
  if (picture) slot->SetSprite(picture);
  slot->transform()->SetLocalScale(Engine::Vec3(0, 0, 1));
}

SpriteRef MoneyChoice::Deal() {
  popIn_.Kill();  // the notes of an earlier deal must not grow over these
  std::vector<SpriteRef> working = WorkingList();
  correct_ = nullptr;
  correctSlot_ = -1;
  if (working.size() < kSlots) {
    Engine::Log::Error(fmt::format(
        "MoneyChoice: the note pool holds {} different notes; three are needed", working.size()));
  }
  if (working.empty()) {
    for (int k = 0; k < kSlots; ++k) Put(k, nullptr);
    return nullptr;
  }
  // Never the first slot: a child who taps the first note does not pay by chance.
  const int answer = Engine::Random::Range(1, kSlots);
  if (working.size() >= kSlots) {
    for (int k = 0; k < kSlots; ++k) {
      SpriteRef note = TakeAtRandom(working);
      if (k == answer) correct_ = note;
      Put(k, note);
    }
  } else {
    // Too few notes for three: the right one is dealt first, the others as far as they go.
    correct_ = TakeAtRandom(working);
    // With two notes and answer 2, slot 0 gets the other note, slot 1 is hidden and slot 2 gets
    // the right one. Drawing the right note first guarantees it is not used up by slot 0.
    for (int k = 0; k < kSlots; ++k) {
      Put(k, k == answer ? correct_ : (working.empty() ? nullptr : TakeAtRandom(working)));
    }
  }
  correctSlot_ = answer;
  return correct_;
}

Engine::Sequence MoneyChoice::PopIn() {
  popIn_.Kill();
  Engine::Sequence s = Engine::Tweens::NewSequence();
  for (int k = 0; k < kSlots; ++k) {
    Engine::Image* slot = Slot(k);
    if (!slot || !slot->gameObject()->ActiveSelf()) continue;  // no note dealt there
    // With the defaults the notes start at 0.5, 1.0 and 1.5 seconds, each as the one before
    // finishes growing.
    const float at = showDelaySeconds + popSeconds * static_cast<float>(k);
    s.InsertCallback(
        at, Engine::Bind(this, [k](MoneyChoice* self) {
          // The slot is looked up again because this runs later, when the image may be gone.
          Engine::Image* note = self->Slot(k);
          const size_t place = static_cast<size_t>(k);
          if (note && place < self->moneyDefaultPos.size() && self->moneyDefaultPos[place]) {
            note->transform()->SetPosition(self->moneyDefaultPos[place]->Position());
          }
        }));
    s.Insert(at, Engine::TransformTweens::Scale(slot->transform(), Engine::Vec3(1), popSeconds)
                     .SetEase(popEase));
  }
  s.SetTarget(this);
  popIn_ = s;
  return s;
}

}  // namespace Game::Scripts::Kit
