/*
 * Keeps one slot per event type and routes every pointer callback to the list in its slot. Adding
 * makes the list on first use and marks the slot present; removing one listener, counting and
 * invoking test that mark first, so they never reach a list that was not made.
 */
#include "engine/ui/EventTrigger.h"

namespace Engine {

EventHandle EventTrigger::AddListener(EventTriggerType type, Listener listener) {
  Entry& e = entries_[static_cast<size_t>(type)];
  if (!e.listeners) e.listeners = std::make_unique<Event<PointerEventData&>>();
  e.present = true;
  return e.listeners->Add(std::move(listener));
}

bool EventTrigger::RemoveListener(EventTriggerType type, EventHandle handle) {
  Entry& e = entries_[static_cast<size_t>(type)];
  return e.present && e.listeners->Remove(handle);
}

void EventTrigger::RemoveAllListeners(EventTriggerType type) {
  Entry& e = entries_[static_cast<size_t>(type)];
  // Only the mark and the contents go; a later AddListener finds the same list object and marks it
  // present again.
  e.present = false;
  if (e.listeners) e.listeners->Clear();
}

bool EventTrigger::HasEntry(EventTriggerType type) const {
  return entries_[static_cast<size_t>(type)].present;
}

size_t EventTrigger::ListenerCount(EventTriggerType type) const {
  const Entry& e = entries_[static_cast<size_t>(type)];
  return e.present ? e.listeners->Count() : 0;
}

void EventTrigger::Invoke(EventTriggerType type, PointerEventData& data) {
  Entry& e = entries_[static_cast<size_t>(type)];
  if (e.present) e.listeners->Invoke(data);
}

}  // namespace Engine
