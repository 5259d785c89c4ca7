// The common framework's small services: time formatters, random choices, the pool, the
// two-key dictionary, JSON helpers and object searches.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "game/common/Extensions.h"
#include "game/common/JsonTool.h"
#include "game/common/LoadSource.h"
#include "game/common/Master.h"
#include "game/common/MultiKeyDictionary.h"
#include "game/common/ObjectPool.h"
#include "game/common/RandomMaster.h"
#include "game/common/RandomNoRepeat.h"
#include "support/TempDir.h"
#include "support/TestWorld.h"

using namespace Engine;
using namespace Zenk::Common;

namespace {

// Exercises the common helpers one by one, mostly by comparing a result with a value worked out by
// hand. Tests that need game objects, resources, the random generator or the captured log use this
// fixture, which supplies a test world, and the pure functions use plain TEST. Tests of random
// helpers copy the generator first: the copy foretells the next draw, or shows that no draw was
// made, without disturbing the real one.
class CommonTest : public TestSupport::WorldTest {};

struct FormatCase {
  const char* op;
  int input;
  const char* expected;
};

TEST(MasterTimeFormatTest, FormatsEveryRange) {
  // The larger inputs are sums of units: 90061 is 86400 + 3600 + 60 + 1, one of each from day to
  // second. ConvertSecond2 shows only minutes and seconds, so 3725 (1 h 2 min 5 s) gives "02:05".
  // ConvertMinute leaves out parts that are zero, so 1445 (1440 + 5) gives "1d 5m" with no hours.
  const FormatCase cases[] = {
      {"ConvertSecond", 0, "00"},
      {"ConvertSecond", 7, "07"},
      {"ConvertSecond", 59, "59"},
      {"ConvertSecond", 60, "01:00"},
      {"ConvertSecond", 3599, "59:59"},
      {"ConvertSecond", 3600, "01:00:00"},
      {"ConvertSecond", 86399, "23:59:59"},
      {"ConvertSecond", 90061, "1d 01:01:01"},
      {"ConvertSecond2", 3725, "02:05"},
      {"ConvertSecond2", 59, "00:59"},
      {"ConvertSecond2", 90061, "01:01"},
      {"ConvertSecondWithPara", 45, "45s"},
      {"ConvertSecondWithPara", 303, "05m 03s"},
      {"ConvertSecondWithPara", 3723, "01h 02m 03s"},
      {"ConvertSecondWithPara", 86399, "23h 59m 59s"},
      {"ConvertSecondWithPara", 86400, "> 2 days"},
      {"ConvertSecondWithPara", 400000, "> 2 days"},
      {"ConvertMinute", 5, "5m"},
      {"ConvertMinute", 61, "1h 1m"},
      {"ConvertMinute", 120, "2h"},
      {"ConvertMinute", 1440, "1d"},
      {"ConvertMinute", 1501, "1d 1h 1m"},
      {"ConvertMinute", 1445, "1d 5m"},
      {"ConvertMinute", 2940, "2d 1h"},
  };
  for (const FormatCase& c : cases) {
    const std::string op = c.op;
    // An op that matches none of the three names compared here runs ConvertSecondWithPara, so a
    // new formatter needs its own branch as well as its rows.
    const std::string got = op == "ConvertSecond"    ? Master::ConvertSecond(c.input)
                            : op == "ConvertSecond2" ? Master::ConvertSecond2(c.input)
                            : op == "ConvertMinute"  ? Master::ConvertMinute(c.input)
                                                     : Master::ConvertSecondWithPara(c.input);
    EXPECT_EQ(got, c.expected) << op << "(" << c.input << ")";
  }
}

TEST_F(CommonTest, WeightedRateFollowsTheCumulativeIntervals) {
  const std::vector<float> weights{20, 30, 50};
  for (int i = 0; i < 500; ++i) {
    Rng next = Random::Generator();  // the draw RandomRate is about to make
    const float r = next.Range(0.0f, 100.0f);
    // The weights 20, 30 and 50 add up to the limits 20, 50 and 100, and each limit belongs to the
    // next interval. A draw of 35 gives index 1, and a draw of exactly 20 also gives 1. Index 3,
    // the count of weights, is left for a draw of 100 itself.
    const int expected = r < 20 ? 0 : r < 50 ? 1 : r < 100 ? 2 : 3;
    ASSERT_EQ(RandomMaster::RandomRate(weights), expected) << r;
  }
  // Weights short of 100: the rest of the range gives the count of weights.
  int beyond = 0;
  // Only draws below 10 pick the single weight, so about 450 of the 500 should give 1. The bound
  // of 400 leaves room for chance.
  for (int i = 0; i < 500; ++i) beyond += RandomMaster::RandomRate(std::vector<float>{10}) == 1;
  EXPECT_GT(beyond, 400);
}

TEST_F(CommonTest, RandomInListOfNothingDrawsNothing) {
  Rng before = Random::Generator();
  EXPECT_EQ(RandomMaster::RandomInList(std::vector<int>{}), 0);
  EXPECT_EQ(RandomMaster::RandomInList(std::vector<std::string>{}), "");
  // The copy was taken before the calls, so equal next values mean that neither call advanced the
  // shared generator.
  EXPECT_EQ(before.Next(), Random::Generator().Next());
}

TEST_F(CommonTest, RandomRangeExceptNeverGivesAnExceptAndNeverHangs) {
  for (int i = 0; i < 200; ++i) {
    // The upper bound is exclusive: the candidates are 0 to 4, and the exceptions leave just 1 and
    // 3.
    const int n = RandomMaster::RandomRangeExcept(0, 5, {0, 2, 4});
    ASSERT_TRUE(n == 1 || n == 3) << n;
  }
  // Here 3 and 4 are both excepted and 9 lies outside the range, so no candidate is left. The call
  // falls back to the lower bound and logs an error instead of drawing again for ever.
  EXPECT_EQ(RandomMaster::RandomRangeExcept(3, 5, {3, 4, 9}), 3);
  EXPECT_TRUE(log.HasSubstring(LogLevel::Error, "every number from 3 to 5 is excepted"));
}

TEST_F(CommonTest, RandomNoRepeatGivesEachElementOncePerCycle) {
  RandomNoRepeat<int> picker({1, 2, 3});
  for (int cycle = 0; cycle < 5; ++cycle) {
    std::vector<int> drawn{picker.Random(), picker.Random(), picker.Random()};
    // The order within a cycle is random, so the draws are sorted before they are compared.
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn, (std::vector<int>{1, 2, 3}));
    // The working list is used up after as many draws as there are elements, and the next Random()
    // starts a new cycle.
    EXPECT_TRUE(picker.ListTemp().empty());
  }
  RandomNoRepeat<int> twice({7, 7});
  EXPECT_EQ(twice.Random() + twice.Random(), 14);
}

TEST_F(CommonTest, RandomNoRepeatOfNothingGivesTheEmptyValue) {
  RandomNoRepeat<std::string> empty({});
  Rng before = Random::Generator();
  EXPECT_EQ(empty.Random(), "");
  EXPECT_EQ(empty.Random(), "");
  EXPECT_EQ(before.Next(), Random::Generator().Next());
}

TEST_F(CommonTest, PoolHandsOutTheFirstReturnedObjectWithoutACopy) {
  int built = 0;
  // The builder runs once for each object really made from the template, so the counter tells a
  // new object from a reused one.
  auto tpl = std::make_shared<Template>(Template{"coin", [&](GameObject&) { ++built; }});
  GameObject* home = GameObject::Create("home");
  GameObject* elsewhere = GameObject::Create("elsewhere");
  ObjectPool pool(tpl, home->transform());
  std::vector<GameObject*> removed;
  pool.OnObjRemoved.Add([&](GameObject* o) { removed.push_back(o); });
  GameObject* a = pool.GetObjInPool();
  GameObject* b = pool.GetObjInPool();
  GameObject* c = pool.GetObjInPool();
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(built, 3);
  // Moved away from the pool's home so that the check on Parent() below proves that RemoveObj puts
  // the object back there.
  b->SetParent(elsewhere);
  // Returned in the order b, a, the reverse of their creation, so that the pool's first-in,
  // first-out order can be told from creation order.
  pool.RemoveObj(b);
  pool.RemoveObj(a);
  pool.RemoveObj(b);  // twice: ignored
  EXPECT_EQ(removed, (std::vector<GameObject*>{b, a}));
  EXPECT_EQ(b->Parent(), home);
  EXPECT_EQ(pool.GetObjInPool(), b);
  EXPECT_EQ(built, 3);
  // b is out again beside c, which never went back, while a is still waiting in the pool.
  EXPECT_EQ(pool.ListCurrent().size(), 2u);
  pool.RemoveAllCurrentObj();
  EXPECT_TRUE(pool.ListCurrent().empty());
  EXPECT_EQ(pool.AvailableCount(), 3u);
}

TEST(MultiKeyDictionaryTest, IndexerAddsAndContainsKeyDoesNot) {
  MultiKeyDictionary<std::string, int, float> dict;
  EXPECT_FALSE(dict.ContainsKey("a", 1));
  EXPECT_TRUE(dict.empty());
  // The indexer creates both levels on the way, so one statement is enough for a new pair of keys.
  dict["a"][1] = 2.5f;
  EXPECT_TRUE(dict.ContainsKey("a", 1));
  EXPECT_FALSE(dict.ContainsKey("a", 2));
  EXPECT_EQ(dict.size(), 1u);
}

TEST(ExtensionsTest, ForEachVisitsInOrderAndPassesFailuresOn) {
  std::vector<int> seen;
  Extensions::ForEach(std::vector<int>{1, 2, 3}, [&](int v) { seen.push_back(v); });
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
  // The exception must reach the caller with its own type, neither swallowed nor wrapped.
  EXPECT_THROW(
      Extensions::ForEach(std::vector<int>{1}, [](int) { throw std::runtime_error("no"); }),
      std::runtime_error);
}

TEST(JsonToolTest, FormatJsonIndentsOutsideStringsOnly) {
  // The string value holds a comma, braces, a colon, an escaped quote and, just before its closing
  // quote, an escaped backslash. The formatter has to follow the escapes: the first backslash
  // keeps the string open, while the last pair does not protect the quote after it.
  const std::string in = R"({"a":[1,2],"s":"x,{y}:\"z,\\"})";
  const std::string expected =
      "{\n"
      "    \"a\": [\n"
      "        1,\n"
      "        2\n"
      "    ],\n"
      "    \"s\": \"x,{y}:\\\"z,\\\\\"\n"
      "}";
  EXPECT_EQ(JsonTool::FormatJson(in), expected);
}

// A small type for the JSON tests. The two friends are found by argument-dependent lookup, so they
// must stay in reach of Saved. Reading goes through at(), which throws when a key is missing
// instead of keeping the default.
struct Saved {
  int level = 0;
  std::string name;
  friend void to_json(Json& j, const Saved& s) { j = Json{{"level", s.level}, {"name", s.name}}; }
  friend void from_json(const Json& j, Saved& s) {
    j.at("level").get_to(s.level);
    j.at("name").get_to(s.name);
  }
};

TEST_F(CommonTest, JsonRoundTripAndFiles) {
  const std::string text = JsonTool::SerializeObject(Saved{3, "ann"});
  std::optional<Saved> back = JsonTool::DeserializeObject<Saved>(text);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->level, 3);
  EXPECT_EQ(back->name, "ann");
  // Malformed text gives an empty optional and a logged error, not an exception.
  EXPECT_FALSE(JsonTool::DeserializeObject<Saved>("{nope"));
  EXPECT_TRUE(log.HasSubstring(LogLevel::Error, "JsonTool"));

  TestSupport::TempDir dir;
  // Must be set before the file calls, which build their paths from it: "/save" becomes save.json
  // in the temporary directory.
  world().app.dataPath = dir.Path().string();
  JsonTool::CreateJsonFile("/save", "{\"a\":1}");
  // The new text is shorter than the old one, so any leftover of the first content would show in
  // the comparison.
  JsonTool::SaveJson("/save", "{}");
  std::ifstream in(dir.Path() / "save.json", std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  EXPECT_EQ(content.str(), "{}");
  // Unlike a parse error, a failed write is thrown to the caller. Here the directory does not
  // exist.
  EXPECT_THROW(JsonTool::SaveJson("/missing/dir/x", "{}"), std::ios_base::failure);
}

TEST_F(CommonTest, GetChildByNameFindsTheParentItselfAndInactiveChildren) {
  GameObject* root = GameObject::Create("board");
  GameObject* mid = GameObject::Create("mid", root);
  GameObject* deep = GameObject::Create("tick", mid);
  // Switches off the middle of the chain, so finding "tick" shows that the search also goes down
  // through inactive objects.
  mid->SetActive(false);
  EXPECT_EQ(Master::GetChildByName(root, "board"), root);
  EXPECT_EQ(Master::GetChildByName(root, "tick"), deep);
  // Names are compared with regard to case.
  EXPECT_EQ(Master::GetChildByName(root, "Tick"), nullptr);
  EXPECT_EQ(Master::GetChildByName(nullptr, "tick"), nullptr);
}

TEST_F(CommonTest, FindAllObjectsOfTypeIncludesInactiveOnes) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b", a);
  auto* ba = a->AddComponent<Behaviour>();
  auto* bb = b->AddComponent<Behaviour>();
  b->SetActive(false);
  EXPECT_EQ(Master::FindAllObjectsOfType<Behaviour>(), (std::vector<Behaviour*>{ba, bb}));
  EXPECT_EQ(Master::ColorRichText("hi", "ff0000"), "<color=#ff0000>hi</color>");
}

TEST_F(CommonTest, LoadObjectFindsTemplatesAndAssetsByName) {
  Resources::AddTemplate("Coin", [](GameObject&) {});
  Resources::AddJson("Saved thing", R"({"level": 2, "name": "b"})");
  EXPECT_TRUE(LoadSource::LoadObject<Template>("Coin"));
  // The asset is stored as JSON text and asked for as a Saved, so it must hold both keys that
  // from_json reads. An unknown name gives null, as the last check shows.
  Saved* saved = LoadSource::LoadObject<Saved>("Saved thing");
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->level, 2);
  EXPECT_EQ(LoadSource::LoadObject<Saved>("Nothing"), nullptr);
}

}  // namespace
