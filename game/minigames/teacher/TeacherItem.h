// TeacherItem: one student's thought bubble in the teacher game, the thing the child taps. The
// bubble's pointer-event relay calls ItemClick on a click; the bubble's picture is its first
// child. Small children often tap the student rather than the bubble, so the student's own tap
// area calls StudentClick, which counts as the bubble's tap while the bubble shows.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"

namespace Game::Scripts::Teacher {

class TeacherItem : public Engine::Behaviour {
 public:
  /// The bubble's picture, taken from the bubble's first child when the item is created.
  Engine::Ref<Engine::Image> image;

  /// A click on the bubble: hands its picture to the game to check.
  void ItemClick();

  /// A click on the student under the bubble: the same as a click on the bubble, but only while
  /// the bubble shows (a bubble at scale 0 cannot be tapped, and neither can its student then).
  void StudentClick();

 protected:
  void Awake() override;
};

}  // namespace Game::Scripts::Teacher
