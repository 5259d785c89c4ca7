// Generational handles: the table's answers before and after a removal, slots reused under a new
// generation, handles as numbers; and the Refs built on the table of live objects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/World.h"
#include "support/TestWorld.h"

using namespace Engine;

namespace {

TEST(HandleTableTest, AHandleAnswersUntilRemovedAndAReusedSlotNeverAnswersAnOldOne) {
  HandleTable<std::string> table;
  const Handle a = table.Add("a");
  const Handle b = table.Add("b");
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_EQ(*table.Get(a), "a");
  EXPECT_EQ(table.Size(), 2u);

  EXPECT_TRUE(table.Remove(a));
  EXPECT_EQ(table.Get(a), nullptr);
  EXPECT_FALSE(table.Remove(a)) << "twice: nothing more";
  const Handle c = table.Add("c");  // takes a's slot, one generation on
  EXPECT_EQ(c.slot, a.slot);
  EXPECT_EQ(c.generation, a.generation + 1);
  EXPECT_EQ(table.Get(a), nullptr);
  EXPECT_EQ(*table.Get(c), "c");
  EXPECT_EQ(*table.Get(b), "b");
  EXPECT_EQ(table.Size(), 2u);

  // No handle, a slot never handed out, a generation from the future: none of them answer.
  for (const Handle h : {Handle{}, Handle{999, 1}, Handle{b.slot, b.generation + 1}}) {
    EXPECT_EQ(table.Get(h), nullptr);
    EXPECT_FALSE(table.Remove(h));
  }
}

TEST(HandleTableTest, AHandleIsOneExactNumberAndOnlyHandlesNumbersComeBack) {
  const Handle h{12345, 678};
  EXPECT_EQ(h.Value(), (678ull << 24) | 12345);
  EXPECT_EQ(Handle::FromValue(static_cast<double>(h.Value())), h);
  const Handle top{Handle::kMaxSlot, Handle::kMaxGeneration};
  EXPECT_LT(top.Value(), 1ull << 53);
  EXPECT_EQ(Handle::FromValue(static_cast<double>(top.Value())), top);
  for (const double bad : {0.0, -1.0, 0.5, 12345.0 /* generation 0 */, 1e300, 9007199254740992.0,
                           static_cast<double>(h.Value()) + 0.5}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(Handle::FromValue(bad));
  }
}

class ObjectHandleTest : public TestSupport::WorldTest {};

TEST_F(ObjectHandleTest, ARefToADestroyedObjectStaysNullWhenAnotherTakesItsSlot) {
  GameObject* first = GameObject::Create("First");
  const Handle firstId = first->Id();
  Ref<GameObject> ref(first);
  EXPECT_EQ(Object::Find(firstId), first);
  Destroy(first);
  Frames(1);
  EXPECT_EQ(ref.Get(), nullptr);
  EXPECT_EQ(Object::Find(firstId), nullptr);

  // New objects take freed slots; none answers to the old handle, nor does a Ref to it.
  std::vector<GameObject*> made;
  for (int i = 0; i < 8; ++i) made.push_back(GameObject::Create("Next"));
  bool slotReused = false;
  for (GameObject* go : made) {
    EXPECT_NE(go->Id(), firstId);
    EXPECT_NE(go->transform()->Id(), firstId);
    slotReused =
        slotReused || go->Id().slot == firstId.slot || go->transform()->Id().slot == firstId.slot;
  }
  EXPECT_TRUE(slotReused);
  EXPECT_EQ(ref.Get(), nullptr);
  EXPECT_EQ(Object::Find(firstId), nullptr);
  EXPECT_EQ(ref.Id(), firstId);
}

TEST_F(ObjectHandleTest, EveryObjectAndComponentHasItsOwnLiveHandle) {
  GameObject* go = GameObject::Create("A");
  Transform* t = go->transform();
  EXPECT_NE(go->Id(), t->Id());
  EXPECT_EQ(Object::Find(go->Id()), go);
  EXPECT_EQ(Object::Find(t->Id()), t);
  EXPECT_TRUE(go->Alive() && t->Alive());
  const Handle goId = go->Id(), tId = t->Id();
  EndWorld();  // everything goes with the world
  EXPECT_EQ(Object::Find(goId), nullptr);
  EXPECT_EQ(Object::Find(tId), nullptr);
}

}  // namespace
