// TeacherItem: one student's thought bubble in the teacher game, the thing the child taps. The
// bubble's pointer-event relay calls ItemClick on a click; the bubble's picture is its first
// child.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"

namespace Game::Scripts::Teacher {

class TeacherItem : public Engine::Behaviour {
 public:
  /// The bubble's picture, taken from the bubble's first child when the item is created.
  Engine::Ref<Engine::Image> _image;

  /// A click on the bubble: hands its picture to the game to check.
  void ItemClick();

 protected:
  void Awake() override;
};

}  // namespace Game::Scripts::Teacher
