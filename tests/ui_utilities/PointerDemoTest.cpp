// The tutorial pointer demonstrations: each shows its hint (a tap on its button, following its
// gliding button, a drag to its goal) and a click on its button stops the pointer for good; in
// the demo scene they take turns, and the scene's cars make Test write its line.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/demos/PointerDemo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/guidance/TutorialManager.h"
#include "game/ui/Demo1.h"
#include "game/ui/Demo2.h"
#include "game/ui/Demo3.h"
#include "game/ui/Test.h"
#include "shell/ShellTestKit.h"

using namespace Engine;
using Game::Scripts::Ui::TutorialPointerDemo;
using Zenk::Tutorial::TutorialManager;

namespace {

class PointerDemoTest : public TestSupport::ShellWorldTest {
 protected:
  static bool Shown() {
    TutorialManager* pointer = TutorialManager::Instance();
    return pointer && pointer->IsPointerShown();
  }
  static Vec3 PointerAt() {
    return TutorialManager::Instance()->pointerTrans->transform()->Position();
  }
  /// A button under `parent` (the canvas when null).
  Button* MakeButton(const std::string& name, Vec2 center, GameObject* parent = nullptr) {
    return MakeImage(name, parent ? parent : Root(), center, {200, 200})
        ->gameObject()
        ->AddComponent<Button>();
  }
  /// A group under the canvas that is not active yet, so that the demos built in it have their
  /// fields set before they run, as in a scene or template.
  GameObject* Asleep() {
    auto* group = MakeRect("Group", Root(), {0, 0}, {1920, 1080})->gameObject();
    group->SetActive(false);
    return group;
  }
  /// The pointer follows in a routine, before the tweens move the button: a frame behind.
  static constexpr float kFrameBehind = 0.1f;
  void TapOn(const GameObject* go) { Tap(ScreenOf(go->transform()->Position())); }
  static float Distance(Vec3 a, Vec3 b) { return glm::length(Vec2(a) - Vec2(b)); }
};

TEST_F(PointerDemoTest, EachDemoShowsItsHintAndAClickOnItsButtonStopsThePointerForGood) {
  struct Case {
    const char* name;
    // Builds the demo in `group` and returns it; then checks the hint while it shows.
    std::function<TutorialPointerDemo*(GameObject* group)> build;
    std::function<void(TutorialPointerDemo&)> checkShown;
  };
  const std::vector<Case> cases = {
      {"Demo1: a tap on the button",
       [this](GameObject* group) {
         Button* button = MakeButton("Button", {-300, 200}, group);
         auto* demo = button->gameObject()->AddComponent<Game::Scripts::Ui::Demo1>();
         demo->button = button;
         return demo;
       },
       [](TutorialPointerDemo& demo) {
         EXPECT_LT(Distance(PointerAt(), demo.button->transform()->Position()), 1e-3f);
       }},
      {"Demo2: following the gliding button",
       [this](GameObject* group) {
         Button* button = MakeButton("Button", {0, 0}, group);
         auto* demo = button->gameObject()->AddComponent<Game::Scripts::Ui::Demo2>();
         demo->button = button;
         demo->startPoint = MakeRect("From", group, {-300, -100}, {0, 0})->transform();
         demo->endPoint = MakeRect("To", group, {300, -100}, {0, 0})->transform();
         return demo;
       },
       [](TutorialPointerDemo& demo) {
         const Vec3 before = demo.button->transform()->Position();
         for (int i = 0; i < 20; ++i) {
           EXPECT_LT(Distance(PointerAt(), demo.button->transform()->Position()), kFrameBehind);
           World::Get().Step(1.0 / 60);
         }
         EXPECT_GT(Distance(demo.button->transform()->Position(), before), 0.5f);  // it moves
       }},
      {"Demo3: a drag from the button to the goal",
       [this](GameObject* group) {
         Button* button = MakeButton("Button", {-400, -200}, group);
         auto* demo = button->gameObject()->AddComponent<Game::Scripts::Ui::Demo3>();
         demo->button = button;
         demo->startPoint = button->transform();
         demo->endPoint = MakeRect("Goal", group, {400, -200}, {0, 0})->transform();
         return demo;
       },
       [](TutorialPointerDemo&) {
         float least = 1e9f, most = -1e9f;
         for (int i = 0; i < 120; ++i) {  // 8 units at 7 a second: more than one pass
           World::Get().Step(1.0 / 60);
           EXPECT_NEAR(PointerAt().y, -2, 1e-3);
           least = std::min(least, PointerAt().x);
           most = std::max(most, PointerAt().x);
         }
         EXPECT_NEAR(least, -4, 0.15f);
         EXPECT_NEAR(most, 4, 0.15f);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* group = Asleep();
    TutorialPointerDemo* demo = c.build(group);
    Frames(1);
    EXPECT_FALSE(Shown());  // nothing before it runs
    group->SetActive(true);
    Seconds(2.9);
    EXPECT_FALSE(Shown());
    Seconds(0.2);
    ASSERT_TRUE(Shown());
    c.checkShown(*demo);

    TapOn(demo->button->gameObject());
    EXPECT_FALSE(Shown());
    Seconds(10);  // stopped, not merely hidden until the next idle wait
    EXPECT_FALSE(Shown());
    EXPECT_EQ(TutorialManager::Instance()->RunningRoutines(), 0);
    Destroy(group);
    Frames(1);
  }
  EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

TEST_F(PointerDemoTest, TheGlidingButtonTakesTwoSecondsEachWay) {
  GameObject* group = Asleep();
  Button* button = MakeButton("Button", {0, 0}, group);
  auto* demo = button->gameObject()->AddComponent<Game::Scripts::Ui::Demo2>();
  demo->button = button;
  demo->startPoint = MakeRect("From", group, {-300, 100}, {0, 0})->transform();
  demo->endPoint = MakeRect("To", group, {300, 100}, {0, 0})->transform();
  group->SetActive(true);
  EXPECT_LT(Distance(button->transform()->Position(), {-3, 1, 0}), 1e-3f);  // at once
  Frames(1);  // the glide's first step
  Seconds(2.0);
  EXPECT_LT(Distance(button->transform()->Position(), {3, 1, 0}), 0.01f);
  Seconds(2.0);
  EXPECT_LT(Distance(button->transform()->Position(), {-3, 1, 0}), 0.01f);
}

TEST_F(PointerDemoTest, ADemoWithoutItsButtonOrPointsSaysSoAndShowsNothing) {
  GameObject* group = Asleep();
  GameObject::Create("Lonely demo", group)->AddComponent<Game::Scripts::Ui::Demo1>();
  auto* drag =
      MakeButton("Drag", {0, 0}, group)->gameObject()->AddComponent<Game::Scripts::Ui::Demo3>();
  drag->button = drag->GetComponent<Button>();
  group->SetActive(true);
  Seconds(4);
  EXPECT_FALSE(Shown());
  const auto errors = log.Texts(LogLevel::Error);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("no button"), std::string::npos);
  EXPECT_NE(errors[1].find("startPoint"), std::string::npos);
}

// The demo scene ---------------------------------------------------------------------------------

class PointerDemoSceneTest : public PointerDemoTest {
 protected:
  void SetUp() override {
    PointerDemoTest::SetUp();
    ASSERT_EQ(Content::DemoScene("pointer"), "Demo pointer");
    SceneManager::LoadSceneAsync("Demo pointer");
    ASSERT_GE(StepUntil([] { return SceneManager::ActiveScene().Name() == "Demo pointer"; }, 30),
              0);
  }
};

TEST_F(PointerDemoSceneTest, TheDemosTakeTurnsEachStoppedByAClickOnItsButton) {
  auto* director = FindObjectOfType<Content::PointerDemoDirector>();
  ASSERT_NE(director, nullptr);
  const char* buttons[] = {"Demo1 button", "Demo2 button", "Demo3 button"};
  for (int turn = 0; turn < 4; ++turn) {  // round to the first again
    SCOPED_TRACE(turn);
    const size_t k = static_cast<size_t>(turn % 3);
    EXPECT_EQ(director->Current(), k);
    Seconds(2.8);
    EXPECT_FALSE(Shown());
    Seconds(0.4);
    ASSERT_TRUE(Shown());
    GameObject* button = Find(buttons[k]);
    ASSERT_NE(button, nullptr);
    if (k < 2) {
      EXPECT_LT(Distance(PointerAt(), button->transform()->Position()), kFrameBehind);
    } else {  // on the way from the button to its goal
      EXPECT_NEAR(PointerAt().y, button->transform()->Position().y, 1e-3);
    }
    // Another button's click neither stops nor moves on.
    TapOn(Find(buttons[(k + 1) % 3]));
    Frames(2);
    EXPECT_EQ(director->Current(), k);
    TapOn(button);
    EXPECT_FALSE(Shown());
    Frames(1);
  }
}

TEST_F(PointerDemoSceneTest, TheCarsMeetOverAndOverSoTestWritesItsLineAndNothingGoesWrong) {
  auto lines = [this] {
    size_t n = 0;
    for (const std::string& line : log.Texts(LogLevel::Info)) {
      n += line == Game::Scripts::Ui::Test::kLine;
    }
    return n;
  };
  Seconds(1.5);
  EXPECT_EQ(lines(), 1u);
  Seconds(4.8);  // two more meetings, 2.4 s apart
  EXPECT_EQ(lines(), 3u);
  EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
  EXPECT_TRUE(log.Texts(LogLevel::Warning).empty());
}

}  // namespace
