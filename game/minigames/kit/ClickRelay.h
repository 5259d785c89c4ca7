// ClickRelay: a click on a picture runs a method of a mini-game's component. The template
// builders wire every tappable object with it; the call goes through a weak binding, so a click
// that arrives after the component is gone does nothing.
//
//   Kit::RelayClicks(bubble->gameObject(), item, &TeacherItem::ItemClick);
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/EventTrigger.h"
#include "game/common/Master.h"

namespace Game::Scripts::Kit {

/// Runs `action` on `target` for each click that `trigger` relays (nothing once `target` is
/// gone). The handle removes it again.
template <class T>
Engine::EventHandle RelayClicks(Engine::EventTrigger* trigger, T* target, void (T::*action)()) {
  return Zenk::Common::Master::AddEventTriggerListener(
      trigger, Engine::EventTriggerType::PointerClick,
      Engine::Bind(target, [action](T* self, Engine::PointerEventData&) { (self->*action)(); }));
}

/// The same through `go`'s own pointer-event relay, added when it has none. Returns the relay.
template <class T>
Engine::EventTrigger* RelayClicks(Engine::GameObject* go, T* target, void (T::*action)()) {
  auto* trigger = go->GetComponent<Engine::EventTrigger>();
  if (!trigger) trigger = go->AddComponent<Engine::EventTrigger>();
  RelayClicks(trigger, target, action);
  return trigger;
}

}  // namespace Game::Scripts::Kit
