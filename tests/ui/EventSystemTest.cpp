// Raycasts (order and every skip rule) and pointer dispatch (nearest handler, click, drag
// threshold, release order, drops under a dragged item), all through taps and drags fed to
// the input layer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Sprites.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "support/TempDir.h"
#include "support/UiTestKit.h"

using namespace Engine;

namespace {

/// Records every pointer event it gets as "name.Event".
class Journaling : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerClickHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IDropHandler {
 public:
  // Not owned, and Note uses it without a null check, so it must be set before the first event
  // arrives; the fixture's Journal helper does that as it adds the component.
  std::vector<std::string>* journal = nullptr;
  void OnPointerDown(PointerEventData&) override { Note("Down"); }
  void OnPointerUp(PointerEventData&) override { Note("Up"); }
  void OnPointerClick(PointerEventData&) override { Note("Click"); }
  void OnBeginDrag(PointerEventData&) override { Note("BeginDrag"); }
  void OnDrag(PointerEventData&) override { Note("Drag"); }
  void OnEndDrag(PointerEventData&) override { Note("EndDrag"); }
  void OnDrop(PointerEventData&) override { Note("Drop"); }

 private:
  // The object's name comes first, so entries from several objects can share one list and still be
  // told apart, as in "Item.Down" and "Slot.Drop".
  void Note(const char* what) { journal->push_back(Name() + "." + what); }
};

class EventSystemTest : public TestSupport::UiWorldTest {
 protected:
  // Adds the recorder and hands it the fixture's list in one step, so no input can reach it while
  // the pointer is still null.
  Journaling* Journal(GameObject* go) {
    auto* j = go->AddComponent<Journaling>();
    j->journal = &journal;
    return j;
  }
  // One list for every object in a test: comparing the whole vector checks the order across
  // objects, and also that nothing else fired.
  std::vector<std::string> journal;
};

// Raycast -------------------------------------------------------------------------------------

TEST_F(EventSystemTest, TopmostTargetWinsAndEverySkipRuleLetsTheOneBelowHaveIt) {
  // Back spans -200 to 200 on both axes and Front -100 to 100, so (150, 150) lies on Back alone
  // and (500, 0) on neither.
  MakeImage("Back", Root(), {0, 0}, {400, 400});
  Image* front = MakeImage("Front", Root(), {0, 0}, {200, 200});
  const Vec2 centre = Screen({0, 0});
  EXPECT_EQ(HitAt(centre), "Front");             // last sibling on top
  EXPECT_EQ(HitAt(Screen({150, 150})), "Back");  // outside Front
  EXPECT_EQ(HitAt(Screen({500, 0})), "");

  struct Skip {
    const char* name;
    std::function<void()> apply, undo;
  };
  // Added before the table is run, so the other rows also show that a group left at its defaults
  // does not stop Front from being hit.
  CanvasGroup* group = front->gameObject()->AddComponent<CanvasGroup>();
  const Skip skips[] = {
      {"inactive", [&] { front->gameObject()->SetActive(false); },
       [&] { front->gameObject()->SetActive(true); }},
      {"raycast target off", [&] { front->raycastTarget = false; },
       [&] { front->raycastTarget = true; }},
      {"graphic disabled", [&] { front->SetEnabled(false); }, [&] { front->SetEnabled(true); }},
      {"group not blocking", [&] { group->SetBlocksRaycasts(false); },
       [&] { group->SetBlocksRaycasts(true); }},
  };
  // The second check in each round proves that undo put Front back, so a later row can fail only
  // by its own rule and not by what an earlier one left behind.
  for (const Skip& s : skips) {
    SCOPED_TRACE(s.name);
    s.apply();
    EXPECT_EQ(HitAt(centre), "Back");
    s.undo();
    EXPECT_EQ(HitAt(centre), "Front");
  }
  // A group that does not block takes its whole subtree with it.
  MakeImage("FrontChild", front->gameObject(), {0, 0}, {50, 50});
  EXPECT_EQ(HitAt(centre), "FrontChild");
  group->SetBlocksRaycasts(false);
  // FrontChild has no group of its own, yet it is skipped along with Front, which leaves Back as
  // the only one of the three at the centre.
  EXPECT_EQ(HitAt(centre), "Back");
}

TEST_F(EventSystemTest, LaterCanvasOrderIsOnTopAndAnEdgeOnBoardIsNotHit) {
  // Low and High cover the same place, so the canvas order alone decides between them: 5 puts High
  // in front, -1 puts it behind.
  MakeImage("Low", Root(), {0, 0}, {100, 100});
  Canvas* top = MakeCanvas("Top", 5);
  MakeImage("High", top->gameObject(), {0, 0}, {100, 100});
  EXPECT_EQ(HitAt(Screen({0, 0})), "High");
  top->SetSortingOrder(-1);
  EXPECT_EQ(HitAt(Screen({0, 0})), "Low");

  // Placed at x = 300, clear of Low and High, which reach only to 50: a miss on Board finds
  // nothing else there.
  Image* board = MakeImage("Board", top->gameObject(), {300, 0}, {100, 100});
  EXPECT_EQ(HitAt(Screen({300, 0})), "Board");
  board->transform()->SetLocalEulerAngles({90, 0, 0});  // turned edge-on
  EXPECT_EQ(HitAt(Screen({300, 0})), "");
  board->transform()->SetLocalEulerAngles({60, 0, 0});  // foreshortened to half its height
  // Cosine of 60 degrees is 0.5, so the 100 units of height look like 50, or 25 either side of the
  // centre. 20 is inside; 30 is outside, though it would hit the unturned board.
  EXPECT_EQ(HitAt(Screen({300, 20})), "Board");
  EXPECT_EQ(HitAt(Screen({300, 30})), "");
}

TEST_F(EventSystemTest, TransparentCornerUnderTheAlphaThresholdReachesWhatLiesBelow) {
  // A 4x4 picture whose top-left pixel is transparent.
  auto decoder = std::make_shared<TestSupport::FakeImageDecoder>();
  auto pixels = TestSupport::Solid(4, 4);
  // Four bytes a pixel with alpha last: index 3 is the alpha of the first pixel, the top-left one.
  pixels[3] = 0;
  decoder->Add("Round.png", {4, 4, pixels});
  Sprites::SetDecoder(decoder);
  TestSupport::TempDir dir;
  std::filesystem::create_directories(dir / "pictures");
  // The bytes written are no real PNG; the pixels come from the fake decoder, where they were
  // added under this file's name.
  dir.Write("pictures/Round.png", "png");
  Resources::AddSearchPath(dir.Path());
  Resources::AddJson("pictures", R"({"pictures": [{"name": "Round", "file": "pictures/Round.png",
                                   "width": 4, "height": 4}]})");

  MakeImage("Below", Root(), {0, 0}, {400, 400});
  Image* round = MakeImage("Round", Root(), {0, 0}, {400, 400});
  round->SetSprite(Sprites::Get("Round"));
  // Four pixels across 400 units make each 100 units wide. The top-left one covers x -200 to -100
  // and y 100 to 200, so its centre is (-150, 150).
  const Vec2 topLeftPixel = Screen({-150, 150}), middle = Screen({0, 0});
  EXPECT_EQ(HitAt(topLeftPixel), "Round");  // no threshold: the whole rect
  round->alphaHitTestMinimumThreshold = 0.5f;
  EXPECT_EQ(HitAt(topLeftPixel), "Below");
  EXPECT_EQ(HitAt(middle), "Round");

  // The same point is now tapped, to show that dispatch obeys the threshold as the raycast does:
  // the click lands on Below, not on Round above it.
  auto* below = Root()->FindDescendant("Below");
  auto* relay = below->AddComponent<EventTrigger>();
  int clicks = 0;
  relay->AddListener(EventTriggerType::PointerClick, [&](PointerEventData&) { ++clicks; });
  Tap(topLeftPixel);
  EXPECT_EQ(clicks, 1);
}

// Dispatch ------------------------------------------------------------------------------------

TEST_F(EventSystemTest, EventsGoToTheNearestHandlerOfTheirType) {
  Image* parent = MakeImage("Parent", Root(), {0, 0}, {400, 400});
  Image* child = MakeImage("Child", parent->gameObject(), {0, 0}, {100, 100});
  // Parent handles every event type and the child's relay just one, so each type has to look for
  // its handler separately, starting from the child that was hit.
  Journal(parent->gameObject());
  auto* relay = child->gameObject()->AddComponent<EventTrigger>();
  relay->AddListener(EventTriggerType::PointerClick,
                     [&](PointerEventData&) { journal.push_back("Child.relay.Click"); });
  Tap(Screen({0, 0}));
  // The relay has only a click entry: down and up pass it by to the parent.
  EXPECT_EQ(journal, (std::vector<std::string>{"Parent.Down", "Parent.Up", "Child.relay.Click"}));

  journal.clear();
  // The relay component stays on the child but has no click entry left. Whether it takes an event
  // depends on its entries at that moment, so the click now climbs to Parent.
  relay->RemoveAllListeners(EventTriggerType::PointerClick);
  Tap(Screen({0, 0}));
  EXPECT_EQ(journal, (std::vector<std::string>{"Parent.Down", "Parent.Up", "Parent.Click"}));
}

TEST_F(EventSystemTest, ClickOnlyWhenDownAndUpAreOnTheSameHandler) {
  // A covers x -400 to -200 and B 200 to 400, so the presses and releases below fall well inside
  // one or the other.
  Image* a = MakeImage("A", Root(), {-300, 0}, {200, 200});
  Image* b = MakeImage("B", Root(), {300, 0}, {200, 200});
  auto* buttonA = a->gameObject()->AddComponent<Button>();
  auto* buttonB = b->gameObject()->AddComponent<Button>();
  int clicksA = 0, clicksB = 0;
  buttonA->onClick.Add([&] { ++clicksA; });
  buttonB->onClick.Add([&] { ++clicksB; });

  Tap(Screen({-300, 0}));
  EXPECT_EQ(clicksA, 1);
  Press(Screen({-300, 0}));
  EXPECT_EQ(a->Tint(), buttonA->colors.pressed);
  Release(Screen({300, 0}));  // down on A, up on B: nobody clicks
  EXPECT_EQ(clicksA, 1);
  EXPECT_EQ(clicksB, 0);
  EXPECT_EQ(a->Tint(), buttonA->colors.normal);
  // Wandering off and back before release still clicks (no drag handler to take it).
  Press(Screen({-300, 0}));
  // This goes 600 pixels away, far past the drag threshold. The click survives because neither the
  // button nor anything above it handles drags.
  MoveTo(Screen({300, 0}));
  // The release is 10 units from the press but still on A: the handler has to match, not the
  // point.
  Release(Screen({-290, 0}));
  EXPECT_EQ(clicksA, 2);
  buttonA->SetInteractable(false);
  // A button that is not interactable ignores the tap, so the count stays at 2, and its tint is
  // the disabled one.
  Tap(Screen({-300, 0}));
  EXPECT_EQ(clicksA, 2);
  EXPECT_EQ(a->Tint(), buttonA->colors.disabled);
}

TEST_F(EventSystemTest, DragBeginsAtTenPixelsAndReleaseRunsUpClickDropEndDrag) {
  Image* target = MakeImage("Target", Root(), {0, 0}, {400, 400});
  Image* item = MakeImage("Item", target->gameObject(), {0, 0}, {100, 100});
  Journal(target->gameObject());
  Journal(item->gameObject());

  Press(Screen({0, 0}));
  // Just short of the threshold: the press is recorded, but no drag event yet.
  MoveTo(Screen({9.9f, 0}));
  EXPECT_EQ(journal, (std::vector<std::string>{"Item.Down"}));
  MoveTo(Screen({10, 0}));
  // Ten pixels exactly is enough, and the move that crosses the threshold gives both BeginDrag and
  // the first Drag.
  EXPECT_EQ(journal, (std::vector<std::string>{"Item.Down", "Item.BeginDrag", "Item.Drag"}));
  MoveTo(Screen({10, 0}));  // no movement: no drag event
  MoveTo(Screen({20, 0}));
  // Emptied here so that the list below holds the events of the release alone, in order.
  journal.clear();
  Release(Screen({20, 0}));
  // Item took both the press and the drag, so its click is kept. It also still lies under the
  // pointer and so receives its own drop; Target handles the same events but is never reached.
  EXPECT_EQ(journal,
            (std::vector<std::string>{"Item.Up", "Item.Click", "Item.Drop", "Item.EndDrag"}));
}

TEST_F(EventSystemTest, DropReachesWhatLiesUnderADraggedItemThatStopsBlocking) {
  MakeImage("Slot", Root(), {300, 0}, {200, 200});
  Image* item = MakeImage("Item", Root(), {-300, 0}, {100, 100});
  Journal(Root()->FindDescendant("Slot"));
  auto* relay = item->gameObject()->AddComponent<EventTrigger>();
  auto* group = item->gameObject()->AddComponent<CanvasGroup>();
  auto* rt = item->rectTransform();
  relay->AddListener(EventTriggerType::BeginDrag, [&](PointerEventData&) {
    // The item follows the pointer and would otherwise be the first thing hit on release. Slot is
    // its sibling, not its parent, so a drop that began its search at Item would not come to Slot.
    group->SetBlocksRaycasts(false);
    journal.push_back("Item.BeginDrag");
  });
  relay->AddListener(EventTriggerType::Drag, [&](PointerEventData& d) {
    // The deltas have to add up to the full 600 pixels, from -300 to 300, including the move that
    // starts the drag; the check on the final position depends on it.
    rt->SetAnchoredPosition(rt->AnchoredPosition() + d.delta);  // canvas units are pixels
  });
  relay->AddListener(EventTriggerType::EndDrag, [&](PointerEventData&) {
    // EndDrag comes after Drop, so blocking again here cannot change who received the drop.
    group->SetBlocksRaycasts(true);
    journal.push_back("Item.EndDrag");
  });
  Drag(Screen({-300, 0}), Screen({300, 0}), 6);
  EXPECT_EQ(journal, (std::vector<std::string>{"Item.BeginDrag", "Slot.Drop", "Item.EndDrag"}));
  EXPECT_NEAR(rt->AnchoredPosition().x, 300, 1e-3f);
}

TEST_F(EventSystemTest, ADragTakenByAnotherObjectCancelsTheClickAndMultiTouchOffShowsOne) {
  Image* panel = MakeImage("Panel", Root(), {0, 0}, {600, 600});
  auto* relay = panel->gameObject()->AddComponent<EventTrigger>();
  int drags = 0;
  relay->AddListener(EventTriggerType::Drag, [&](PointerEventData&) { ++drags; });
  Image* button = MakeImage("Button", panel->gameObject(), {0, 0}, {200, 200});
  int clicks = 0;
  button->gameObject()->AddComponent<Button>()->onClick.Add([&] { ++clicks; });
  // The press belongs to Button and the drag to Panel, its parent. The release at x = 40 is still
  // on Button, which reaches to 100, so only the drag passing to another object can have cancelled
  // the click.
  Drag(Screen({0, 0}), Screen({40, 0}));
  EXPECT_GT(drags, 0);
  EXPECT_EQ(clicks, 0);

  Application::SetMultiTouchEnabled(false);
  InputFeed::PointerDown(0, Screen({0, 0}));
  // Pointer 0 is still held, so with multi-touch off this second touch is left out and the count
  // stays at 1.
  InputFeed::PointerDown(1, Screen({0, 0}));
  Frames(1);
  EXPECT_EQ(Input::TouchCount(), 1);
  InputFeed::PointerUp(1, Screen({0, 0}));
  InputFeed::PointerUp(0, Screen({0, 0}));
  Frames(1);
  // Both pointers went down and up on the button, yet only the first one clicks: the count goes
  // from 0 to 1.
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, AThrowingHandlerIsLoggedAndTheOthersStillRun) {
  Image* img = MakeImage("Img", Root(), {0, 0}, {100, 100});
  // The throwing relay and the journal sit on the same object and both take the click, so the
  // exception from one must not keep the event from the other.
  auto* relay = img->gameObject()->AddComponent<EventTrigger>();
  relay->AddListener(EventTriggerType::PointerClick,
                     [](PointerEventData&) { throw std::runtime_error("boom"); });
  Journal(img->gameObject());
  Tap(Screen({0, 0}));
  EXPECT_TRUE(log.HasSubstring(LogLevel::Error, "boom"));
  // Searched for rather than compared whole, as the journal also holds the down and up of the same
  // tap.
  EXPECT_NE(std::find(journal.begin(), journal.end(), "Img.Click"), journal.end());
}

}  // namespace
