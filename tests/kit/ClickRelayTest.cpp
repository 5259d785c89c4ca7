// The kit's click relay: a tap through the real input path runs the game's method, and does
// nothing once the game's component is gone.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/common/Master.h"
#include "game/minigames/kit/ClickRelay.h"
#include "support/UiTestKit.h"

using namespace Engine;
namespace Kit = Game::Scripts::Kit;

namespace {

class Answers : public Behaviour {
 public:
  void Right() { ++right; }
  void Wrong() { ++wrong; }
  int right = 0;
  int wrong = 0;
};

class ClickRelayTest : public TestSupport::UiWorldTest {};

TEST_F(ClickRelayTest, ATapRunsTheMethodOfEachLiveTargetAndNothingOnceItIsGone) {
  GameObject* picture = MakeImage("Picture", Root(), {0, 0}, {200, 200})->gameObject();
  auto* game = GameObject::Create("Game")->AddComponent<Answers>();
  auto* other = GameObject::Create("Other")->AddComponent<Answers>();
  EventTrigger* relay = Kit::RelayClicks(picture, game, &Answers::Right);
  EXPECT_EQ(Kit::RelayClicks(picture, other, &Answers::Wrong), relay);  // one relay per object
  EXPECT_EQ(picture->GetComponents<EventTrigger>().size(), 1u);

  Tap(Screen({0, 0}));
  EXPECT_EQ(game->right, 1);
  EXPECT_EQ(other->wrong, 1);
  Drag(Screen({0, 0}), Screen({0, 400}));  // dragged off: no click
  Tap(Screen({300, 0}));                   // beside it
  EXPECT_EQ(game->right, 1);

  // A relay's own handle takes its listener off again.
  auto* third = GameObject::Create("Third")->AddComponent<Answers>();
  const EventHandle handle = Kit::RelayClicks(relay, third, &Answers::Right);
  Tap(Screen({0, 0}));
  EXPECT_EQ(third->right, 1);
  Zenk::Common::Master::RemoveEventTriggerListener(relay, EventTriggerType::PointerClick, handle);

  // The game's component goes, then the other's whole object: their clicks do nothing.
  const Ref<Answers> gone = game;
  Destroy(game);
  Frames(1);
  ASSERT_EQ(gone.Get(), nullptr);
  Tap(Screen({0, 0}));
  EXPECT_EQ(other->wrong, 3);
  Destroy(other->gameObject());
  Frames(1);
  Tap(Screen({0, 0}));
  EXPECT_EQ(third->right, 1);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

}  // namespace
