// Sprite-sheet animation: frame timing, the frame numbers told to onRun, one-shots that
// complete after their last frame's time, stopping, and the sheet asset.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Sprites.h"
#include "game/characters/AnimationSheetManager.h"
#include "skeleton/SkeletonFixture.h"
#include "support/UiTestKit.h"

namespace {

using namespace Engine;
using Zenk::Animation::AnimationSheetManager;
using Zenk::Animation::SpriteSheetSO;

// Plays three test pictures through AnimationSheetManager and checks which picture shows at which
// moment. SetUp puts the Image and the host Behaviour on separate objects, so a test can destroy
// the host and leave the Image alone. The callbacks write frame numbers and times into runs and
// done, and the tests read these after Seconds() has moved the clock on. Recorded times are
// compared as absolute values, so an animation has to start close to time zero.
class SheetTest : public TestSupport::UiWorldTest {
 protected:
  void SetUp() override {
    UiWorldTest::SetUp();
    TestSupport::AddSkeletonPictures();
    for (const char* n : {"TestBody", "TestHead", "TestArm"}) frames.push_back(Sprites::Get(n));
    image = MakeRect("Image", canvas->gameObject(), {0, 0}, {10, 10})
                ->gameObject()
                ->AddComponent<Image>();
    host = GameObject::Create("Host")->AddComponent<Behaviour>();
  }
  std::vector<SpriteRef> frames;
  Image* image = nullptr;
  Behaviour* host = nullptr;
  std::vector<std::pair<int, double>> runs;  // (frame number, time)
  std::vector<double> done;
};

TEST_F(SheetTest, OneShotShowsEachFrameAtItsTimeAndCompletesAfterTheLast) {
  // At 10 frames per second the three pictures start at 0, 0.1 and 0.2 s; completion comes at 0.3
  // s, once the last one has had its full 0.1 s.
  AnimationSheetManager::PlayAnimationFPS(
      image, frames, 10, false, host, [&](int n) { runs.emplace_back(n, Time::Now()); },
      [&] { done.push_back(Time::Now()); });
  EXPECT_EQ(image->sprite(), frames[0]);  // at once
  // Halfway through the second picture's slot (0.1 to 0.2 s), so a small timing error cannot
  // change the result.
  Seconds(0.15);
  EXPECT_EQ(image->sprite(), frames[1]);
  Seconds(0.4);
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0].first, 1);
  EXPECT_EQ(runs[2].first, 3);
  EXPECT_NEAR(runs[2].second, 0.2, 0.02);  // (N - 1) / F
  ASSERT_EQ(done.size(), 1u);
  EXPECT_NEAR(done[0], 0.3, 0.02);  // N / F
  EXPECT_EQ(image->sprite(), frames[2]);
}

TEST_F(SheetTest, LoopRestartsItsFrameNumbersAndStopKeepsTheLastFrame) {
  SpriteRenderer* sprite = GameObject::Create("Sprite")->AddComponent<SpriteRenderer>();
  auto handle = AnimationSheetManager::PlayAnimationTime(
      sprite, frames, 0.6f, true, host, [&](int n) { runs.emplace_back(n, Time::Now()); },
      [&] { done.push_back(Time::Now()); });  // 5 frames per second
  // Three frames in 0.6 s give 0.2 s each, so callbacks fall at 0, 0.2, 0.4 and 0.6 s. Stopping at
  // 0.7 s lands between the fourth and the one due at 0.8 s.
  Seconds(0.7);
  ASSERT_GE(runs.size(), 4u);
  EXPECT_EQ(runs[3].first, 1);  // frame 0 again at N / F, told 1
  EXPECT_NEAR(runs[3].second, 0.6, 0.02);
  AnimationSheetManager::StopAnimation(host, handle);
  const SpriteRef shown = sprite->sprite();
  const size_t count = runs.size();
  Seconds(1);
  EXPECT_EQ(runs.size(), count);
  EXPECT_EQ(sprite->sprite(), shown);
  EXPECT_TRUE(done.empty());
  AnimationSheetManager::StopAnimation(host, {});  // a missing handle is ignored
}

TEST_F(SheetTest, OneFrameOneShotCompletesAfterOneFrameTime) {
  AnimationSheetManager::PlayAnimationFPS(image, {frames[0]}, 4, false, host, {},
                                          [&] { done.push_back(Time::Now()); });
  EXPECT_EQ(image->sprite(), frames[0]);
  Seconds(0.5);
  ASSERT_EQ(done.size(), 1u);
  EXPECT_NEAR(done[0], 0.25, 0.02);
}

TEST_F(SheetTest, AHostThatGoesEndsTheAnimation) {
  AnimationSheetManager::PlayAnimationFPS(image, frames, 10, true, host,
                                          [&](int n) { runs.emplace_back(n, Time::Now()); });
  // No time passes between start and destruction, so the first frame's callback and at most one
  // more may arrive. A loop that outlived its host would make about five in the 0.5 s below.
  Destroy(host->gameObject());
  Seconds(0.5);
  EXPECT_LE(runs.size(), 2u);
}

TEST_F(SheetTest, SheetAssetAndItsReverse) {
  Resources::AddJson("Sheet", R"({"listSprites": ["TestBody", "TestHead", "TestArm"]})");
  SpriteSheetSO* sheet = Resources::Load<SpriteSheetSO>("Sheet");
  ASSERT_TRUE(sheet);
  EXPECT_EQ(sheet->ListSprites(), frames);
  const auto reversed = sheet->ReverseList();
  EXPECT_EQ(reversed, (std::vector<SpriteRef>{frames[2], frames[1], frames[0]}));
  EXPECT_EQ(sheet->ListSprites(), frames);  // unchanged
}

}  // namespace
