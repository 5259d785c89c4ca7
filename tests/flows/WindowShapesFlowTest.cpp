// The game in windows of every shape a family may have, on the real content and the headless
// backend, through taps at screen positions: at 4:3, 16:10, 16:9, 21:9 and in portrait, on the
// home, selection, teacher, police, doctor, pilot and reward screens, the no-internet dialog, the
// parental gate and the parents' corner, everything a child taps is whole in the window, big
// enough, reachable and where the art puts it, the back button is in the window's corner and the
// background covers the window; and a window resized in the middle of the teacher game takes the
// next right answer at its new place in the very frame of the resize.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Network.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "game/minigames/doctor/BoardManager.h"
#include "game/minigames/doctor/OptionBarController.h"
#include "game/minigames/fireman/FireManManager.h"
#include "game/minigames/order1/OrderGame1Manager.h"
#include "game/minigames/order1/OrderGame1ShelvesState2Control.h"
#include "game/minigames/order2/OptionMoneyController.h"
#include "game/minigames/order2/OrderGame2Manager.h"
#include "game/minigames/order2/OrderGame2ShelvesControl.h"
#include "game/minigames/order2/OrderGame2State1Manager.h"
#include "game/minigames/order2/OrderGame2State2Manager.h"
#include "game/minigames/pilot/PilotGameMapControl.h"
#include "game/minigames/pilot/PilotGameOptionMoney.h"
#include "game/minigames/pilot/PilotGameState2Manager.h"
#include "game/minigames/police/PoliceManager.h"
#include "game/shell/DiamondObj.h"
#include "game/shell/FinishGame.h"
#include "game/shell/LoadSceneManager.h"
#include "game/shell/ParentsCorner.h"
#include "game/shell/SpawnDiamondControl.h"
#include "teacher/TeacherTestKit.h"

using namespace Engine;
using Game::Scripts::FinishGame::DiamondObj;
using Game::Scripts::FinishGame::FinishGame;
using Game::Scripts::FinishGame::SpawnDiamondControl;
using Game::Scripts::Police::PoliceManager;
using Zenk::Common::LoadSceneManager;

namespace {

struct Shape {
  int width, height;
};

std::string Describe(Shape s) { return std::to_string(s.width) + "x" + std::to_string(s.height); }

/// Helpers that know the window's shape: screen rects, what takes taps, what covers the window.
class WindowShapeKit : public TestSupport::TeacherWorldTest {
 protected:
  float W() const { return static_cast<float>(Screen::Width()); }
  float H() const { return static_cast<float>(Screen::Height()); }
  /// Screen pixels per reference pixel: the whole reference fitted in.
  float Scale() const { return std::min(W() / 1920, H() / 1080); }

  /// Where a UI object is drawn (pixels, bottom-left origin).
  static Rect OnScreen(GameObject* go) {
    const Mat4 toScreen = RootCanvasOf(go)->WorldToScreen();
    Vec2 lo(1e9f), hi(-1e9f);
    for (const Vec3& c : RectTransform::Of(go)->WorldCorners()) {
      const Vec2 p(toScreen * Vec4(c, 1.0f));
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  }

  /// Every object a child can tap now: a graphic that takes raycasts under something that
  /// handles a press, which a tap at its centre reaches (not covered by another screen).
  /// Scenery that blocks taps over the whole window is not a target.
  std::vector<GameObject*> TapTargets() {
    std::vector<GameObject*> out;
    world().ForEachObject(
        [&](GameObject& go) {
          auto* graphic = go.GetComponent<Graphic>();
          if (!graphic || !graphic->IsActiveAndEnabled() || !graphic->raycastTarget ||
              graphic->extendEdges || !RectTransform::Of(&go) || !RootCanvasOf(&go)) {
            return;
          }
          GameObject* target = EventSystem::PressTargetOf(&go);
          if (!target) return;
          GameObject* hit = EventSystem::Get().Raycast(OnScreen(&go).Center()).gameObject.Get();
          if (hit && EventSystem::PressTargetOf(hit) == target) out.push_back(&go);
        },
        /*includeInactive=*/false);
    return out;
  }

  /// Each tap target is whole in the window and at least 180 reference px both ways. Returns the
  /// targets' names.
  std::vector<std::string> ExpectTargetsFit(const std::vector<GameObject*>& targets) {
    std::vector<std::string> names;
    const float least = 180 * Scale() - 0.5f;
    for (GameObject* go : targets) {
      SCOPED_TRACE(go->Path());
      names.push_back(go->Name());
      const Rect r = OnScreen(go);
      EXPECT_GE(r.x, -0.5f);
      EXPECT_GE(r.y, -0.5f);
      EXPECT_LE(r.XMax(), W() + 0.5f);
      EXPECT_LE(r.YMax(), H() + 0.5f);
      EXPECT_GE(r.width, least);
      EXPECT_GE(r.height, least);
    }
    return names;
  }

  /// Draws a frame and checks that the named picture's quads cover the whole window.
  void ExpectCoversWindow(const std::string& picture) {
    Vec2 lo(1e9f), hi(-1e9f);
    for (const DrawCommand& cmd : RenderSystem::Get().BuildDrawList().commands) {
      if (cmd.kind != DrawKind::Quad || !cmd.texture || cmd.texture->Name() != picture) continue;
      for (const Vec2& p : cmd.corners) lo = glm::min(lo, p), hi = glm::max(hi, p);
    }
    EXPECT_LE(lo.x, 0) << picture;
    EXPECT_LE(lo.y, 0) << picture;
    EXPECT_GE(hi.x, W()) << picture;
    EXPECT_GE(hi.y, H()) << picture;
  }

  /// The back button 50 reference px in from the window's top-left corner (its safe area is
  /// the whole window here).
  void ExpectBackInCorner() {
    GameObject* back = Find("BtnBack");
    ASSERT_NE(back, nullptr);
    const Rect r = OnScreen(back);
    EXPECT_NEAR(r.x, 50 * Scale(), 0.5f);
    EXPECT_NEAR(r.YMax(), H() - 50 * Scale(), 0.5f);
    EXPECT_NEAR(r.width, 200 * Scale(), 0.5f);
  }

  static size_t Count(const std::vector<std::string>& names, const std::string& prefix) {
    return static_cast<size_t>(std::count_if(
        names.begin(), names.end(), [&](const auto& n) { return n.rfind(prefix, 0) == 0; }));
  }
};

class WindowShapesFlowTest : public WindowShapeKit, public ::testing::WithParamInterface<Shape> {
 protected:
  HeadlessConfig Config() override {
    HeadlessConfig c = TeacherWorldTest::Config();
    c.width = GetParam().width;
    c.height = GetParam().height;
    c.seed = 19;
    return c;
  }
};

TEST_P(WindowShapesFlowTest, EveryTapTargetIsWholeBigAndInPlaceOnEveryScreen) {
  // Home, once the intro is over. While it plays, its backdrop takes taps over the whole window.
  Open("MENU");
  Seconds(1);
  for (const Vec2 corner : {Vec2(1, 1), Vec2(W() - 1, H() - 1)}) {
    EXPECT_EQ(HitAt(corner), "BgVideo");
  }
  ASSERT_GE(StepUntil([&] { return !Find("BgVideo")->ActiveInHierarchy(); }, 12 * 60), 0);
  {
    SCOPED_TRACE("home");
    EXPECT_EQ(ExpectTargetsFit(TapTargets()), (std::vector<std::string>{"BtnPlay", "BtnParents"}));
    const Rect play = OnScreen(Find("BtnPlay"));
    EXPECT_NEAR(glm::length(play.Center() - Art(960, 540)), 0, 1.0f);
    ExpectCoversWindow("BgHome");
    // The parents' button in the window's own top-right corner, 40 reference px in.
    const Rect parents = OnScreen(Find("BtnParents"));
    EXPECT_NEAR(parents.XMax(), W() - 40 * Scale(), 0.5f);
    EXPECT_NEAR(parents.YMax(), H() - 40 * Scale(), 0.5f);
  }

  // The grown-ups' screens over the home screen: the no-internet dialog, the gate reached from
  // its parents' button, and the corner behind the gate; each blocks the whole window.
  Network::SetReachabilityOverride(NetworkReachability::NotReachable);
  Seconds(2.1);
  {
    SCOPED_TRACE("no internet");
    const std::vector<std::string> names = ExpectTargetsFit(TapTargets());
    EXPECT_EQ(names, (std::vector<std::string>{"BtnTryAgain", "BtnDialogParents"}));
    EXPECT_NEAR(glm::length(OnScreen(Find("BtnTryAgain")).Center() - Art(960, 740)), 0, 1.0f);
    for (const Vec2 corner : {Vec2(1, 1), Vec2(W() - 1, 1)}) {
      EXPECT_EQ(HitAt(corner), "InternetBlock");
    }
  }
  Tap(OnScreen(Find("BtnDialogParents")).Center());
  {
    SCOPED_TRACE("gate");
    const std::vector<std::string> names = ExpectTargetsFit(TapTargets());
    EXPECT_EQ(names.size(), 12u);
    EXPECT_EQ(Count(names, "GateKey_"), 10u);
    EXPECT_EQ(HitAt({1, H() - 1}), "GateBackdrop");
  }
  auto* gate = Game::Scripts::GrownUps::ParentsCorner::Instance()->gate.Get();
  for (char d : std::to_string(gate->Left() * gate->Right())) {
    Tap(OnScreen(Find(std::string("GateKey_") + d)).Center());
  }
  Tap(OnScreen(Find("GateOk")).Center());
  {
    SCOPED_TRACE("parents' corner");
    const std::vector<std::string> names = ExpectTargetsFit(TapTargets());
    EXPECT_EQ(Count(names, "Toggle"), 4u);
    EXPECT_EQ(Count(names, "CrossPromoItem_"), 5u);
    EXPECT_EQ(Count(names, "BtnC"), 2u);  // the credits and the close button
    EXPECT_EQ(names.size(), 11u);
    EXPECT_EQ(HitAt({1, 1}), "ParentsBackdrop");
  }
  Tap(OnScreen(Find("BtnCloseParents")).Center());
  Network::SetReachabilityOverride(std::nullopt);
  Tap(OnScreen(Find("BtnTryAgain")).Center());
  EXPECT_EQ(ExpectTargetsFit(TapTargets()), (std::vector<std::string>{"BtnPlay", "BtnParents"}));

  // The job selection, once the choice is open: six tiles on their slots of the art.
  Open("SelectSkin");
  Seconds(2.5);
  {
    SCOPED_TRACE("selection");
    const std::vector<std::string> names = ExpectTargetsFit(TapTargets());
    EXPECT_EQ(names.size(), 6u);
    EXPECT_EQ(Count(names, "Job_"), 6u);
    const struct {
      const char* name;
      Vec2 slot;
    } tiles[] = {{"Job_TEACHER", {1135, 365}}, {"Job_DOCTOR", {1715, 695}}};
    for (const auto& tile : tiles) {
      EXPECT_NEAR(glm::length(OnScreen(Find(tile.name)).Center() - Art(tile.slot.x, tile.slot.y)),
                  0, 1.0f)
          << tile.name;
    }
    ExpectCoversWindow("BgSelect");
  }

  // The teacher game, chosen by a tap, once its four bubbles have grown.
  Tap(OnScreen(Find("Job_TEACHER")).Center());
  ASSERT_GE(
      StepUntil([&] { return Active() == "Gameplay" && !LoadSceneManager::IsLoading(); }, 8 * 60),
      0);
  ASSERT_NE(TeacherGameManager::Instance(), nullptr);
  game = TeacherGameManager::Instance();
  ASSERT_GE(StepUntil([&] { return game->Question() != nullptr; }, 10 * 60), 0);
  WaitForBubbles();
  {
    SCOPED_TRACE("teacher");
    const std::vector<std::string> names = ExpectTargetsFit(TapTargets());
    EXPECT_EQ(Count(names, "Bubble_"), 4u);
    EXPECT_EQ(Count(names, "StudentTap_"), 4u);
    EXPECT_EQ(Count(names, "BtnBack"), 1u);
    EXPECT_EQ(names.size(), 9u);
    ExpectBackInCorner();
    ExpectCoversWindow("TeacherClassroom");
  }

  // The reward: nothing to tap but the diamonds, which rise from below the window's bottom edge
  // to above its top, across its width, each big enough.
  FinishGame::Instance()->WinGame(FinishGame::SkinAnim::Teacher);
  Seconds(2);
  {
    SCOPED_TRACE("reward");
    SpawnDiamondControl* spawner = SpawnDiamondControl::Instance();
    ASSERT_NE(spawner, nullptr);
    const Vec2 left = ScreenOf(spawner->pos0->Position());
    const Vec2 right = ScreenOf(spawner->pos1->Position());
    const Vec2 top = ScreenOf(spawner->pos2->Position());
    EXPECT_LT(left.y, 0);
    EXPECT_GT(top.y, H());
    EXPECT_NEAR(left.x, 130 * Scale(), 0.5f);
    EXPECT_NEAR(right.x, W() - 130 * Scale(), 0.5f);
    std::vector<GameObject*> others;
    size_t diamonds = 0;
    for (GameObject* go : TapTargets()) {
      if (!go->GetComponent<DiamondObj>()) {
        others.push_back(go);
        continue;
      }
      ++diamonds;
      const Rect r = OnScreen(go);
      EXPECT_GE(r.width, 180 * Scale() - 0.5f);
      EXPECT_GE(r.x, -0.5f);
      EXPECT_LE(r.XMax(), W() + 0.5f);
    }
    EXPECT_GT(diamonds, 3u);
    EXPECT_TRUE(others.empty());
    ExpectCoversWindow("BgFinish");
  }
}

// The police game, chosen by a tap: its eight hiding places are whole, big enough and where the
// art puts them, before and after a friend is found (a slid cover takes no taps).
TEST_P(WindowShapesFlowTest, EveryHidingPlaceOfThePoliceGameIsWholeBigAndInPlace) {
  Open("SelectSkin");
  Seconds(2.5);
  Tap(OnScreen(Find("Job_POLICE")).Center());
  ASSERT_GE(
      StepUntil([&] { return Active() == "Gameplay" && !LoadSceneManager::IsLoading(); }, 8 * 60),
      0);
  PoliceManager* police = PoliceManager::Instance();
  ASSERT_NE(police, nullptr);
  ASSERT_EQ(police->HidingPlaces().size(), 5u);
  // The places' centres as art points (top-left origin, y down): the first of each row.
  const struct {
    const char* name;
    Vec2 art;
  } places[] = {{"HidePlace_0", {110, 450}}, {"HidePlace_4", {318, 798}}};
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "searching" : "a friend found");
    const std::vector<std::string> names = ExpectTargetsFit(TapTargets());
    EXPECT_EQ(Count(names, "HidePlace_"), 8u);
    EXPECT_EQ(Count(names, "BtnBack"), 1u);
    EXPECT_EQ(names.size(), 9u);
    for (const auto& place : places) {
      EXPECT_NEAR(glm::length(OnScreen(Find(place.name)).Center() - Art(place.art.x, place.art.y)),
                  0, 1.0f)
          << place.name;
    }
    ExpectBackInCorner();
    ExpectCoversWindow("PoliceStreet");
    if (round == 0) {
      GameObject* hiding = police->HidingPlaces()[0]->gameObject();
      Tap(OnScreen(hiding).Center());
      ASSERT_TRUE(police->IsClicked());
      ASSERT_GE(StepUntil([&] { return !police->IsClicked(); }, 3 * 60), 0);
    }
  }
  EXPECT_EQ(police->CountCharacter(), 1);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// The doctor game: the three charts offered, then a chart played at twice its size with its
// four options.
TEST_P(WindowShapesFlowTest, TheDoctorGamesChartsAndOptionsAreWholeBigAndInPlace) {
  using Game::Scripts::Doctor::BoardManager;
  using Game::Scripts::Doctor::OptionBarController;
  Open("SelectSkin");
  Seconds(2.5);
  Tap(OnScreen(Find("Job_DOCTOR")).Center());
  ASSERT_GE(
      StepUntil([&] { return Active() == "Gameplay" && !LoadSceneManager::IsLoading(); }, 8 * 60),
      0);
  BoardManager* boards = BoardManager::Instance();
  ASSERT_NE(boards, nullptr);
  ASSERT_GE(StepUntil([&] { return !boards->BoardClicked(); }, 6 * 60), 0);
  {
    SCOPED_TRACE("doctor charts");
    const std::vector<std::string> names = ExpectTargetsFit(TapTargets());
    EXPECT_EQ(Count(names, "DoctorBoard_"), 3u);
    EXPECT_EQ(Count(names, "BtnBack"), 1u);
    EXPECT_EQ(names.size(), 4u);
    ExpectBackInCorner();
    ExpectCoversWindow("DoctorClinic");
  }
  Tap(OnScreen(Find("DoctorBoard_Furniture")).Center());
  OptionBarController* bar = OptionBarController::Instance();
  ASSERT_GE(StepUntil(
                [&] {
                  for (const Ref<Image>& slot : bar->listImage) {
                    if (slot->transform()->LocalScale().x < 1) return false;
                  }
                  return boards->Question() != nullptr;
                },
                6 * 60),
            0);
  {
    SCOPED_TRACE("doctor question");
    const std::vector<std::string> names = ExpectTargetsFit(TapTargets());
    EXPECT_EQ(Count(names, "DoctorOption_"), 4u);
    EXPECT_EQ(Count(names, "DoctorBoard_Furniture"), 1u);  // played, taps are only reported
    EXPECT_EQ(Count(names, "BtnBack"), 1u);
    EXPECT_EQ(names.size(), 6u);
    ExpectBackInCorner();
  }
}

// The pilot game: the map buttons, the notes and the passengers' bubbles (and bodies) are whole,
// big enough and reachable in each phase, and its two backgrounds cover the window.
TEST_P(WindowShapesFlowTest, ThePilotGamesTargetsAreWholeBigAndInPlaceInEveryPhase) {
  using namespace Game::Scripts::Pilot;
  ASSERT_TRUE(OpenJob("pilot", [] { return PilotGameMapControl::Instance() != nullptr; }));
  for (int customer = 0; customer < 3; ++customer) {
    SCOPED_TRACE(customer);
    ASSERT_GE(RunUntil(
                  [] {
                    auto* menu = PilotGameMapControl::Instance();
                    return menu && !menu->IsClicked();
                  },
                  10),
              0);
    if (customer == 0) {
      SCOPED_TRACE("pilot map menu");
      const std::vector<std::string> names = ExpectTargetsFit(TapTargets());
      EXPECT_EQ(Count(names, "BtnMap_"), 4u);
      EXPECT_EQ(Count(names, "BtnBack"), 1u);
      EXPECT_EQ(names.size(), 5u);
      ExpectBackInCorner();
      ExpectCoversWindow("PilotAirport");
    }
    ASSERT_TRUE(TapObject("BtnMap_00"));
    auto* bar = PilotGameOptionMoney::Instance();
    ASSERT_GE(RunUntil(
                  [&] {
                    if (bar->transform()->LocalScale().x != 1.0f) return false;
                    for (int k = 0; k < 3; ++k) {
                      if (bar->Slot(k)->transform()->LocalScale().x != 1.0f) return false;
                    }
                    return true;
                  },
                  8),
              0);
    if (customer == 0) {
      SCOPED_TRACE("pilot money bar");
      const std::vector<std::string> names = ExpectTargetsFit(TapTargets());
      EXPECT_EQ(Count(names, "MoneyNote_"), 3u);
      EXPECT_EQ(Count(names, "BtnBack"), 1u);
      EXPECT_EQ(names.size(), 4u);
    }
    ASSERT_TRUE(TapObject(bar->Slot(bar->CorrectSlot())->gameObject()->Name()));
  }
  ASSERT_GE(RunUntil(
                [&] {
                  for (int k = 0; k < 3; ++k) {
                    GameObject* bubble = Find("Passenger_" + std::to_string(k));
                    if (!bubble->ActiveInHierarchy() || bubble->transform()->LocalScale().x < 1) {
                      return false;
                    }
                  }
                  return true;
                },
                12),
            0);
  {
    SCOPED_TRACE("pilot cabin");
    const std::vector<std::string> names = ExpectTargetsFit(TapTargets());
    EXPECT_EQ(Count(names, "Passenger_"), 3u);
    EXPECT_EQ(Count(names, "PassengerTap_"), 3u);
    EXPECT_EQ(Count(names, "BtnBack"), 1u);
    EXPECT_EQ(names.size(), 7u);
    ExpectBackInCorner();
    ExpectCoversWindow("PilotCabin");
  }
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// The shop counter: the shelf's twelve things and the notes are whole, big enough and reachable,
// and its two backgrounds cover the window.
TEST_P(WindowShapesFlowTest, TheShopCountersTargetsAreWholeBigAndInPlaceInBothScenes) {
  using namespace Game::Scripts::OrderGame2;
  ASSERT_TRUE(OpenJob("shop counter", [] {
    auto* shop = OrderGame2Manager::Instance();
    return shop && shop->HasBegun();
  }));
  OrderGame2Manager* shop = OrderGame2Manager::Instance();
  {
    SCOPED_TRACE("shop counter ordering");
    ExpectCoversWindow("Order2Shop");
    ExpectBackInCorner();
  }
  ASSERT_GE(RunUntil(
                [&] {
                  return shop->state2->gameObject()->ActiveInHierarchy() &&
                         !shop->phaseSwitch->IsSwitching();
                },
                12),
            0);
  {
    SCOPED_TRACE("shop counter shelf");
    const std::vector<std::string> names = ExpectTargetsFit(TapTargets());
    EXPECT_EQ(Count(names, "Order2Item_"), 12u);
    EXPECT_EQ(Count(names, "BtnBack"), 1u);
    EXPECT_EQ(names.size(), 13u);
    ExpectCoversWindow("Order2Aisle");
  }
  Image* wanted = shop->state2->shelves->SlotOf(shop->Question());
  ASSERT_NE(wanted, nullptr);
  ASSERT_TRUE(TapObject(wanted->gameObject()->Name()));
  auto* bar = shop->state1->optionMoney.Get();
  ASSERT_GE(RunUntil(
                [&] {
                  if (!bar->gameObject()->ActiveInHierarchy() ||
                      bar->transform()->LocalScale().x != 1.0f) {
                    return false;
                  }
                  for (int k = 0; k < 3; ++k) {
                    if (bar->Slot(k)->transform()->LocalScale().x != 1.0f) return false;
                  }
                  return true;
                },
                10),
            0);
  {
    SCOPED_TRACE("shop counter money bar");
    const std::vector<std::string> names = ExpectTargetsFit(TapTargets());
    EXPECT_EQ(Count(names, "MoneyNote_"), 3u);
    EXPECT_EQ(Count(names, "BtnBack"), 1u);
    EXPECT_EQ(names.size(), 4u);
  }
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// The firefighter game: the pair and the street it runs on while toys fall, then the four fires
// (the pair no longer takes presses), each whole, big enough and above the banner.
TEST_P(WindowShapesFlowTest, TheFirefightersPairStreetAndFiresAreWholeBigAndInPlace) {
  using Game::Scripts::FireMan::FireManManager;
  Open("SelectSkin");
  Seconds(2.5);
  Tap(OnScreen(Find("Job_FIREMAN")).Center());
  ASSERT_GE(
      StepUntil([&] { return Active() == "Gameplay" && !LoadSceneManager::IsLoading(); }, 8 * 60),
      0);
  FireManManager* fireman = FireManManager::Instance();
  ASSERT_NE(fireman, nullptr);
  Seconds(1);  // the pair has run in
  {
    SCOPED_TRACE("firefighter toys");
    const std::vector<std::string> names = ExpectTargetsFit(TapTargets());
    EXPECT_EQ(Count(names, "FirePair"), 1u);
    EXPECT_EQ(Count(names, "FireGround"), 1u);
    EXPECT_EQ(Count(names, "BtnBack"), 1u);
    EXPECT_EQ(names.size(), 3u);
    ExpectBackInCorner();
    ExpectCoversWindow("FiremanStreet");
  }
  fireman->AddListenerFire();
  Seconds(1);
  {
    SCOPED_TRACE("firefighter fires");
    const std::vector<std::string> names = ExpectTargetsFit(TapTargets());
    EXPECT_EQ(Count(names, "Fire_"), 4u);
    EXPECT_EQ(Count(names, "FireGround"), 1u);
    EXPECT_EQ(Count(names, "BtnBack"), 1u);
    EXPECT_EQ(names.size(), 6u);
    for (int k = 0; k < 4; ++k) {
      // Above the banner: the reference's bottom 120 px.
      const Rect r = OnScreen(Find("Fire_" + std::to_string(k)));
      EXPECT_GE(r.y, Art(0, 960).y - 0.5f) << k;
    }
  }
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// Order game 1: the card's button, the sixteen shelf items, then the four items to place and the
// sixteen slots of the placing shelf are whole, big enough, reachable and above the banner's
// edge; its shop covers the window.
TEST_P(WindowShapesFlowTest, OrderGame1sTargetsAreWholeBigAndAboveTheBannerInEveryPhase) {
  using Game::Scripts::OrderGame1::OrderGame1Manager;
  ASSERT_TRUE(OpenJob("shop", [] { return OrderGame1Manager::Instance() != nullptr; }));
  auto* shop = OrderGame1Manager::Instance();
  // Everything a child taps keeps clear of the banner along the reference screen's bottom.
  auto aboveBanner = [&](const std::vector<GameObject*>& targets) {
    for (GameObject* go : targets) {
      if (go->Name() == "BtnBack") continue;
      EXPECT_GE(OnScreen(go).y, Art(0, 960).y - 0.5f) << go->Path();
    }
  };
  ASSERT_GE(RunUntil(
                [&] {
                  return Tappable("BtnOrderDone") &&
                         Find("OrderCard")->transform()->LocalScale().x == 1.0f;
                },
                8),
            0);
  {
    SCOPED_TRACE("order card");
    const std::vector<GameObject*> targets = TapTargets();
    EXPECT_EQ(ExpectTargetsFit(targets), (std::vector<std::string>{"BtnOrderDone", "BtnBack"}));
    aboveBanner(targets);
    ExpectBackInCorner();
    ExpectCoversWindow("Order1Shop");
  }
  ASSERT_TRUE(TapObject("BtnOrderDone"));
  ASSERT_GE(RunUntil(
                [&] {
                  return shop->IsShelfOpen() &&
                         Find("Shelves")->transform()->LocalScale().x == 1.0f;
                },
                3),
            0);
  {
    SCOPED_TRACE("first shelf");
    const std::vector<GameObject*> targets = TapTargets();
    const std::vector<std::string> names = ExpectTargetsFit(targets);
    EXPECT_EQ(Count(names, "ShelfItem_"), 16u);
    EXPECT_EQ(names.size(), 17u);
    aboveBanner(targets);
  }
  for (const auto& wanted : shop->CorrectSprites()) {
    ASSERT_TRUE(TapObject(shop->ShelfSlotOf(wanted)->gameObject()->Name()));
    ASSERT_GE(RunUntil([&] { return !shop->IsClicked(); }, 3), 0);
  }
  ASSERT_GE(RunUntil([&] { return shop->IsPlacing() && !shop->phaseSwitch->IsSwitching(); }, 10),
            0);
  {
    SCOPED_TRACE("placing shelf");
    const std::vector<GameObject*> targets = TapTargets();
    const std::vector<std::string> names = ExpectTargetsFit(targets);
    EXPECT_EQ(Count(names, "DragItem_"), 4u);
    EXPECT_EQ(Count(names, "PlaceSlot_"), 16u);
    EXPECT_EQ(names.size(), 21u);
    aboveBanner(targets);
    ExpectCoversWindow("Order1Shop");
  }
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowShapesFlowTest,
                         ::testing::Values(Shape{1024, 768}, Shape{1280, 800}, Shape{1366, 768},
                                           Shape{1280, 720}, Shape{2560, 1080}, Shape{3440, 1440},
                                           Shape{720, 1280}),
                         [](const auto& shape) { return Describe(shape.param); });

// A window resized while a puzzle waits: the right answer, tapped where it now shows in the
// very frame the window changed, counts.
class ResizeFlowTest : public WindowShapeKit {};

TEST_F(ResizeFlowTest, ARightAnswerTappedAtItsNewPlaceRightAfterAResizeCounts) {
  OpenGame();
  const Shape shapes[] = {{1024, 768}, {720, 1280}, {2560, 1080}};
  int answered = 0;
  for (const Shape& shape : shapes) {
    SCOPED_TRACE(Describe(shape));
    WaitForPuzzle();
    EXPECT_EQ(game->Score(), answered);
    WaitForBubbles();
    const int right = RightBubble();
    ASSERT_GE(right, 0);
    const int correct = audio->PlayCount("correct");
    // The picture's place as an art point, read in the window as it is.
    const Vec2 before = ScreenOf(Picture(right)->transform()->Position());
    const Vec2 art(960 + (before.x - W() / 2) / Scale(), 540 - (before.y - H() / 2) / Scale());
    Screen::SetSize(shape.width, shape.height);
    const Vec2 now = Art(art.x, art.y);
    EXPECT_GT(glm::length(now - before), 50.0f);  // it really moved
    Tap(now);
    EXPECT_TRUE(game->IsClicked());
    EXPECT_EQ(audio->PlayCount("correct"), correct + 1);
    ExpectBackInCorner();
    ++answered;
  }
  WaitForPuzzle();
  EXPECT_EQ(game->Score(), answered);
  EXPECT_EQ(audio->PlayCount("fail"), 0);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

}  // namespace
