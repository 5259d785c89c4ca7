// EventTrigger: the pointer-event relay. It holds an entry of listeners per event type and
// counts as a handler of exactly the types it has an entry for, so a relay with only a click
// entry lets a drag reach an ancestor. Each added listener gets a handle that removes exactly
// that listener; listeners may add, remove and destroy freely while the relay calls them.
#pragma once

#include <array>
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/EventHandlers.h"

namespace Engine {

class EventTrigger : public Behaviour,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler {
 public:
  using Listener = std::function<void(PointerEventData&)>;

  /// Adds a listener to the entry of `type` (making the entry when there is none).
  EventHandle AddListener(EventTriggerType type, Listener listener);
  /// Removes that one listener; false when it is not listening. The entry stays.
  bool RemoveListener(EventTriggerType type, EventHandle handle);
  /// Removes the entry of `type` with every listener; the relay stops handling that type.
  void RemoveAllListeners(EventTriggerType type);
  /// True while there is an entry of `type` (even one whose listeners were all removed).
  bool HasEntry(EventTriggerType type) const;
  size_t ListenerCount(EventTriggerType type) const;

  /// Calls the listeners of `type` (nothing when there is no entry).
  void Invoke(EventTriggerType type, PointerEventData& data);

  void OnPointerDown(PointerEventData& d) override { Invoke(EventTriggerType::PointerDown, d); }
  void OnPointerUp(PointerEventData& d) override { Invoke(EventTriggerType::PointerUp, d); }
  void OnPointerClick(PointerEventData& d) override { Invoke(EventTriggerType::PointerClick, d); }
  void OnBeginDrag(PointerEventData& d) override { Invoke(EventTriggerType::BeginDrag, d); }
  void OnDrag(PointerEventData& d) override { Invoke(EventTriggerType::Drag, d); }
  void OnEndDrag(PointerEventData& d) override { Invoke(EventTriggerType::EndDrag, d); }
  void OnDrop(PointerEventData& d) override { Invoke(EventTriggerType::Drop, d); }

 private:
  struct Entry {
    bool present = false;
    // Kept alive once made: removing an entry while its listeners run must not free the list
    // being walked.
    std::unique_ptr<Event<PointerEventData&>> listeners;
  };
  std::array<Entry, kEventTriggerTypeCount> entries_;
};

}  // namespace Engine
