// The home screen's pieces and the gameplay dispatch: the intro video's end and skip, the play
// button's pulse and press, the level table, and the master manager's lifetime.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/video/VideoClip.h"
#include "game/common/DDOL.h"
#include "game/shell/GamePlayManager.h"
#include "game/shell/HomeManager.h"
#include "game/shell/IntroVideoManager.h"
#include "game/shell/MasterManager.h"
#include "game/shell/MenuManager.h"
#include "shell/ShellTestKit.h"

using namespace Engine;
using Game::Scripts::GamePlayManager;
using Game::Scripts::MasterManager;
using Game::Scripts::MENU::HomeManager;
using Game::Scripts::MENU::MenuManager;
using Zenk::MediaPlayer::IntroVideoManager;

namespace {

// [SECTION] Intro video --------------------------------------------------------------------------

class IntroVideoTest : public TestSupport::ShellWorldTest {
 protected:
  // Builds the whole intro by hand under an inactive object and then switches it on, so the
  // component wakes with its player, pictures and button already linked. The closing frame lets it
  // settle before a test looks at it.
  void SetUp() override {
    ShellWorldTest::SetUp();
    auto* go = MakeRect("Intro", Root(), {0, 0}, {1920, 1080})->gameObject();
    go->SetActive(false);  // as a scene builder does: every field set before Awake
    auto* player = go->AddComponent<VideoPlayer>();
    // Ten seconds is the base of the times the tests below count on: changing it moves 10.45,
    // 10.55 and 10.85 alike.
    player->SetClip(VideoClip::Create("ten_seconds", 10.0, 1280, 720, 30));
    auto texture = std::make_shared<Texture>("video", 1280, 720);
    player->SetTargetTexture(texture);
    bg = MakeImage("Bg", go, {0, 0}, {1920, 1080});
    // Starts at 10 by 10, far from the expected size, so the sizing test can't pass unless the
    // intro really resizes it.
    raw = MakeRect("Picture", go, {0, 0}, {10, 10})->gameObject()->AddComponent<RawImage>();
    raw->SetTexture(texture);
    skip = MakeImage("Skip", go, {800, 400}, {200, 200})->gameObject()->AddComponent<Button>();
    intro = go->AddComponent<IntroVideoManager>();
    intro->videoPlayer = player;
    intro->bgVideoImage = bg;
    intro->videoImage = raw;
    intro->skipBtn = skip;
    go->SetActive(true);
    Frames(1);
  }
  // Filled by SetUp and owned by the scene's objects, so the fixture never deletes them.
  Image* bg = nullptr;
  RawImage* raw = nullptr;
  Button* skip = nullptr;
  IntroVideoManager* intro = nullptr;
};

TEST_F(IntroVideoTest, StartsHiddenAndSizesThePictureToTheVideosProportions) {
  EXPECT_EQ(IntroVideoManager::Instance(), intro);
  EXPECT_FALSE(bg->gameObject()->ActiveSelf());
  EXPECT_FALSE(raw->gameObject()->ActiveSelf());
  EXPECT_FALSE(skip->gameObject()->ActiveSelf());
  // The 1280 by 720 video fitted to the 1920 wide screen: 1920 * 720 / 1280 = 1080.
  const Rect r = raw->rectTransform()->rect();
  EXPECT_FLOAT_EQ(r.width, 1920.0f);
  EXPECT_FLOAT_EQ(r.height, 1080.0f);
}

TEST_F(IntroVideoTest, ANaturalEndFadesFromTenAndAHalfAndCallsBackOnceAtTenPointEightFive) {
  // Keeps the time of each callback, so one list answers both how often it came and when.
  std::vector<double> calls;
  intro->Play([&] { calls.push_back(Time::Now()); }, false);
  const double start = Time::Now();
  EXPECT_TRUE(bg->gameObject()->ActiveSelf());
  EXPECT_TRUE(raw->gameObject()->ActiveSelf());
  EXPECT_FALSE(skip->gameObject()->ActiveSelf());
  Seconds(10.45);
  EXPECT_TRUE(raw->gameObject()->ActiveSelf());
  EXPECT_FALSE(skip->gameObject()->ActiveSelf());  // never shown when not skippable
  Seconds(0.1);  // 10.55: the video is hidden, the background fading
  EXPECT_FALSE(raw->gameObject()->ActiveSelf());
  EXPECT_TRUE(bg->gameObject()->ActiveSelf());
  EXPECT_LT(bg->color().a, 1.0f);
  // Now 10.95 s in, just past the expected callback at 10.85: the ten-second clip, half a second
  // of waiting and a 0.35 s fade.
  Seconds(0.4);
  ASSERT_EQ(calls.size(), 1u);
  // The tolerance is one and a half frames at 60 a second, 0.025 s, as the callback can only land
  // on a frame.
  EXPECT_NEAR(calls[0] - start, 10.85, 1.5 / 60);
  EXPECT_FALSE(bg->gameObject()->ActiveSelf());
  Seconds(5);
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(IntroVideoTest, SkippingCallsBackAtOnceAndThePendingEndNeverComes) {
  int calls = 0;
  intro->Play([&] { ++calls; }, true);
  Frames(1);
  EXPECT_TRUE(skip->gameObject()->ActiveSelf());
  Seconds(3);
  // The point is the centre SetUp gives the skip button; move one and the other must follow.
  Tap(Screen({800, 400}));  // through the real raycast
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(bg->gameObject()->ActiveSelf());
  EXPECT_FALSE(intro->videoPlayer->IsPlaying());
  // Thirteen seconds in all, well past 10.85, when an end left pending would have made a second
  // call.
  Seconds(10);
  EXPECT_EQ(calls, 1);
}

TEST_F(IntroVideoTest, WithoutAPlayerItWarnsAndNeverEnds) {
  // Taken away only after SetUp has woken the intro, so this covers a player missing at the time
  // of Play, not at start-up.
  intro->videoPlayer = nullptr;
  bool called = false;
  intro->Play([&] { called = true; });
  EXPECT_TRUE(log.Has(LogLevel::Warning, "Null video"));
  Seconds(15);
  EXPECT_FALSE(called);
  EXPECT_TRUE(bg->gameObject()->ActiveSelf());
}

// [SECTION] Home and gameplay -----------------------------------------------------------------

class ShellScreensTest : public TestSupport::ShellWorldTest {};

TEST_F(ShellScreensTest, ThePulseAlternatesEveryHalfSecondNeverRestsAndHaltsWithGameTime) {
  Open("MENU");
  auto* home = FindObjectOfType<HomeManager>();
  ASSERT_NE(home, nullptr);
  Transform* button = home->btnPlay->transform();
  // The frames at which the pulse reaches each end, and which end.
  std::vector<std::pair<int64_t, bool>> ends;  // (frame, tall)
  // Counts frames that stay at exactly (1, 1, 1) twice running, once the pulse has begun. Merely
  // passing through that scale for one frame doesn't count.
  int restingFrames = 0;
  Vec3 last = button->LocalScale();
  // Four seconds of frames. At no more than 31 frames a step, seven ends need 217 at most, which
  // is where the bound of seven below comes from.
  for (int i = 0; i < 240; ++i) {
    Frames(1);
    const Vec3 s = button->LocalScale();
    const bool tall = std::abs(s.x - 0.95f) < 1e-6f && std::abs(s.y - 1.05f) < 1e-6f;
    const bool wide = std::abs(s.x - 1.05f) < 1e-6f && std::abs(s.y - 0.95f) < 1e-6f;
    // An end may be held for a second frame before the next tween moves it; comparing with the
    // last scale records it once.
    if ((tall || wide) && s != last) ends.push_back({Time::FrameCount(), tall});
    if (!ends.empty() && s == last && s == Vec3(1, 1, 1)) ++restingFrames;
    last = s;
  }
  ASSERT_GE(ends.size(), 7u);
  for (size_t i = 0; i < ends.size(); ++i) {
    EXPECT_EQ(ends[i].second, i % 2 == 0) << i;  // tall first, then wide, in turn
    if (i > 0) {
      // Half a second a step; the next step's tween starts the frame after the last ends.
      EXPECT_GE(ends[i].first - ends[i - 1].first, 30) << i;
      EXPECT_LE(ends[i].first - ends[i - 1].first, 31) << i;
    }
  }
  EXPECT_EQ(restingFrames, 0);
  Time::SetTimeScale(0);
  const Vec3 held = button->LocalScale();
  // A second of frames, enough for two steps if the pulse ignored the time scale.
  Frames(60);
  EXPECT_EQ(button->LocalScale(), held);
}

TEST_F(ShellScreensTest, APressClicksAndLoadsTheSelectionOnceAfterThreeTenthsInRealTime) {
  RegisterPlainScene("SelectSkin");
  Open("MENU");
  Time::SetTimeScale(0);  // the wait is in real time
  WatchLoadEvents();
  auto* home = FindObjectOfType<HomeManager>();
  home->BtnPlay();
  // A second press within the wait must add neither a click nor a load.
  home->BtnPlay();
  EXPECT_EQ(audio->PlayCount("button"), 1);
  // 17 frames are 0.283 s, just short of the 0.3 s wait; the 18th reaches it.
  Frames(17);
  EXPECT_FALSE(Zenk::Common::LoadSceneManager::IsLoading());
  Frames(1);  // 0.3 s
  EXPECT_TRUE(Zenk::Common::LoadSceneManager::IsLoading());
  home->BtnPlay();  // while loading: ignored
  // The covering transition runs on game time, so it would never finish while paused. The second
  // that follows is exactly its length.
  Time::SetTimeScale(1);
  Seconds(1.0);
  EXPECT_EQ(Active(), "SelectSkin");
  EXPECT_EQ(audio->PlayCount("button"), 1);
  EXPECT_EQ(std::count(events.begin(), events.end(), "BeforeExitScene"), 1);
}

TEST_F(ShellScreensTest, TheGameplayScreenPlaysGameMusicAndSpawnsOnlyAnExactLevelId) {
  Resources::AddTemplate("Teacher game", [](GameObject& root) { root.SetName("Teacher game"); });
  Resources::AddTemplate("Pilot game", [](GameObject& root) { root.SetName("Pilot game"); });
  Resources::RemoveTemplate("FireMan game");  // a known level whose game is missing
  struct Case {
    const char* level;
    const char* spawned;  // null: nothing
    bool error;
  };
  // Wrong case or a trailing space counts as no level and stays silent; only a known level without
  // its template logs an error.
  const Case cases[] = {
      {"", nullptr, false},           {"pilot", nullptr, false},
      {"TEACHER ", nullptr, false},   {"TEACHER", "Teacher game", false},
      {"PILOT", "Pilot game", false}, {"FIREMAN", nullptr, true},
  };
  for (const Case& c : cases) {
    // The counts below are per level, so the records of the round before must go first.
    log.Clear();
    audio->ClearRecords();
    // Set before the scene opens, since the spawned game is checked only one frame after that.
    MasterManager::Instance()->SetCurrentLevel(c.level);
    Open("Gameplay");
    Frames(1);
    GamePlayManager* manager = GamePlayManager::Instance();
    ASSERT_NE(manager, nullptr) << c.level;
    GameObject* go = manager->gameObject();
    if (c.spawned) {
      ASSERT_EQ(go->ChildCount(), 1u) << c.level;
      EXPECT_EQ(go->Child(0)->Name(), c.spawned);
    } else {
      EXPECT_EQ(go->ChildCount(), 0u) << c.level;
    }
    EXPECT_EQ(log.Count(LogLevel::Error), c.error ? 1u : 0u) << c.level;
    EXPECT_EQ(audio->RecordsOf(AudioRecord::Kind::Play).size(), 1u) << c.level;
    // rfind from position 0 is a starts-with test: which of the game tracks plays is left open.
    EXPECT_EQ(audio->PlayingClips()[0].rfind("music_game_", 0), 0u);
  }
}

TEST_F(ShellScreensTest, TheMasterManagerAndItsLevelOutliveSceneChangesAndDDOLIsItsParent) {
  Open("Start");
  MasterManager* master = MasterManager::Instance();
  master->SetCurrentLevel(MasterManager::PILOT);
  // Level ids are matched letter for letter, so the constant's text is pinned too.
  EXPECT_STREQ(MasterManager::PILOT, "PILOT");
  Open("Gameplay");
  Open("MENU");
  EXPECT_EQ(MasterManager::Instance(), master);
  EXPECT_EQ(master->CurrentLevel(), "PILOT");
  EXPECT_EQ(master->gameObject()->Parent(), Zenk::Common::DDOL::Instance()->gameObject());
}

TEST_F(ShellScreensTest, SceneControllersAreFoundInTheLoadedSceneAndForgottenWithIt) {
  Open("MENU");
  MenuManager* first = MenuManager::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(MenuManager::Instance(), first);
  Open("Gameplay");
  EXPECT_EQ(MenuManager::Instance(), nullptr);
  EXPECT_NE(GamePlayManager::Instance(), nullptr);
  Open("MENU");
  // Only checked for presence: the first manager went with its scene, and a new one could even
  // reuse its address, so comparing the two would prove nothing.
  EXPECT_NE(MenuManager::Instance(), nullptr);
  EXPECT_NE(IntroVideoManager::Instance(), nullptr);
}

}  // namespace
