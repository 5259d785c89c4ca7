// The trigger relay: entries reach the handlers attached to Event_TriggerEnter, with the other
// body's collider, once per entry; Test's line for every entry until Test is destroyed; and a
// game's own relay built on ColliderControl keeps the event.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "game/ui/ColliderControl.h"
#include "game/ui/Test.h"
#include "support/TestWorld.h"

using namespace Engine;
using Game::Scripts::Ui::ColliderControl;

namespace {

/// A game's relay on the base: counts the entries itself and keeps the event.
class CountingRelay : public ColliderControl {
 public:
  int entries = 0;
  void OnTriggerEnter2D(Collider2D& other) override {
    ++entries;
    ColliderControl::OnTriggerEnter2D(other);
  }
};

class ColliderControlTest : public TestSupport::WorldTest {
 protected:
  /// A 1 x 1 trigger body at (x, 0).
  static GameObject* Body(const std::string& name, float x) {
    auto* go = GameObject::Create(name);
    go->transform()->SetPosition({x, 0, 0});
    go->AddComponent<BoxCollider2D>()->SetIsTrigger(true);
    return go;
  }
  /// Moves `body` onto (x = 0) and off (x = 5) the other body, one frame each way.
  void MeetAndPart(GameObject* body) {
    body->transform()->SetPosition({0.5f, 0, 0});
    Frames(1);
    body->transform()->SetPosition({5, 0, 0});
    Frames(1);
  }
  size_t Lines() const {
    size_t n = 0;
    for (const std::string& line : log.Texts(LogLevel::Info)) {
      n += line == Game::Scripts::Ui::Test::kLine;
    }
    return n;
  }
};

TEST_F(ColliderControlTest, EachEntryReachesTheAttachedHandlersWithTheOtherBodysCollider) {
  GameObject* self = Body("Self", 0);
  auto* relay = self->AddComponent<ColliderControl>();
  GameObject* other = Body("Other", 5);
  Frames(1);

  // No handler: nothing to tell, and nothing goes wrong.
  MeetAndPart(other);

  std::vector<std::string> heard;
  EventHandle handle =
      relay->Event_TriggerEnter.Add([&](Collider2D& c) { heard.push_back(c.Name()); });
  MeetAndPart(other);
  MeetAndPart(other);
  EXPECT_EQ(heard, (std::vector<std::string>{"Other", "Other"}));

  // Entering and staying in contact is one entry.
  other->transform()->SetPosition({0.5f, 0, 0});
  Frames(5);
  EXPECT_EQ(heard.size(), 3u);

  relay->Event_TriggerEnter.Remove(handle);
  other->transform()->SetPosition({5, 0, 0});
  Frames(1);
  MeetAndPart(other);
  EXPECT_EQ(heard.size(), 3u);
}

TEST_F(ColliderControlTest, TestWritesItsLineForEveryEntryUntilItIsDestroyed) {
  GameObject* self = Body("Self", 0);
  self->AddComponent<ColliderControl>();
  auto* test = self->AddComponent<Game::Scripts::Ui::Test>();
  GameObject* other = Body("Other", 5);
  Frames(1);
  auto* relay = self->GetComponent<ColliderControl>();
  EXPECT_EQ(relay->Event_TriggerEnter.Count(), 1u);

  MeetAndPart(other);
  MeetAndPart(other);
  EXPECT_EQ(Lines(), 2u);

  Destroy(test);
  Frames(1);
  EXPECT_EQ(relay->Event_TriggerEnter.Count(), 0u);
  MeetAndPart(other);
  EXPECT_EQ(Lines(), 2u);
  EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

TEST_F(ColliderControlTest, TestListensToTheFirstRelayOfItsObjectAndNeedsOne) {
  GameObject* self = Body("Self", 0);
  auto* first = self->AddComponent<ColliderControl>();
  auto* second = self->AddComponent<ColliderControl>();
  self->AddComponent<Game::Scripts::Ui::Test>();
  GameObject* lonely = GameObject::Create("Lonely");
  lonely->AddComponent<Game::Scripts::Ui::Test>();
  Frames(1);
  EXPECT_EQ(first->Event_TriggerEnter.Count(), 1u);
  EXPECT_EQ(second->Event_TriggerEnter.Count(), 0u);
  const auto errors = log.Texts(LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("'Lonely' has no ColliderControl"), std::string::npos);
  // The relay going first leaves Test nothing to detach from, and no crash.
  Destroy(first);
  Frames(1);
  Destroy(self);
  Frames(1);
}

TEST_F(ColliderControlTest, AGamesOwnRelayBuiltOnItKeepsTheEvent) {
  GameObject* self = Body("Self", 0);
  auto* relay = self->AddComponent<CountingRelay>();
  int heard = 0;
  relay->Event_TriggerEnter.Add([&](Collider2D&) { ++heard; });
  GameObject* other = Body("Other", 5);
  Frames(1);
  MeetAndPart(other);
  EXPECT_EQ(relay->entries, 1);
  EXPECT_EQ(heard, 1);
}

}  // namespace
