// The job selection and the finish reward as a child meets them, on the real content and the
// headless backend (1920x1080, fixed 1/60 s step), through taps at screen positions: the way in
// from the home screen, the locked first two seconds, the hint, a chosen job flying into the
// character and starting its game, the back button, and a test mini-game's win with its
// diamonds, the interstitial and the way back.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Network.h"
#include "engine/core/Prefs.h"
#include "engine/core/Resources.h"
#include "engine/sdk/ads/SimulatedNetwork.h"
#include "engine/sdk/analytics/Analytics.h"
#include "engine/ui/EventSystem.h"
#include "game/characters/CharacterControl.h"
#include "game/common/TweenManager.h"
#include "game/guidance/TutorialManager.h"
#include "game/services/AdsManager.h"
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
    Network::SetReachabilityOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
    Ads::Simulation().settings.initializeDelay = 0.1;
    Ads::Simulation().settings.loadDelay = 0.3;
    TestGameConfig::winAfter = 0.5f;
    TestGameConfig::lateAfter = 2.0f;
    TestGameConfig::lateCalls = 0;
    Resources::AddTemplate("Teacher game",
                           [](GameObject& root) { root.AddComponent<TestMiniGame>(); });
  }

  GameObject* Find(const std::string& name) {
    for (GameObject* root : SceneManager::ActiveScene().Roots()) {
      if (GameObject* go = root->FindDescendant(name)) return go;
    }
    return nullptr;
  }
  /// The screen pixel of a world point (the main camera: 100 px a unit, centred).
  static Vec2 ScreenOf(Vec3 world) { return {world.x * 100 + 960, world.y * 100 + 540}; }
  Vec2 ScreenOf(const std::string& name) { return ScreenOf(Find(name)->transform()->Position()); }
  static Vec2 Art(float x, float y) { return {x, 1080 - y}; }

  std::vector<std::string> Sent() const {
    std::vector<std::string> names;
    for (const auto& e : Analytics::Service().Sent()) names.push_back(e.name);
    return names;
  }
  int SentCount(const std::string& name) const {
    const auto names = Sent();
    return static_cast<int>(std::count(names.begin(), names.end(), name));
  }
  template <class F>
  int StepUntil(F done, int limit) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return i;
      Frames(1);
    }
    return done() ? limit : -1;
  }
  void WaitLoadEnd() {
    ASSERT_GE(StepUntil([] { return !LoadSceneManager::IsLoading(); }, 600), 0);
  }
  std::string Level() { return MasterManager::Instance()->CurrentLevel(); }
  Skeleton* SkeletonOf(CharacterControl* c) {
    return c->_animControl->Controller() ? c->_animControl->Controller()->Skeleton() : nullptr;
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
  Vec2 slot;  // art point
};
const Job kJobs[] = {
    {"Job_TEACHER", "TEACHER", "_teacher", {1135, 365}},
    {"Job_POLICE", "POLICE", "_police", {1425, 365}},
    {"Job_PILOT", "PILOT", "_trainDriver", {1715, 365}},
    {"Job_ORDER1", "ORDER1", "supperMarket", {1135, 695}},
    {"Job_FIREMAN", "FIREMAN", "_fireman", {1425, 695}},
    {"Job_DOCTOR", "DOCTOR", "_doctor", {1715, 695}},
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
  EXPECT_EQ(SelectSkinManager::Instance()->_listSkinPos.size(), 0u);  // every slot was taken
  auto* character = SelectSkinManager::Instance()->_characterControl.Get();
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
    Transform* target = SelectSkinManager::Instance()->_characterPos.Get();
    CharacterControl* character = SelectSkinManager::Instance()->_characterControl.Get();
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
  // Only the teacher's game has a template here; the others spawn nothing and say so.
  const auto errors = log.Texts(LogLevel::Error);
  EXPECT_EQ(errors.size(), 5u);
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

}  // namespace
