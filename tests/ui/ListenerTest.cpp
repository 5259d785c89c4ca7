// The UI's lists of callbacks (a button's onClick, a relay's entries) under changes made by a
// callback during dispatch, as one table; and the relay's handles removing exactly their own.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "support/UiTestKit.h"

using namespace Engine;

namespace {

// Checks that callback lists stay correct when a callback changes them in the middle of a
// dispatch, and that a handle removes one listener and no other. The first test runs the same four
// changes against a button's onClick and a relay's click entries, through a pair of add and remove
// functions for each list. Callbacks note their calls in a local list, and two taps are compared
// with the expected order: the first shows the effect on the dispatch under way, the second what
// is left afterwards. The other tests cover the relay alone, including entries of different event
// types.
class ListenerTest : public TestSupport::UiWorldTest {};

/// One list of callbacks on the object at the screen centre, driven by taps.
struct ListUnderTest {
  const char* name;
  // The handle returned is good only for the remove function of the same row. Callbacks take no
  // arguments here, so that both kinds of list fit one signature.
  std::function<EventHandle(GameObject*, std::function<void()>)> add;
  std::function<void(GameObject*, EventHandle)> remove;
};

// What callback A does to the list, or to its owner, while the first tap is being dispatched.
enum class Change { RemoveSelf, RemoveSibling, AddListener, DestroyOwner };

struct ChangeCase {
  const char* name;
  Change change;
  // Names of the callbacks expected to run, in order, for each tap.
  std::vector<std::string> firstTap, secondTap;
};

TEST_F(ListenerTest, ACallbackChangingItsListDuringDispatch) {
  const ListUnderTest lists[] = {
      {"button onClick",
       [](GameObject* go, std::function<void()> fn) {
         auto* b = go->GetComponent<Button>();
         // Added only once, so that A and B end up in the same component's list.
         if (!b) b = go->AddComponent<Button>();
         return b->onClick.Add(std::move(fn));
       },
       [](GameObject* go, EventHandle h) { go->GetComponent<Button>()->onClick.Remove(h); }},
      {"relay click entry",
       [](GameObject* go, std::function<void()> fn) {
         auto* r = go->GetComponent<EventTrigger>();
         if (!r) r = go->AddComponent<EventTrigger>();
         // The callback is captured by value because the parameter is gone once add returns, while
         // the listener lives on.
         return r->AddListener(EventTriggerType::PointerClick, [fn](PointerEventData&) { fn(); });
       },
       [](GameObject* go, EventHandle h) {
         go->GetComponent<EventTrigger>()->RemoveListener(EventTriggerType::PointerClick, h);
       }},
  };
  // A is added before B. When A removes itself, B must not be skipped; when A removes B, B must
  // not run even in the dispatch already under way.
  const ChangeCase cases[] = {
      {"removes itself", Change::RemoveSelf, {"A", "B"}, {"B"}},
      {"removes a later sibling", Change::RemoveSibling, {"A"}, {"A"}},
      {"adds a listener (called from the next dispatch)",
       Change::AddListener,
       {"A", "B"},
       {"A", "B", "New"}},
      {"destroys its owner (the rest still run; nothing after)",
       Change::DestroyOwner,
       {"A", "B"},
       {}},
  };
  for (const auto& list : lists) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(list.name) + ": " + c.name);
      Image* img = MakeImage("Target", Root(), {0, 0}, {100, 100});
      GameObject* go = img->gameObject();
      std::vector<std::string> calls;
      // Declared ahead of the callbacks, which capture them by reference: both handles are filled
      // in by the time the first tap runs A.
      EventHandle a, b;
      bool changed = false;
      a = list.add(go, [&] {
        calls.push_back("A");
        // The change is made once only. Without this, the second tap in the adding case would add
        // another "New" listener.
        if (changed) return;
        changed = true;
        switch (c.change) {
          case Change::RemoveSelf: list.remove(go, a); break;
          case Change::RemoveSibling: list.remove(go, b); break;
          case Change::AddListener: list.add(go, [&] { calls.push_back("New"); }); break;
          case Change::DestroyOwner: Destroy(go); break;
        }
      });
      b = list.add(go, [&] { calls.push_back("B"); });
      Tap(Screen({0, 0}));
      EXPECT_EQ(calls, c.firstTap);
      calls.clear();
      Tap(Screen({0, 0}));
      EXPECT_EQ(calls, c.secondTap);
      // The object goes before the next round puts a new Target in the same place. In the
      // destroying case it is already gone, so the pointer must not be used again.
      if (c.change != Change::DestroyOwner) Destroy(go);
      Frames(1);
    }
  }
}

TEST_F(ListenerTest, RelayHandlesRemoveExactlyTheirListener) {
  Image* img = MakeImage("Target", Root(), {0, 0}, {100, 100});
  auto* relay = img->gameObject()->AddComponent<EventTrigger>();
  std::string calls;
  // The letter is captured by value, since the parameter ends when this returns; the string is
  // shared by reference.
  auto note = [&](char c) { return [&calls, c](PointerEventData&) { calls += c; }; };
  const EventHandle x = relay->AddListener(EventTriggerType::PointerClick, note('x'));
  relay->AddListener(EventTriggerType::PointerClick, note('y'));
  const EventHandle down = relay->AddListener(EventTriggerType::PointerDown, note('d'));
  // The same callback twice: two handles, each removing one.
  const EventHandle z1 = relay->AddListener(EventTriggerType::PointerClick, note('z'));
  relay->AddListener(EventTriggerType::PointerClick, note('z'));
  EXPECT_TRUE(relay->RemoveListener(EventTriggerType::PointerClick, x));
  // A handle is spent after its first use, so a second removal reports false.
  EXPECT_FALSE(relay->RemoveListener(EventTriggerType::PointerClick, x));
  EXPECT_FALSE(relay->RemoveListener(EventTriggerType::PointerClick, down));  // other type
  EXPECT_TRUE(relay->RemoveListener(EventTriggerType::PointerClick, z1));
  Tap(Screen({0, 0}));
  // Down comes before click, hence "d" first; then y and the remaining z, in the order they were
  // added.
  EXPECT_EQ(calls, "dyz");

  relay->RemoveAllListeners(EventTriggerType::PointerClick);
  EXPECT_FALSE(relay->HasEntry(EventTriggerType::PointerClick));
  EXPECT_TRUE(relay->HasEntry(EventTriggerType::PointerDown));
  calls.clear();
  Tap(Screen({0, 0}));
  EXPECT_EQ(calls, "d");
}

TEST_F(ListenerTest, RemovingAllOfATypeFromInsideItsOwnDispatch) {
  Image* img = MakeImage("Target", Root(), {0, 0}, {100, 100});
  auto* relay = img->gameObject()->AddComponent<EventTrigger>();
  int later = 0;
  relay->AddListener(EventTriggerType::PointerClick, [&](PointerEventData&) {
    // Removes the running callback's own entry along with the one after it, so the second must not
    // be called even in this first tap.
    relay->RemoveAllListeners(EventTriggerType::PointerClick);
  });
  relay->AddListener(EventTriggerType::PointerClick, [&](PointerEventData&) { ++later; });
  Tap(Screen({0, 0}));
  Tap(Screen({0, 0}));
  EXPECT_EQ(later, 0);
  EXPECT_FALSE(relay->HasEntry(EventTriggerType::PointerClick));
}

}  // namespace
