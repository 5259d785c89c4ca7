// Event<Args...>: handles, arguments, and every change a listener can make while it is called.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Event.h"

using namespace Engine;

namespace {

// Checks which listeners an event calls, in what order, and what Count(), Remove() and the handles
// report. The first tests change the event only between calls. The table-driven ones use a
// Harness, whose named listeners remove, add, clear or invoke again while the event is running,
// and compare the calls of two Invokes in a row. The last tests watch a shared_ptr's use count to
// see when a removed listener is really freed.
TEST(EventTest, RemoveByHandleRemovesExactlyThatListener) {
  Event<> event;
  int calls = 0;
  const auto bump = [&calls] { ++calls; };  // the same lambda, added twice
  const EventHandle first = event.Add(bump);
  const EventHandle second = event.Add(bump);
  ASSERT_TRUE(first);
  ASSERT_TRUE(second);
  EXPECT_NE(first, second);
  EXPECT_EQ(event.Count(), 2u);

  event.Invoke();
  EXPECT_EQ(calls, 2);

  EXPECT_TRUE(event.Remove(first));
  EXPECT_EQ(event.Count(), 1u);
  event.Invoke();
  EXPECT_EQ(calls, 3);

  EXPECT_FALSE(event.Remove(first)) << "already removed";
  EXPECT_EQ(event.Count(), 1u);
  EXPECT_TRUE(event.Remove(second));
  EXPECT_TRUE(event.Empty());
  event.Invoke();
  EXPECT_EQ(calls, 3);
}

TEST(EventTest, HandlesBelongToTheirOwnEvent) {
  Event<> a, b;
  int aCalls = 0, bCalls = 0;
  const EventHandle ha = a.Add([&] { ++aCalls; });
  const EventHandle hb = b.Add([&] { ++bCalls; });
  // Handles differ between events too, not only within one. This is why Remove() can refuse a
  // handle that came from another event.
  EXPECT_NE(ha, hb);
  EXPECT_FALSE(b.Remove(ha));
  EXPECT_FALSE(a.Remove(EventHandle{}));
  a.Invoke();
  b.Invoke();
  EXPECT_EQ(aCalls, 1);
  EXPECT_EQ(bCalls, 1);

  // An empty function is not a listener.
  const EventHandle none = a.Add(Event<>::Listener{});
  EXPECT_FALSE(none);
  EXPECT_EQ(a.Count(), 1u);
  a.Invoke();  // and is never called
  EXPECT_EQ(aCalls, 2);
}

TEST(EventTest, EveryListenerGetsTheArgumentsInOrderOfAdding) {
  Event<int, const std::string&> event;
  std::vector<std::string> seen;
  event.Add([&](int n, const std::string& s) { seen.push_back("a" + std::to_string(n) + s); });
  event.Add([&](int n, const std::string& s) { seen.push_back("b" + std::to_string(n) + s); });
  event.Add([&](int n, const std::string& s) { seen.push_back("c" + std::to_string(n) + s); });
  event.Invoke(7, "x");
  EXPECT_EQ(seen, (std::vector<std::string>{"a7x", "b7x", "c7x"}));
}

// Changes made by listeners while the event runs ---------------------------------------------

// An event whose listeners have names, record each call, and can act on the event.
struct Harness {
  using Action = std::function<void(Harness&)>;

  Event<> event;
  std::vector<std::string> calls;
  std::map<std::string, EventHandle> handles;
  // Counts over the whole life of the Harness and is not reset between the two Invokes, so a check
  // for 1 is true only in a listener's very first call.
  std::map<std::string, int> runs;
  // Is 1 inside the outer Invoke and 2 inside a nested one. Only Harness::Invoke keeps it up to
  // date, so listeners must use that and not call the event directly.
  int depth = 0;

  void Listen(const std::string& name, Action action = {}) {
    // The listener keeps a pointer to this Harness, so the Harness must not be copied or moved
    // once something listens. Listening again under a used name replaces the stored handle.
    handles[name] = event.Add([this, name, action] {
      calls.push_back(name);
      ++runs[name];
      if (action) action(*this);
      // Reads this listener's own captures after the action: a listener freed while it runs
      // shows up here under ASan.
      finished = name;
    });
  }
  // at() throws for a name that never listened, so a mistyped name in a case fails loudly.
  void Remove(const std::string& name) { removed[name] = event.Remove(handles.at(name)); }
  void Invoke() {
    ++depth;
    event.Invoke();
    --depth;
  }
  int Runs(const std::string& name) { return runs[name]; }

  std::map<std::string, bool> removed;
  std::string finished;
};

// One scenario: setup adds the listeners, then come the calls expected from the first and second
// Invoke, and the number of listeners left after the first.
struct InvokeCase {
  const char* name;
  std::function<void(Harness&)> setup;
  std::vector<std::string> firstInvoke;
  std::vector<std::string> secondInvoke;
  size_t countAfterFirst;
};

const InvokeCase kInvokeCases[] = {
    {"listener removes itself",
     [](Harness& h) {
       h.Listen("A", [](Harness& self) { self.Remove("A"); });
       h.Listen("B");
     },
     {"A", "B"},
     {"B"},
     1},
    {"listener removes a later sibling, which is not called",
     [](Harness& h) {
       h.Listen("A", [](Harness& self) { self.Remove("C"); });
       h.Listen("B");
       h.Listen("C");
     },
     {"A", "B"},
     {"A", "B"},
     2},
    {"listener removes an earlier sibling",
     [](Harness& h) {
       h.Listen("A");
       h.Listen("B", [](Harness& self) { self.Remove("A"); });
       h.Listen("C");
     },
     {"A", "B", "C"},
     {"B", "C"},
     2},
    {"listener adds one: not called now, called next time",
     [](Harness& h) {
       h.Listen("A", [](Harness& self) {
         // Without this check A would add another N in the second Invoke too. N is called there
         // because it was added before that Invoke began.
         if (self.Runs("A") == 1) self.Listen("N");
       });
       h.Listen("B");
     },
     {"A", "B"},
     {"A", "B", "N"},
     3},
    {"listener clears the event",
     [](Harness& h) {
       // Clearing also drops A itself, which is still running, so B and C are skipped now and the
       // second Invoke calls nobody.
       h.Listen("A", [](Harness& self) { self.event.Clear(); });
       h.Listen("B");
       h.Listen("C");
     },
     {"A"},
     {},
     0},
    {"listener clears the event, then adds one",
     [](Harness& h) {
       h.Listen("A", [](Harness& self) {
         self.event.Clear();
         self.Listen("N");
       });
       h.Listen("B");
     },
     {"A"},
     {"N"},
     1},
    {"listener invokes the event again",
     [](Harness& h) {
       h.Listen("A", [](Harness& self) {
         // Only the outer call invokes again, otherwise A would recurse without end. The nested
         // Invoke runs in full, A and B, before the outer one goes on to its own B.
         if (self.depth == 1) self.Invoke();
       });
       h.Listen("B");
     },
     {"A", "A", "B", "B"},
     {"A", "A", "B", "B"},
     2},
    {"listener removed in a nested invoke is not called by the outer one",
     [](Harness& h) {
       h.Listen("A", [](Harness& self) {
         if (self.depth == 1) self.Invoke();
       });
       // B is reached first by the nested Invoke and removes itself there. The outer Invoke, still
       // waiting after A, must then pass over it.
       h.Listen("B", [](Harness& self) { self.Remove("B"); });
     },
     {"A", "A", "B"},
     {"A", "A"},
     1},
    {"listener added before a nested invoke is called by that invoke only",
     [](Harness& h) {
       h.Listen("A", [](Harness& self) {
         if (self.depth != 1) return;
         // First Invoke: the outer A adds N, the nested one calls A, B and N, and the outer one
         // ends with B, since N came after its start. In the second Invoke N is already there, so
         // both levels call it.
         if (self.Runs("A") == 1) self.Listen("N");
         self.Invoke();
       });
       h.Listen("B");
     },
     {"A", "A", "B", "N", "B"},
     {"A", "A", "B", "N", "B", "N"},
     3},
};

TEST(EventTest, ChangesDuringInvoke) {
  for (const InvokeCase& c : kInvokeCases) {
    SCOPED_TRACE(c.name);
    Harness h;
    c.setup(h);
    h.Invoke();
    EXPECT_EQ(h.calls, c.firstInvoke);
    EXPECT_EQ(h.event.Count(), c.countAfterFirst);
    // Checked before the second Invoke, in which some cases remove the same name again. That
    // attempt fails and overwrites the stored result.
    for (const auto& [name, ok] : h.removed) EXPECT_TRUE(ok) << "removing " << name;

    h.calls.clear();
    h.Invoke();
    EXPECT_EQ(h.calls, c.secondInvoke);
  }
}

TEST(EventTest, CountFollowsChangesMadeDuringInvoke) {
  Event<> event;
  std::vector<size_t> counts;
  // Declared ahead of the Add() call because the lambda refers to it. It receives its value before
  // the event is ever invoked.
  EventHandle self;
  self = event.Add([&] {
    event.Remove(self);
    counts.push_back(event.Count());
  });
  event.Add([&] {
    event.Add([] {});
    counts.push_back(event.Count());
  });
  event.Add([&] { counts.push_back(event.Count()); });
  EXPECT_EQ(event.Count(), 3u);
  event.Invoke();
  // The first listener leaves 2, the second adds one to make 3, and the third still sees 3. The
  // added listener is counted at once but not called in this Invoke, so there is no fourth entry.
  EXPECT_EQ(counts, (std::vector<size_t>{2, 3, 3}));
  EXPECT_EQ(event.Count(), 3u);
  EXPECT_FALSE(event.Remove(self));
}

TEST(EventTest, RemovedListenersAreReleased) {
  // Whatever a listener holds (a Ref, a shared state) goes once it is removed: right away
  // outside an Invoke, when the Invoke ends inside one.
  auto held = std::make_shared<int>(0);
  Event<> event;
  const EventHandle outside = event.Add([held] {});
  EventHandle inside;
  inside = event.Add([held, &event, &inside] { event.Remove(inside); });
  // One owner is the local variable, and each of the two listeners holds another.
  EXPECT_EQ(held.use_count(), 3);

  event.Remove(outside);
  EXPECT_EQ(held.use_count(), 2);
  event.Invoke();
  // The listener cannot be freed while its own code is running, so its copy goes when Invoke
  // returns.
  EXPECT_EQ(held.use_count(), 1);
}

TEST(EventTest, StaysUsableAfterAListenerThrows) {
  auto held = std::make_shared<int>(0);
  Event<> event;
  int calls = 0;
  const EventHandle thrower = event.Add([] { throw std::runtime_error("listener failed"); });
  const EventHandle holder = event.Add([held, &calls] { ++calls; });
  EXPECT_THROW(event.Invoke(), std::runtime_error);
  // The exception ends the Invoke, so the listener after the thrower was not reached.
  EXPECT_EQ(calls, 0);

  // The next Invoke runs normally, and removing still releases at once.
  EXPECT_TRUE(event.Remove(thrower));
  event.Invoke();
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(event.Remove(holder));
  // Had the event still counted itself as running after the exception, the release would have been
  // put off and the count would be 2.
  EXPECT_EQ(held.use_count(), 1);
  EXPECT_TRUE(event.Empty());
}

}  // namespace
