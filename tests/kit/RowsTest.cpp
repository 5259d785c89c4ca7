// The kit's rows on a small canvas with real pictures: the tick row (what is still to find),
// the star bar (the score) and the collected row (what was gathered), each over a table of
// uses, good and bad.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Sprites.h"
#include "game/minigames/kit/CollectedRow.h"
#include "game/minigames/kit/StarBar.h"
#include "game/minigames/kit/TickRow.h"
#include "shell/ShellTestKit.h"

using namespace Engine;
using Game::Scripts::Kit::CollectedRow;
using Game::Scripts::Kit::StarBar;
using Game::Scripts::Kit::TickRow;

namespace {

// Each suite builds one row component over a line of images on the test canvas, plays a table case
// against it and compares the row's answers with the images' own sprite, active flag and scale.
// The images exist before the component does, because they are handed over as its scene data
// before it wakes. Calls take effect at once, while growing and popping need simulated time, so
// scales are read only after stepping past the animation. Each case also fixes the exact number of
// errors logged.
const char* const kPictures[] = {"emoji_cat",  "emoji_dog",  "emoji_car",
                                 "emoji_boat", "emoji_kite", "emoji_duck"};

// `k` must stay within 0 to 5, as nothing checks it. The tests compare sprites with ==, so they
// rely on the same name yielding an equal reference on every call.
SpriteRef PictureOf(int k) { return Sprites::Get(kPictures[k]); }
std::vector<SpriteRef> Pictures(int n) {
  std::vector<SpriteRef> out;
  for (int k = 0; k < n; ++k) out.push_back(PictureOf(k));
  return out;
}

class RowsTest : public TestSupport::ShellWorldTest {
 protected:
  /// `n` images in a row on the canvas, named `name`0, `name`1...
  std::vector<Ref<Image>> Row(const std::string& name, int n, float y) {
    std::vector<Ref<Image>> row;
    for (int k = 0; k < n; ++k) {
      // With a step of 200 and a width of 150, neighbours stay 50 apart: k = 0 sits at x = -600
      // and k = 3 at x = 0.
      row.push_back(
          MakeImage(name + std::to_string(k), Root(), {-600.0f + 200.0f * k, y}, {150, 150}));
    }
    return row;
  }
  /// A component of type T on a new object, built as a template builds it: `fill` sets its
  /// scene data before it wakes.
  template <class T, class F>
  T* Build(F fill) {
    // Filled in by the lambda while Instantiate runs. The pointer returned does not own the
    // component, which belongs to the new object.
    T* made = nullptr;
    Instantiate(Template{"Row", [&](GameObject& root) {
                           made = root.AddComponent<T>();
                           fill(*made);
                         }});
    return made;
  }
  static float ScaleOf(const Ref<Image>& image) { return image->transform()->LocalScale().x; }
};

// TickRow ------------------------------------------------------------------------------------

struct TickCase {
  const char* name;
  int icons;
  int pictures;  // given with SetIcons; -1: the icons keep the scene's pictures
  std::vector<int> ticks;
  bool newRowAfter;  // SetIcons again at once, while the ticks still grow
  int errors;
  // Needs exactly one entry per icon, hidden icons included, since the test indexes it by icon.
  std::vector<bool> ticked;  // per icon
  bool complete;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure
// instead of its raw bytes.
void PrintTo(const TickCase& c, std::ostream* os) { *os << c.name; }

class TickRowTest : public RowsTest, public ::testing::WithParamInterface<TickCase> {};

TEST_P(TickRowTest, ShowsTheGivenPicturesAndTicksEachShownOneOnce) {
  const TickCase& c = GetParam();
  const std::vector<Ref<Image>> icons = Row("Icon", c.icons, 0);
  const std::vector<Ref<Image>> ticks = Row("Tick", c.icons, 0);
  // Set before the row wakes, so that a case with -1 pictures has sprites for IndexOf to find.
  for (int k = 0; k < c.icons; ++k) icons[static_cast<size_t>(k)]->SetSprite(PictureOf(k));
  auto* row = Build<TickRow>([&](TickRow& r) {
    r.icons = icons;
    r.ticks = ticks;
  });
  for (const Ref<Image>& tick : ticks) EXPECT_EQ(ScaleOf(tick), 0.0f);  // hidden from the start

  if (c.pictures >= 0) row->SetIcons(Pictures(c.pictures));
  for (int k : c.ticks) row->Tick(k);
  Frames(2);
  if (c.newRowAfter) row->SetIcons(Pictures(c.pictures));
  // The margin carries every tick past the end of its growth. After a new row it also gives a
  // growth left running the time to show up as a scale other than 0.
  Seconds(TickRow::kGrowSeconds + 0.1);

  // The smaller number wins: 2 pictures on 4 icons show 2, and 5 pictures on 3 icons show 3.
  const int shown = c.pictures < 0 ? c.icons : std::min(c.pictures, c.icons);
  for (int k = 0; k < c.icons; ++k) {
    SCOPED_TRACE(k);
    const size_t i = static_cast<size_t>(k);
    EXPECT_EQ(icons[i]->gameObject()->ActiveSelf(), k < shown);
    EXPECT_EQ(row->IsTicked(k), c.ticked[i]);
    EXPECT_FLOAT_EQ(ScaleOf(ticks[i]), c.ticked[i] ? 1.0f : 0.0f);
  }
  // All six pictures are asked for, so those that found no icon must give -1 too: with 5 pictures
  // on 3 icons, pictures 3 and 4 are absent.
  for (int k = 0; k < 6; ++k) EXPECT_EQ(row->IndexOf(PictureOf(k)), k < shown ? k : -1) << k;
  EXPECT_EQ(row->IndexOf(nullptr), -1);
  EXPECT_EQ(row->TickedCount(),
            static_cast<int>(std::count(c.ticked.begin(), c.ticked.end(), true)));
  EXPECT_EQ(row->IsComplete(), c.complete);
  EXPECT_EQ(log.Count(LogLevel::Error), static_cast<size_t>(c.errors));
  for (const std::string& line : log.Texts(LogLevel::Error)) {
    EXPECT_EQ(line.rfind("TickRow: ", 0), 0u) << line;
  }
}

// In OutsideTheShownIcons, index 2 is a real icon but a hidden one, so it is refused like -1 and
// 4, one error each. A repeated tick is counted once and logs nothing. A row with no pictures is
// not complete, although nothing is left to find.
INSTANTIATE_TEST_SUITE_P(
    Cases, TickRowTest,
    ::testing::Values(
        TickCase{"TheScenesPictures", 3, -1, {0, 2, 1}, false, 0, {1, 1, 1}, true},
        TickCase{"FewerPicturesThanIcons", 4, 2, {1, 0}, false, 0, {1, 1, 0, 0}, true},
        TickCase{"MorePicturesThanIcons", 3, 5, {0}, false, 1, {1, 0, 0}, false},
        TickCase{"OutsideTheShownIcons", 4, 2, {-1, 2, 4}, false, 3, {0, 0, 0, 0}, false},
        TickCase{"TheSameIconTwice", 3, 3, {1, 1}, false, 0, {0, 1, 0}, false},
        TickCase{"NoPictures", 2, 0, {0}, false, 1, {0, 0}, false},
        TickCase{"ANewRowWhileTheTicksGrow", 3, 3, {0, 1, 2}, true, 0, {0, 0, 0}, false}),
    [](const ::testing::TestParamInfo<TickCase>& param) { return param.param.name; });

// StarBar ------------------------------------------------------------------------------------

struct StarCase {
  const char* name;
  int slots;
  bool litPicture;
  // Its length is also the number of LightNext calls, and it must be enough to fill the bar,
  // because the test ends by expecting a full one.
  std::vector<int> lit;  // what each LightNext returns
};
void PrintTo(const StarCase& c, std::ostream* os) { *os << c.name; }

class StarBarTest : public RowsTest, public ::testing::WithParamInterface<StarCase> {};

TEST_P(StarBarTest, LightsTheSlotsInOrderAndNothingOnceFull) {
  const StarCase& c = GetParam();
  const SpriteRef off = Sprites::Get("emoji_kite"), on = Sprites::Get("emoji_duck");
  const std::vector<Ref<Image>> slots = Row("Star", c.slots, 300);
  for (const Ref<Image>& slot : slots) slot->SetSprite(off);
  auto* bar = Build<StarBar>([&](StarBar& b) {
    b.slots = slots;
    if (c.litPicture) b.litSprite = on;
  });
  for (size_t n = 0; n < c.lit.size(); ++n) {
    SCOPED_TRACE(n);
    const int lit = bar->LitCount();
    // Read before LightNext, so it must name the slot about to be lit, or null when the bar is
    // already full.
    EXPECT_EQ(bar->NextSlot(), lit < c.slots ? slots[static_cast<size_t>(lit)].Get() : nullptr);
    EXPECT_EQ(bar->LightNext(), c.lit[n]);
    Seconds(StarBar::kPopSeconds + 0.05);
    for (int k = 0; k < c.slots; ++k) {
      const size_t i = static_cast<size_t>(k);
      // Without a lit picture the slots keep the unlit one, though LitCount still rises.
      EXPECT_EQ(slots[i]->sprite(), k < bar->LitCount() && c.litPicture ? on : off) << k;
      EXPECT_FLOAT_EQ(ScaleOf(slots[i]), 1.0f) << k;  // the pop ends where it began
    }
  }
  EXPECT_EQ(bar->LitCount(), c.slots);
  EXPECT_TRUE(bar->IsFull());
  EXPECT_EQ(bar->NextSlot(), nullptr);
  // Lighting a full bar returns -1 without logging, unlike an Add to a full CollectedRow, which
  // logs an error.
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StarBarTest,
    ::testing::Values(StarCase{"ThreeSlotsLitFourTimes", 3, true, {0, 1, 2, -1}},
                      StarCase{"NoSlots", 0, true, {-1}},
                      StarCase{"NoLitPicture", 2, false, {0, 1}}),
    [](const ::testing::TestParamInfo<StarCase>& param) { return param.param.name; });

// CollectedRow -------------------------------------------------------------------------------

struct CollectCase {
  const char* name;
  int slots;
  const char* steps;       // 'a': Add the next picture, 'c': Clear
  // Clears have no entry here: "aacaaa" has six steps but five results.
  std::vector<int> added;  // what each Add returns
  int errors;
};
void PrintTo(const CollectCase& c, std::ostream* os) { *os << c.name; }

class CollectedRowTest : public RowsTest, public ::testing::WithParamInterface<CollectCase> {};

TEST_P(CollectedRowTest, EachPicturePopsIntoTheNextFreeSlotUntilTheRowIsFull) {
  const CollectCase& c = GetParam();
  const std::vector<Ref<Image>> slots = Row("Collected", c.slots, -300);
  auto* row = Build<CollectedRow>([&](CollectedRow& r) { r.slots = slots; });
  auto shownCount = [&] {
    return std::count_if(slots.begin(), slots.end(),
                         [](const Ref<Image>& s) { return s->gameObject()->ActiveSelf(); });
  };
  EXPECT_EQ(shownCount(), 0);  // empty from the start

  size_t adds = 0;
  int picture = 0;
  for (const char* step = c.steps; *step; ++step) {
    SCOPED_TRACE(step - c.steps);
    if (*step == 'c') {
      row->Clear();
      // No frame is stepped in between, so Clear must empty the row within the call itself.
      EXPECT_EQ(row->Count(), 0);
      EXPECT_EQ(shownCount(), 0);
      continue;
    }
    // The counter runs on through a Clear, so a reused slot is given a different picture and a
    // stale sprite would be noticed. In "aacaaa" slot 0 gets picture 0 first and picture 2 later.
    const SpriteRef next = PictureOf(picture++ % 6);
    const int k = row->Add(next);
    // Stops the test before a missing table entry would be read past the end.
    ASSERT_LT(adds, c.added.size());
    EXPECT_EQ(k, c.added[adds++]);
    if (k >= 0) {
      EXPECT_EQ(row->Slot(k), slots[static_cast<size_t>(k)].Get());
      EXPECT_EQ(row->Slot(k)->sprite(), next);
      EXPECT_TRUE(row->Slot(k)->gameObject()->ActiveSelf());
    }
    // Holds after a refused Add as well: a full row keeps its slots and its count.
    EXPECT_EQ(shownCount(), row->Count());
    Seconds(0.5);  // the pop
    for (int s = 0; s < row->Count(); ++s) {
      EXPECT_FLOAT_EQ(ScaleOf(slots[static_cast<size_t>(s)]), 1.0f) << s;
    }
  }
  EXPECT_EQ(adds, c.added.size());
  EXPECT_EQ(row->Slot(-1), nullptr);
  EXPECT_EQ(row->Slot(c.slots), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error), static_cast<size_t>(c.errors));
  for (const std::string& line : log.Texts(LogLevel::Error)) {
    EXPECT_EQ(line.rfind("CollectedRow: ", 0), 0u) << line;
  }
}

// In ClearedWhenFull the third Add finds both slots taken and logs the one error; after the Clear,
// filling starts again at slot 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, CollectedRowTest,
    ::testing::Values(CollectCase{"UntilFullAndOneMore", 3, "aaaa", {0, 1, 2, -1}, 1},
                      CollectCase{"NoSlots", 0, "a", {-1}, 1},
                      CollectCase{"ClearedMidway", 3, "aacaaa", {0, 1, 0, 1, 2}, 0},
                      CollectCase{"ClearedWhenFull", 2, "aaaca", {0, 1, -1, 0}, 1}),
    [](const ::testing::TestParamInfo<CollectCase>& param) { return param.param.name; });

}  // namespace
