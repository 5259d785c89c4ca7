// The kit's help for a stuck child on a small canvas (a card and a slot) with the real
// tutorial overlay, prompt clip and sound player: the wait in real time and what a touch does,
// the prompt, the cue and the hand at the target once per Arm, the drag hint, Disarm, and the
// help's host going away at every stage of the help.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Math.h"
#include "engine/tween/Tweens.h"
#include "game/guidance/TutorialManager.h"
#include "game/minigames/kit/IdleHelp.h"
#include "shell/ShellTestKit.h"

using namespace Engine;
using Game::Scripts::Kit::IdleHelp;
using Zenk::Tutorial::TutorialManager;

namespace {

constexpr const char* kPrompt = "voice_who_has_it";

class IdleHelpTest : public TestSupport::ShellWorldTest {
 protected:
  void SetUp() override {
    ShellWorldTest::SetUp();
    card = MakeImage("Card", Root(), {-400, 0}, {200, 200})->gameObject();
    slot = MakeImage("Slot", Root(), {400, 100}, {200, 200})->gameObject();
    host = GameObject::Create("Game");
    help = host->AddComponent<IdleHelp>();
    help->waitSeconds = 2;
    help->prompt = AudioClip::Find(kPrompt);
    help->onHelp = [this] { ++cues; };
  }

  int Prompts() const { return audio->PlayCount(kPrompt); }
  bool PointerShown() {
    TutorialManager* t = TutorialManager::Instance();
    return t && t->IsPointerShown();
  }
  Vec3 PointerAt() { return TutorialManager::Instance()->pointerTrans->transform()->Position(); }
  /// Steps until the hand shows (at most 4 s: the overlay's own 3 s first wait).
  bool WaitForPointer() {
    return StepUntil([&] { return PointerShown(); }, 4 * 60) >= 0;
  }
  /// A tap where nothing is.
  void TapAside() { Tap(Screen({0, -400})); }

  GameObject* card = nullptr;
  GameObject* slot = nullptr;
  GameObject* host = nullptr;
  IdleHelp* help = nullptr;
  int cues = 0;
};

void ExpectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-3f);
  EXPECT_NEAR(a.y, b.y, 1e-3f);
}

// The wait is counted in real time: at half speed the help still comes after 2 real seconds.
TEST_F(IdleHelpTest, AfterTheWaitWithoutATouchThePromptTheCueAndThenTheHandComeOncePerArm) {
  Time::SetTimeScale(0.5f);
  help->Arm(card);
  EXPECT_TRUE(help->IsArmed());
  Seconds(1.5);
  TapAside();  // the wait starts over
  EXPECT_LT(help->IdleSeconds(), 0.05);
  Seconds(1.9);
  EXPECT_FALSE(help->IsHelping());
  EXPECT_EQ(Prompts(), 0);
  EXPECT_EQ(cues, 0);
  EXPECT_FALSE(PointerShown());

  Seconds(0.2);
  EXPECT_TRUE(help->IsHelping());
  EXPECT_EQ(Prompts(), 1);
  EXPECT_EQ(cues, 1);
  ASSERT_TRUE(WaitForPointer());
  ExpectNear(PointerAt(), card->transform()->Position());
  RectTransform::Of(card)->SetAnchoredPosition({-300, -200});  // the hand follows the card
  Frames(2);
  ExpectNear(PointerAt(), card->transform()->Position());

  Seconds(3 * help->waitSeconds);  // at most once per Arm
  EXPECT_EQ(Prompts(), 1);
  EXPECT_EQ(cues, 1);
  EXPECT_TRUE(help->IsHelping());

  // The next Arm starts afresh: no help yet, the hand goes, and the help comes again.
  help->Arm(slot);
  EXPECT_FALSE(help->IsHelping());
  EXPECT_EQ(help->IdleSeconds(), 0);
  Frames(2);
  EXPECT_FALSE(PointerShown());
  Seconds(help->waitSeconds + 0.1);
  EXPECT_EQ(Prompts(), 2);
  EXPECT_EQ(cues, 2);
  ASSERT_TRUE(WaitForPointer());
  ExpectNear(PointerAt(), slot->transform()->Position());
  Time::SetTimeScale(1);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// A cue that arms again (a game that moves on to its next question from the cue) starts a new
// wait: the hand does not come for the old target, and the new wait runs in full.
TEST_F(IdleHelpTest, ACueThatArmsAgainStartsANewWaitAndNoHandComesForTheOldTarget) {
  help->onHelp = [this] {
    ++cues;
    help->Arm(slot);
  };
  help->Arm(card);
  Seconds(help->waitSeconds + 0.1);
  EXPECT_EQ(cues, 1);
  EXPECT_TRUE(help->IsArmed());
  EXPECT_FALSE(help->IsHelping());
  EXPECT_FALSE(TutorialManager::Instance()->IsFirstTime());  // no hint was started
  Seconds(help->waitSeconds - 0.3);
  EXPECT_FALSE(PointerShown());
  EXPECT_EQ(cues, 1);
  help->onHelp = [this] { ++cues; };
  Seconds(0.4);
  EXPECT_EQ(cues, 2);
  ASSERT_TRUE(WaitForPointer());
  ExpectNear(PointerAt(), slot->transform()->Position());
}

TEST_F(IdleHelpTest, ADragHelpSlidesTheHandFromOneObjectTowardsTheOther) {
  help->ArmDrag(card, slot);
  Seconds(help->waitSeconds + 0.1);
  EXPECT_EQ(cues, 1);
  ASSERT_TRUE(WaitForPointer());
  const Vec3 from = card->transform()->Position();
  const Vec3 to = slot->transform()->Position();
  const Vec3 first = PointerAt();
  Seconds(0.3);
  const Vec3 later = PointerAt();
  auto onTheWay = [&](Vec3 p) {
    const Vec3 along = to - from, off = p - from;
    return std::abs(along.x * off.y - along.y * off.x) / glm::length(along);
  };
  EXPECT_LT(glm::distance(first, from), 0.2f);
  EXPECT_LT(onTheWay(first), 1e-3f);
  EXPECT_LT(onTheWay(later), 1e-3f);
  EXPECT_LT(glm::distance(later, to), glm::distance(first, to) - 1.0f);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(IdleHelpTest, DisarmStopsTheCountAndHidesAShownHandForGood) {
  help->Arm(card);
  Seconds(1.5);
  help->Disarm();
  EXPECT_FALSE(help->IsArmed());
  EXPECT_EQ(help->IdleSeconds(), 0);
  Seconds(3 * help->waitSeconds);
  EXPECT_EQ(Prompts(), 0);
  EXPECT_EQ(cues, 0);
  EXPECT_FALSE(PointerShown());

  help->Arm(card);
  ASSERT_GE(StepUntil([&] { return PointerShown(); }, 6 * 60), 0);
  help->Disarm();
  Frames(2);
  EXPECT_FALSE(PointerShown());
  TapAside();
  Seconds(10);  // the hand's own rhythm would bring it back after a touch
  EXPECT_FALSE(PointerShown());
  EXPECT_EQ(TutorialManager::Instance()->RunningRoutines(), 0);
  EXPECT_EQ(Prompts(), 1);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// The help's component, its object or the whole scene goes while it waits, from inside the
// game's cue (the cue destroys the host), or while the hand shows: nothing more is said or
// shown, nothing is left running, and nothing is logged as an error.
enum class Gone { Component, Object, Scene };
enum class When { Waiting, InTheCue, HandShown };
struct GoneCase {
  const char* name;
  Gone gone;
  When when;
};

class IdleHelpGoneTest : public IdleHelpTest, public ::testing::WithParamInterface<GoneCase> {
 protected:
  void Remove(Gone gone) {
    switch (gone) {
      case Gone::Component: Destroy(help); break;
      case Gone::Object: Destroy(host); break;
      case Gone::Scene: SceneManager::LoadSceneAsync("Elsewhere"); break;
    }
  }
};

TEST_P(IdleHelpGoneTest, NothingIsLeftRunning) {
  const GoneCase& c = GetParam();
  RegisterPlainScene("Elsewhere");
  const Ref<TutorialManager> overlay = TutorialManager::Instance();
  const Ref<IdleHelp> ref = help;
  if (c.when == When::InTheCue)
    help->onHelp = [&] {
      ++cues;
      Remove(c.gone);
    };
  help->Arm(card);
  int expected = 0;
  switch (c.when) {
    case When::Waiting:
      Seconds(1);
      Remove(c.gone);
      break;
    case When::InTheCue:
      Seconds(help->waitSeconds + 0.1);
      expected = 1;
      break;
    case When::HandShown:
      ASSERT_GE(StepUntil([&] { return overlay->IsPointerShown(); }, 6 * 60), 0);
      Remove(c.gone);
      expected = 1;
      break;
  }
  Frames(2);
  EXPECT_EQ(ref.Get(), nullptr);
  TapAside();
  Seconds(10);
  EXPECT_EQ(Prompts(), expected);
  EXPECT_EQ(cues, expected);
  if (overlay) {
    EXPECT_FALSE(overlay->IsPointerShown());
    EXPECT_EQ(overlay->RunningRoutines(), 0);
  }
  EXPECT_EQ(Tweens::ActiveCount(), 0);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IdleHelpGoneTest,
    ::testing::Values(GoneCase{"ComponentWhileWaiting", Gone::Component, When::Waiting},
                      GoneCase{"ObjectWhileWaiting", Gone::Object, When::Waiting},
                      GoneCase{"SceneWhileWaiting", Gone::Scene, When::Waiting},
                      GoneCase{"ComponentInTheCue", Gone::Component, When::InTheCue},
                      GoneCase{"ObjectInTheCue", Gone::Object, When::InTheCue},
                      GoneCase{"SceneInTheCue", Gone::Scene, When::InTheCue},
                      GoneCase{"ComponentWhileTheHandShows", Gone::Component, When::HandShown},
                      GoneCase{"ObjectWhileTheHandShows", Gone::Object, When::HandShown},
                      GoneCase{"SceneWhileTheHandShows", Gone::Scene, When::HandShown}),
    [](const ::testing::TestParamInfo<GoneCase>& param) { return param.param.name; });

}  // namespace
