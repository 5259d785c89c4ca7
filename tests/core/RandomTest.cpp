// Random numbers: repeatable sequences, integer and float ranges, the world's generator.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "support/TestWorld.h"

using namespace Engine;

namespace {

// Seeds whose first raw value has all top 24 bits set or clear, so that the first Value() of a
// generator seeded with them is exactly 1 or exactly 0. Found once by search over seeds.
constexpr uint32_t kSeedFirstValueOne = 14784396;
constexpr uint32_t kSeedFirstValueZero = 68341133;

std::vector<uint32_t> RawSequence(uint32_t seed, int n) {
  Rng rng(seed);
  std::vector<uint32_t> out;
  for (int i = 0; i < n; ++i) out.push_back(rng.Next());
  return out;
}

TEST(RngTest, SameSeedGivesSameSequence) {
  EXPECT_EQ(RawSequence(42, 200), RawSequence(42, 200));
  EXPECT_NE(RawSequence(42, 200), RawSequence(43, 200));

  // Reseeding starts the sequence over, whatever was drawn before.
  Rng rng(7);
  for (int i = 0; i < 1000; ++i) rng.Next();
  rng.Seed(7);
  Rng fresh(7);
  for (int i = 0; i < 200; ++i) {
    ASSERT_EQ(rng.Range(-50, 50), fresh.Range(-50, 50)) << "draw " << i;
    ASSERT_EQ(rng.Value(), fresh.Value()) << "draw " << i;
  }
}

TEST(RngTest, GeneratorIsTheStandardMersenneTwister) {
  // The standard fixes this value (the 10000th output for the default seed), which is what
  // makes a seed replay the same game on every platform.
  Rng rng(5489);
  uint32_t v = 0;
  for (int i = 0; i < 10000; ++i) v = rng.Next();
  EXPECT_EQ(v, 4123659995u);
}

struct IntRangeCase {
  int min;
  int maxExclusive;
};

// Readable test names: "from_m2_to_2" for [-2, 2).
std::string RangeName(const ::testing::TestParamInfo<IntRangeCase>& info) {
  auto part = [](int v) {
    return v < 0 ? "m" + std::to_string(-static_cast<int64_t>(v)) : std::to_string(v);
  };
  return "from_" + part(info.param.min) + "_to_" + part(info.param.maxExclusive);
}

class RngIntRangeTest : public ::testing::TestWithParam<IntRangeCase> {};

TEST_P(RngIntRangeTest, CoversEveryValueAndNeverTheExclusiveMax) {
  const IntRangeCase c = GetParam();
  const int64_t span = static_cast<int64_t>(c.maxExclusive) - c.min;
  Rng rng(1234);
  std::map<int, int> seen;
  const int draws = static_cast<int>(span) * 300;
  for (int i = 0; i < draws; ++i) {
    const int v = rng.Range(c.min, c.maxExclusive);
    ASSERT_GE(v, c.min);
    ASSERT_LT(v, c.maxExclusive);
    ++seen[v];
  }
  ASSERT_EQ(static_cast<int64_t>(seen.size()), span) << "some value was never drawn";
  EXPECT_TRUE(seen.count(c.min));
  EXPECT_TRUE(seen.count(c.maxExclusive - 1));
  for (const auto& [value, hits] : seen) {
    // 300 expected per value; a fixed seed keeps this exact run repeatable.
    EXPECT_GT(hits, 200) << value;
    EXPECT_LT(hits, 400) << value;
  }
}

INSTANTIATE_TEST_SUITE_P(SmallRanges, RngIntRangeTest,
                         ::testing::Values(IntRangeCase{0, 1}, IntRangeCase{0, 2},
                                           IntRangeCase{0, 3}, IntRangeCase{-2, 2},
                                           IntRangeCase{5, 12}, IntRangeCase{INT_MIN, INT_MIN + 3},
                                           IntRangeCase{INT_MAX - 3, INT_MAX}),
                         RangeName);

TEST(RngTest, EmptyOrInvertedIntRangeGivesMin) {
  const IntRangeCase cases[] = {
      {0, 0}, {5, 5}, {5, 4}, {3, -3}, {INT_MAX, INT_MIN}, {INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}};
  Rng rng(9);
  for (const IntRangeCase& c : cases) {
    for (int i = 0; i < 20; ++i) {
      ASSERT_EQ(rng.Range(c.min, c.maxExclusive), c.min) << c.min << ".." << c.maxExclusive;
    }
  }
}

TEST(RngTest, ExtremeIntRangesDoNotOverflow) {
  // Under UBSan a signed overflow in the mapping would stop the run here.
  Rng rng(99);
  bool low = false, high = false;
  for (int i = 0; i < 2000; ++i) {
    const int v = rng.Range(INT_MIN, INT_MAX);
    ASSERT_LT(v, INT_MAX);
    low = low || v < INT_MIN / 2;
    high = high || v > INT_MAX / 2;
  }
  EXPECT_TRUE(low && high) << "the whole span should be reachable";

  for (int i = 0; i < 200; ++i) {
    const int a = rng.Range(-1, INT_MAX);
    ASSERT_GE(a, -1);
    ASSERT_LT(a, INT_MAX);
    const int b = rng.Range(INT_MIN, 1);
    ASSERT_LE(b, 0);
  }
}

TEST(RngTest, LargeIntRangeIsNotBiasedTowardsItsStart) {
  // A span of 3 * 2^30 does not divide 2^32: a plain modulo would put half of all draws in the
  // first third of the range instead of a third.
  constexpr int kMin = INT_MIN;
  constexpr int kMax = 1 << 30;  // INT_MIN + 3 * 2^30
  Rng rng(5);
  int firstThird = 0;
  constexpr int kDraws = 30000;
  for (int i = 0; i < kDraws; ++i) {
    const int v = rng.Range(kMin, kMax);
    ASSERT_LT(v, kMax);
    if (v < INT_MIN + (1 << 30)) ++firstThird;
  }
  const double share = static_cast<double>(firstThird) / kDraws;
  EXPECT_NEAR(share, 1.0 / 3.0, 0.02);
}

TEST(RngTest, UnitMappingReachesBothEndsAndStaysInside) {
  EXPECT_EQ(Rng::Unit(0), 0.0f);
  EXPECT_EQ(Rng::Unit(0xFFFFFFFFu), 1.0f);
  EXPECT_NEAR(Rng::Unit(0x80000000u), 0.5f, 1e-6f);

  float previous = 0.0f;
  for (uint64_t raw = 0; raw <= 0xFFFFFFFFu; raw += 0x10001) {
    const float t = Rng::Unit(static_cast<uint32_t>(raw));
    ASSERT_GE(t, previous) << "not monotonic at " << raw;
    ASSERT_LE(t, 1.0f);
    previous = t;
  }
}

TEST(RngTest, ValueUsesTheUnitMapping) {
  Rng a(2024), b(2024);
  for (int i = 0; i < 500; ++i) ASSERT_EQ(a.Value(), Rng::Unit(b.Next())) << "draw " << i;
}

TEST(RngTest, ValueIsExactlyZeroOrOneForTheEndRawValues) {
  EXPECT_EQ(Rng(kSeedFirstValueOne).Value(), 1.0f);
  EXPECT_EQ(Rng(kSeedFirstValueZero).Value(), 0.0f);
}

struct FloatRangeCase {
  float min;
  float max;
};

TEST(RngTest, FloatRangeIncludesBothEndsExactly) {
  const FloatRangeCase cases[] = {{0.0f, 1.0f},        {-3.5f, 7.25f},     {0.1f, 0.3f},
                                  {7.25f, -3.5f},      {2.0f, 2.0f},       {-1e-3f, 1e6f},
                                  {-FLT_MAX, FLT_MAX}, {FLT_MAX, -FLT_MAX}};
  for (const FloatRangeCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.min << ".." << c.max);
    // The first raw value of these seeds maps to 0 and to 1.
    EXPECT_EQ(Rng(kSeedFirstValueZero).Range(c.min, c.max), c.min);
    EXPECT_EQ(Rng(kSeedFirstValueOne).Range(c.min, c.max), c.max);

    const float lo = std::min(c.min, c.max), hi = std::max(c.min, c.max);
    Rng rng(77);
    for (int i = 0; i < 2000; ++i) {
      const float v = rng.Range(c.min, c.max);
      ASSERT_TRUE(std::isfinite(v)) << v;
      ASSERT_GE(v, lo);
      ASSERT_LE(v, hi);
    }
  }
}

TEST(RngTest, FloatRangeSpreadsOverTheWholeInterval) {
  Rng rng(31);
  int buckets[10] = {};
  for (int i = 0; i < 10000; ++i) {
    const float v = rng.Range(-5.0f, 5.0f);
    ++buckets[std::min(9, static_cast<int>(v + 5.0f))];
  }
  for (int b = 0; b < 10; ++b) {
    EXPECT_GT(buckets[b], 850) << "bucket " << b;
    EXPECT_LT(buckets[b], 1150) << "bucket " << b;
  }
}

// The facade reaches the world's generator --------------------------------------------------

class RandomFacadeTest : public TestSupport::WorldTest {
 protected:
  Engine::HeadlessConfig Config() override {
    Engine::HeadlessConfig config;
    config.seed = 31337;
    return config;
  }
};

TEST_F(RandomFacadeTest, UsesTheWorldSeed) {
  EXPECT_EQ(&Random::Generator(), &world().Generator());
  Rng expected(31337);
  for (int i = 0; i < 100; ++i) {
    ASSERT_EQ(Random::Range(0, 1000), expected.Range(0, 1000)) << "draw " << i;
    ASSERT_EQ(Random::Value(), expected.Value()) << "draw " << i;
    ASSERT_EQ(Random::Range(-2.0f, 2.0f), expected.Range(-2.0f, 2.0f)) << "draw " << i;
  }
}

TEST_F(RandomFacadeTest, WorldsWithTheSameSeedDrawTheSameValues) {
  std::vector<int> first;
  for (int i = 0; i < 50; ++i) first.push_back(Random::Range(0, 1 << 20));
  EndWorld();
  loop_ = std::make_unique<Engine::HeadlessLoop>(Config());
  std::vector<int> second;
  for (int i = 0; i < 50; ++i) second.push_back(Random::Range(0, 1 << 20));
  EXPECT_EQ(first, second);
}

TEST_F(RandomFacadeTest, InitStateReseeds) {
  for (int i = 0; i < 10; ++i) Random::Value();
  Random::InitState(8);
  Rng expected(8);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(Random::Range(0, 1000), expected.Range(0, 1000));

  // Reseeding with the world's own seed replays the world's sequence from the start.
  Random::InitState(31337);
  Rng fromStart(31337);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(Random::Value(), fromStart.Value());
}

}  // namespace
