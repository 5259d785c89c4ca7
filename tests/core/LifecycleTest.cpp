// The frame order of lifecycle hooks, including objects created, activated, deactivated and
// disabled while a frame runs.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "support/Recorder.h"
#include "support/TestWorld.h"

using namespace Engine;
using ::testing::ElementsAre;
using TestSupport::Journal;
using TestSupport::MakeRecorder;
using TestSupport::Only;
using TestSupport::Recorder;

namespace {

// Runs a small world a frame at a time and compares the hooks that ran with the expected ones.
// Recorders write lines such as "a.Update" into the fixture's one journal, and their onStart and
// onUpdate callbacks let a test change the tree while a frame is under way. A test often clears
// the journal after set-up, so that Awake and OnEnable lines do not mix with those of the frames
// it steps next. It then compares the whole journal, or the lines of one hook picked out by Only.
// Tests without recorders ask the tree, the log or Time directly.
class LifecycleTest : public TestSupport::WorldTest {
 protected:
  Journal journal;
};

TEST_F(LifecycleTest, CreatedActiveWakesAtOnceAndStartsBeforeItsFirstUpdate) {
  MakeRecorder(journal, "a");
  EXPECT_THAT(journal, ElementsAre("a.Awake", "a.OnEnable"));
  journal.clear();
  // Two frames, so that a Start repeated in the second one would show.
  Frames(2);
  EXPECT_THAT(journal,
              ElementsAre("a.Start", "a.Update", "a.LateUpdate", "a.Update", "a.LateUpdate"));
}

TEST_F(LifecycleTest, UpdatesRunInTreeOrderWithPersistentObjectsFirst) {
  Recorder* root = MakeRecorder(journal, "root");
  MakeRecorder(journal, "child1", root->gameObject());
  Recorder* child2 = MakeRecorder(journal, "child2", root->gameObject());
  MakeRecorder(journal, "grandchild", child2->gameObject());
  Recorder* keeper = MakeRecorder(journal, "keeper");
  // The keeper was made last, so only this call can put its update ahead of root's.
  DontDestroyOnLoad(keeper->gameObject());
  Frames(1);
  EXPECT_THAT(Only(journal, "Update"), ElementsAre("keeper.Update", "root.Update", "child1.Update",
                                                   "child2.Update", "grandchild.Update"));
  // Moving child1 last changes the order from the next frame on.
  journal.clear();
  // The whole subtree of child2 is walked before its next sibling, so grandchild now comes ahead
  // of child1 too.
  root->gameObject()->FindDescendant("child1")->SetAsLastSibling();
  Frames(1);
  EXPECT_THAT(Only(journal, "Update"), ElementsAre("keeper.Update", "root.Update", "child2.Update",
                                                   "grandchild.Update", "child1.Update"));
}

// The world keeps its list of what to update between frames; whatever moves, wakes or goes,
// every frame must still update in the order of a walk of the tree as it stands.
TEST_F(LifecycleTest, UpdatesFollowTheTreeThroughMovesActivationsAndDestroys) {
  // The fixed seed gives the same moves in every run, so a failure in some round can be
  // reproduced.
  std::mt19937 rng(5);
  std::vector<Ref<Recorder>> all;
  int made = 0;
  // Draws one recorder from those whose Ref still answers, since a Destroy in an earlier round
  // empties the Refs to everything below that object too. It gives null when none is left, and the
  // rounds below use the result directly, so a new mix of moves must keep some recorder alive.
  auto pick = [&]() -> Recorder* {
    std::vector<Recorder*> live;
    for (const Ref<Recorder>& r : all) {
      if (Recorder* p = r.Get()) live.push_back(p);
    }
    return live.empty() ? nullptr : live[rng() % live.size()];
  };
  // Names run r0, r1, r2 and so on, so a name in a failed comparison points to one object. Only
  // recorders made here enter the list that pick draws from.
  auto make = [&](GameObject* parent) {
    std::string name = "r";
    name += std::to_string(made++);
    all.emplace_back(MakeRecorder(journal, name, parent));
  };
  // Works out the wanted order from a fresh walk of the tree and not from the world's own update
  // list, so an error in that list cannot hide itself. An object may hold several recorders after
  // case 6, and each gives a line of its own.
  auto expected = [&] {
    Journal order;
    world().ForEachObject(
        [&](GameObject& go) {
          for (Recorder* r : go.GetComponents<Recorder>()) {
            if (r->IsActiveAndEnabled()) order.push_back(r->Name() + ".Update");
          }
        },
        false);
    return order;
  };
  // The first four are roots, and each of the other eight goes under a recorder drawn from those
  // already made, so the tree starts with some depth.
  for (int i = 0; i < 12; ++i) make(i < 4 ? nullptr : pick()->gameObject());
  for (int round = 0; round < 60; ++round) {
    Recorder* a = pick();
    Recorder* b = pick();
    // Sixty rounds take the eight changes in turn: the first four come up eight times, the others
    // seven.
    switch (round % 8) {
      case 0: a->gameObject()->SetParent(b->gameObject()); break;  // refused into itself
      case 1: a->gameObject()->SetSiblingIndex(static_cast<int>(rng() % 3)); break;
      case 2: a->SetEnabled(!a->Enabled()); break;
      case 3: a->gameObject()->SetActive(!a->gameObject()->ActiveSelf()); break;
      case 4: make(rng() % 2 ? a->gameObject() : nullptr); break;
      case 5:
        if (!a->gameObject()->Parent()) DontDestroyOnLoad(a->gameObject());
        break;
      case 6:
        // This adds a further Recorder to an object that has one, so its journal must be set by
        // hand. It does not raise made, which counts objects and closes this case once 40 have
        // been made.
        if (made < 40) a->gameObject()->AddComponent<Recorder>()->journal = &journal;
        break;
      case 7:
        // True in rounds 7, 23, 39 and 55, so every other visit destroys. b may be a itself or lie
        // below it, so the make that follows counts on Destroy leaving the object in place until
        // the frame runs.
        if (round % 16 == 7) Destroy(a->gameObject());
        make(b->gameObject());
        break;
    }
    Frames(1);  // Start for the new ones
    // Each object's stored sibling index must lead back to that same object in its parent's list,
    // or in the scene's roots when it has no parent.
    world().ForEachObject([&](GameObject& go) {
      const int at = go.SiblingIndex();
      GameObject* found = go.Parent() ? go.Parent()->Child(static_cast<size_t>(at))
                                      : go.GetScene()->Root(static_cast<size_t>(at));
      ASSERT_EQ(found, &go) << "round " << round;
    });
    journal.clear();
    // Read after the first frame has dealt with the destroys and Starts, and before the second,
    // whose updates are compared with it.
    const Journal want = expected();
    Frames(1);
    ASSERT_EQ(Only(journal, "Update"), want) << "round " << round;
  }
}

TEST_F(LifecycleTest, ComponentDisabledAndEnabledAgainDuringUpdateKeepsItsTurn) {
  Recorder* first = MakeRecorder(journal, "first");
  Recorder* second = MakeRecorder(journal, "second");
  Recorder* third = MakeRecorder(journal, "third");
  Frames(1);
  journal.clear();
  // second goes off and on again before its turn comes and must keep it, while third stays off and
  // must lose it.
  first->onUpdate = [&](Recorder&) {
    second->SetEnabled(false);
    second->SetEnabled(true);
    third->SetEnabled(false);
  };
  Frames(1);
  EXPECT_THAT(Only(journal, "Update"), ElementsAre("first.Update", "second.Update"));
  // Enabled again during an Update: not in this Update pass, but in the LateUpdate that follows.
  journal.clear();
  first->onUpdate = [&](Recorder&) { third->SetEnabled(true); };
  Frames(1);
  // OnEnable runs inside SetEnabled, in the middle of first's Update, which is why third.OnEnable
  // stands before second.Update.
  EXPECT_THAT(journal, ElementsAre("first.Update", "third.OnEnable", "second.Update",
                                   "first.LateUpdate", "second.LateUpdate", "third.LateUpdate"));
}

TEST_F(LifecycleTest, StartsRunInTheOrderComponentsWereEnabled) {
  Recorder* b = MakeRecorder(journal, "b");
  Recorder* a = MakeRecorder(journal, "a");
  a->gameObject()->SetAsFirstSibling();  // tree order differs from enable order
  (void)b;
  Frames(1);
  EXPECT_THAT(Only(journal, "Start"), ElementsAre("b.Start", "a.Start"));
}

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateStartsNextFrameAndSkipsThisFramesUpdate) {
  Recorder* spawner = MakeRecorder(journal, "spawner");
  spawner->onUpdate = [&](Recorder& self) {
    // updates already counts the call that is running, so 1 means the first Update. Without this
    // test every later frame would make another recorder.
    if (self.updates == 1) MakeRecorder(journal, "spawned");
  };
  Frames(1);
  EXPECT_THAT(journal,
              ElementsAre("spawner.Awake", "spawner.OnEnable", "spawner.Start", "spawner.Update",
                          "spawned.Awake", "spawned.OnEnable", "spawner.LateUpdate"));
  journal.clear();
  Frames(1);
  EXPECT_THAT(journal, ElementsAre("spawned.Start", "spawner.Update", "spawned.Update",
                                   "spawner.LateUpdate", "spawned.LateUpdate"));
}

TEST_F(LifecycleTest, ObjectCreatedDuringStartStartsAndUpdatesInTheSameFrame) {
  // onStart is set in the set-up callback, so it is in place before the first frame runs any
  // Start.
  MakeRecorder(journal, "first", nullptr, [&](Recorder& r) {
    r.onStart = [&](Recorder&) { MakeRecorder(journal, "second"); };
  });
  journal.clear();
  Frames(1);
  EXPECT_THAT(journal, ElementsAre("first.Start", "second.Awake", "second.OnEnable", "second.Start",
                                   "first.Update", "second.Update", "first.LateUpdate",
                                   "second.LateUpdate"));
}

TEST_F(LifecycleTest, DeactivatingALaterSiblingDuringUpdateSkipsItsUpdate) {
  Recorder* first = MakeRecorder(journal, "first");
  Recorder* second = MakeRecorder(journal, "second");
  Frames(1);
  journal.clear();
  // The change takes effect at once: second.OnDisable is written during first's Update, and second
  // has lost its turn when the walk reaches it.
  first->onUpdate = [&](Recorder&) { second->gameObject()->SetActive(false); };
  Frames(1);
  EXPECT_THAT(journal, ElementsAre("first.Update", "second.OnDisable", "first.LateUpdate"));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivationOnly) {
  // The callback runs before the recorder wakes, so an object switched off in it writes nothing at
  // all, not even Awake.
  Recorder* r = MakeRecorder(journal, "a", nullptr,
                             [](Recorder& self) { self.gameObject()->SetActive(false); });
  Frames(2);
  EXPECT_TRUE(journal.empty());
  r->gameObject()->SetActive(true);
  EXPECT_THAT(journal, ElementsAre("a.Awake", "a.OnEnable"));
  Frames(1);
  r->gameObject()->SetActive(false);
  r->gameObject()->SetActive(true);
  Frames(1);
  // Awake and Start stand here once: the second activation brings OnEnable and updates only.
  EXPECT_THAT(journal, ElementsAre("a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate",
                                   "a.OnDisable", "a.OnEnable", "a.Update", "a.LateUpdate"));
}

TEST_F(LifecycleTest, ActiveInHierarchyFollowsEveryParent) {
  Recorder* parent = MakeRecorder(journal, "parent");
  Recorder* child = MakeRecorder(journal, "child", parent->gameObject());
  GameObject* p = parent->gameObject();
  GameObject* c = child->gameObject();
  p->SetActive(false);
  EXPECT_TRUE(c->ActiveSelf());
  EXPECT_FALSE(c->ActiveInHierarchy());
  // The child is already off through its parent, so this writes no second OnDisable. It only
  // changes the child's own flag, which keeps the child off when the parent comes back.
  c->SetActive(false);
  p->SetActive(true);
  EXPECT_FALSE(c->ActiveInHierarchy());
  c->SetActive(true);
  EXPECT_TRUE(c->ActiveInHierarchy());
  // Disabled parent first, then child, and the reverse when enabling again.
  EXPECT_THAT(journal, ElementsAre("parent.Awake", "parent.OnEnable", "child.Awake",
                                   "child.OnEnable", "parent.OnDisable", "child.OnDisable",
                                   "parent.OnEnable", "child.OnEnable"));
}

TEST_F(LifecycleTest, DisabledComponentGetsNoUpdateAndStartsWhenFirstEnabled) {
  Recorder* r = MakeRecorder(journal, "a", nullptr, [](Recorder& self) { self.SetEnabled(false); });
  Frames(2);
  EXPECT_THAT(journal, ElementsAre("a.Awake"));  // Awake runs for a disabled component too
  r->SetEnabled(true);
  Frames(1);
  r->SetEnabled(false);
  r->SetEnabled(true);
  EXPECT_THAT(journal, ElementsAre("a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate",
                                   "a.OnDisable", "a.OnEnable"));
}

TEST_F(LifecycleTest, ComponentDisabledBeforeItsStartStartsOnlyOnceEnabledAgain) {
  Recorder* r = MakeRecorder(journal, "a");
  r->SetEnabled(false);
  // The Start was due since MakeRecorder enabled the component, and this frame must pass it over
  // without forgetting it for good.
  Frames(1);
  EXPECT_THAT(Only(journal, "Start"), ElementsAre());
  r->SetEnabled(true);
  // The second frame would show a Start that ran twice.
  Frames(2);
  EXPECT_THAT(Only(journal, "Start"), ElementsAre("a.Start"));
}

TEST_F(LifecycleTest, ExceptionInAHookIsLoggedWithObjectAndHookAndTheFrameGoesOn) {
  MakeRecorder(journal, "thrower", nullptr, [](Recorder& r) {
    r.onUpdate = [](Recorder&) { throw std::runtime_error("boom"); };
  });
  Recorder* after = MakeRecorder(journal, "after");
  Frames(2);
  EXPECT_EQ(after->updates, 2);
  EXPECT_TRUE(log.Has(LogLevel::Error, "Exception in Recorder.Update on 'thrower': boom"));
  // One error for each of the two frames: a hook that throws is called again in the next frame,
  // not switched off.
  EXPECT_EQ(log.Count(LogLevel::Error), 2u);
}

TEST_F(LifecycleTest, FindDescendantIsDepthFirstIncludesSelfAndInactive) {
  GameObject* root = GameObject::Create("root");
  GameObject* a = GameObject::Create("a", root);
  GameObject* deep = GameObject::Create("x", a);
  GameObject::Create("x", root);  // shallower, but after a's subtree
  a->SetActive(false);
  EXPECT_EQ(root->FindDescendant("root"), root);
  EXPECT_EQ(root->FindDescendant("x"), deep);
  EXPECT_EQ(root->FindDescendant("missing"), nullptr);
  EXPECT_EQ(deep->Path(), "root/a/x");
}

TEST_F(LifecycleTest, FindObjectOfTypeSkipsInactiveUnlessAsked) {
  Recorder* hidden = MakeRecorder(journal, "hidden");
  hidden->gameObject()->SetActive(false);
  EXPECT_EQ(FindObjectOfType<Recorder>(), nullptr);
  EXPECT_EQ(FindObjectOfType<Recorder>(true), hidden);
  Recorder* shown = MakeRecorder(journal, "shown");
  EXPECT_EQ(FindObjectOfType<Recorder>(), shown);
  // The hidden recorder and the shown one both count when inactive objects are asked for.
  EXPECT_EQ(FindObjectsOfType<Recorder>(true).size(), 2u);
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveParentDisablesAndBackEnables) {
  GameObject* hidden = GameObject::Create("hidden");
  hidden->SetActive(false);
  Recorder* r = MakeRecorder(journal, "a");
  r->gameObject()->SetParent(hidden);
  EXPECT_FALSE(r->IsActiveAndEnabled());
  // With no parent the object is a root again and only its own flag counts, which was never turned
  // off.
  r->gameObject()->SetParent(nullptr);
  EXPECT_TRUE(r->IsActiveAndEnabled());
  EXPECT_THAT(journal, ElementsAre("a.Awake", "a.OnEnable", "a.OnDisable", "a.OnEnable"));
}

TEST_F(LifecycleTest, ReparentingIntoItsOwnSubtreeIsRefused) {
  GameObject* root = GameObject::Create("root");
  GameObject* child = GameObject::Create("child", root);
  root->SetParent(child);
  EXPECT_EQ(root->Parent(), nullptr);
  // Both links are checked, because a half-done move could leave root and child as each other's
  // parent.
  EXPECT_EQ(child->Parent(), root);
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST_F(LifecycleTest, TimeAdvancesOnceAFrameWithTheCapAndTheScale) {
  Frames(1);
  EXPECT_EQ(Time::FrameCount(), 1);
  EXPECT_FLOAT_EQ(Time::DeltaTime(), 1.0f / 60.0f);
  Time::SetTimeScale(0.5f);
  // The scale set above applies to this frame: 2.0 s is first capped to 1/3 s and then halved, so
  // DeltaTime is 1/6 s.
  world().Step(2.0);  // a stall counts as a third of a second
  EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 1.0f / 3.0f);
  EXPECT_FLOAT_EQ(Time::DeltaTime(), 1.0f / 6.0f);
  // The first frame ran at scale 1 and added 1/60 to both clocks; only the second makes them
  // differ, by 1/3 against 1/6.
  EXPECT_NEAR(Time::UnscaledNow(), 1.0 / 60.0 + 1.0 / 3.0, 1e-9);
  EXPECT_NEAR(Time::Now(), 1.0 / 60.0 + 1.0 / 6.0, 1e-9);
  // A negative scale is held at 0, so time can stand still but not run backwards.
  Time::SetTimeScale(-1.0f);
  EXPECT_EQ(Time::TimeScale(), 0.0f);
  EXPECT_EQ(Time::FrameCount(), 2);
}

TEST_F(LifecycleTest, SystemsRunAtTheirPhaseOfTheFrame) {
  Recorder* r = MakeRecorder(journal, "a");
  for (auto [phase, name] : {std::pair{Phase::Input, "input"},
                             {Phase::Physics, "physics"},
                             {Phase::Animate, "animate"},
                             {Phase::Render, "render"}}) {
    // A member cannot be captured by its name alone, so journal is bound as a reference. The name
    // is copied into a string that the system keeps, since it is called long after this loop has
    // moved on.
    world().AddSystem(phase, [&journal = journal, n = std::string(name)] { journal.push_back(n); });
  }
  journal.clear();
  (void)r;
  Frames(1);
  EXPECT_THAT(journal, ElementsAre("input", "a.Start", "physics", "a.Update", "animate",
                                   "a.LateUpdate", "render"));
}

}  // namespace
