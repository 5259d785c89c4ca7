// The common framework's connectivity, safe area and alpha hit: waits for the network that share
// one condition, a panel that keeps to the safe area edge by edge and follows it when the window
// changes, and pictures that take taps wherever they are drawn, soft edges included.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Network.h"
#include "engine/core/Resources.h"
#include "engine/render/Sprites.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/ScreenRect.h"
#include "game/common/AlphaHit.h"
#include "game/common/InternetManager.h"
#include "game/common/SafeArea.h"
#include "support/TempDir.h"
#include "support/UiTestKit.h"

using namespace Engine;
using Zenk::Common::InternetManager;

namespace {

// Tests three separate helpers by faking what surrounds them: an override for the network, a set
// screen size and safe area for the device, and a decoder with prepared pixels for pictures.
// Network waits run as coroutines on one host, whose count of running routines shows when a wait
// has ended. Safe-area panels are measured as screen rectangles in pixels, one edge at a time. The
// alpha test borrows this fixture only for its UI world and asks which object a screen point hits.
class ConnectivityTest : public TestSupport::UiWorldTest {
 protected:
  // The host is made on first use and then reused, so RunningRoutines counts all the waits of a
  // test together.
  Behaviour* Host() {
    if (!host_) host_ = GameObject::Create("Host")->AddComponent<Behaviour>();
    return host_;
  }
  // Online here means mobile data, so the tests also show that this kind of network counts as
  // available. Each waiting test sets the override before its first wait and does not rely on an
  // earlier value.
  static void SetOnline(bool online) {
    Network::SetReachabilityOverride(online ? NetworkReachability::ReachableViaCarrierDataNetwork
                                            : NetworkReachability::NotReachable);
  }
  Behaviour* host_ = nullptr;
};

TEST_F(ConnectivityTest, AWaitWithTheNetworkThereCallsBackAtItsFirstCheck) {
  SetOnline(true);
  EXPECT_TRUE(InternetManager::IsInternetAvailable());
  int called = 0;
  InternetManager::WaitInternet(Host(), [&] { ++called; });
  EXPECT_EQ(called, 0);  // not inside the call: at the first check
  Frames(1);
  EXPECT_EQ(called, 1);
  Frames(10);
  EXPECT_EQ(called, 1);
  // The wait ends with its callback; a routine that went on polling would still be counted here.
  EXPECT_EQ(Host()->RunningRoutines(), 0);
}

TEST_F(ConnectivityTest, SeveralWaitsShareOneConditionAndEachCallsItsOwnCallbackOnce) {
  SetOnline(false);
  EXPECT_FALSE(InternetManager::IsInternetAvailable());
  // The address is kept so that the later check compares identity: the same function object must
  // be handed out after three waits have started.
  const std::function<bool()>* condition = &InternetManager::WaitCondition();
  std::vector<std::string> calls;
  InternetManager::WaitInternet(Host(), [&] { calls.push_back("banner"); });
  InternetManager::WaitInternet(Host(), [&] { calls.push_back("interstitial"); });
  InternetManager::WaitInternet(Host(), nullptr);  // no callback: it just ends
  // A wait has no time limit within this half minute: offline, all three routines are still
  // running, the one without a callback included.
  Seconds(30);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(Host()->RunningRoutines(), 3);
  EXPECT_EQ(&InternetManager::WaitCondition(), condition);  // made once, shared
  SetOnline(true);
  Frames(1);
  // All waits end in the first frame after the network returns, and the callbacks run in the order
  // in which the waits were started.
  EXPECT_EQ(calls, (std::vector<std::string>{"banner", "interstitial"}));
  EXPECT_EQ(Host()->RunningRoutines(), 0);
  // Without a host there is nothing to run the routine, so the call returns an empty handle and
  // logs an error.
  EXPECT_EQ(InternetManager::WaitInternet(nullptr, [] {}), RoutineHandle{});
  EXPECT_TRUE(
      log.Has(LogLevel::Error, "InternetManager: WaitInternet needs a host; nothing waits"));
}

// Safe area -----------------------------------------------------------------------------------

struct SafeAreaCase {
  // The name becomes the suffix of the generated test, so GoogleTest needs it to be unique and
  // made of letters, digits or underscores.
  const char* name;
  // The order is top, bottom, right, left, and the cases below fill it by position: three false
  // and then true means only the left edge.
  bool top, bot, right, left;
  Rect safe;      // screen pixels, bottom-left origin, on the 1920x1080 screen
  Rect expected;  // where the panel ends up
};

// The plain TEST_F cases on this fixture must not call GetParam, which has a value only in TEST_P.
class SafeAreaTest : public TestSupport::UiWorldTest,
                     public ::testing::WithParamInterface<SafeAreaCase> {
 protected:
  /// A panel that fills the canvas, with a SafeArea configured before it wakes.
  Zenk::Common::SafeArea* MakePanel(const SafeAreaCase& c) {
    const Template tpl{"Panel", [c](GameObject& root) {
                         auto* rt = root.AddComponent<RectTransform>();
                         // Anchors at the parent's corners with no extra size make the panel fill
                         // the canvas, so an edge without a flag should stay at the window's
                         // border.
                         rt->SetAnchors({0, 0}, {1, 1});
                         rt->SetSizeDelta({0, 0});
                         auto* area = root.AddComponent<Zenk::Common::SafeArea>();
                         area->applyTop = c.top;
                         area->applyBot = c.bot;
                         area->applyRight = c.right;
                         area->applyLeft = c.left;
                       }};
    return Instantiate(tpl, Root())->GetComponent<Zenk::Common::SafeArea>();
  }
  // ASSERT_TRUE leaves only this helper, not the calling test; it guards the reads of r below. The
  // four edges are compared, so a wrong side is named directly.
  static void ExpectRect(GameObject& go, Rect expected) {
    const std::optional<Rect> r = ScreenRectOf(go);
    ASSERT_TRUE(r.has_value());
    EXPECT_NEAR(r->x, expected.x, 0.5f);
    EXPECT_NEAR(r->y, expected.y, 0.5f);
    EXPECT_NEAR(r->XMax(), expected.XMax(), 0.5f);
    EXPECT_NEAR(r->YMax(), expected.YMax(), 0.5f);
  }
};

TEST_P(SafeAreaTest, EachFlaggedEdgeKeepsToTheSafeAreaAndTheOthersToTheWindow) {
  const SafeAreaCase c = GetParam();
  Screen::SetSafeArea(c.safe);
  Zenk::Common::SafeArea* area = MakePanel(c);
  Frames(1);
  ExpectRect(*area->gameObject(), c.expected);
  // The whole safe area is remembered whatever the flags: with none flagged the width still reads
  // 1744 although the panel fills the screen.
  EXPECT_EQ(area->LastSafeArea().width, c.safe.width);
}

// Heights count from the bottom. In OnlyTop the safe area ends at 40 + 1000 = 1040, so the panel
// runs from 0 to 1040. In OnlyLeft it starts at 88 and reaches the window's right edge, which
// leaves 1920 - 88 = 1832.
INSTANTIATE_TEST_SUITE_P(
    Flags, SafeAreaTest,
    ::testing::Values(
        SafeAreaCase{
            "AllFlagsWholeScreen", true, true, true, true, {0, 0, 1920, 1080}, {0, 0, 1920, 1080}},
        SafeAreaCase{
            "AllFlagsNotch", true, true, true, true, {88, 40, 1744, 1000}, {88, 40, 1744, 1000}},
        SafeAreaCase{
            "OnlyTop", true, false, false, false, {88, 40, 1744, 1000}, {0, 0, 1920, 1040}},
        SafeAreaCase{
            "OnlyLeft", false, false, false, true, {88, 40, 1744, 1000}, {88, 0, 1832, 1080}},
        SafeAreaCase{
            "NoneFlagged", false, false, false, false, {88, 40, 1744, 1000}, {0, 0, 1920, 1080}},
        SafeAreaCase{
            "SidesOnly", false, false, true, true, {100, 0, 1700, 1080}, {100, 0, 1700, 1080}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(SafeAreaTest, APanelFollowsTheSafeAreaWhenTheWindowChangesAndATapMeetsItAtOnce) {
  // MakePanel reads only the flags, so the name and both rectangles can stay empty.
  Zenk::Common::SafeArea* area = MakePanel({"", true, true, true, true, {}, {}});
  Frames(1);
  ExpectRect(*area->gameObject(), {0, 0, 1920, 1080});
  auto* button = MakeImage("Corner", area->gameObject(), {0, 0}, {100, 100});
  auto* rt = RectTransform::Of(button->gameObject());
  // The button hangs on the panel's top-right corner, so it moves with that corner when the panel
  // is laid out again.
  rt->SetAnchors({1, 1}, {1, 1});
  rt->SetAnchoredPosition({-50, -50});
  int clicks = 0;
  button->gameObject()->AddComponent<EventTrigger>()->AddListener(
      EventTriggerType::PointerClick, [&](PointerEventData&) { ++clicks; });

  // A phone turned: a smaller screen with a notch on the left.
  Screen::SetSize(1600, 900);
  Screen::SetSafeArea({80, 0, 1520, 900});
  // The tap lands at (1580, 880), near the new corner. With the old layout the button would still
  // sit by (1920, 1080) and the click would miss, so the panel has to be up to date before the hit
  // is looked up.
  Tap({1600 - 20, 900 - 20});  // in the very frame of the change
  EXPECT_EQ(clicks, 1);
  ExpectRect(*area->gameObject(), {80, 0, 1520, 900});
  Frames(1);
  EXPECT_EQ(area->LastSafeArea().x, 80);
}

TEST_F(SafeAreaTest, AnObjectWithoutAUiRectangleIsRemovedWithAnError) {
  auto* go = GameObject::Create("NoRect");
  go->AddComponent<Zenk::Common::SafeArea>();
  Frames(1);
  EXPECT_TRUE(
      log.Has(LogLevel::Error,
              "SafeArea: cannot apply the safe area, the object has no UI rectangle: NoRect"));
  bool found = false;
  // The object is looked for by name among the living ones, because the pointer may no longer be
  // used once the object has been removed.
  world().ForEachObject([&](GameObject& o) { found = found || o.Name() == "NoRect"; });
  EXPECT_FALSE(found);
}

// Alpha hit -----------------------------------------------------------------------------------

TEST_F(ConnectivityTest, APictureWithAlphaHitTakesTapsOnItsSoftEdgeButNotOnItsClearCorner) {
  // 4x4: a clear corner (alpha 0.05), a soft edge pixel (alpha 0.2), solid elsewhere.
  auto decoder = std::make_shared<TestSupport::FakeImageDecoder>();
  auto pixels = TestSupport::Solid(4, 4);
  // Each pixel has four bytes with alpha last, so index 3 is the first pixel's alpha and index 7
  // the second's: 13 / 255 is about 0.05 and 51 / 255 is 0.2.
  pixels[3] = 13;      // top-left
  pixels[3 + 4] = 51;  // next to it
  decoder->Add("Soft.png", {4, 4, pixels});
  Sprites::SetDecoder(decoder);
  TestSupport::TempDir dir;
  std::filesystem::create_directories(dir / "pictures");
  // The bytes written are no picture; the fake decoder supplies the 4x4 pixels registered under
  // this file name.
  dir.Write("pictures/Soft.png", "png");
  Resources::AddSearchPath(dir.Path());
  Resources::AddJson("pictures", R"({"pictures": [{"name": "Soft", "file": "pictures/Soft.png",
                                   "width": 4, "height": 4}]})");
  // This image has the same rectangle and lies underneath, so a tap that Soft lets through lands
  // here and can be told from a miss.
  MakeImage("Below", Root(), {0, 0}, {400, 400});
  Image* soft = MakeImage("Soft", Root(), {0, 0}, {400, 400});
  soft->SetSprite(Sprites::Get("Soft"));
  soft->gameObject()->AddComponent<Zenk::Common::AlphaHit>();
  EXPECT_FLOAT_EQ(soft->alphaHitTestMinimumThreshold, Zenk::Common::AlphaHit::kThreshold);
  // Four pixels over 400 units make each one 100 wide. The point (-150, 150) is the middle of the
  // top-left pixel, (-50, 150) the middle of the one beside it, and (100, -100) lies in the solid
  // part.
  EXPECT_EQ(HitAt(Screen({-150, 150})), "Below");  // the clear corner
  EXPECT_EQ(HitAt(Screen({-50, 150})), "Soft");    // the soft edge
  EXPECT_EQ(HitAt(Screen({100, -100})), "Soft");
}

}  // namespace
