// The firefighter game on its real template: its named parts and tap targets, the pair's limits
// on our screen, the first touch, the way the pair turns and runs (dragged or sent by a tap),
// a game where every toy is missed, the fires armed once with each keeping its own state, the
// hose's one spray at a time, the help that never outlives the first drag, a scene short of toys
// and fires, and leaving by the back button at any moment.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "content/fireman/FireManContent.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/ui/ScreenRect.h"
#include "fireman/FireManTestKit.h"
#include "game/shell/FinishGame.h"
#include "game/shell/LoadSceneManager.h"

using namespace Engine;
using Game::Scripts::FinishGame::FinishGame;
using Zenk::Common::LoadSceneManager;

namespace {

Rect RectOf(GameObject* go) {
  const std::optional<Rect> r = ScreenRectOf(*go);
  EXPECT_TRUE(r.has_value()) << go->Name();
  return r.value_or(Rect{});
}

class FireManGameTest : public TestSupport::FireManWorldTest {
 protected:
  void SetUp() override {
    FireManWorldTest::SetUp();
    Prefs::SetInt("NO_ADS", 1);  // no banner, no interstitial at the end
  }
  /// Opens the game and starts it with the first drag after the walk-in.
  void OpenAndBegin() {
    OpenGame();
    Begin();
    ASSERT_GE(RunUntil([&] { return game->Started(); }, 2), 0);
  }
  /// Every toy missed: the pair dragged away from each; then the fires are armed.
  void MissAllToys() {
    FireManToy* toy = nullptr;
    for (int k = 0; k < 4; ++k) {
      toy = NextJump(toy);
      ASSERT_NE(toy, nullptr);
      DragAway();
      ASSERT_GE(RunUntil([&] { return game->TotalItem() == k + 1; }, 3), 0);
    }
    ASSERT_GE(RunUntil([&] { return Hose()->Armed(); }, 2), 0);
    Seconds(0.9);  // grown
  }
  /// Taps fire k and steps until the hose is free again.
  void Hit(int k) {
    WaitHose();
    ASSERT_TRUE(TapFire(k));
    WaitHose();
  }
  float Scale(int k) { return Flame(k)->transform()->LocalScale().x; }
};

TEST_F(FireManGameTest, TheStreetHasItsNamedPartsAndBigTapTargetsClearOfTheBanner) {
  OpenGame();
  for (const char* name : {"FirePair", "FireGround", "Catcher", "FlyingStar", "Nozzle"}) {
    EXPECT_NE(Find(name), nullptr) << name;
  }
  for (int k = 0; k < 5; ++k) EXPECT_NE(Find("Toy_" + std::to_string(k)), nullptr) << k;
  for (int k = 0; k < 8; ++k) EXPECT_NE(Find("StarSlot_" + std::to_string(k)), nullptr) << k;
  // The tap targets (1920x1080: one reference px a pixel; the banner is the bottom 120 px).
  std::vector<std::string> targets = {"FirePair", "FireGround"};
  for (int k = 0; k < 4; ++k) targets.push_back("Fire_" + std::to_string(k));
  for (const std::string& name : targets) {
    SCOPED_TRACE(name);
    const Rect r = RectOf(Find(name));
    EXPECT_GE(r.width, 180);
    EXPECT_GE(r.height, 180);
    EXPECT_GE(r.y, 120 - 0.5f);
  }
  // A fire's tap target keeps its size while its flame shrinks.
  Flame(0)->transform()->SetLocalScale(Vec3(0.5f, 0.5f, 1));
  EXPECT_GE(RectOf(Find("Fire_0")).width, 180);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(FireManGameTest, ThePairReachesEveryLandingPointAndNeverLeavesTheScreen) {
  OpenGame();
  FireManDoubleCharacterDrag* pair = Pair();
  // The limits: strictly right of the left one, up to and with the right one.
  const struct {
    float x;
    bool moves;
  } cases[] = {{pair->minX - 1, false},   {pair->minX, false},
               {pair->minX + 0.5f, true}, {0, true},
               {pair->maxX, true},        {pair->maxX + 0.5f, false}};
  for (const auto& c : cases) EXPECT_EQ(pair->InLimits(c.x), c.moves) << c.x;
  // Every landing point lies within them, well inside.
  for (int k = 0; k < 5; ++k) {
    GameObject* landing = Find("ToyLanding_" + std::to_string(k));
    ASSERT_NE(landing, nullptr);
    const float x =
        pair->transform()->Parent()->InverseTransformPoint(landing->transform()->Position()).x;
    EXPECT_TRUE(pair->InLimits(x - 90) && pair->InLimits(x + 90)) << k;
  }
  // At either limit the whole pair is on the screen.
  for (float x : {pair->minX + 0.5f, pair->maxX}) {
    Vec3 p = pair->transform()->LocalPosition();
    p.x = x;
    pair->transform()->SetLocalPosition(p);
    const Rect r = RectOf(pair->gameObject());
    EXPECT_GE(r.x, -0.5f) << x;
    EXPECT_LE(r.XMax(), 1920.5f) << x;
  }
}

TEST_F(FireManGameTest, TheFirstTapOnlyStartsTheGameThenTheStreetSendsThePairThere) {
  OpenGame();
  ASSERT_GE(RunUntil([&] { return Pair()->X() >= -400.5f; }, 5), 0);
  Seconds(0.2);
  EXPECT_EQ(Anim(0), "IDLE");  // arrived from the walk-in
  const float start = Pair()->X();
  Tap(AtPairX(300));
  Seconds(0.5);
  EXPECT_FLOAT_EQ(Pair()->X(), start);  // the first touch starts the game and moves nothing
  Seconds(0.6);
  EXPECT_TRUE(game->Started());

  // A tap to the right: the pair faces right and runs there, then stands.
  Tap(AtPairX(300));
  Frames(2);
  EXPECT_TRUE(Pair()->doubleCharacter->FacesRight());
  EXPECT_EQ(Anim(0), "RUN");
  EXPECT_EQ(Anim(1), "RUN");
  ASSERT_GE(RunUntil([&] { return std::abs(Pair()->X() - 300) < 1; }, 2), 0);
  Frames(2);
  EXPECT_EQ(Anim(0), "IDLE");
  // A tap to the left: it turns to face left.
  Tap(AtPairX(-500));
  Frames(2);
  EXPECT_FALSE(Pair()->doubleCharacter->FacesRight());
  EXPECT_EQ(Anim(0), "RUN");
  ASSERT_GE(RunUntil([&] { return std::abs(Pair()->X() + 500) < 1; }, 2), 0);
  // A tap beyond the right limit leaves it where it is.
  Tap(AtPairX(Pair()->maxX + 120));
  Seconds(0.5);
  EXPECT_NEAR(Pair()->X(), -500, 1);

  // Dragged, it faces the way it goes, whichever way that is, and stays within its limits.
  const Vec2 from = AtPairX(Pair()->X());
  Press(from);
  MoveTo(AtPairX(-300));
  EXPECT_TRUE(Pair()->doubleCharacter->FacesRight());
  MoveTo(AtPairX(-450));
  EXPECT_FALSE(Pair()->doubleCharacter->FacesRight());
  EXPECT_NEAR(Pair()->X(), -450, 1);
  MoveTo(AtPairX(Pair()->maxX + 150));  // past the edge: it stays
  EXPECT_NEAR(Pair()->X(), -450, 1);
  Release(AtPairX(Pair()->maxX + 150));
}

TEST_F(FireManGameTest, EveryToyMissedTheFiresFillSlotsZeroToThreeAndTheGameStillEnds) {
  OpenAndBegin();
  MissAllToys();
  EXPECT_EQ(game->Stars(), 0);
  EXPECT_EQ(game->starBar->LitCount(), 0);
  for (int f = 0; f < 4; ++f) {
    Hit(f);
    Hit(f);
    ASSERT_GE(RunUntil([&] { return game->starBar->LitCount() == f + 1; }, 2), 0) << f;
  }
  for (int k = 0; k < 8; ++k) {
    EXPECT_EQ(game->starBar->slots[static_cast<size_t>(k)]->sprite() == game->starBar->litSprite,
              k < 4)
        << k;
  }
  ASSERT_GE(RunUntil([] { return FinishGame::Instance()->Won(); }, 5), 0);
  // The first missed toy, before any star, reports a star count of 0.
  const std::vector<std::string> sent = Sent();
  EXPECT_NE(std::find(sent.begin(), sent.end(), "FireMan_StarCollect = 0_totalItem = 1"),
            sent.end());
  EXPECT_NE(std::find(sent.begin(), sent.end(), "FireMan_StarCollect = 4_totalItem = 8"),
            sent.end());
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(FireManGameTest, TheFiresAreArmedOnceAndEachKeepsItsOwnStateUntilItGoesOut) {
  OpenAndBegin();
  MissAllToys();
  Hit(1);  // fire 1 hit once: a small flicker from now on
  EXPECT_EQ(Flame(1)->CountClick(), 1);
  Hit(0);
  Hit(0);  // fire 0 out: its star lands and the game goes on
  ASSERT_GE(RunUntil([&] { return game->starBar->LitCount() == 1; }, 2), 0);
  // Over the next seconds (the star's landing, the pause, the hose's rest) fire 1 stays small and
  // fire 0 stays out; the fires flared up once.
  float biggest = 0;
  for (int frame = 0; frame < 3 * 60; ++frame) {
    Frames(1);
    biggest = std::max(biggest, Scale(1));
    EXPECT_FALSE(Flame(0)->gameObject()->ActiveSelf());
  }
  EXPECT_LE(biggest, 0.76f);
  EXPECT_GE(biggest, 0.5f);
  EXPECT_EQ(Flame(1)->CountClick(), 1);
  EXPECT_EQ(audio->PlayCount("fire"), 1);
  EXPECT_EQ(Hose()->Burning(), 3);
  // The fires that were never hit still flicker big.
  EXPECT_GT(std::max(Scale(2), Scale(3)), 0.79f);
  // A fire that is out takes no tap: nothing sprays.
  const int sprays = audio->PlayCount("spray");
  Tap(CentreOf(*Find("Fire_0")).value());
  Seconds(1);
  EXPECT_EQ(audio->PlayCount("spray"), sprays);
  EXPECT_FALSE(Hose()->Clicked());
  // The help waits for a fire that still burns.
  EXPECT_TRUE(game->idleHelp->IsArmed());
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(FireManGameTest, ATapDuringASprayCountsForNothingAndTheHoseAimsAtTheTappedFire) {
  OpenAndBegin();
  MissAllToys();
  ASSERT_TRUE(TapFire(3));
  Seconds(0.35);
  const float aim = game->fireControl->nozzle->LocalEulerAngles().z - Flame(3)->SwivelAngle();
  EXPECT_NEAR(std::remainder(aim, 360.0f), 0, 0.5f);
  ASSERT_TRUE(TapFire(2));  // the hose is busy
  WaitHose();
  EXPECT_EQ(Flame(3)->CountClick(), 1);
  EXPECT_EQ(Flame(2)->CountClick(), 0);
  EXPECT_EQ(audio->PlayCount("spray"), 1);
}

TEST_F(FireManGameTest, ADragDuringTheWalkInStartsTheGameAndNoDragHintFollowsIt) {
  OpenGame();
  ASSERT_GE(RunUntil([&] { return Pair()->X() > -700; }, 3), 0);  // running in
  const Vec2 from = AtPairX(Pair()->X());
  Press(from);
  MoveTo(from + Vec2(40, 0));
  Release(from + Vec2(40, 0));
  Seconds(3);
  EXPECT_TRUE(game->Started());
  EXPECT_FALSE(game->idleHelp->IsArmed());
}

TEST_F(FireManGameTest, WithoutToysOrFiresTheGameSaysWhatIsMissingAndStillEnds) {
  OpenGame();
  Toys()->listToy.clear();
  Hose()->fires.resize(1);
  Begin();
  ASSERT_GE(RunUntil([&] { return Hose()->Armed(); }, 4), 0);
  EXPECT_EQ(game->TotalItem(), 7);  // four toys and three fires missing
  Seconds(0.9);
  Hit(0);
  Hit(0);
  ASSERT_GE(RunUntil([] { return FinishGame::Instance()->Won(); }, 6), 0);
  EXPECT_GE(LogCount(LogLevel::Error, "no toy is left"), 1u);
  EXPECT_EQ(LogCount(LogLevel::Error, "the missing ones count as put out"), 1u);
}

TEST_F(FireManGameTest, LeavingByTheBackButtonAtAnyMomentLeavesNothingRunning) {
  using Step = std::function<void()>;
  const struct {
    const char* moment;
    Step reach;
  } cases[] = {
      {"the walk-in", [this] { Seconds(1.5); }},
      {"a toy in the air",
       [this] {
         Begin();
         NextJump(nullptr);
         Seconds(0.6);
       }},
      {"a caught toy's star in flight",
       [this] {
         Begin();
         NextJump(nullptr);
         DragUnder();
         RunUntil([&] { return game->Stars() == 1; }, 3);
         Seconds(0.7);
       }},
      {"the hose spraying",
       [this] {
         Begin();
         MissAllToys();
         TapFire(0);
         Seconds(0.5);
       }},
      {"the pause before the reward",
       [this] {
         Begin();
         MissAllToys();
         for (int f = 0; f < 4; ++f) Hit(f), Hit(f);
         RunUntil([&] { return game->Done(); }, 3);
         Seconds(1);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.moment);
    OpenGame();
    c.reach();
    ASSERT_FALSE(FinishGame::Instance()->Won());
    ASSERT_TRUE(TapObject("BtnBack"));
    ASSERT_GE(RunUntil([&] { return Active() == "SelectSkin"; }, 5), 0);
    Seconds(6);  // every pending step of the game would have come by now
    EXPECT_EQ(FireManManager::Instance(), nullptr);
    EXPECT_EQ(Active(), "SelectSkin");
  }
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

}  // namespace
