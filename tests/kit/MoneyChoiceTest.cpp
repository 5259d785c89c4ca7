// The kit's three-note money choice on a small canvas with real pictures: the deal over many
// seeds and several pools (the right note never first, in the second and third slot about
// equally often, three different notes), pools too small for three notes, the notes popping in
// one by one at their places, a new deal while the last one still pops in, and the choice going
// away in the middle of it.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/render/Sprites.h"
#include "game/minigames/kit/MoneyChoice.h"
#include "shell/ShellTestKit.h"

using namespace Engine;
using Game::Scripts::Kit::MoneyChoice;

namespace {

class MoneyChoiceTest : public TestSupport::ShellWorldTest {
 protected:
  /// Three slots in a row and their places a little lower, and the choice over them, built as
  /// a template builds it (its scene data set before it wakes). "" in `pool` is an empty entry.
  void Make(const std::vector<std::string>& pool) {
    std::vector<Ref<Image>> slots;
    std::vector<Ref<Transform>> places;
    for (int k = 0; k < 3; ++k) {
      const float x = -400.0f + 400.0f * static_cast<float>(k);
      slots.push_back(MakeImage("Note_" + std::to_string(k), Root(), {x, 200}, {300, 190}));
      places.push_back(MakeRect("Place_" + std::to_string(k), Root(), {x, 0}, {0, 0})->transform());
    }
    Instantiate(Template{"Money", [&](GameObject& root) {
                           choice = root.AddComponent<MoneyChoice>();
                           choice->money = slots;
                           choice->moneyDefaultPos = places;
                           for (const std::string& name : pool) {
                             choice->sprites.push_back(name.empty() ? nullptr : Sprites::Get(name));
                           }
                         }});
    Frames(1);
  }
  Image* Slot(int k) { return choice->Slot(k); }
  float ScaleOf(int k) { return Slot(k)->transform()->LocalScale().x; }

  MoneyChoice* choice = nullptr;
};

struct PoolCase {
  const char* name;
  std::vector<std::string> pool;
  size_t distinct;  // different notes in it
};
void PrintTo(const PoolCase& c, std::ostream* os) { *os << c.name; }

class MoneyChoiceDealTest : public MoneyChoiceTest,
                            public ::testing::WithParamInterface<PoolCase> {};

// Over many seeds: the right note is in the second or the third slot, each about half the
// time, never in the first; the three notes always differ; every note of the pool is dealt.
TEST_P(MoneyChoiceDealTest, TheRightNoteIsNeverFirstAndTheThreeNotesAlwaysDiffer) {
  const PoolCase& c = GetParam();
  Make(c.pool);
  constexpr int kSeeds = 600;
  std::array<int, 3> rightIn{};
  std::map<const Sprite*, int> dealt, asRight;
  for (uint32_t seed = 1; seed <= kSeeds; ++seed) {
    SCOPED_TRACE(seed);
    Random::InitState(seed);
    const SpriteRef right = choice->Deal();
    ASSERT_NE(right, nullptr);
    const int slot = choice->CorrectSlot();
    ASSERT_TRUE(slot == 1 || slot == 2) << slot;
    ++rightIn[static_cast<size_t>(slot)];
    EXPECT_EQ(Slot(slot)->sprite(), right);
    EXPECT_EQ(choice->CorrectMoney(), right);
    EXPECT_TRUE(choice->IsCorrect(Slot(slot)));
    std::set<const Sprite*> shown;
    for (int k = 0; k < 3; ++k) {
      ASSERT_NE(Slot(k)->sprite(), nullptr);
      EXPECT_FALSE(Slot(k)->sprite()->Empty());
      EXPECT_TRUE(Slot(k)->gameObject()->ActiveSelf());
      EXPECT_EQ(ScaleOf(k), 0.0f);  // waiting to pop in
      shown.insert(Slot(k)->sprite().get());
      ++dealt[Slot(k)->sprite().get()];
      if (k != slot) {
        EXPECT_FALSE(choice->IsCorrect(Slot(k)));
      }
    }
    EXPECT_EQ(shown.size(), 3u);
    ++asRight[right.get()];
  }
  EXPECT_EQ(rightIn[0], 0);
  // A fair coin over 600 deals stays within 40..60 % far beyond any reasonable doubt.
  EXPECT_GT(rightIn[1], kSeeds * 4 / 10);
  EXPECT_GT(rightIn[2], kSeeds * 4 / 10);
  EXPECT_EQ(dealt.size(), c.distinct);
  EXPECT_EQ(asRight.size(), c.distinct);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Pools, MoneyChoiceDealTest,
    ::testing::Values(PoolCase{"FiveNotes",
                               {"emoji_cat", "emoji_dog", "emoji_car", "emoji_boat", "emoji_kite"},
                               5},
                      PoolCase{"ExactlyThree", {"emoji_cat", "emoji_dog", "emoji_car"}, 3},
                      PoolCase{"RepeatsAndEmptyEntriesAreSkipped",
                               {"emoji_cat", "", "emoji_cat", "emoji_dog", "", "emoji_car",
                                "emoji_dog", "emoji_boat"},
                               4}),
    [](const ::testing::TestParamInfo<PoolCase>& param) { return param.param.name; });

// Too few notes for three: said at each deal; the right note is still dealt, never first, and
// the slots without a note are hidden (not tappable); an empty pool deals nothing. A later
// deal from a full pool shows every slot again.
struct ShortCase {
  const char* name;
  std::vector<std::string> pool;
  int shown;  // slots that get a note
};
void PrintTo(const ShortCase& c, std::ostream* os) { *os << c.name; }

class MoneyChoiceShortTest : public MoneyChoiceTest,
                             public ::testing::WithParamInterface<ShortCase> {};

TEST_P(MoneyChoiceShortTest, APoolTooSmallIsLoggedAndTheRightNoteIsStillDealtNeverFirst) {
  const ShortCase& c = GetParam();
  Make(c.pool);
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    Random::InitState(seed);
    log.Clear();
    const SpriteRef right = choice->Deal();
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.HasSubstring(LogLevel::Error, "MoneyChoice: the note pool holds"));
    int shown = 0;
    std::set<const Sprite*> notes;
    for (int k = 0; k < 3; ++k) {
      if (!Slot(k)->gameObject()->ActiveSelf()) continue;
      ++shown;
      notes.insert(Slot(k)->sprite().get());
    }
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(notes.size(), static_cast<size_t>(c.shown));
    if (c.shown == 0) {
      EXPECT_EQ(right, nullptr);
      EXPECT_EQ(choice->CorrectSlot(), -1);
      continue;
    }
    ASSERT_NE(right, nullptr);
    ASSERT_GE(choice->CorrectSlot(), 1);
    EXPECT_TRUE(Slot(choice->CorrectSlot())->gameObject()->ActiveSelf());
    EXPECT_EQ(Slot(choice->CorrectSlot())->sprite(), right);
    EXPECT_FALSE(Slot(0)->gameObject()->ActiveSelf() && Slot(0)->sprite() == right);
  }
  log.Clear();
  choice->sprites = {Sprites::Get("emoji_cat"), Sprites::Get("emoji_dog"),
                     Sprites::Get("emoji_car")};
  choice->Deal();
  for (int k = 0; k < 3; ++k) EXPECT_TRUE(Slot(k)->gameObject()->ActiveSelf()) << k;
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Pools, MoneyChoiceShortTest,
    ::testing::Values(ShortCase{"TwoNotes", {"emoji_cat", "emoji_dog"}, 2},
                      ShortCase{
                          "TwoNotesAfterRepeats", {"emoji_cat", "emoji_cat", "", "emoji_dog"}, 2},
                      ShortCase{"OneNote", {"emoji_cat"}, 1}, ShortCase{"NoNote", {"", ""}, 0}),
    [](const ::testing::TestParamInfo<ShortCase>& param) { return param.param.name; });

// The notes pop in one after another at their places, 0.5 s after the call and 0.5 s apart:
// slot k grows over 0.5 + 0.5k .. 1 + 0.5k, with the choice's ease (OutBack overshoots, the
// library's default ease does not).
TEST_F(MoneyChoiceTest, TheNotesPopInOneByOneAtTheirPlaces) {
  for (const Ease ease : {Ease::OutBack, Ease::OutQuad}) {
    SCOPED_TRACE(ease == Ease::OutBack ? "OutBack" : "OutQuad");
    Make({"emoji_cat", "emoji_dog", "emoji_car", "emoji_boat"});
    choice->popEase = ease;
    choice->Deal();
    const double start = Time::UnscaledNow();
    auto at = [&](double t) { Seconds(start + t - Time::UnscaledNow()); };
    choice->PopIn();
    at(0.45);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(ScaleOf(k), 0.0f);
    float peak = 0;
    for (int k = 0; k < 3; ++k) {
      SCOPED_TRACE(k);
      const Vec3 place = choice->moneyDefaultPos[static_cast<size_t>(k)]->Position();
      at(0.5 + 0.5 * k + 0.05);
      EXPECT_NEAR(Slot(k)->transform()->Position().x, place.x, 1e-4f);
      EXPECT_NEAR(Slot(k)->transform()->Position().y, place.y, 1e-4f);
      EXPECT_GT(ScaleOf(k), 0.0f);
      if (k < 2) {
        EXPECT_EQ(ScaleOf(k + 1), 0.0f);
      }
      for (int f = 0; f < 25; ++f) {
        Frames(1);
        peak = std::max(peak, ScaleOf(k));
      }
    }
    at(2.1);
    for (int k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(ScaleOf(k), 1.0f);
    if (ease == Ease::OutBack) {
      EXPECT_GT(peak, 1.02f);
    } else {
      EXPECT_LE(peak, 1.0f);
    }
    Destroy(choice->gameObject());
    for (int k = 0; k < 3; ++k) Destroy(Slot(k)->gameObject());
    Frames(1);
  }
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// A new deal while the last one still pops in: the old notes stop growing and the new ones wait
// at scale 0 for their own pop-in. The choice going away in the middle of a pop-in leaves
// nothing running: the notes stay as they were.
TEST_F(MoneyChoiceTest, ANewDealStopsThePopInAndTheChoiceGoingAwayStopsIt) {
  Make({"emoji_cat", "emoji_dog", "emoji_car", "emoji_boat"});
  choice->Deal();
  choice->PopIn();
  Seconds(0.8);
  EXPECT_GT(ScaleOf(0), 0.0f);
  choice->Deal();
  Seconds(2.5);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(ScaleOf(k), 0.0f) << k;

  choice->PopIn();
  Seconds(0.8);
  EXPECT_GT(ScaleOf(0), 0.0f);
  Transform* later[] = {Slot(1)->transform(), Slot(2)->transform()};
  Destroy(choice);
  Frames(1);
  Seconds(2.5);
  for (Transform* t : later) EXPECT_EQ(t->LocalScale().x, 0.0f);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

}  // namespace
