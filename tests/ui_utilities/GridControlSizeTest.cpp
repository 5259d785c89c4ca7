// The grid layout: where each active child goes (row, column, the centred last row), how tall
// the container becomes, what it does with inactive children and with a row length below 1, and
// how the container hangs from its parent's top once it runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/GridControlSize.h"
#include "support/UiTestKit.h"

using namespace Engine;
using Game::Scripts::Ui::GridControlSize;

namespace {

// Where an item was left before the layout: a layout that touches it moves it from here.
constexpr Vec2 kUntouchedAnchor{0.9f, 0.1f};
constexpr Vec2 kUntouchedPosition{11, 22};

struct GridCase {
  std::string name;
  int items;
  std::vector<int> inactive;  // child indices
  int perRow;
  bool centred;
  int lastRow;
  float lastRowLeft;           // anchorsLeftLastRow
  std::vector<float> anchors;  // x anchor of each active child, in child order
  std::vector<int> rows;       // row of each active child
};

class GridControlSizeTest : public TestSupport::UiWorldTest {
 protected:
  // A container in a 600 x 800 area, with `items` children of 100 x 100, and the settings of
  // every case: rows 120 high and 20 apart, 30 above, 40 below, columns from 0.2 in steps of 0.3.
  GridControlSize* MakeGrid(int items) {
    area = MakeRect("Area", Root(), {0, 0}, {600, 800});
    container = MakeRect("Grid", area->gameObject(), {0, 0}, {0, 0});
    container->SetPivot({0.5f, 1});
    for (int i = 0; i < items; ++i) {
      RectTransform* item = MakeRect("Item " + std::to_string(i), container->gameObject(),
                                     kUntouchedPosition, {100, 100});
      item->SetAnchors(kUntouchedAnchor, kUntouchedAnchor);
      item->SetAnchoredPosition(kUntouchedPosition);
    }
    auto* grid = container->gameObject()->AddComponent<GridControlSize>();
    grid->spaceOfRow = 20;
    grid->topDistance = 30;
    grid->botDistance = 40;
    grid->heightItem = 120;
    grid->anchorsLeft = 0.2f;
    grid->anchorsSpace = 0.3f;
    return grid;
  }
  RectTransform* Item(int i) const {
    return RectTransform::Of(container->gameObject()->Child(static_cast<size_t>(i)));
  }
  static void ExpectUntouched(const RectTransform* item) {
    EXPECT_EQ(item->AnchorMin(), kUntouchedAnchor);
    EXPECT_EQ(item->AnchorMax(), kUntouchedAnchor);
    EXPECT_EQ(item->AnchoredPosition(), kUntouchedPosition);
  }

  RectTransform* area = nullptr;
  RectTransform* container = nullptr;
};

TEST_F(GridControlSizeTest, ItemsGoByRowAndColumnAndTheLastRowCanBeCentred) {
  const std::vector<GridCase> cases = {
      {"7 by 3, centred: one item alone in the middle",
       7,
       {},
       3,
       true,
       2,
       0.5f,
       {0.2f, 0.5f, 0.8f, 0.2f, 0.5f, 0.8f, 0.5f},
       {0, 0, 0, 1, 1, 1, 2}},
      {"7 by 3, not centred: the last item in the first column",
       7,
       {},
       3,
       false,
       2,
       0.5f,
       {0.2f, 0.5f, 0.8f, 0.2f, 0.5f, 0.8f, 0.2f},
       {0, 0, 0, 1, 1, 1, 2}},
      {"8 by 3, centred: two items around the middle",
       8,
       {},
       3,
       true,
       2,
       0.35f,
       {0.2f, 0.5f, 0.8f, 0.2f, 0.5f, 0.8f, 0.35f, 0.65f},
       {0, 0, 0, 1, 1, 1, 2, 2}},
      {"6 by 3, centred: a full last row starts where the others do",
       6,
       {},
       3,
       true,
       1,
       0.2f,
       {0.2f, 0.5f, 0.8f, 0.2f, 0.5f, 0.8f},
       {0, 0, 0, 1, 1, 1}},
      {"1 by 4, centred: a single item in the middle", 1, {}, 4, true, 0, 0.5f, {0.5f}, {0}},
      {"inactive children are skipped: 6 children, 2 inactive, 3 a row",
       6,
       {1, 3},
       3,
       true,
       1,
       0.5f,
       {0.2f, 0.5f, 0.8f, 0.5f},
       {0, 0, 0, 1}},
  };
  for (const GridCase& c : cases) {
    SCOPED_TRACE(c.name);
    GridControlSize* grid = MakeGrid(c.items);
    grid->numberOfItemInRow = c.perRow;
    grid->isAlignmentCenter = c.centred;
    for (int i : c.inactive) Item(i)->gameObject()->SetActive(false);
    grid->ResetAllItems();

    EXPECT_EQ(grid->lastRow, c.lastRow);
    EXPECT_NEAR(grid->anchorsLeftLastRow, c.lastRowLeft, 1e-5);
    // As tall as all rows: (20 + 120) per row, less one gap, plus 30 above and 40 below.
    EXPECT_EQ(container->SizeDelta().x, 0.0f);
    EXPECT_NEAR(container->SizeDelta().y, 140.0f * static_cast<float>(c.lastRow + 1) - 20 + 70,
                1e-3);
    size_t active = 0;
    for (int i = 0; i < c.items; ++i) {
      SCOPED_TRACE("child " + std::to_string(i));
      const RectTransform* item = Item(i);
      if (!item->gameObject()->ActiveSelf()) {
        ExpectUntouched(item);
        continue;
      }
      ASSERT_LT(active, c.anchors.size());
      const float x = c.anchors[active];
      const int row = c.rows[active];
      EXPECT_NEAR(item->AnchorMin().x, x, 1e-5);
      EXPECT_NEAR(item->AnchorMax().x, x, 1e-5);
      EXPECT_EQ(item->AnchorMin().y, 1.0f);
      EXPECT_EQ(item->AnchorMax().y, 1.0f);
      EXPECT_EQ(item->AnchoredPosition().x, 0.0f);
      EXPECT_NEAR(item->AnchoredPosition().y, -60.0f - 140.0f * static_cast<float>(row) - 30, 1e-3);
      ++active;
    }
    EXPECT_EQ(active, c.anchors.size());
    Destroy(area->gameObject());
    Frames(1);
  }
}

TEST_F(GridControlSizeTest, WithEveryChildInactiveTheContainerShrinksToNothingAndNoChildMoves) {
  GridControlSize* grid = MakeGrid(4);
  grid->numberOfItemInRow = 2;
  container->SetSizeDelta({50, 300});
  for (int i = 0; i < 4; ++i) Item(i)->gameObject()->SetActive(false);
  grid->ResetAllItems();
  EXPECT_EQ(container->SizeDelta(), Vec2(0, 0));
  for (int i = 0; i < 4; ++i) ExpectUntouched(Item(i));
}

TEST_F(GridControlSizeTest, ARowLengthBelowOneIsLoggedAndLaidOutAsOnePerRow) {
  for (int perRow : {0, -3}) {
    SCOPED_TRACE(perRow);
    const size_t errorsBefore = log.Texts(LogLevel::Error).size();
    GridControlSize* grid = MakeGrid(3);
    grid->numberOfItemInRow = perRow;
    grid->isAlignmentCenter = true;
    grid->ResetAllItems();
    EXPECT_EQ(grid->lastRow, 2);
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(Item(i)->AnchorMin().x, i < 2 ? 0.2f : 0.5f, 1e-5);
      EXPECT_NEAR(Item(i)->AnchoredPosition().y, -60.0f - 140.0f * static_cast<float>(i) - 30,
                  1e-3);
    }
    const auto errors = log.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), errorsBefore + 1);  // once for the whole layout
    EXPECT_NE(errors.back().find("numberOfItemInRow"), std::string::npos);

    // Placing one item by hand says it too.
    grid->SetAnchors(Item(0)->gameObject(), 1);
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), errorsBefore + 2);
    EXPECT_NEAR(Item(0)->AnchoredPosition().y, -60.0f - 140.0f - 30, 1e-3);
    Destroy(area->gameObject());
    Frames(1);
  }
}

TEST_F(GridControlSizeTest, SetAnchorsGrowsTheContainerToTheRowOfTheItemPlaced) {
  GridControlSize* grid = MakeGrid(1);
  grid->numberOfItemInRow = 3;
  grid->SetAnchors(Item(0)->gameObject(), 4);  // row 1, column 1
  EXPECT_NEAR(container->SizeDelta().y, 140.0f * 2 - 20 + 70, 1e-3);
  EXPECT_NEAR(Item(0)->AnchorMin().x, 0.5f, 1e-5);
  grid->SetAnchors(Item(0)->gameObject(), 0);
  EXPECT_NEAR(container->SizeDelta().y, 140.0f - 20 + 70, 1e-3);
  // An object that is no UI object is refused, not crashed on.
  GameObject* plain = GameObject::Create("Plain", container->gameObject());
  grid->SetAnchors(plain, 2);
  EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
  grid->SetAnchors(nullptr, 2);
  EXPECT_EQ(log.Texts(LogLevel::Error).size(), 2u);
}

TEST_F(GridControlSizeTest, OnceRunningTheContainerSpansItsParentsTopEdgeAndItsItemsFollow) {
  GridControlSize* grid = MakeGrid(4);
  grid->numberOfItemInRow = 2;
  grid->anchorsLeft = 0.25f;
  grid->anchorsSpace = 0.5f;
  grid->ResetAllItems();
  Frames(1);
  EXPECT_EQ(container->AnchorMin(), Vec2(0, 1));
  EXPECT_EQ(container->AnchorMax(), Vec2(1, 1));
  const Rect r = container->rect();
  const Vec3 at = container->transform()->LocalPosition();  // in the area, from its centre
  EXPECT_NEAR(at.x + r.x, -300, 1e-3);                      // from the area's left edge
  EXPECT_NEAR(r.width, 600, 1e-3);                          // to its right edge
  EXPECT_NEAR(at.y + r.YMax(), 400, 1e-3);                  // hanging from its top
  EXPECT_NEAR(r.height, 140.0f * 2 - 20 + 70, 1e-3);        // as tall as its two rows
  // The second item: a quarter of the width from the right, on the first row.
  const Vec3 second = Item(1)->transform()->LocalPosition();
  EXPECT_NEAR(second.x, 600 * 0.75f - 300, 1e-3);
  EXPECT_NEAR(second.y, -60 - 30, 1e-3);
}

}  // namespace
