// ColliderControl: passes on the trigger entries of its object as an event, so that something
// elsewhere (a game manager, a test) hears when another trigger body runs into this one without
// sitting on the same object. Needs a trigger collider (Collider2D) on its object.
//
// Meant to be built on: a game's own relay derives from it and overrides OnTriggerEnter2D,
// calling ColliderControl::OnTriggerEnter2D to keep the event.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/physics2d/Collider2D.h"

namespace Game::Scripts::Ui {

class ColliderControl : public Engine::Behaviour, public Engine::TriggerListener2D {
 public:
  /// Raised with the other body's collider each time it begins to overlap this object's
  /// trigger. The collider is valid for the call only: keep a Ref, never the reference.
  Engine::Event<Engine::Collider2D&> Event_TriggerEnter;

  /// Raises Event_TriggerEnter when a handler is attached.
  void OnTriggerEnter2D(Engine::Collider2D& other) override;
};

}  // namespace Game::Scripts::Ui
