// Trigger contacts: shapes in world space, enter once per overlap, both sides told, exits,
// colliders that drop out, and what listeners may do while they are told.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "support/TestWorld.h"

using namespace Engine;

namespace {

using Journal = std::vector<std::string>;

// Writes "<label> enter <other object>" / "... exit ..." and may act while told.
class TriggerLog : public Behaviour, public TriggerListener2D {
 public:
  // Must be set before the first step, because both callbacks write through it unchecked; Listen()
  // points it at the fixture's journal.
  Journal* journal = nullptr;
  std::string label;
  // Optional. It runs after the entry is written, so the journal shows the call even when the
  // callback throws, disables the listener or destroys something.
  std::function<void(TriggerLog&, Collider2D&)> onEnter;

  void OnTriggerEnter2D(Collider2D& other) override {
    journal->push_back(label + " enter " + other.Name());
    if (onEnter) onEnter(*this, other);
  }
  void OnTriggerExit2D(Collider2D& other) override {
    journal->push_back(label + " exit " + other.Name());
  }
};

// Builds objects whose journal label equals their name. Creation order matters: when two colliders
// meet, the older one's side is told first, so a test that creates A before B expects "A enter B"
// ahead of "B enter A".
class TriggerTest : public TestSupport::WorldTest {
 public:
  // `size` is in local units and is multiplied by `scale`. Nothing here makes the box a trigger,
  // because a new collider already is one; tests that want a solid collider call
  // SetIsTrigger(false).
  BoxCollider2D* Box(const std::string& name, Vec2 pos, Vec2 size, float degrees = 0,
                     Vec2 scale = {1, 1}) {
    auto* go = GameObject::Create(name);
    Place(go, pos, degrees, scale);
    auto* box = go->AddComponent<BoxCollider2D>();
    box->SetSize(size);
    Listen(go, name);
    return box;
  }
  CircleCollider2D* Circle(const std::string& name, Vec2 pos, float radius, Vec2 scale = {1, 1}) {
    auto* go = GameObject::Create(name);
    Place(go, pos, 0, scale);
    auto* circle = go->AddComponent<CircleCollider2D>();
    circle->SetRadius(radius);
    Listen(go, name);
    return circle;
  }
  static void Place(GameObject* go, Vec2 pos, float degrees, Vec2 scale) {
    go->transform()->SetLocalPosition({pos.x, pos.y, 0});
    go->transform()->SetLocalEulerAngles({0, 0, degrees});
    go->transform()->SetLocalScale({scale.x, scale.y, 1});
  }
  // Can be called again for the same object to give it a further listener. Listeners on one object
  // are told in the order they were added, and the label tells their entries apart.
  TriggerLog* Listen(GameObject* go, const std::string& label) {
    auto* l = go->AddComponent<TriggerLog>();
    l->journal = &journal;
    l->label = label;
    return l;
  }
  // Sets the world position only. Contacts change at the next step, so a test needs Frames()
  // before it looks at the journal.
  static void MoveTo(Collider2D* c, Vec2 pos) { c->transform()->SetPosition({pos.x, pos.y, 0}); }

  // Shared by all listeners of a test, so it records the order of calls across objects as well as
  // within one.
  Journal journal;
};

// Shapes ------------------------------------------------------------------------------------

struct ShapeCase {
  // Becomes the suffix of the test's name, so it must be unique in its suite and hold only
  // letters, digits and underscores.
  const char* name;
  // A function and not a ready pair, because the parameters are built when the tests are
  // registered, before there is a fixture to create objects in.
  std::function<std::pair<Collider2D*, Collider2D*>(TriggerTest&)> make;
  bool overlap;
};

class TriggerShapeTest : public TriggerTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(TriggerShapeTest, OverlapFollowsTheWorldShapes) {
  auto [a, b] = GetParam().make(*this);
  // Asked before any step has run, so the answer must come from the current transforms. It is
  // asked both ways because a mixed pair such as box and circle must not depend on which one is
  // asked.
  EXPECT_EQ(a->OverlapsWith(*b), GetParam().overlap);
  EXPECT_EQ(b->OverlapsWith(*a), GetParam().overlap);
  Frames(1);
  // After one step the contact list must agree with the direct shape test, and an overlap writes
  // two entries, one for each side.
  EXPECT_EQ(Physics2D::Get().InContact(*a, *b), GetParam().overlap);
  EXPECT_EQ(journal.size(), GetParam().overlap ? 2u : 0u);
}

using P = std::pair<Collider2D*, Collider2D*>;
INSTANTIATE_TEST_SUITE_P(
    Shapes, TriggerShapeTest,
    ::testing::Values(
        ShapeCase{"BoxBoxOverlapping",
                  [](TriggerTest& s) {
                    // A covers x from -1 to 1 and B from 0.5 to 2.5, so they share 0.5 in x and,
                    // with y from -0.5 to 1.5, 1.5 in y.
                    return P{s.Box("A", {0, 0}, {2, 2}), s.Box("B", {1.5f, 0.5f}, {2, 2})};
                  },
                  true},
        ShapeCase{"BoxBoxApart",
                  [](TriggerTest& s) {
                    return P{s.Box("A", {0, 0}, {2, 2}), s.Box("B", {2.5f, 0}, {2, 2})};
                  },
                  false},
        ShapeCase{"BoxBoxTouching",
                  [](TriggerTest& s) {
                    // Both edges lie at x = 1. A shared edge with no common area counts as an
                    // overlap.
                    return P{s.Box("A", {0, 0}, {2, 2}), s.Box("B", {2, 0}, {2, 2})};
                  },
                  true},
        ShapeCase{"CircleCircleOverlapping",
                  [](TriggerTest& s) {
                    // The centres are 1.70 apart, less than the radii's sum of 2.
                    return P{s.Circle("A", {0, 0}, 1), s.Circle("B", {1.2f, 1.2f}, 1)};
                  },
                  true},
        ShapeCase{"CircleCircleApartDiagonally",  // bounds overlap, circles do not
                  [](TriggerTest& s) {
                    // The centres are 2.12 apart, more than 2, though the bounds share 0.5 on both
                    // axes.
                    return P{s.Circle("A", {0, 0}, 1), s.Circle("B", {1.5f, 1.5f}, 1)};
                  },
                  false},
        ShapeCase{"BoxCircleOnAnEdge",
                  [](TriggerTest& s) {
                    // The box point nearest to the circle's centre is (1, 0), which is 0.4 away
                    // and within the radius of 0.5.
                    return P{s.Box("A", {0, 0}, {2, 2}), s.Circle("B", {1.4f, 0}, 0.5f)};
                  },
                  true},
        ShapeCase{"BoxCircleOffTheCorner",  // bounds overlap, the corner is 0.57 away
                  [](TriggerTest& s) {
                    return P{s.Box("A", {0, 0}, {2, 2}), s.Circle("B", {1.4f, 1.4f}, 0.5f)};
                  },
                  false},
        ShapeCase{"CircleInsideBox",
                  [](TriggerTest& s) {
                    // The circle covers x from 0.3 to 0.7 and crosses no edge of the box, so a
                    // test of the outlines alone would miss it.
                    return P{s.Box("A", {0, 0}, {4, 4}), s.Circle("B", {0.5f, 0}, 0.2f)};
                  },
                  true},
        ShapeCase{"RotatedBoxCornerReaches",  // 45 degrees: the corner reaches x = 1.414
                  [](TriggerTest& s) {
                    // B begins at x = 1.3, which the turned corner passes; without the turn A
                    // would end at x = 1 and miss.
                    return P{s.Box("A", {0, 0}, {2, 2}, 45), s.Box("B", {2.3f, 0}, {2, 2})};
                  },
                  true},
        ShapeCase{
            "RotatedBoxMissesInsideItsBounds",
            [](TriggerTest& s) {
              // Turned by 45 degrees, A is the diamond |x| + |y| <= 1.414. B's nearest corner
              // (1.1, 1.1) lies inside A's bounds but sums to 2.2, so a bounds check alone would
              // report a false contact.
              return P{s.Box("A", {0, 0}, {2, 2}, 45), s.Box("B", {1.2f, 1.2f}, {0.2f, 0.2f})};
            },
            false},
        ShapeCase{"RotatedBoxAndCircle",
                  [](TriggerTest& s) {
                    // Along the diagonal A's face is 1 from the origin and the circle's centre
                    // 1.70, which leaves 0.70 against a radius of 0.3.
                    return P{s.Box("A", {0, 0}, {2, 2}, 45), s.Circle("B", {1.2f, 1.2f}, 0.3f)};
                  },
                  false},
        ShapeCase{"ScaledBox",
                  [](TriggerTest& s) {
                    // The scale of 4 takes the box's half width from 0.5 to 2, which covers the
                    // circle's span of 1.7 to 1.9.
                    return P{s.Box("A", {0, 0}, {1, 1}, 0, {4, 1}), s.Circle("B", {1.8f, 0}, 0.1f)};
                  },
                  true},
        ShapeCase{"CircleScaledByTheLargerAxis",
                  [](TriggerTest& s) {
                    // The radius becomes 0.5 * 3 = 1.5 in all directions, so A reaches x = 1.5
                    // although its x scale is 1. B begins at 1.35.
                    return P{s.Circle("A", {0, 0}, 0.5f, {1, 3}), s.Circle("B", {1.45f, 0}, 0.1f)};
                  },
                  true},
        ShapeCase{"OffsetAndParentTurn",  // child at local (2, 0) under a parent turned 90
                  [](TriggerTest& s) {
                    auto* parent = GameObject::Create("Parent");
                    parent->transform()->SetLocalEulerAngles({0, 0, 90});
                    BoxCollider2D* a = s.Box("A", {0, 0}, {0.5f, 0.5f});
                    a->gameObject()->SetParent(parent, false);
                    // Set after parenting, so it counts from the parent. Position (1, 0) plus
                    // offset (1, 0) gives (2, 0), which the parent's quarter turn carries to (0,
                    // 2), where B waits.
                    a->transform()->SetLocalPosition({1, 0, 0});
                    a->SetOffset({1, 0});
                    return P{a, s.Circle("B", {0, 2}, 0.1f)};
                  },
                  true}),
    [](const auto& param) { return std::string(param.param.name); });

// Enter, exit, enter again ---------------------------------------------------------------------

TEST_F(TriggerTest, EnterOncePerOverlapToBothThenExitAndEnterAgain) {
  BoxCollider2D* a = Box("A", {0, 0}, {2, 2});
  CircleCollider2D* b = Circle("B", {5, 0}, 0.5f);
  Journal events;
  // The collider's own event lists are checked beside the listener components: A's for enters and
  // B's for exits.
  a->triggerEnter.Add(
      [&](Collider2D& other) { events.push_back("A event enter " + other.Name()); });
  b->triggerExit.Add([&](Collider2D& other) { events.push_back("B event exit " + other.Name()); });
  Frames(3);
  EXPECT_TRUE(journal.empty());

  MoveTo(b, {1, 0});
  // Ten steps of unbroken overlap still give one enter for each side.
  Frames(10);
  EXPECT_EQ(journal, (Journal{"A enter B", "B enter A"}));
  EXPECT_EQ(events, (Journal{"A event enter B"}));
  MoveTo(b, {0.5f, 0.5f});  // still inside: nothing new
  Frames(5);
  EXPECT_EQ(journal.size(), 2u);

  MoveTo(b, {5, 0});
  Frames(1);
  EXPECT_EQ(journal, (Journal{"A enter B", "B enter A", "A exit B", "B exit A"}));
  EXPECT_EQ(events.back(), "B event exit A");
  MoveTo(b, {1, 0});
  Frames(1);
  // Four entries so far plus two for the new overlap; index 4 is the first of the new ones.
  EXPECT_EQ(journal.size(), 6u);
  EXPECT_EQ(journal[4], "A enter B");
  // Counts pairs, not sides: two enters belong to one contact.
  EXPECT_EQ(Physics2D::Get().ContactCount(), 1u);
}

TEST_F(TriggerTest, OnlyPairsWithATriggerAndNeverOnTheSameObject) {
  BoxCollider2D* a = Box("A", {0, 0}, {2, 2});
  BoxCollider2D* b = Box("B", {0.5f, 0}, {2, 2});
  // With both boxes solid, the box pair gives no contact. A's circle then meets B's box, while its
  // overlap with A's own box is ignored because both sit on one object.
  a->SetIsTrigger(false);
  b->SetIsTrigger(false);
  a->gameObject()->AddComponent<CircleCollider2D>();  // a second collider on A
  Frames(1);
  // Only A's circle is a trigger; B's box is older than it, so B hears first.
  EXPECT_EQ(journal, (Journal{"B enter A", "A enter B"}));
  EXPECT_EQ(Physics2D::Get().ContactCount(), 1u);
}

TEST_F(TriggerTest, DisabledOrInactiveCollidersTakePartInNothing) {
  BoxCollider2D* a = Box("A", {0, 0}, {2, 2});
  BoxCollider2D* b = Box("B", {1, 0}, {2, 2});
  b->SetEnabled(false);
  Frames(3);
  EXPECT_TRUE(journal.empty());

  b->SetEnabled(true);  // enabled while overlapping: an enter
  Frames(1);
  EXPECT_EQ(journal.size(), 2u);

  b->SetEnabled(false);  // dropped silently, no exit
  Frames(2);
  EXPECT_EQ(journal.size(), 2u);
  // The contact is forgotten although no exit was told, which is why enabling B again below counts
  // as a fresh enter.
  EXPECT_EQ(Physics2D::Get().ContactCount(), 0u);
  b->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(journal.size(), 4u);

  // Off and on again between two steps still counts as a new overlap.
  b->SetEnabled(false);
  b->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(journal.size(), 6u);

  // Deactivating the object acts like disabling the collider: no exit now, and a new enter for
  // both sides once it is active again.
  a->gameObject()->SetActive(false);
  Frames(1);
  EXPECT_EQ(journal.size(), 6u);
  a->gameObject()->SetActive(true);
  Frames(1);
  EXPECT_EQ(journal.size(), 8u);
  EXPECT_EQ(journal[7], "B enter A");
}

TEST_F(TriggerTest, AThrowingListenerIsLoggedAndTheOthersAreStillTold) {
  BoxCollider2D* a = Box("A", {0, 0}, {2, 2});
  Box("B", {1, 0}, {2, 2});
  // GetComponent returns the listener that Box() added. Its entry is written before the throw, so
  // "A enter B" still appears in the journal.
  a->GetComponent<TriggerLog>()->onEnter = [](TriggerLog&, Collider2D&) {
    throw std::runtime_error("boom");
  };
  // The label differs but the object is still named A, which is the name the logged error carries.
  Listen(a->gameObject(), "A2");
  Frames(1);
  EXPECT_EQ(journal, (Journal{"A enter B", "A2 enter B", "B enter A"}));
  EXPECT_TRUE(log.HasSubstring(LogLevel::Error, "OnTriggerEnter2D on 'A': boom"));
}

TEST_F(TriggerTest, SortAndSweepFindsExactlyTheOverlappingPairs) {
  // A fixed seed repeats the same layout from run to run, so a failure can be reproduced.
  Rng rng(7);
  std::vector<Collider2D*> all;
  for (int i = 0; i < 200; ++i) {
    const Vec2 pos(rng.Range(0.0f, 40.0f), rng.Range(0.0f, 40.0f));
    Collider2D* c = nullptr;
    if (i % 2) {
      c = Box("b" + std::to_string(i), pos, {rng.Range(0.2f, 3.0f), rng.Range(0.2f, 3.0f)},
              rng.Range(0.0f, 90.0f));
    } else {
      c = Circle("c" + std::to_string(i), pos, rng.Range(0.1f, 1.5f));
    }
    // Every third collider is solid, 67 of the 200, and both shapes are among them, so pairs of
    // two solids occur and must be left out.
    c->SetIsTrigger(i % 3 != 0);
    all.push_back(c);
  }
  // Counts by brute force over all 19,900 pairs with the same rule: at least one trigger, and
  // shapes that overlap. OverlapsWith decides here too, so this checks which pairs the step finds,
  // not the shape math.
  size_t expected = 0;
  for (size_t i = 0; i < all.size(); ++i) {
    for (size_t j = i + 1; j < all.size(); ++j) {
      if ((all[i]->IsTrigger() || all[j]->IsTrigger()) && all[i]->OverlapsWith(*all[j])) ++expected;
    }
  }
  Frames(1);
  // Guards the test itself: with hardly any overlaps the equality below would prove little.
  EXPECT_GT(expected, 20u);
  EXPECT_EQ(Physics2D::Get().ContactCount(), expected);
  EXPECT_EQ(journal.size(), 2 * expected);
}

// What the listeners of an object may do while it is told --------------------------------------

struct ListenerCase {
  const char* name;
  // Runs inside A's first listener; `b` is the other collider.
  std::function<void(TriggerTest&, TriggerLog& first, Collider2D& b)> act;
  Journal firstFrame;  // the journal of the first frame of overlap
  Journal replay;      // after B leaves and comes back (B re-enabled where it was disabled)
};

class TriggerListenerTest : public TriggerTest,
                            public ::testing::WithParamInterface<ListenerCase> {};

TEST_P(TriggerListenerTest, ListenersMayChangeAnythingWhileTold) {
  const ListenerCase& c = GetParam();
  BoxCollider2D* a = Box("A", {0, 0}, {2, 2});
  // The reference turns null once B is destroyed, and the `if (b)` checks below then skip the
  // moves.
  Ref<BoxCollider2D> b = Box("B", {5, 0}, {2, 2});  // a listener may destroy it
  Listen(a->gameObject(), "A2");
  // The replay calls this listener again. Acting once keeps the change from being repeated, for
  // example by adding yet another listener.
  bool acted = false;
  a->GetComponent<TriggerLog>()->onEnter = [&](TriggerLog& self, Collider2D& other) {
    if (acted) return;
    acted = true;
    c.act(*this, self, other);
  };
  Frames(1);
  MoveTo(b.Get(), {1, 0});
  Frames(1);
  EXPECT_EQ(journal, c.firstFrame);
  Frames(1);  // deferred destroys happen; nothing is told twice
  EXPECT_EQ(journal, c.firstFrame);

  journal.clear();
  if (b) MoveTo(b.Get(), {5, 0});
  // Ends the contact while B is away, so coming back is a new overlap. B is enabled again only
  // after this step, and the exits written here are cleared so that the replay holds enters alone.
  Frames(1);
  if (b) b->SetEnabled(true);
  journal.clear();
  if (b) MoveTo(b.Get(), {1, 0});
  Frames(1);
  EXPECT_EQ(journal, c.replay);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// Changes take effect at different moments. A listener disabled before its turn is skipped, and so
// are the remaining listeners of a destroyed owner, yet B is still told. If B itself is disabled
// or destroyed, A's listeners all hear and B's does not.
INSTANTIATE_TEST_SUITE_P(
    Changes, TriggerListenerTest,
    ::testing::Values(
        ListenerCase{"DisablesItself",
                     [](TriggerTest&, TriggerLog& self, Collider2D&) { self.SetEnabled(false); },
                     {"A enter B", "A2 enter B", "B enter A"},
                     {"A2 enter B", "B enter A"}},
        ListenerCase{"DisablesASibling",
                     [](TriggerTest&, TriggerLog& self, Collider2D&) {
                       // Index 1 is A2, added after the listener that is running, so it is
                       // switched off before its turn comes.
                       self.gameObject()->GetComponents<TriggerLog>()[1]->SetEnabled(false);
                     },
                     {"A enter B", "B enter A"},
                     {"A enter B", "B enter A"}},
        ListenerCase{"AddsAListener",
                     [](TriggerTest& fx, TriggerLog& self, Collider2D&) {
                       // A3 joins while A is being told and does not hear of this overlap; its
                       // first entry comes in the replay.
                       fx.Listen(self.gameObject(), "A3");
                     },
                     {"A enter B", "A2 enter B", "B enter A"},
                     {"A enter B", "A2 enter B", "A3 enter B", "B enter A"}},
        ListenerCase{
            "DestroysItsOwner",
            [](TriggerTest&, TriggerLog& self, Collider2D&) { Destroy(self.gameObject()); },
            {"A enter B", "B enter A"},
            {}},
        ListenerCase{"DestroysItsCollider",
                     [](TriggerTest&, TriggerLog& self, Collider2D&) {
                       // The current round still finishes for A2 and B. The replay is empty
                       // because A has no collider left.
                       Destroy(self.gameObject()->GetComponent<BoxCollider2D>());
                     },
                     {"A enter B", "A2 enter B", "B enter A"},
                     {}},
        ListenerCase{"DisablesTheOther",
                     [](TriggerTest&, TriggerLog&, Collider2D& other) { other.SetEnabled(false); },
                     {"A enter B", "A2 enter B"},
                     {"A enter B", "A2 enter B", "B enter A"}},
        ListenerCase{
            "DestroysTheOther",
            [](TriggerTest&, TriggerLog&, Collider2D& other) { Destroy(other.gameObject()); },
            {"A enter B", "A2 enter B"},
            {}}),
    [](const auto& param) { return std::string(param.param.name); });

// The collider's own event list ------------------------------------------------------------

struct EventCase {
  const char* name;
  // Runs at every enter, with no guard as in TriggerListenerTest, so an action must stand being
  // repeated in the replay.
  std::function<void(Collider2D& self, EventHandle first, EventHandle second, Journal& j)> act;
  Journal firstFrame;
  Journal replay;
};

class TriggerEventTest : public TriggerTest, public ::testing::WithParamInterface<EventCase> {};

TEST_P(TriggerEventTest, EventListenersMayChangeTheListOrDestroyTheOwner) {
  const EventCase& c = GetParam();
  BoxCollider2D* a = Box("A", {0, 0}, {2, 2});
  BoxCollider2D* b = Box("B", {5, 0}, {2, 2});
  Journal events;
  // Declared before Add() because the first callback captures both by reference. They are filled
  // in by the time the event fires, when the callback reads them.
  EventHandle first, second;
  first = a->triggerEnter.Add([&, a](Collider2D&) {
    events.push_back("first");
    c.act(*a, first, second, events);
  });
  second = a->triggerEnter.Add([&](Collider2D&) { events.push_back("second"); });
  Frames(1);
  MoveTo(b, {1, 0});
  // The second step lets a deferred destroy happen and shows that nothing is told twice.
  Frames(2);
  EXPECT_EQ(events, c.firstFrame);
  events.clear();
  // Moves B and not A, because A may be gone by now.
  MoveTo(b, {5, 0});
  Frames(1);
  MoveTo(b, {1, 0});
  Frames(1);
  EXPECT_EQ(events, c.replay);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// Removal counts at once and an added callback waits for the next enter. Destroying the owner does
// not cut the round short: "second" still runs, unlike the sibling listener components of a
// destroyed object.
INSTANTIATE_TEST_SUITE_P(
    Changes, TriggerEventTest,
    ::testing::Values(EventCase{"RemovesItself",
                                [](Collider2D& self, EventHandle first, EventHandle, Journal&) {
                                  self.triggerEnter.Remove(first);
                                },
                                {"first", "second"},
                                {"second"}},
                      EventCase{"RemovesASibling",
                                [](Collider2D& self, EventHandle, EventHandle second, Journal&) {
                                  // Runs again in the replay with a handle that is already
                                  // removed, which must have no effect and log no error.
                                  self.triggerEnter.Remove(second);
                                },
                                {"first"},
                                {"first"}},
                      EventCase{"AddsAListener",
                                [](Collider2D& self, EventHandle, EventHandle, Journal& j) {
                                  // True at the first enter only. By the replay the list holds
                                  // three callbacks, so "new" is added once and appears once.
                                  if (self.triggerEnter.Count() == 2) {
                                    self.triggerEnter.Add(
                                        [&j](Collider2D&) { j.push_back("new"); });
                                  }
                                },
                                {"first", "second"},
                                {"first", "second", "new"}},
                      EventCase{"DestroysItsOwner",
                                [](Collider2D& self, EventHandle, EventHandle, Journal&) {
                                  Destroy(self.gameObject());
                                },
                                {"first", "second"},
                                {}}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
