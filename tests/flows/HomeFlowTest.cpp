// The start of the game as a child meets it, on the real content and the headless backend
// (1920x1080, fixed 1/60 s step, seed 7): launch on "Start", "MENU" opened by start-up, the intro
// to its end, the home music a second of real time later, the pulsing play button, a double tap
// on it, and the covering transition to the job selection with its timings.
#include <gtest/gtest.h>

#include "engine/sdk/analytics/Analytics.h"

#include <algorithm>
#include <memory>

#include "content/Content.h"
#include "engine/backend/headless/HeadlessAudio.h"
#include "engine/backend/headless/HeadlessVideo.h"
#include "engine/core/Json.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "game/shell/AnimLoadScene.h"
#include "game/shell/LoadSceneManager.h"
#include "support/TestWorld.h"

using namespace Engine;
using Zenk::Common::LoadSceneManager;
using Kind = Engine::AudioRecord::Kind;

namespace {

class HomeFlowTest : public TestSupport::WorldTest {
 protected:
  HeadlessConfig Config() override {
    HeadlessConfig c;
    c.width = 1920;
    c.height = 1080;
    c.seed = 7;
    return c;
  }
  void SetUp() override {
    WorldTest::SetUp();
    Content::RegisterAll();
    audio = HeadlessAudio::Install();
    video = HeadlessVideo::Install();
    // Test-only stand-in for the job selection screen, which comes later.
    SceneManager::Register({.name = "SelectSkin",
                            .build =
                                [](Scene&) {
                                  auto* go = GameObject::Create("Main Camera");
                                  go->AddComponent<Camera>()->SetOrthographicSize(5.4f);
                                },
                            .preload = {}});
  }
  std::string Active() { return SceneManager::ActiveScene().Name(); }
  bool Shown(const char* name) {
    for (GameObject* root : SceneManager::ActiveScene().Roots()) {
      if (GameObject* go = root->FindDescendant(name)) return go->ActiveInHierarchy();
    }
    return false;
  }
  std::string HitAt(Vec2 screen) {
    RaycastResult hit = EventSystem::Get().Raycast(screen);
    return hit.IsValid() ? hit.gameObject->Name() : "";
  }
  void Tap(Vec2 screen) {
    InputFeed::PointerDown(0, screen);
    Frames(1);
    InputFeed::PointerUp(0, screen);
    Frames(1);
  }
  /// Steps until `done` holds (at most `limit` frames); returns the frame it first held.
  template <class F>
  int64_t StepUntil(F done, int limit) {
    for (int i = 0; i < limit && !done(); ++i) Frames(1);
    return done() ? Time::FrameCount() : -1;
  }

  std::shared_ptr<HeadlessAudio> audio;
  std::shared_ptr<HeadlessVideo> video;
};

TEST_F(HomeFlowTest, LaunchIntroHomeMusicPlayButtonAndTheTransitionToTheJobSelection) {
  // Launch: the program opens the first scene.
  ASSERT_STREQ(Content::FirstScene(), "Start");
  SceneManager::LoadSceneAsync(Content::FirstScene());
  Frames(1);
  EXPECT_EQ(Active(), "Start");
  EXPECT_TRUE(Shown("BgStart"));

  // Start-up checks analytics (answered on a worker thread before the next frame) and then
  // opens "MENU" directly, without the transition.
  const int64_t startFrame = Time::FrameCount();
  const int64_t menuAt = StepUntil([&] { return Active() == "MENU"; }, 60);
  ASSERT_GT(menuAt, 0) << "start-up never reached MENU";
  EXPECT_LE(menuAt - startFrame, 3);
  EXPECT_TRUE(Engine::Analytics::Service().CollectionEnabled());
  EXPECT_FALSE(LoadSceneManager::IsLoading());
  EXPECT_EQ(LoadSceneManager::LoadAnim(), nullptr);  // nothing made the loading canvas yet

  // The intro covers the home screen: a tap on the play button's place reaches the intro only.
  Frames(1);
  EXPECT_TRUE(Shown("VideoImage"));
  EXPECT_EQ(HitAt({960, 540}), "BgVideo");
  Tap({960, 540});
  EXPECT_EQ(audio->PlayCount("button"), 0);
  Frames(60);
  EXPECT_GT(video->PicturesShown(), 20);  // the video is playing into its picture

  // The 8 s intro ends at 8.5 s, fades out in 0.35 s and hands over to the home screen.
  const double introStart = 1.0 / 60 * 2;  // played by MenuManager's Start, in MENU's 2nd frame
  const int64_t introEnd = StepUntil([&] { return !Shown("BgVideo"); }, 12 * 60);
  ASSERT_GT(introEnd, 0);
  EXPECT_NEAR(Time::Now() - introStart, 8.85, 2.5 / 60);
  EXPECT_FALSE(Shown("VideoImage"));
  EXPECT_EQ(HitAt({960, 540}), "BtnPlay");

  // The home music one second later in real time: slowed game time does not delay it.
  Time::SetTimeScale(0.25f);
  EXPECT_EQ(audio->PlayCount("music_home"), 0);
  const int64_t musicAt = StepUntil([&] { return audio->PlayCount("music_home") > 0; }, 120);
  EXPECT_GE(musicAt - introEnd, 60);
  EXPECT_LE(musicAt - introEnd, 61);
  EXPECT_FALSE(audio->RecordsOf(Kind::Play, "music_home")[0].loop);  // it plays once
  Time::SetTimeScale(1.0f);

  // The play button pulses between tall and wide.
  GameObject* button = nullptr;
  for (GameObject* root : SceneManager::ActiveScene().Roots()) {
    if (!button) button = root->FindDescendant("BtnPlay");
  }
  ASSERT_NE(button, nullptr);
  float minX = 2, maxX = 0;
  for (int i = 0; i < 70; ++i) {
    Frames(1);
    minX = std::min(minX, button->transform()->LocalScale().x);
    maxX = std::max(maxX, button->transform()->LocalScale().x);
  }
  EXPECT_NEAR(minX, 0.95f, 0.005f);
  EXPECT_NEAR(maxX, 1.05f, 0.005f);

  // A child's double tap: one click, one load.
  std::vector<std::string> loaded;
  std::vector<int64_t> doneFrames, readyFrames;
  LoadSceneManager::OnLoadSceneDone().Add([&](const std::string& s) {
    loaded.push_back(s);
    doneFrames.push_back(Time::FrameCount());
  });
  LoadSceneManager::OnSceneReady().Add(
      [&](const std::string&) { readyFrames.push_back(Time::FrameCount()); });
  const int64_t tapped = Time::FrameCount() + 1;
  Tap({960, 540});
  Tap({960, 540});
  EXPECT_EQ(audio->PlayCount("button"), 1);

  // 0.3 s of real time after the press the covering transition starts.
  const int64_t covering = StepUntil([] { return LoadSceneManager::IsLoading(); }, 60);
  EXPECT_NEAR(static_cast<double>(covering - tapped), 18, 1);
  auto* anim = dynamic_cast<Game::Scripts::Anim::AnimLoadScene*>(LoadSceneManager::LoadAnim());
  ASSERT_NE(anim, nullptr);
  EXPECT_TRUE(anim->panelCanvas->gameObject()->ActiveInHierarchy());
  EXPECT_EQ(HitAt({960, 540}), "LoadPanel");  // the panel takes every tap while it is up
  Frames(30);
  EXPECT_EQ(Active(), "MENU");  // still covering
  EXPECT_GT(anim->panelCanvas->Alpha(), 0.0f);
  EXPECT_LT(anim->panelCanvas->Alpha(), 1.0f);

  // 1 s in: "SelectSkin" is requested and active under the panel; the home music is gone.
  const int64_t activeAt = StepUntil([&] { return Active() == "SelectSkin"; }, 120);
  EXPECT_EQ(activeAt - covering, 60);
  EXPECT_EQ(loaded, (std::vector<std::string>{"SelectSkin"}));
  EXPECT_EQ(doneFrames[0], activeAt);
  EXPECT_FALSE(audio->IsClipPlaying("music_home"));
  EXPECT_TRUE(audio->PlayingClips().empty());

  // 2.55 s out: the decorations pop in and the panel fades; the new scene is ready.
  Frames(60);
  EXPECT_TRUE(anim->wf1->ActiveInHierarchy());
  EXPECT_TRUE(anim->wf2->ActiveInHierarchy());
  const int64_t readyAt = StepUntil([&] { return !readyFrames.empty(); }, 300);
  EXPECT_EQ(readyAt - activeAt, 153);
  EXPECT_FALSE(anim->panelCanvas->gameObject()->ActiveInHierarchy());
  EXPECT_FALSE(LoadSceneManager::IsLoading());
  EXPECT_EQ(loaded.size(), 1u);  // the second tap loaded nothing
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// A picture that cannot be loaded stands in as a plain placeholder of its size: with the play
// button's picture gone, or every picture gone with a damaged manifest, the child still gets
// from the home screen to the job selection.
TEST_F(HomeFlowTest, WithoutItsPictureThePlayButtonStillTakesTheChildOn) {
  const Json* real = Resources::LoadJson("pictures");
  ASSERT_TRUE(real && real->contains("pictures"));
  Json missingButton = *real;
  for (Json& entry : missingButton["pictures"]) {
    if (entry.value("name", "") == "BtnPlay") entry["file"] = "pictures/no-such/BtnPlay.png";
  }
  const struct {
    const char* name;
    std::string manifest;
  } cases[] = {{"the play button's picture is missing", missingButton.dump()},
               {"pictures.json is damaged", "{\"pictures\": [ damaged"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EndWorld();
    SetUp();  // a fresh world with the content
    Resources::AddJson("pictures", c.manifest);
    SceneManager::LoadSceneAsync(Content::FirstScene());
    ASSERT_GT(StepUntil([&] { return Active() == "MENU"; }, 60), 0);
    ASSERT_GT(StepUntil([&] { return Shown("BgVideo"); }, 60), 0);  // the intro, then home
    ASSERT_GT(StepUntil([&] { return !Shown("BgVideo"); }, 12 * 60), 0);
    Frames(150);  // the home screen settles, as in the flow above
    EXPECT_EQ(HitAt({960, 540}), "BtnPlay");
    Tap({960, 540});
    EXPECT_GT(StepUntil([&] { return Active() == "SelectSkin"; }, 5 * 60), 0);
    EXPECT_TRUE(log.HasSubstring(LogLevel::Error, "BtnPlay"));
  }
}

}  // namespace
