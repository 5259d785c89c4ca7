// Mini-game definitions as data: a table of asset texts, from missing and broken to partial,
// through the kit's LoadDefinition; then the shipped teacher definition against the baked
// pictures it names.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "content/teacher/TeacherContent.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Sprites.h"
#include "game/minigames/kit/Definition.h"
#include "game/minigames/teacher/TeacherGameDefinition.h"
#include "shell/ShellTestKit.h"
#include "support/TestWorld.h"

using namespace Engine;
using Game::Scripts::Kit::LoadDefinition;
using Game::Scripts::Teacher::TeacherGameDefinition;

namespace {

struct Tuning {
  std::vector<std::string> pool = {"emoji_cat", "emoji_dog"};
  int rounds = 4;
  float waitSeconds = 1.5f;
  bool operator==(const Tuning&) const = default;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Tuning, pool, rounds, waitSeconds)

constexpr const char* kAsset = "Tuning of a test game";

struct DefinitionCase {
  const char* name;
  std::optional<std::string> text;  // none: no such asset
  Tuning expected;
  bool logged;  // an error, every line of it naming the asset
};
void PrintTo(const DefinitionCase& c, std::ostream* os) { *os << c.name; }

Tuning With(int rounds, float waitSeconds, std::vector<std::string> pool = Tuning{}.pool) {
  return Tuning{std::move(pool), rounds, waitSeconds};
}

class DefinitionTest : public TestSupport::WorldTest,
                       public ::testing::WithParamInterface<DefinitionCase> {};

TEST_P(DefinitionTest, TheFileOverridesFieldByFieldAndAnythingUnusableGivesTheDefaults) {
  const DefinitionCase& c = GetParam();
  if (c.text) Resources::AddJson(kAsset, *c.text);
  EXPECT_EQ(LoadDefinition<Tuning>(kAsset), c.expected);
  const std::vector<std::string> errors = log.Texts(LogLevel::Error);
  if (!c.logged) {
    EXPECT_TRUE(errors.empty());
    return;
  }
  ASSERT_FALSE(errors.empty());
  EXPECT_LE(errors.size(), 2u);  // the kit's line, and the engine's on what is wrong
  EXPECT_TRUE(log.HasSubstring(LogLevel::Error, "its defaults serve"));
  for (const std::string& line : errors) {
    EXPECT_NE(line.find(kAsset), std::string::npos) << line;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, DefinitionTest,
    ::testing::Values(
        DefinitionCase{"Missing", std::nullopt, Tuning{}, true},
        DefinitionCase{"Malformed", R"({"rounds": 6,)", Tuning{}, true},
        DefinitionCase{"AFieldOfTheWrongType", R"({"rounds": "six", "waitSeconds": 3})", Tuning{},
                       true},
        DefinitionCase{"APoolOfTheWrongType", R"({"pool": ["emoji_cat", 7]})", Tuning{}, true},
        DefinitionCase{"NotAnObject", R"([6, 3.0])", Tuning{}, true},
        DefinitionCase{"Empty", "{}", Tuning{}, false},
        DefinitionCase{"Partial", R"({"rounds": 6})", With(6, 1.5f), false},
        DefinitionCase{"Whole", R"({"pool": ["emoji_car"], "rounds": 2, "waitSeconds": 0.5})",
                       With(2, 0.5f, {"emoji_car"}), false}),
    [](const ::testing::TestParamInfo<DefinitionCase>& param) { return param.param.name; });

// A misspelt key does nothing but a warning says so; the fields spelt right still apply.
class DefinitionKeysTest : public TestSupport::WorldTest {};

TEST_F(DefinitionKeysTest, AMisspeltKeyIsWarnedAboutAndTheFieldsSpeltRightApply) {
  Resources::AddJson(kAsset, R"({"rounds": 6, "waitSecond": 3})");
  EXPECT_EQ(LoadDefinition<Tuning>(kAsset), With(6, 1.5f));
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
  EXPECT_TRUE(log.HasSubstring(LogLevel::Warning, "\"waitSecond\""));
}

// The shipped teacher definition ---------------------------------------------------------------

class ShippedDefinitionTest : public TestSupport::ShellWorldTest {};

TEST_F(ShippedDefinitionTest, TheTeacherDefinitionLoadsAndItsPoolIsBigEnoughAndBaked) {
  const TeacherGameDefinition def =
      LoadDefinition<TeacherGameDefinition>(Content::Teacher::kDefinitionName);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);

  // Every key of the file is a field: a misspelt one would be left out without a word.
  const Json* file = Resources::LoadJson(Content::Teacher::kDefinitionName);
  ASSERT_NE(file, nullptr);
  ASSERT_TRUE(file->is_object());
  const Json fields = TeacherGameDefinition{};
  for (const auto& [key, value] : file->items()) EXPECT_TRUE(fields.contains(key)) << key;

  // Enough different pictures for every puzzle's question and its three other options.
  const std::set<std::string> distinct(def.pool.begin(), def.pool.end());
  EXPECT_GE(static_cast<int>(distinct.size()), def.maxScore + 3);
  for (const std::string& name : def.pool) {
    const SpriteRef picture = Sprites::Get(name);
    EXPECT_TRUE(picture && !picture->Empty()) << name;
  }
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

}  // namespace
