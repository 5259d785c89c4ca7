// The automation front end's picture commands, driven through Answer() on a small UI: what the
// tree reports (sprite, text, colour, alpha, rect, hit) and taps and drags through real input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/automation/Automation.h"
#include "engine/core/Json.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/UiTestKit.h"

using namespace Engine;

namespace {

// Records the order of drag callbacks in a list owned by the test. The handlers use `log`
// unchecked, so it must be set before the first drag.
struct DragLog : Behaviour, IBeginDragHandler, IDragHandler, IEndDragHandler {
  std::vector<std::string>* log = nullptr;
  void OnBeginDrag(PointerEventData&) override { log->push_back("begin"); }
  void OnDrag(PointerEventData&) override { log->push_back("drag"); }
  void OnEndDrag(PointerEventData&) override { log->push_back("end"); }
};

/// Notes the frames the back key went down and came up in.
struct KeyLog : Behaviour {
  // Set by the test before a frame runs; Update uses it unchecked once the key changes.
  std::vector<std::string>* log = nullptr;
  void Update() override {
    if (Input::GetKeyDown(KeyCode::Escape)) log->push_back("down " + std::to_string(Frame()));
    if (Input::GetKeyUp(KeyCode::Escape)) log->push_back("up " + std::to_string(Frame()));
  }
  static int Frame() { return static_cast<int>(Time::FrameCount()); }
};

// Runs an App::Automation on the base fixture's loop and talks to it in JSON text, so each test
// covers parsing and answering as well as the command itself.
class AutomationUiTest : public TestSupport::UiWorldTest {
 protected:
  void SetUp() override {
    UiWorldTest::SetUp();
    automation_ = std::make_unique<App::Automation>(*loop_);
  }
  void TearDown() override {
    // Built on the base fixture's loop, so it goes before the base is torn down.
    automation_.reset();
    UiWorldTest::TearDown();
  }
  Json Ask(const Json& command) { return *ParseJson(automation_->Answer(command.dump())); }
  // Looks up an object that must exist exactly once. The expectations do not stop the test, so an
  // empty result returns a null Json instead of indexing an empty array.
  Json Find(const std::string& name) {
    Json answer = Ask({{"cmd", "find"}, {"name", name}});
    EXPECT_TRUE(answer["ok"]);
    EXPECT_EQ(answer["objects"].size(), 1u) << name;
    return answer["objects"].empty() ? Json() : answer["objects"][0];
  }
  std::unique_ptr<App::Automation> automation_;
};

TEST_F(AutomationUiTest, TreeEntriesSayWhatIsDrawnWhereWithTheTopLeftOrigin) {
  Image* picture = MakeImage("Picture", Root(), {-460, 240}, {200, 100});  // centre (500, 780)
  picture->SetColor(Color{1, 0, 0, 0.5f});
  auto* group = picture->gameObject()->AddComponent<CanvasGroup>();
  // The reported alpha is the product of both: 0.5 from the colour times 0.5 from the group gives
  // 0.25.
  group->SetAlpha(0.5f);
  auto* label = MakeRect("Label", Root(), {0, 0}, {300, 80})->gameObject()->AddComponent<Text>();
  label->SetText("Hello");
  Frames(1);

  const Json entry = Find("Picture");
  EXPECT_EQ(entry["path"], "Canvas/Picture");
  EXPECT_TRUE(entry["active"]);
  EXPECT_EQ(entry["sprite"], nullptr);
  EXPECT_EQ(entry["text"], nullptr);
  EXPECT_FLOAT_EQ(entry["alpha"].get<float>(), 0.25f);
  // The colour is the image's own; the group's alpha does not enter it.
  EXPECT_EQ(entry["color"], Json::array({1.0, 0.0, 0.0, 0.5}));
  ASSERT_TRUE(entry["rect"].is_array());
  // Engine y 780 from the bottom is 300 from the top; the rect's top edge is 50 above that.
  const std::vector<float> rect = entry["rect"].get<std::vector<float>>();
  // The left edge is the centre's 500 less half the width of 200.
  EXPECT_NEAR(rect[0], 400, 0.01);
  EXPECT_NEAR(rect[1], 250, 0.01);
  EXPECT_NEAR(rect[2], 200, 0.01);
  EXPECT_NEAR(rect[3], 100, 0.01);
  EXPECT_EQ(Find("Label")["text"], "Hello");
  EXPECT_EQ(Find("Canvas")["sprite"], nullptr);
}

TEST_F(AutomationUiTest, HitTellsWhetherATapAtTheCentreReachesTheObject) {
  Image* button = MakeImage("Button", Root(), {0, 0}, {300, 300});
  button->gameObject()->AddComponent<Button>();
  MakeImage("Icon", button->gameObject(), {0, 0}, {100, 100});  // a child: taps go to Button
  Image* covered = MakeImage("Covered", Root(), {500, 0}, {200, 200});
  covered->gameObject()->AddComponent<Button>();
  MakeImage("Cover", Root(), {500, 0}, {400, 400});  // drawn later, on top, takes no taps
  Image* plain = MakeImage("Plain", Root(), {-500, 0}, {100, 100});
  // With raycastTarget off the image lets taps through, so it must report no hit.
  plain->raycastTarget = false;
  Frames(1);

  // Icon counts as hit because its tap ends at its parent Button. Cover hides the centre of
  // Covered and counts as hit itself although it has no Button.
  const std::vector<std::pair<std::string, bool>> cases = {
      {"Button", true}, {"Icon", true}, {"Covered", false}, {"Cover", true}, {"Plain", false}};
  for (const auto& [name, hit] : cases) EXPECT_EQ(Find(name)["hit"], hit) << name;
}

TEST_F(AutomationUiTest, TapByPositionOrIdClicksThroughTheEventSystem) {
  Image* image = MakeImage("Play", Root(), {0, 0}, {200, 200});
  auto* button = image->gameObject()->AddComponent<Button>();
  int clicks = 0;
  button->onClick.Add([&] { ++clicks; });
  Frames(1);

  // The root's centre is (960, 540), which is where the image with offset (0, 0) lies.
  const Json byPosition = Ask({{"cmd", "tap"}, {"x", 960}, {"y", 540}});
  EXPECT_TRUE(byPosition["ok"]);
  // Frames(1) in the setup ran the first frame and the tap itself runs two more.
  EXPECT_EQ(byPosition["frame"], 3);  // one frame down, one frame up
  EXPECT_EQ(clicks, 1);
  const Json byId = Ask({{"cmd", "tap"}, {"id", Find("Play")["id"]}});
  EXPECT_TRUE(byId["ok"]);
  EXPECT_EQ(clicks, 2);
  // The image spans 860 to 1060 by 440 to 640, so this tap misses it: the command still succeeds,
  // but nothing is clicked.
  EXPECT_TRUE(Ask({{"cmd", "tap"}, {"x", 10}, {"y", 10}})["ok"]);
  EXPECT_EQ(clicks, 2);

  // In turn: an unknown id, a missing y, a start point with one coordinate, a drag of zero frames
  // and an x that is not a number.
  for (const Json& bad : {Json{{"cmd", "tap"}, {"id", 999999}}, Json{{"cmd", "tap"}, {"x", 1}},
                          Json{{"cmd", "drag"}, {"from", {1}}, {"to", {2, 2}}, {"frames", 3}},
                          Json{{"cmd", "drag"}, {"from", {1, 1}}, {"to", {2, 2}}, {"frames", 0}},
                          Json{{"cmd", "press"}, {"x", "a"}, {"y", 1}}}) {
    const Json answer = Ask(bad);
    EXPECT_FALSE(answer["ok"]) << bad.dump();
    EXPECT_TRUE(answer["error"].is_string());
  }
}

TEST_F(AutomationUiTest, DragPressesMovesEvenlyAndReleases) {
  std::vector<std::string> events;
  // The log is attached before the next frame, so no callback can find it null.
  MakeImage("Item", Root(), {0, 0}, {200, 200})->gameObject()->AddComponent<DragLog>()->log =
      &events;
  Frames(1);
  const int before = Time::FrameCount();
  const Json answer =
      Ask({{"cmd", "drag"}, {"from", {960, 540}}, {"to", {1260, 540}}, {"frames", 4}});
  ASSERT_TRUE(answer["ok"]);
  EXPECT_EQ(answer["frame"], before + 6);  // press, four moves, release
  // The 300 units are split over four moves, 75 each, and every move yields one "drag"; "begin"
  // and "end" come once around them.
  EXPECT_EQ(events, (std::vector<std::string>{"begin", "drag", "drag", "drag", "drag", "end"}));
}

TEST_F(AutomationUiTest, KeyGoesDownForOneFrameAndUpTheNextThroughTheInput) {
  std::vector<std::string> keys;
  GameObject::Create("Keys")->AddComponent<KeyLog>()->log = &keys;
  Frames(1);
  // Taken after the setup frame, so the expected numbers are relative to it and do not depend on
  // where the count starts.
  const int before = KeyLog::Frame();
  const Json answer = Ask({{"cmd", "key"}, {"key", "Escape"}});
  ASSERT_TRUE(answer["ok"]);
  // The command runs both frames before it answers: down in the first, up in the second.
  EXPECT_EQ(answer["frame"], before + 2);
  EXPECT_EQ(keys, (std::vector<std::string>{"down " + std::to_string(before + 1),
                                            "up " + std::to_string(before + 2)}));
  // The name lookup is also checked directly, for a function key and a digit.
  EXPECT_EQ(KeyCodeFromName("F11"), KeyCode::F11);
  EXPECT_EQ(KeyCodeFromName("Alpha0"), KeyCode::Alpha0);
  // Refused are a missing key, a name that is not in the list ("Esc" for "Escape"), "None", and a
  // number in place of a name.
  for (const Json& bad :
       {Json{{"cmd", "key"}}, Json{{"cmd", "key"}, {"key", "Esc"}},
        Json{{"cmd", "key"}, {"key", "None"}}, Json{{"cmd", "key"}, {"key", 27}}}) {
    const Json reply = Ask(bad);
    EXPECT_FALSE(reply["ok"]) << bad.dump();
    EXPECT_TRUE(reply["error"].is_string());
  }
  // Still only the first down and up: the refused commands sent no Escape press to the input.
  EXPECT_EQ(keys.size(), 2u);
}

}  // namespace
