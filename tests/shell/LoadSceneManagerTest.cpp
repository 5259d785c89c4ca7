// Scene loading through LoadSceneManager with the game's transition: the order and frames of
// the four events, the covering and revealing timings, one load at a time, the cover kept on
// while pictures still decode in the background, and the failures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <future>
#include <memory>
#include <utility>

#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "game/common/DDOL.h"
#include "game/shell/AnimLoadScene.h"
#include "game/shell/AnimLoadSceneDemo.h"
#include "game/shell/LoadSceneSettings.h"
#include "shell/ShellTestKit.h"
#include "support/TempDir.h"

using namespace Engine;
using Zenk::Common::DDOL;
using Zenk::Common::LoadSceneManager;
using Zenk::Common::LoadSceneSettings;

namespace {

constexpr int kCoverFrames = 60;    // 1 s
constexpr int kRevealFrames = 153;  // 2.55 s

class LoadSceneManagerTest : public TestSupport::ShellWorldTest {
 protected:
  void SetUp() override {
    ShellWorldTest::SetUp();
    RegisterPlainScene("A");
    RegisterPlainScene("B");
    Open("A");
    WatchLoadEvents();
  }
  CanvasGroup* Panel() {
    auto* anim = dynamic_cast<Game::Scripts::Anim::AnimLoadScene*>(LoadSceneManager::LoadAnim());
    return anim ? anim->panelCanvas.Get() : nullptr;
  }
  int64_t Now() const { return Time::FrameCount(); }
};

TEST_F(LoadSceneManagerTest, CoversForOneSecondLoadsThenRevealsForTwoAndAHalf) {
  LoadSceneManager::Setup();
  ASSERT_NE(Panel(), nullptr);
  EXPECT_FALSE(Panel()->gameObject()->ActiveSelf());  // Default() hid it
  bool doneSeen = false;
  const int64_t start = Now();
  LoadSceneManager::LoadScene("B", [&] {
    doneSeen = true;
    Note("onDone");
  });
  EXPECT_TRUE(LoadSceneManager::IsLoading());
  EXPECT_TRUE(Panel()->gameObject()->ActiveSelf());

  Frames(30);  // half way through the cover: still on A, the panel on its way in
  EXPECT_EQ(Active(), "A");
  EXPECT_GT(Panel()->Alpha(), 0.3f);
  EXPECT_LT(Panel()->Alpha(), 0.9f);
  EXPECT_TRUE(events.empty());

  Frames(kCoverFrames - 30);
  EXPECT_EQ(Active(), "B");
  EXPECT_EQ(LoadSceneManager::LastScene(), "A");
  EXPECT_FLOAT_EQ(Panel()->Alpha(), 1.0f);
  EXPECT_TRUE(doneSeen);
  EXPECT_EQ(FrameOf("BeforeExitScene"), start + kCoverFrames);
  EXPECT_EQ(FrameOf("OnLoadSceneDone:B"), start + kCoverFrames);

  Frames(kRevealFrames - 1);
  EXPECT_TRUE(Panel()->gameObject()->ActiveSelf());
  EXPECT_TRUE(LoadSceneManager::IsLoading());
  Frames(1);
  EXPECT_FALSE(Panel()->gameObject()->ActiveSelf());
  EXPECT_FALSE(LoadSceneManager::IsLoading());
  EXPECT_EQ(FrameOf("OnSceneReady:B") - FrameOf("OnLoadSceneDone:B"), kRevealFrames);
  // A load that completes within its first frame never passes "half way" on its own frame.
  EXPECT_EQ(events, (std::vector<std::string>{"BeforeExitScene", "OnLoadSceneDone:B", "onDone",
                                              "OnSceneReady:B"}));
}

/// Decodes every picture as one opaque pixel once `go` is set; until then its workers wait.
struct HeldDecoder : ImageDecoder {
  std::shared_future<void> go;
  std::optional<DecodedImage> Decode(const std::filesystem::path&, std::string&) override {
    go.wait();
    return DecodedImage{1, 1, {1, 2, 3, 255}};
  }
};

TEST_F(LoadSceneManagerTest, TheCoverStaysUntilThePicturesDecodingInTheBackgroundAreIn) {
  TestSupport::TempDir dir;
  dir.Write("Late.png", "decoded by the held decoder");
  Resources::AddSearchPath(dir.Path());
  Resources::AddJson("pictures",
                     R"({"pictures": [{"name": "Late", "file": "Late.png",
                         "width": 1, "height": 1}]})");
  struct Release {  // lets the worker go even if an assertion ends the test early
    std::promise<void> promise;
    bool given = false;
    void Now() {
      if (!std::exchange(given, true)) promise.set_value();
    }
    ~Release() { Now(); }
  } release;
  auto decoder = std::make_shared<HeldDecoder>();
  decoder->go = release.promise.get_future().share();
  Sprites::SetDecoder(decoder, 1);
  SceneManager::Register(
      {.name = "WithPicture",
       .build =
           [](Scene&) {
             GameObject::Create("Late")->AddComponent<SpriteRenderer>()->SetSprite(
                 Sprites::Get("Late"));
           },
       .preload = {}});

  LoadSceneManager::LoadScene("WithPicture");
  Frames(kCoverFrames);
  EXPECT_EQ(Active(), "WithPicture");
  EXPECT_EQ(Sprites::Pending(), 1u);
  Frames(kRevealFrames + 30);  // long enough to have revealed it, were the picture in
  EXPECT_TRUE(LoadSceneManager::IsLoading());
  EXPECT_FLOAT_EQ(Panel()->Alpha(), 1.0f);

  release.Now();
  Sprites::WaitForWorkers();
  Frames(1);  // handed over
  EXPECT_EQ(Sprites::Pending(), 0u);
  const int64_t handedOver = Now();
  for (int i = 0; i < 2 * kRevealFrames && LoadSceneManager::IsLoading(); ++i) Frames(1);
  ASSERT_FALSE(LoadSceneManager::IsLoading());
  EXPECT_NEAR(static_cast<double>(FrameOf("OnSceneReady:WithPicture") - handedOver), kRevealFrames,
              2);
}

TEST_F(LoadSceneManagerTest, DecorationsPopInOneAfterAnotherDuringTheReveal) {
  LoadSceneManager::LoadScene("B");
  Frames(kCoverFrames);
  auto* anim = dynamic_cast<Game::Scripts::Anim::AnimLoadScene*>(LoadSceneManager::LoadAnim());
  ASSERT_NE(anim, nullptr);
  GameObject* wf[] = {anim->wf1.Get(), anim->wf2.Get(), anim->wf3.Get()};
  for (GameObject* go : wf) {
    ASSERT_NE(go, nullptr);
    EXPECT_TRUE(go->ActiveSelf());
    EXPECT_FLOAT_EQ(go->transform()->LocalScale().x, 0.0f);
  }
  // Each pops in over 0.4 s: the first by 0.4 s, the second 0.25 s after it, the third 0.5 s
  // after that.
  const double fullyShownAt[] = {0.4, 1.05, 1.95};
  double t = 0;
  for (int i = 0; i < 3; ++i) {
    Seconds(fullyShownAt[i] - t - 0.1);
    EXPECT_GT(std::abs(wf[i]->transform()->LocalScale().x - 1.0f), 1e-3f) << i;  // OutBack
    Seconds(0.1);
    t = fullyShownAt[i];
    EXPECT_NEAR(wf[i]->transform()->LocalScale().x, 1.0f, 1e-4f) << i;
    if (i < 2) {
      EXPECT_FLOAT_EQ(wf[i + 1]->transform()->LocalScale().x, 0.0f) << i;
    }
  }
}

TEST_F(LoadSceneManagerTest, ASecondRequestWhileLoadingIsRefusedSoTheSceneLoadsOnce) {
  int loads = 0;
  SceneManager::SceneLoaded().Add([&](Scene&) { ++loads; });
  LoadSceneManager::LoadScene("B");
  Frames(10);
  LoadSceneManager::LoadScene("A");  // during the cover
  Frames(kCoverFrames + 20);
  LoadSceneManager::LoadScene("A");  // during the reveal
  Frames(kRevealFrames);
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(Active(), "B");
  EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
  // Once ready, the next request goes through again.
  LoadSceneManager::LoadScene("A");
  Frames(kCoverFrames + kRevealFrames);
  EXPECT_EQ(Active(), "A");
  EXPECT_EQ(loads, 2);
}

// The win kills every tween; were the transition's own tweens killed mid-way, their callbacks
// would never come and every later load would be refused. The manager finishes a half that runs
// over its limit instead.
TEST_F(LoadSceneManagerTest, ATransitionWhoseTweensAreKilledIsFinishedAndLoadsGoOn) {
  const int kLimitFrames = static_cast<int>(LoadSceneManager::kTransitionLimitSeconds * 60);
  const struct {
    const char* name;
    int halfStart;  ///< frames after the request
    int killAfter;
    const char* half;
  } cases[] = {
      {"while covering", 0, kCoverFrames / 2, "covering the screen before \"B\""},
      {"while revealing", kCoverFrames, kCoverFrames + kRevealFrames / 2, "revealing \"B\""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LoadSceneManager::LoadScene("A");
    Frames(kCoverFrames + kRevealFrames);
    ASSERT_FALSE(LoadSceneManager::IsLoading());
    events.clear();
    log.Clear();

    LoadSceneManager::LoadScene("B");
    Frames(c.killAfter);
    Tweens::KillAll();
    const int64_t killed = Now();
    Frames(c.halfStart + kLimitFrames - 10 - c.killAfter);
    EXPECT_TRUE(LoadSceneManager::IsLoading());  // not before the limit
    Frames(kCoverFrames + kRevealFrames + 20);
    EXPECT_FALSE(LoadSceneManager::IsLoading());
    EXPECT_EQ(Active(), "B");
    EXPECT_FALSE(Panel()->gameObject()->ActiveSelf());
    EXPECT_EQ(std::count(events.begin(), events.end(), "OnSceneReady:B"), 1);
    EXPECT_LE(FrameOf("OnSceneReady:B") - killed, kLimitFrames + kCoverFrames + kRevealFrames);
    EXPECT_EQ(LogCount(LogLevel::Error, c.half), 1u)
        << ::testing::PrintToString(log.Texts(LogLevel::Error));
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
  }
  // And the next load runs its transition as ever.
  log.Clear();
  LoadSceneManager::LoadScene("A");
  Frames(kCoverFrames + kRevealFrames);
  EXPECT_EQ(Active(), "A");
  EXPECT_FALSE(LoadSceneManager::IsLoading());
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(LoadSceneManagerTest, APausedGamePausesTheTransitionWithoutFinishingIt) {
  LoadSceneManager::LoadScene("B");
  Frames(kCoverFrames + 10);
  Time::SetTimeScale(0);
  Seconds(LoadSceneManager::kTransitionLimitSeconds * 2);
  EXPECT_TRUE(LoadSceneManager::IsLoading());
  Time::SetTimeScale(1);
  Frames(kRevealFrames);
  EXPECT_FALSE(LoadSceneManager::IsLoading());
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(LoadSceneManagerTest, OnLoadingSceneComesOnceWhenTheLoadTakesFrames) {
  // A preloader that needs ten frames, in steps of a tenth.
  struct TenFrames : PreloadJob {
    int polls = 0;
    float Poll() override { return static_cast<float>(++polls) / 10.0f; }
  };
  SceneManager::SetPreloader(
      [](const std::vector<std::string>&) { return std::make_unique<TenFrames>(); });
  SceneManager::Register(
      {.name = "Slow",
       .build = [](Scene&) { GameObject::Create("Main Camera")->AddComponent<Camera>(); },
       .preload = {"anything"}});
  LoadSceneManager::LoadScene("Slow");
  Frames(kCoverFrames + 12);
  EXPECT_EQ(Active(), "Slow");
  EXPECT_EQ(events, (std::vector<std::string>{"BeforeExitScene", "OnLoadingScene",
                                              "OnLoadSceneDone:Slow"}));
  // Polled a tenth a frame: the first check past one half sees 0.6.
  EXPECT_EQ(FrameOf("OnLoadingScene") - FrameOf("BeforeExitScene"), 6);
}

TEST_F(LoadSceneManagerTest, ReloadingTheActiveSceneGivesAFreshCopyAndTheCanvasFollowsCameras) {
  LoadSceneManager::Setup();
  auto* loading = LoadSceneManager::Instance()->GetComponent<Canvas>();
  ASSERT_NE(loading, nullptr);
  const uint64_t before = SceneManager::ActiveScene().Handle();
  EXPECT_EQ(loading->camera(), Camera::Main());
  LoadSceneManager::LoadScene("A");
  Frames(kCoverFrames + kRevealFrames);
  EXPECT_EQ(Active(), "A");
  EXPECT_NE(SceneManager::ActiveScene().Handle(), before);
  EXPECT_EQ(LoadSceneManager::LastScene(), "A");
  ASSERT_NE(Camera::Main(), nullptr);
  EXPECT_EQ(loading->camera(), Camera::Main());
  // The manager lives under the persistent root through it all.
  EXPECT_EQ(LoadSceneManager::Instance()->gameObject()->Parent(), DDOL::Instance()->gameObject());
  EXPECT_EQ(LoadSceneManager::Instance()->gameObject()->GetScene(),
            &SceneManager::PersistentScene());
}

TEST_F(LoadSceneManagerTest, AnUnknownSceneUncoversTheCurrentOneAndLoadsMayFollow) {
  LoadSceneManager::LoadScene("Nowhere");
  Frames(kCoverFrames + kRevealFrames);
  EXPECT_EQ(Active(), "A");
  EXPECT_FALSE(LoadSceneManager::IsLoading());
  EXPECT_FALSE(Panel()->gameObject()->ActiveSelf());
  EXPECT_TRUE(log.HasSubstring(LogLevel::Error, "Nowhere"));
  EXPECT_EQ(FrameOf("OnLoadSceneDone:Nowhere"), -1);
  LoadSceneManager::LoadScene("B");
  Frames(kCoverFrames);
  EXPECT_EQ(Active(), "B");
}

TEST_F(LoadSceneManagerTest, WithoutATransitionTheErrorIsLoggedAndScenesStillLoad) {
  static LoadSceneSettings noAnim;
  noAnim.loadAnim = "No such transition";
  LoadSceneSettings::SetInstance(&noAnim);
  LoadSceneManager::LoadScene("B");
  EXPECT_TRUE(log.Has(LogLevel::Error, "Cannot find ILoadScene"));
  Frames(2);
  EXPECT_EQ(Active(), "B");
  EXPECT_FALSE(LoadSceneManager::IsLoading());
  EXPECT_EQ(events,
            (std::vector<std::string>{"BeforeExitScene", "OnLoadSceneDone:B", "OnSceneReady:B"}));
}

TEST_F(LoadSceneManagerTest, TheDemoTransitionShowsThePanelWhileLoadingAndHidesItASecondLater) {
  static LoadSceneSettings demo;
  demo.loadAnim = "Load scene anim demo";
  LoadSceneSettings::SetInstance(&demo);
  LoadSceneManager::LoadScene("B");
  auto* anim = dynamic_cast<Zenk::Common::AnimLoadSceneDemo*>(LoadSceneManager::LoadAnim());
  ASSERT_NE(anim, nullptr);
  EXPECT_TRUE(anim->panelCanvas->gameObject()->ActiveSelf());  // no cover: it loads at once
  Frames(1);
  EXPECT_EQ(Active(), "B");
  Frames(59);
  EXPECT_TRUE(anim->panelCanvas->gameObject()->ActiveSelf());
  Frames(3);
  EXPECT_FALSE(anim->panelCanvas->gameObject()->ActiveSelf());
  EXPECT_NE(FrameOf("OnSceneReady:B"), -1);
}

TEST_F(LoadSceneManagerTest, TheRootIsMadeOncePersistsAndRunsItsSetUpActionsOnce) {
  int setUps = 0;
  Resources::AddTemplate(DDOL::kTemplateName, [&](GameObject& root) {
    root.AddComponent<DDOL>()->OnSetup.push_back([&] { ++setUps; });
  });
  DDOL* root = DDOL::Instance();
  EXPECT_EQ(DDOL::Instance(), root);
  EXPECT_EQ(setUps, 1);
  int updates = 0;
  root->OnUpdateE.Add([&] { ++updates; });
  LoadSceneManager::LoadScene("B");
  Frames(kCoverFrames + kRevealFrames);
  EXPECT_EQ(DDOL::Instance(), root);
  EXPECT_EQ(setUps, 1);
  EXPECT_EQ(updates, kCoverFrames + kRevealFrames);
}

}  // namespace
