// Deferred destruction, weak references and callbacks that outlive their objects.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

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

// Follows objects from the Destroy() call to the end of the frame, where they are really removed.
// Recorders write each life-cycle callback to the shared journal as "name.Callback", which lets
// the tests compare exact orders, and Ref handles show when a target has gone. Most tests take
// their Refs first, request the destruction, run one frame and only then look at the journal and
// the Refs, because raw pointers to destroyed objects must not be used by then.
class DestroyTest : public TestSupport::WorldTest {
 protected:
  Journal journal;
};

TEST_F(DestroyTest, DestroyWaitsForTheEndOfTheFrameThenRefsReadNull) {
  Recorder* r = MakeRecorder(journal, "a");
  Ref<GameObject> object = r->gameObject();
  Ref<Recorder> component = r;
  Frames(1);
  Destroy(r->gameObject());
  EXPECT_EQ(object.Get(), r->gameObject());  // still there until the frame ends
  EXPECT_TRUE(r->gameObject()->DestroyPending());
  // Drops what waking and the first frame wrote, so that the journal below holds only what happens
  // after the request.
  journal.clear();
  Frames(1);
  EXPECT_EQ(object.Get(), nullptr);
  EXPECT_EQ(component.Get(), nullptr);
  EXPECT_FALSE(object);
  EXPECT_THAT(journal, ElementsAre("a.OnDisable", "a.OnDestroy"));  // no Update once doomed
  EXPECT_TRUE(SceneManager::ActiveScene().Roots().empty());
}

TEST_F(DestroyTest, ASubtreeGetsEveryOnDisableBeforeAnyOnDestroy) {
  Recorder* parent = MakeRecorder(journal, "parent");
  Recorder* child = MakeRecorder(journal, "child", parent->gameObject());
  Ref<Recorder> childRef = child;
  journal.clear();
  Destroy(parent->gameObject());
  Frames(1);
  EXPECT_THAT(Only(journal, "OnDisable").size(), 2u);
  // The whole subtree is disabled first, parent before child, and only then destroyed in the same
  // order. An OnDisable can therefore still reach the other objects of the subtree.
  EXPECT_THAT(journal, ElementsAre("parent.OnDisable", "child.OnDisable", "parent.OnDestroy",
                                   "child.OnDestroy"));
  EXPECT_FALSE(childRef);
}

TEST_F(DestroyTest, AnObjectThatNeverWokeGetsNoOnDestroy) {
  // The last argument sets the recorder up before it wakes. Made inactive there, it never gets its
  // first callback, and so has none to match at the end.
  Recorder* r = MakeRecorder(journal, "sleeper", nullptr,
                             [](Recorder& self) { self.gameObject()->SetActive(false); });
  Destroy(r->gameObject());
  Frames(1);
  EXPECT_TRUE(journal.empty());
}

TEST_F(DestroyTest, DestroyingAComponentLeavesTheObject) {
  Recorder* r = MakeRecorder(journal, "a");
  GameObject* go = r->gameObject();
  Ref<Recorder> ref = r;
  Destroy(r);
  // The object survives this frame, so go stays valid for the checks below.
  Destroy(go->transform());  // refused: an object always has its transform
  Frames(1);
  EXPECT_FALSE(ref);
  EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
  EXPECT_NE(go->transform(), nullptr);
  EXPECT_TRUE(log.HasSubstring(LogLevel::Error, "Can't destroy the Transform of 'a'"));
}

TEST_F(DestroyTest, DestroysRequestedDuringOnDestroyHappenInTheSameFrame) {
  // Created before "first", so that Roots().back() below is "first", the one whose OnDestroy asks
  // for the other's destruction.
  Recorder* second = MakeRecorder(journal, "second");
  Ref<GameObject> secondRef = second->gameObject();
  MakeRecorder(journal, "first", nullptr,
               [&](Recorder& r) { r.onDestroy = [&](Recorder&) { Destroy(secondRef.Get()); }; });
  Destroy(SceneManager::ActiveScene().Roots().back());
  // A single frame is the point: the request made inside OnDestroy must be carried out before this
  // frame ends, not in the next one.
  Frames(1);
  EXPECT_FALSE(secondRef);
}

TEST_F(DestroyTest, DestroyingTwiceOrDestroyingAChildWithItsParentIsHarmless) {
  Recorder* parent = MakeRecorder(journal, "parent");
  Recorder* child = MakeRecorder(journal, "child", parent->gameObject());
  Destroy(child->gameObject());
  Destroy(parent->gameObject());
  Destroy(parent->gameObject());
  journal.clear();
  Frames(1);
  // Separate requests are handled one after the other in the order they were made, so the child is
  // finished before its parent is disabled. Neither the parent's own pass over its children nor
  // the second request repeats a callback.
  EXPECT_THAT(journal, ElementsAre("child.OnDisable", "child.OnDestroy", "parent.OnDisable",
                                   "parent.OnDestroy"));
}

// A callback made by an object and run after the object is gone must do nothing and must not
// touch its memory (ASan would catch the read).
TEST_F(DestroyTest, BoundCallbacksDoNothingOnceTheirObjectIsGone) {
  struct Counter : Behaviour {
    int calls = 0;
    void Hit(int by) { calls += by; }
  };
  auto* counter = GameObject::Create("counter")->AddComponent<Counter>();
  int outside = 0;
  Event<int> event;
  event.Add(Bind(counter, &Counter::Hit));
  // This form of Bind hands the target to the callable as its first argument, before the event's
  // own arguments.
  event.Add(Bind(counter, [&outside](Counter* c, int by) {
    outside += by;
    c->calls += 100;
  }));
  event.Invoke(1);
  // Hit adds the argument 1 and the lambda adds 100.
  EXPECT_EQ(counter->calls, 101);
  EXPECT_EQ(outside, 1);
  Destroy(counter->gameObject());
  Frames(1);
  event.Invoke(5);  // the counter has been freed
  // This variable is still alive, so its unchanged value shows that the lambda was not entered at
  // all, rather than run with a null target.
  EXPECT_EQ(outside, 1);
}

TEST_F(DestroyTest, ARefMayTravelToAnotherThreadButIsReadOnlyOnTheMainThread) {
  GameObject* go = GameObject::Create("A");
  Ref<GameObject> ref(go);
  std::thread([ref] {
    Ref<GameObject> copy = ref;  // carrying and copying a Ref elsewhere is fine
    (void)copy;
  }).join();
  EXPECT_EQ(ref.Get(), go);
#ifdef NDEBUG
  GTEST_SKIP() << "reading off the main thread is checked in debug builds";
#else
  // The read has to end the process, so it runs as a death test, which keeps the abort away from
  // the test program itself.
  EXPECT_DEATH(std::thread([ref] { (void)ref.Get(); }).join(), "off the main thread");
#endif
}

TEST_F(DestroyTest, RefsCompareByTargetAndNullAfterTheWorldEnds) {
  GameObject* a = GameObject::Create("a");
  Ref<GameObject> r1 = a, r2 = a, empty;
  EXPECT_TRUE(r1 == r2);
  EXPECT_TRUE(empty == nullptr);
  // A Ref to a base type can hold a derived component and still compares equal to the original
  // pointer.
  Ref<Component> asComponent = a->transform();
  EXPECT_EQ(asComponent.Get(), a->transform());
  // From here on a is a dangling pointer, so only the Refs are read.
  EndWorld();  // unloads every scene
  EXPECT_FALSE(r1);
  EXPECT_FALSE(asComponent);
}

}  // namespace
