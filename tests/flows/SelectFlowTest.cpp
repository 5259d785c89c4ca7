// The job selection and the finish reward as a child meets them, on the real content and the
// headless backend (1920x1080, fixed 1/60 s step), through taps at screen positions: the way in
// from the home screen, the locked first two seconds, the hint, a chosen job flying into the
// character and starting its game, the back button, and a test mini-game's win with its
// diamonds, the interstitial and the way back.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Resources.h"
#include "engine/sdk/ads/SimulatedNetwork.h"
#include "engine/sdk/analytics/Analytics.h"
#include "engine/ui/EventSystem.h"
#include "game/characters/CharacterControl.h"
#include "game/common/TweenManager.h"
#include "game/guidance/TutorialManager.h"
#include "game/services/AdsManager.h"
#include "game/shell/AnimLoadScene.h"
#include "game/shell/DiamondObj.h"
#include "game/shell/FinishGame.h"
#include "game/shell/MasterManager.h"
#include "game/shell/SelectSkinManager.h"
#include "game/shell/SpawnDiamondControl.h"
#include "shell/ShellTestKit.h"

using namespace Engine;
using Game::Scripts::MasterManager;
using Game::Scripts::SelectSkinManager;
using Game::Scripts::Anim::CharacterControl;
using Game::Scripts::FinishGame::DiamondObj;
using Game::Scripts::FinishGame::FinishGame;
using Game::Scripts::FinishGame::SpawnDiamondControl;
using Zenk::Common::LoadSceneManager;
using Zenk::Tutorial::TutorialManager;
using Skin = CharacterControl::SkinAnim;

namespace {

// A mini-game for the finish flow only: it wins after `winAfter` seconds of real time and has a
// call of its own pending for later, which the win must cancel.
struct TestGameConfig {
  static inline float winAfter = 0.5f;
  static inline float lateAfter = 2.0f;
  static inline int lateCalls = 0;
};

class TestMiniGame : public Behaviour {
 protected:
  void Start() override {
    auto* tweens = Zenk::Common::TweenManager::Instance();
    tweens->TweenDelay(
        TestGameConfig::winAfter,
        [] {
          if (FinishGame* finish = FinishGame::Instance()) finish->WinGame(Skin::Teacher);
        },
        true);
    tweens->TweenDelay(
        TestGameConfig::lateAfter, [] { ++TestGameConfig::lateCalls; }, true);
  }
};

class SelectFlowTest : public TestSupport::ShellWorldTest {
 protected:
  HeadlessConfig Config() override {
    HeadlessConfig c = ShellWorldTest::Config();
    c.seed = 11;
    return c;
  }
  void SetUp() override {
    ShellWorldTest::SetUp();
    UseQuickAdNetwork();
    TestGameConfig::winAfter = 0.5f;
    TestGameConfig::lateAfter = 2.0f;
    TestGameConfig::lateCalls = 0;
    Resources::AddTemplate("Teacher game",
                           [](GameObject& root) { root.AddComponent<TestMiniGame>(); });
  }

  using ShellWorldTest::ScreenOf;
  Vec2 ScreenOf(const std::string& name) { return ScreenOf(Find(name)->transform()->Position()); }
  void WaitLoadEnd() {
    ASSERT_GE(StepUntil([] { return !LoadSceneManager::IsLoading(); }, 600), 0);
  }
  std::string Level() { return MasterManager::Instance()->CurrentLevel(); }
  Skeleton* SkeletonOf(CharacterControl* c) {
    return c->animControl->Controller() ? c->animControl->Controller()->Skeleton() : nullptr;
  }
  /// Wears its everyday clothes (the setup's default skin, or the outfit `Default`).
  bool Everyday(CharacterControl* c) {
    const std::string skin = SkeletonOf(c)->SkinName();
    return skin.empty() || skin == "_default";
  }
  /// The world point the hand pointer shows (null when it is hidden).
  std::optional<Vec3> Hint() {
    TutorialManager* t = TutorialManager::Instance();
    if (!t || !t->IsPointerShown()) return std::nullopt;
    return t->pointerTrans->transform()->Position();
  }
};

struct Job {
  const char* button;
  const char* level;
  const char* skin;
  const char* game;  // the template "Gameplay" copies for the level
  Vec2 slot;         // art point
};
const Job kJobs[] = {
    {"Job_TEACHER", "TEACHER", "_teacher", "Teacher game", {1135, 365}},
    {"Job_POLICE", "POLICE", "_police", "Police game", {1425, 365}},
    {"Job_PILOT", "PILOT", "_trainDriver", "Pilot game", {1715, 365}},
    {"Job_ORDER1", "ORDER1", "supperMarket", "Order game 1", {1135, 695}},
    {"Job_FIREMAN", "FIREMAN", "_fireman", "FireMan game", {1425, 695}},
    {"Job_DOCTOR", "DOCTOR", "_doctor", "Doctor game", {1715, 695}},
};

TEST_F(SelectFlowTest, ThePlayButtonOpensTheSelectionOnceWithEveryJobOnItsSlot) {
  Open("MENU");
  Seconds(10);  // the intro to its end
  ASSERT_EQ(HitAt({960, 540}), "BtnPlay");
  Tap({960, 540});
  Tap({960, 540});
  ASSERT_GE(StepUntil([&] { return Active() == "SelectSkin"; }, 180), 0);
  WaitLoadEnd();
  EXPECT_EQ(audio->PlayCount("button"), 1);
  EXPECT_TRUE(audio->IsClipPlaying("music_select"));
  for (const Job& job : kJobs) {
    SCOPED_TRACE(job.button);
    GameObject* button = Find(job.button);
    ASSERT_NE(button, nullptr);
    const Vec2 at = ScreenOf(job.button);
    EXPECT_NEAR(at.x, job.slot.x, 0.5f);
    EXPECT_NEAR(at.y, 1080 - job.slot.y, 0.5f);
    EXPECT_EQ(HitAt(Art(job.slot.x, job.slot.y)), job.button);  // clear of every other target
    auto* rect = RectTransform::Of(button);
    EXPECT_GE(rect->SizeDelta().x, 180);
    EXPECT_GE(rect->SizeDelta().y, 180);
    EXPECT_LT(job.slot.y + rect->SizeDelta().y / 2, 960);  // above the banner
    EXPECT_EQ(button->GetComponent<Game::Scripts::BtnSelectSkin>()->DefaultPos(),
              Find("JobSlot" + std::to_string(&job - kJobs + 1))->transform());
  }
  EXPECT_EQ(SelectSkinManager::Instance()->listSkinPos.size(), 0u);  // every slot was taken
  auto* character = SelectSkinManager::Instance()->characterControl.Get();
  ASSERT_NE(character, nullptr);
  EXPECT_TRUE(Everyday(character));
  EXPECT_EQ(Level(), "");
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(SelectFlowTest, TapsInTheFirstTwoSecondsOnlySoundThenTheHintShowsARandomJob) {
  Open("SelectSkin");
  Seconds(1);
  Tap(Art(1135, 365));
  EXPECT_EQ(audio->PlayCount("button"), 1);
  EXPECT_TRUE(SelectSkinManager::Instance()->ClickLocked());
  EXPECT_EQ(Find("BigYellowStar"), nullptr);
  Seconds(1.5);
  EXPECT_EQ(SentCount("ClickBTN_Start_game_TEACHER"), 0);
  EXPECT_FALSE(LoadSceneManager::IsLoading());
  EXPECT_FALSE(SelectSkinManager::Instance()->ClickLocked());  // open since 2 s

  // Each visit hints one job, at random, once the child has been still for a while.
  std::set<std::string> hinted;
  for (int visit = 0; visit < 8; ++visit) {
    SCOPED_TRACE(visit);
    if (visit > 0) Open("SelectSkin");
    ASSERT_GE(StepUntil([&] { return Hint().has_value(); }, 6 * 60), 0);
    const Vec3 hint = *Hint();
    std::string at;
    for (const Job& job : kJobs) {
      const Vec3 p = Find(job.button)->transform()->Position();
      if (std::abs(p.x - hint.x) < 1e-3f && std::abs(p.y - hint.y) < 1e-3f) at = job.button;
    }
    EXPECT_NE(at, "") << "the hint points at no job";
    hinted.insert(at);
  }
  EXPECT_GE(hinted.size(), 3u);
  EXPECT_EQ(Level(), "");
}

TEST_F(SelectFlowTest, AChosenJobFliesIntoTheCharacterDressesItAndStartsItsGame) {
  for (const Job& job : kJobs) {
    SCOPED_TRACE(job.button);
    Open("SelectSkin");
    Seconds(2.1);
    const std::string before = Level();
    const int sounds = audio->PlayCount("button");
    const auto sentBefore = Sent();
    Tap(Art(job.slot.x, job.slot.y));
    EXPECT_EQ(audio->PlayCount("button"), sounds + 1);
    const double tapped = Time::UnscaledNow();
    GameObject* star = Find("BigYellowStar");
    ASSERT_NE(star, nullptr);
    EXPECT_TRUE(star->ActiveInHierarchy());
    EXPECT_FALSE(Hint().has_value());
    // A second tap, on another job, only sounds.
    const Job& other = job.slot.x < 1400 ? kJobs[2] : kJobs[0];
    Tap(Art(other.slot.x, other.slot.y));
    EXPECT_EQ(audio->PlayCount("button"), sounds + 2);

    GameObject* button = Find(job.button);
    Transform* target = SelectSkinManager::Instance()->characterPos.Get();
    CharacterControl* character = SelectSkinManager::Instance()->characterControl.Get();
    Seconds(0.55 - (Time::UnscaledNow() - tapped));
    EXPECT_NEAR(ScreenOf(job.button).x, job.slot.x, 0.5f);  // waits 0.6 s on its slot
    Seconds(1.0);
    EXPECT_GT(button->transform()->LocalScale().x, 0.0f);
    EXPECT_TRUE(Everyday(character));
    Seconds(0.1);  // 1.65 s: at the character, gone into it, and it wears the job's outfit
    EXPECT_NEAR((button->transform()->Position() - target->Position()).x, 0, 1e-3f);
    EXPECT_NEAR((button->transform()->Position() - target->Position()).y, 0, 1e-3f);
    EXPECT_EQ(button->transform()->LocalScale(), Vec3(0, 0, 0));
    EXPECT_EQ(SkeletonOf(character)->SkinName(), job.skin);

    // The level id is recorded only when the load starts, 2.6 s after the tap.
    while (!LoadSceneManager::IsLoading() && Time::UnscaledNow() - tapped < 3) {
      EXPECT_EQ(Level(), before);
      EXPECT_EQ(SentCount(std::string("ClickBTN_Start_game_") + job.level), 0);
      Frames(1);
    }
    EXPECT_NEAR(Time::UnscaledNow() - tapped, 2.6, 1.5 / 60);
    EXPECT_EQ(Level(), job.level);
    EXPECT_EQ(SentCount(std::string("ClickBTN_Start_game_") + job.level), 1);
    ASSERT_GE(StepUntil([&] { return Active() == "Gameplay"; }, 120), 0);
    Frames(1);
    EXPECT_EQ(Sent().back(), std::string("Start_game_") + job.level);
    const auto sent = Sent();  // this visit's events: the choice and the game's start only
    EXPECT_EQ(
        std::vector<std::string>(sent.begin() + static_cast<long>(sentBefore.size()), sent.end()),
        (std::vector<std::string>{std::string("ClickBTN_Start_game_") + job.level,
                                  std::string("Start_game_") + job.level}));
    WaitLoadEnd();
  }
  // Jobs whose game is not built yet spawn nothing and say so, once each.
  size_t unbuilt = 0;
  for (const Job& job : kJobs) unbuilt += Resources::LoadTemplate(job.game) == nullptr;
  const auto errors = log.Texts(LogLevel::Error);
  EXPECT_EQ(errors.size(), unbuilt);
  for (const auto& e : errors) EXPECT_NE(e.find("has no template"), std::string::npos) << e;
}

TEST_F(SelectFlowTest, TheBackButtonLogsOnceAndReturnsToTheSelection) {
  MasterManager::Instance()->SetCurrentLevel("POLICE");
  Open("Gameplay");
  Frames(1);
  const Vec2 back = Art(150, 150);
  ASSERT_EQ(HitAt(back), "BtnBack");
  Tap(back);
  const double pressed = Time::UnscaledNow();
  Tap(back);
  EXPECT_EQ(audio->PlayCount("button"), 1);
  EXPECT_EQ(SentCount("Game_POLICE_clickBack"), 1);
  ASSERT_GE(StepUntil([] { return LoadSceneManager::IsLoading(); }, 120), 0);
  EXPECT_NEAR(Time::UnscaledNow() - pressed, 0.6 + 1.0 / 60, 1.5 / 60);
  Tap(back);  // under the covering panel
  ASSERT_GE(StepUntil([&] { return Active() == "SelectSkin"; }, 120), 0);
  WaitLoadEnd();
  EXPECT_EQ(SentCount("Game_POLICE_clickBack"), 1);
  EXPECT_EQ(LoadSceneManager::LastScene(), "Gameplay");
}

// The finish flow: "Gameplay" opened on the teacher's level, whose test game wins at 0.5 s.
class FinishFlowTest : public SelectFlowTest {
 protected:
  /// Opens "Gameplay" and steps to the frame the win's first step has run.
  void OpenAndWin() {
    MasterManager::Instance()->SetCurrentLevel("TEACHER");
    Open("Gameplay");
    finish = FinishGame::Instance();
    spawner = SpawnDiamondControl::Instance();
    ASSERT_NE(finish, nullptr);
    ASSERT_NE(spawner, nullptr);
    ASSERT_GE(StepUntil([&] { return finish->Won(); }, 60), 0);
    wonAt = Time::UnscaledNow();
    Frames(1);
  }
  double SinceWin() const { return Time::UnscaledNow() - wonAt; }
  /// Steps to `seconds` after the win, noting each diamond handed out.
  void StepTo(double seconds) {
    while (SinceWin() < seconds - 1e-9) {
      Frames(1);
      NoteDiamonds();
    }
  }
  void NoteDiamonds() {
    std::set<GameObject*> now;
    for (const auto& d : spawner->Pool()->ListCurrent()) {
      if (d && !lastLive.contains(d.Get())) ++released;
      if (d) now.insert(d.Get());
    }
    lastLive = now;
  }
  std::vector<DiamondObj*> LiveDiamonds() {
    std::vector<DiamondObj*> out;
    for (const auto& d : spawner->Pool()->ListCurrent()) {
      if (d) out.push_back(d->GetComponent<DiamondObj>());
    }
    return out;
  }

  FinishGame* finish = nullptr;
  SpawnDiamondControl* spawner = nullptr;
  double wonAt = 0;
  int released = 0;
  std::set<GameObject*> lastLive;
};

TEST_F(FinishFlowTest, TheWinCancelsTheGameShowsTheRewardAndPopsDiamondsOnce) {
  Seconds(0.1);  // the gameplay music has started
  OpenAndWin();
  Image* bg = finish->backgroundFinish.Get();
  CharacterControl* character = finish->characterControl.Get();
  // At once: the win sound alone, the background coming in, the character, no back button.
  EXPECT_EQ(audio->PlayCount("win"), 1);
  EXPECT_EQ(audio->PlayingClips(), (std::vector<std::string>{"win"}));
  EXPECT_TRUE(bg->gameObject()->ActiveInHierarchy());
  EXPECT_LT(bg->color().a, 0.2f);
  EXPECT_TRUE(character->gameObject()->ActiveInHierarchy());
  EXPECT_FALSE(finish->btnBack->gameObject()->ActiveInHierarchy());
  EXPECT_NE(HitAt(Art(150, 150)), "BtnBack");
  Frames(1);  // dressed 0.01 s later, and cheering
  EXPECT_EQ(SkeletonOf(character)->SkinName(), "_teacher");
  EXPECT_EQ(character->animControl->Controller()->CurrentAnim(), "AHU");
  EXPECT_EQ(audio->PlayCount("voice_hooray"), 1);

  // 0.3 s: the background is up, the effects on and five diamonds out, below the screen.
  StepTo(0.28);
  EXPECT_FALSE(finish->fx->ActiveSelf());
  EXPECT_EQ(released, 0);
  StepTo(0.32);
  EXPECT_FLOAT_EQ(bg->color().a, 1.0f);
  EXPECT_TRUE(finish->fx->ActiveInHierarchy());
  EXPECT_GE(released, 5);
  EXPECT_LE(released, 6);
  EXPECT_TRUE(log.Has(LogLevel::Info, "0.1"));

  // A diamond on screen pops under the finger once: one pop, bubbles, gone; a second touch on
  // the same spot does not reach it.
  StepTo(2.5);
  DiamondObj* picked = nullptr;
  for (DiamondObj* d : LiveDiamonds()) {
    const Vec2 at = ScreenOf(d->transform()->Position());
    if (!picked && at.y > 200 && at.y < 900 &&
        EventSystem::Get().Raycast(at).gameObject == d->gameObject()) {
      picked = d;
    }
  }
  ASSERT_NE(picked, nullptr);
  const Vec2 spot = ScreenOf(picked->transform()->Position());
  EXPECT_EQ(picked->gameObject()->Name(), "Diamond");
  Press(spot);
  EXPECT_EQ(audio->PlayCount("pop"), 1);
  EXPECT_FALSE(picked->IsPoppable());
  EXPECT_TRUE(picked->bubblePar->IsPlaying());
  const float poppedY = picked->transform()->Position().y;
  Release(spot);
  Frames(10);
  EXPECT_EQ(picked->transform()->Position().y, poppedY);  // its rise stopped
  if (EventSystem::Get().Raycast(spot).gameObject == nullptr ||
      EventSystem::Get().Raycast(spot).gameObject->Name() != "Diamond") {
    Press(spot);
    Release(spot);
    EXPECT_EQ(audio->PlayCount("pop"), 1);
  }

  // 5.3 s: every live diamond goes back to the pool; releases go on until they are all out.
  StepTo(5.28);
  EXPECT_FALSE(spawner->Pool()->ListCurrent().empty());
  StepTo(5.32);
  EXPECT_LE(spawner->Pool()->ListCurrent().size(), 1u);
  StepTo(6.2);
  EXPECT_GE(released, 30);
  EXPECT_LE(released, 64);
  // The game's own pending call never ran.
  StepTo(TestGameConfig::lateAfter + 1);
  EXPECT_EQ(TestGameConfig::lateCalls, 0);
}

TEST_F(FinishFlowTest, EachWinReleasesThirtyToSixtyFourDiamondsAndReusedOnesStartAfresh) {
  Prefs::SetInt("NO_ADS", 1);  // straight back to the selection each time
  std::set<int> counts;
  for (int visit = 0; visit < 5; ++visit) {
    SCOPED_TRACE(visit);
    released = 0;
    lastLive.clear();
    OpenAndWin();
    StepTo(5.28);
    // Diamonds handed back at 5.3 s and taken again by the last releases: each has a new
    // place, a picture, exactly one touch handler, and rises again.
    std::map<GameObject*, float> xs;
    for (DiamondObj* d : LiveDiamonds()) xs[d->gameObject()] = d->transform()->Position().x;
    StepTo(6.2);
    counts.insert(released);
    EXPECT_GE(released, 30);
    EXPECT_LE(released, 64);
    for (DiamondObj* d : LiveDiamonds()) {
      EXPECT_EQ(d->et->ListenerCount(EventTriggerType::PointerDown), 1u);
      EXPECT_TRUE(d->IsPoppable());
      if (xs.contains(d->gameObject())) {
        EXPECT_NE(d->transform()->Position().x, xs[d->gameObject()]);
      }
    }
    ASSERT_GE(StepUntil([&] { return Active() == "SelectSkin"; }, 120), 0)
        << Active() << " loading " << LoadSceneManager::IsLoading();
    WaitLoadEnd();
  }
  EXPECT_GE(counts.size(), 3u);  // the number is drawn anew each time
}

TEST_F(FinishFlowTest, TheInterstitialIsShownAndOnceClosedTheEventIsSentAndTheSelectionLoads) {
  AdsManager::Instance();
  Seconds(1);  // the network has started and an interstitial is ready
  OpenAndWin();
  StepTo(5.75);
  EXPECT_EQ(Ads::Simulation().Showing(), nullptr);
  EXPECT_FALSE(LoadSceneManager::IsLoading());
  StepTo(5.8 + 1.5 / 60);
  ASSERT_NE(Ads::Simulation().Showing(), nullptr);
  EXPECT_FALSE(LoadSceneManager::IsLoading());  // waits for the card to close
  Seconds(2);
  EXPECT_EQ(SentCount("Show_ads_finish_game_TEACHER"), 0);
  ASSERT_TRUE(Ads::Simulation().CloseCard());
  Frames(2);
  EXPECT_EQ(SentCount("Show_ads_finish_game_TEACHER"), 1);
  EXPECT_TRUE(LoadSceneManager::IsLoading());
  ASSERT_GE(StepUntil([&] { return Active() == "SelectSkin"; }, 120), 0);
  WaitLoadEnd();
  EXPECT_EQ(SentCount("Show_ads_finish_game_TEACHER"), 1);
}

TEST_F(FinishFlowTest, WithAdsRemovedTheSelectionLoadsAtFivePointEightSecondsWithoutTheEvent) {
  Prefs::SetInt("NO_ADS", 1);
  AdsManager::Instance();
  Seconds(1);
  OpenAndWin();
  const int frames = StepUntil([] { return LoadSceneManager::IsLoading(); }, 8 * 60);
  ASSERT_GE(frames, 0);
  EXPECT_NEAR(SinceWin(), 5.8 + 1.0 / 60, 1.5 / 60);
  EXPECT_EQ(Ads::Simulation().Showing(), nullptr);
  ASSERT_GE(StepUntil([&] { return Active() == "SelectSkin"; }, 120), 0);
  WaitLoadEnd();
  EXPECT_EQ(SentCount("Show_ads_finish_game_TEACHER"), 0);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// Killing every tween, as the win does, must not stop a transition half way: a win while this
// screen is still being revealed waits for the reveal, and a win after the back button's load
// has begun is dropped, so the game never freezes under the loading panel.
TEST_F(FinishFlowTest, AWinNeverCutsAScreenChangeShort) {
  // Arriving from the selection: the test game wins 0.5 s into the 2.55 s reveal.
  Prefs::SetInt("NO_ADS", 1);
  Open("SelectSkin");
  Seconds(2.1);
  Tap(Art(1135, 365));
  ASSERT_GE(StepUntil([&] { return Active() == "Gameplay"; }, 5 * 60), 0);
  finish = FinishGame::Instance();
  Seconds(1);
  EXPECT_TRUE(LoadSceneManager::IsLoading());
  EXPECT_FALSE(finish->Won());
  WaitLoadEnd();
  Frames(1);
  EXPECT_TRUE(finish->Won());
  auto* anim = dynamic_cast<Game::Scripts::Anim::AnimLoadScene*>(LoadSceneManager::LoadAnim());
  ASSERT_NE(anim, nullptr);
  EXPECT_FALSE(anim->panelCanvas->gameObject()->ActiveInHierarchy());  // the reveal ended
  Seconds(0.5);
  EXPECT_TRUE(finish->backgroundFinish->gameObject()->ActiveInHierarchy());
  ASSERT_GE(StepUntil([&] { return Active() == "SelectSkin"; }, 10 * 60), 0);
  WaitLoadEnd();

  // Leaving by the back button: the game wins under the covering panel; the load goes on.
  TestGameConfig::winAfter = 1.0f;
  MasterManager::Instance()->SetCurrentLevel("TEACHER");
  Open("Gameplay");
  Seconds(0.2);
  Tap(Art(150, 150));
  Seconds(1.0);
  EXPECT_TRUE(LoadSceneManager::IsLoading());
  EXPECT_FALSE(FinishGame::Instance()->Won());
  EXPECT_TRUE(
      log.Has(LogLevel::Warning, "FinishGame: the screen is being left; the win is ignored"));
  ASSERT_GE(StepUntil([&] { return Active() == "SelectSkin"; }, 120), 0);
  WaitLoadEnd();
  EXPECT_FALSE(LoadSceneManager::IsLoading());
}

// A diamond handed back and taken again starts a new life: what its last life left pending (the
// 6 s wait after a pop, the end of a rise) must not hand it back while it rises again.
TEST_F(FinishFlowTest, AReusedDiamondIsNotEndedByItsLastLife) {
  Open("Gameplay");  // no level: no mini-game, no win
  spawner = SpawnDiamondControl::Instance();
  ASSERT_NE(spawner, nullptr);
  spawner->SpawnDiamond();
  ASSERT_EQ(LiveDiamonds().size(), 1u);
  DiamondObj* diamond = LiveDiamonds()[0];
  Seconds(1);
  PointerEventData data;
  diamond->Callback_PointerDown(data);  // popped: its 6 s wait starts
  Seconds(2);
  spawner->RemoveAllFxDiamond();
  EXPECT_TRUE(LiveDiamonds().empty());
  spawner->SpawnDiamond();  // the same diamond, again
  ASSERT_EQ(LiveDiamonds().size(), 1u);
  EXPECT_EQ(LiveDiamonds()[0], diamond);
  EXPECT_TRUE(diamond->IsPoppable());
  Seconds(6.8);  // past the old pop's wait, before the new rise can end (7 s at least)
  EXPECT_EQ(LiveDiamonds().size(), 1u);
  EXPECT_TRUE(diamond->IsPoppable());
  Seconds(2.5);  // the new rise ends at its top: handed back once
  EXPECT_TRUE(LiveDiamonds().empty());
  EXPECT_NEAR(diamond->transform()->Position().y, spawner->Pos2().y, 1e-3f);
}

}  // namespace
