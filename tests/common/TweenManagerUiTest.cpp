// The tween manager's UI and render operations: start forms, velocity forms, typing, blinking.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween/Tweens.h"
#include "game/common/TweenManager.h"
#include "support/UiTestKit.h"

using namespace Engine;
using namespace Zenk::Common;

namespace {

// Starts tweens through the shared TweenManager on freshly built components, steps the world with
// Frames() and compares the components with the expected values. Frame counts match durations at
// sixty frames a second, so Frames(30) carries a 0.5 s tween to its end. Velocity forms are
// checked through Duration() as well, since there the time follows from distance and speed.
class TweenManagerUiTest : public TestSupport::UiWorldTest {
 protected:
  void SetUp() override {
    UiWorldTest::SetUp();
    // The empty JSON object is registered under the manager's asset name before Instance() is
    // called, so a lookup of that name from then on finds it.
    Resources::AddJson(TweenManager::kAssetName, "{}");
    tm = TweenManager::Instance();
  }
  TweenManager* tm = nullptr;
};

TEST_F(TweenManagerUiTest, AlphaFormsChangeOnlyTheAlpha) {
  Image* image = MakeImage("img", Root(), {0, 0}, {10, 10});
  image->SetColor({0.2f, 0.4f, 0.6f, 1});
  auto* group =
      MakeRect("group", Root(), {0, 0}, {10, 10})->gameObject()->AddComponent<CanvasGroup>();
  auto* sprite = GameObject::Create("sprite")->AddComponent<SpriteRenderer>();
  tm->TweenChangeAlphaImage(image, 1.0f, 0.0f, 0.5f);
  EXPECT_FLOAT_EQ(image->color().a, 1.0f);
  tm->TweenChangeAlphaCanvasGroup(group, 0.0f, 1.0f, 0.5f, true);
  EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);  // the start, at the call
  tm->TweenColorSpriteRend(sprite, Color(1, 0, 0, 1), Color(0, 0, 1, 0), 0.5f);
  Frames(30);
  EXPECT_EQ(image->color(), Color(0.2f, 0.4f, 0.6f, 0));
  EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
  EXPECT_EQ(sprite->color(), Color(0, 0, 1, 0));
}

TEST_F(TweenManagerUiTest, AnchoredMovesAndSizes) {
  RectTransform* rect = MakeRect("r", Root(), {0, 0}, {100, 50});
  // The distance from (0, 0) to (30, 40) is 50, and at 100 units a second that takes 0.5 s.
  Tween v = tm->TweenMoveAnchorVelocity(rect, {30, 40}, 100);
  EXPECT_FLOAT_EQ(v.Duration(), 0.5f);
  // Runs beside the move on the same rect. Only the height may change, so the width must still be
  // 100 afterwards.
  tm->TweenSizeDeltaY(rect, 80, 0.5f);
  Frames(30);
  EXPECT_NEAR(rect->AnchoredPosition().x, 30, 1e-3f);
  EXPECT_NEAR(rect->AnchoredPosition().y, 40, 1e-3f);
  EXPECT_NEAR(rect->SizeDelta().x, 100, 1e-3f);
  EXPECT_NEAR(rect->SizeDelta().y, 80, 1e-3f);
  tm->TweenMoveAnchorTimeX(rect, -10.0f, 5.0f, 0.25f);
  EXPECT_FLOAT_EQ(rect->AnchoredPosition().x, -10);
  Frames(15);
  EXPECT_NEAR(rect->AnchoredPosition().x, 5, 1e-3f);
  EXPECT_NEAR(rect->AnchoredPosition().y, 40, 1e-3f);
}

TEST_F(TweenManagerUiTest, FillAndCameraVelocityForms) {
  Image* image = MakeImage("img", Root(), {0, 0}, {10, 10});
  image->SetFillAmount(0.25f);
  // The fill has 0.75 left to go, from 0.25 to 1, which at 1.5 a second takes 0.5 s.
  EXPECT_FLOAT_EQ(tm->TweenFillImageVelocity(image, 1.0f, 1.5f).Duration(), 0.5f);
  // At speed 4, half a second covers 2 units, so this relies on the fixture's camera starting 2
  // away from 3.4.
  EXPECT_FLOAT_EQ(tm->TweenOrthoCameraSizeVelocity(camera, 3.4f, 4).Duration(), 0.5f);
  Frames(30);
  EXPECT_FLOAT_EQ(image->FillAmount(), 1.0f);
  EXPECT_NEAR(camera->OrthographicSize(), 3.4f, 1e-4f);
}

TEST_F(TweenManagerUiTest, RunTextTypesLettersAndKeepsTagsWhole) {
  Text* text = MakeRect("t", Root(), {0, 0}, {100, 50})->gameObject()->AddComponent<Text>();
  Tween typing = tm->TweenRunTextVelocity(text, "<b>hi</b>", 0.1f);
  EXPECT_FLOAT_EQ(typing.Duration(), 0.9f);  // nine characters as written
  std::vector<std::string> seen;
  typing.OnUpdate([&] {
    if (seen.empty() || seen.back() != text->text()) seen.push_back(text->text());
  });
  Frames(60);
  // A tag never shows half typed: the opening tag arrives with the first letter and the closing
  // tag with the last one.
  EXPECT_EQ(seen, (std::vector<std::string>{"", "<b>h", "<b>hi</b>"}));
  EXPECT_FLOAT_EQ(tm->TweenRunTextVelocity(text, "", 0.1f).Duration(), 0.0f);
}

TEST_F(TweenManagerUiTest, BlinkImageFadesInAndOutEachCycle) {
  Image* image = MakeImage("img", Root(), {0, 0}, {10, 10});
  int done = 0;
  // One cycle is a 0.25 s fade in and a 0.25 s fade out, 30 frames together, and the callback runs
  // once per cycle. After 90 frames it has run three times.
  auto record = tm->BlinkImage(
      image, true, [&] { ++done; }, 0.25f);
  EXPECT_FLOAT_EQ(image->color().a, 0.0f);
  Frames(15);
  EXPECT_NEAR(image->color().a, 1.0f, 1e-4f);
  Frames(15);
  EXPECT_NEAR(image->color().a, 0.0f, 1e-4f);
  EXPECT_EQ(done, 1);
  Frames(60);
  EXPECT_EQ(done, 3);
  tm->KillTween(record->tweener);
  Frames(60);
  EXPECT_EQ(done, 3);
}

TEST_F(TweenManagerUiTest, ADestroyedImageDropsItsBlink) {
  Image* image = MakeImage("img", Root(), {0, 0}, {10, 10});
  auto record = tm->BlinkImage(image);
  Frames(5);
  Destroy(image->gameObject());
  Frames(120);  // ASan would catch a touch of the freed image
  // The record outlives the image, so its tweener can still be asked whether it is active.
  EXPECT_FALSE(record->tweener.IsActive());
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

}  // namespace
