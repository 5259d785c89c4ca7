// Settings: values by key and type, saving across world restarts, damaged files, atomic saves.
#include <gtest/gtest.h>

#include <sys/stat.h>  // Required for: mkfifo()

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Json.h"
#include "engine/core/Prefs.h"
#include "engine/core/World.h"
#include "support/ReadOnlyDir.h"
#include "support/TempDir.h"
#include "support/TestWorld.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {

// A world whose data directory is a fresh temporary directory.
class PrefsTest : public TestSupport::WorldTest {
 protected:
  // Reads dataDir_ at each call, so a test can change it and then call Restart to move the next
  // world to another directory.
  Engine::HeadlessConfig Config() override {
    Engine::HeadlessConfig config;
    config.dataDir = dataDir_;
    return config;
  }

  /// Ends the world (which saves) and starts a new one on the same data directory.
  void Restart() {
    // The old world must have saved and gone before the new one looks for the file.
    EndWorld();
    loop_ = std::make_unique<Engine::HeadlessLoop>(Config());
  }

  /// Restarts with `bytes` as the settings file the new world finds.
  void RestartWithFile(std::string_view bytes) {
    // Ending the world comes first, because its save could otherwise replace the bytes written
    // here.
    EndWorld();
    dir_.Write("prefs.json", bytes);
    loop_ = std::make_unique<Engine::HeadlessLoop>(Config());
  }

  fs::path File(std::string_view name = "prefs.json") const { return dir_ / name; }

  TestSupport::TempDir dir_;
  // Members are initialised in the order they are declared, so dir_ has to stay above this line.
  std::string dataDir_ = dir_.Path().string();
};

using Value = std::variant<int, float, std::string>;

// The type held in value decides which Prefs setter and getter are used, so one table covers all
// three kinds.
struct Setting {
  const char* key;
  Value value;
};

// The values are ones that a trip through a text file could change: the ends of the int range,
// very small and whole floats, quotes, a line break, accents, and strings that are empty or look
// like numbers.
const Setting kSettings[] = {
    {"coins", 42},
    {"lowest", INT_MIN},
    {"highest", INT_MAX},
    {"volume", 0.35f},
    {"whole float", 2.0f},  // must come back as a float, not as the int 2
    {"tiny", 1.0e-30f},
    {"negative", -123.456f},
    {"name", std::string("Zoë \"the pilot\"\n<color=red>!</color>")},
    {"empty", std::string()},
    {"digits", std::string("17")},  // a string of digits stays a string
};

// The variant holds one type at a time, so exactly one of these calls is made.
void Set(const Setting& s) {
  if (const int* i = std::get_if<int>(&s.value)) Prefs::SetInt(s.key, *i);
  if (const float* f = std::get_if<float>(&s.value)) Prefs::SetFloat(s.key, *f);
  if (const std::string* t = std::get_if<std::string>(&s.value)) Prefs::SetString(s.key, *t);
}

// The fallbacks -1, -1.0 and "fallback" are not among the stored values, so a key that was lost or
// changed its type cannot pass by chance.
void ExpectStored(const Setting& s) {
  SCOPED_TRACE(s.key);
  EXPECT_TRUE(Prefs::HasKey(s.key));
  if (const int* i = std::get_if<int>(&s.value)) {
    EXPECT_EQ(Prefs::GetInt(s.key, -1), *i);
  }
  if (const float* f = std::get_if<float>(&s.value)) {
    // Compared exactly, so the text in the file must keep enough digits to give the same float
    // back.
    EXPECT_EQ(Prefs::GetFloat(s.key, -1.0f), *f);
  }
  if (const std::string* t = std::get_if<std::string>(&s.value)) {
    EXPECT_EQ(Prefs::GetString(s.key, "fallback"), *t);
  }
}

TEST_F(PrefsTest, ValuesSurviveARestart) {
  for (const Setting& s : kSettings) Set(s);
  ASSERT_TRUE(Prefs::Save());
  EXPECT_EQ(Prefs::FilePath(), File().string());
  Restart();
  for (const Setting& s : kSettings) ExpectStored(s);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

TEST_F(PrefsTest, AKeyReadAsTheWrongTypeGivesTheFallback) {
  Prefs::SetInt("int", 5);
  Prefs::SetFloat("float", 2.0f);
  Prefs::SetString("string", "5");

  // Run twice, since types could be right in memory and lost in the file. The fallbacks differ
  // from what a conversion would give: the int 5 read as a float must be -1.5 and not 5.0, and the
  // string "5" read as an int must be 9.
  auto check = [] {
    EXPECT_EQ(Prefs::GetFloat("int", -1.5f), -1.5f);
    EXPECT_EQ(Prefs::GetString("int", "fb"), "fb");
    EXPECT_EQ(Prefs::GetInt("float", 9), 9);
    EXPECT_EQ(Prefs::GetString("float", "fb"), "fb");
    EXPECT_EQ(Prefs::GetInt("string", 9), 9);
    EXPECT_EQ(Prefs::GetFloat("string", -1.5f), -1.5f);
    // Missing keys give the fallback, or the default one.
    EXPECT_EQ(Prefs::GetInt("missing", 3), 3);
    EXPECT_EQ(Prefs::GetInt("missing"), 0);
    EXPECT_EQ(Prefs::GetFloat("missing"), 0.0f);
    EXPECT_EQ(Prefs::GetString("missing"), "");
  };
  {
    SCOPED_TRACE("in memory");
    check();
  }
  Restart();  // and the same once read back from the file
  {
    SCOPED_TRACE("after a restart");
    check();
  }

  // Setting a key with another type replaces the value and its type.
  Prefs::SetString("int", "now a string");
  // The old int 5 must be gone: getting it here would mean that the key kept a value for each
  // type.
  EXPECT_EQ(Prefs::GetInt("int", -7), -7);
  EXPECT_EQ(Prefs::GetString("int"), "now a string");
}

TEST_F(PrefsTest, HasKeyDeleteKeyAndDeleteAll) {
  EXPECT_FALSE(Prefs::HasKey("a"));
  Prefs::SetInt("a", 1);
  Prefs::SetFloat("b", 2.0f);
  Prefs::SetString("c", "3");
  EXPECT_TRUE(Prefs::HasKey("a"));
  EXPECT_TRUE(Prefs::HasKey("b"));
  EXPECT_TRUE(Prefs::HasKey("c"));

  Prefs::DeleteKey("a");
  Prefs::DeleteKey("not there");  // harmless
  EXPECT_FALSE(Prefs::HasKey("a"));
  EXPECT_EQ(Prefs::GetInt("a", -1), -1);
  EXPECT_TRUE(Prefs::HasKey("b"));

  Restart();  // a deleted key stays deleted in the file
  EXPECT_FALSE(Prefs::HasKey("a"));
  EXPECT_TRUE(Prefs::HasKey("b"));
  EXPECT_TRUE(Prefs::HasKey("c"));

  Prefs::DeleteAll();
  EXPECT_FALSE(Prefs::HasKey("b"));
  EXPECT_FALSE(Prefs::HasKey("c"));
  Restart();
  EXPECT_FALSE(Prefs::HasKey("b"));
  EXPECT_FALSE(Prefs::HasKey("c"));
}

TEST_F(PrefsTest, QuittingTheWorldSaves) {
  // Shutdown saves, and so does destroying a world that was never shut down.
  Prefs::SetInt("level", 3);
  world().Shutdown();
  ASSERT_TRUE(fs::exists(File()));
  // Reads the file without Prefs, since values still in memory would hide a save that never
  // happened.
  const std::optional<Json> json = ParseJson(TestSupport::ReadBytes(File()));
  ASSERT_TRUE(json && json->is_object());
  EXPECT_EQ(json->value("level", 0), 3);

  Restart();
  EXPECT_EQ(Prefs::GetInt("level"), 3);
  Prefs::SetInt("level", 4);
  Restart();  // destroyed without Shutdown or Save
  EXPECT_EQ(Prefs::GetInt("level"), 4);
}

TEST_F(PrefsTest, QuittingWithNothingChangedLeavesTheFileAsItWas) {
  const std::string bytes = "{\"level\":3}";  // not how the game would format it
  RestartWithFile(bytes);
  EXPECT_EQ(Prefs::GetInt("level"), 3);
  // Reading a value must not count as a change. A save here would write the file in the game's own
  // format and lose these exact bytes.
  Restart();
  EXPECT_EQ(TestSupport::ReadBytes(File()), bytes);
}

// The bytes are a std::string because they may contain a nul, where a C string would end.
struct DamagedCase {
  const char* name;
  std::string bytes;
};

// The last three are valid JSON but not objects, so checking only that the file parses would let
// them through.
const DamagedCase kDamaged[] = {
    {"garbage bytes", std::string("\x00\xff\xfe garbage {{{ \x01", 17)},
    {"cut off mid-way", R"({"coins": 4, "name": "An)"},
    {"empty file", ""},
    {"an array, not an object", R"([1, 2, 3])"},
    {"a string, not an object", R"("coins")"},
    {"a number, not an object", "42"},
};

TEST_F(PrefsTest, DamagedFileIsKeptAsideAndSettingsStartEmpty) {
  for (const DamagedCase& c : kDamaged) {
    SCOPED_TRACE(c.name);
    // Without this the next file would be kept under another name, prefs.json.damaged-2, as each
    // earlier copy is left alone.
    fs::remove(File("prefs.json.damaged"));
    RestartWithFile(c.bytes);
    // The file is read at the first Prefs call and not when the world starts, so the one error
    // counted below comes after this line.
    log.Clear();

    EXPECT_FALSE(Prefs::HasKey("coins"));
    EXPECT_EQ(Prefs::GetInt("coins", -1), -1);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.HasSubstring(LogLevel::Error, File().string()));
    EXPECT_TRUE(log.HasSubstring(LogLevel::Error, "prefs.json.damaged"));
    ASSERT_TRUE(fs::exists(File("prefs.json.damaged")));
    // The copy must match byte for byte, so a player's file can still be looked into or mended by
    // hand.
    EXPECT_EQ(TestSupport::ReadBytes(File("prefs.json.damaged")), c.bytes);

    // The game goes on with settings that save normally.
    Prefs::SetInt("coins", 1);
    EXPECT_TRUE(Prefs::Save());
    const std::optional<Json> json = ParseJson(TestSupport::ReadBytes(File()));
    ASSERT_TRUE(json && json->is_object());
    EXPECT_EQ(json->value("coins", 0), 1);
  }
}

TEST_F(PrefsTest, ASecondDamagedFileDoesNotReplaceTheFirst) {
  const std::string first = "first damaged file";
  const std::string second = "{ second: damaged }";
  RestartWithFile(first);
  // This call is what makes the world read the file and set it aside. Without it the second file
  // would simply be written over the first.
  EXPECT_FALSE(Prefs::HasKey("x"));
  RestartWithFile(second);
  EXPECT_FALSE(Prefs::HasKey("x"));

  EXPECT_EQ(TestSupport::ReadBytes(File("prefs.json.damaged")), first);
  EXPECT_EQ(TestSupport::ReadBytes(File("prefs.json.damaged-2")), second);
  EXPECT_TRUE(log.HasSubstring(LogLevel::Error, "prefs.json.damaged-2"));
}

TEST_F(PrefsTest, ValuesOfAnotherKindAreSkippedAndTheGoodOnesKept) {
  const std::string bytes =
      R"({"coins": 5, "list": [1, 2], "name": "Ana", "nested": {"a": 1}, "speed": 1.5})";
  RestartWithFile(bytes);
  log.Clear();

  EXPECT_EQ(Prefs::GetInt("coins"), 5);
  EXPECT_EQ(Prefs::GetString("name"), "Ana");
  EXPECT_EQ(Prefs::GetFloat("speed"), 1.5f);
  EXPECT_FALSE(Prefs::HasKey("list"));
  EXPECT_FALSE(Prefs::HasKey("nested"));

  // Both skipped keys are named in a single error, not in one each.
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
  EXPECT_TRUE(log.HasSubstring(LogLevel::Error, "'list'"));
  EXPECT_TRUE(log.HasSubstring(LogLevel::Error, "'nested'"));
  EXPECT_TRUE(log.HasSubstring(LogLevel::Error, "prefs.json.damaged"));
  // The file as it was is kept, so nothing the next save drops is lost for good.
  EXPECT_EQ(TestSupport::ReadBytes(File("prefs.json.damaged")), bytes);

  // Nothing was set, yet the world that ends here writes out the good values. Otherwise the new
  // one would meet list and nested again and log a second error.
  Restart();
  EXPECT_EQ(Prefs::GetInt("coins"), 5);
  EXPECT_EQ(Prefs::GetString("name"), "Ana");
  EXPECT_EQ(log.Count(LogLevel::Error), 1u) << "the saved file is clean again";
}

// The number is kept as text so that it reaches the file digit for digit, with no C++ type
// rounding it first.
struct OutOfRangeCase {
  const char* name;
  const char* number;
};

// The largest float is about 3.4028e38, so 1e39 and -3.5e38 both lie outside. An int ends at
// 2147483647 and -2147483648, and two of the cases miss those by one.
const OutOfRangeCase kOutOfRange[] = {
    {"beyond a float", "1e39"},
    {"beyond a float, negative", "-3.5e38"},
    {"the largest unsigned 64-bit number", "18446744073709551615"},
    {"just beyond an int", "2147483648"},
    {"just below an int", "-2147483649"},
    {"the smallest 64-bit number", "-9223372036854775808"},
};

TEST_F(PrefsTest, NumbersOutOfRangeAreRefusedKeptAsideAndNeverConverted) {
  for (const OutOfRangeCase& c : kOutOfRange) {
    SCOPED_TRACE(c.name);
    fs::remove(File("prefs.json.damaged"));
    // Doubled braces are how fmt writes a plain brace, so the first case gives {"NO_ADS": 1e39,
    // "coins": 5}.
    const std::string bytes = fmt::format(R"({{"NO_ADS": {}, "coins": 5}})", c.number);
    RestartWithFile(bytes);
    log.Clear();

    EXPECT_FALSE(Prefs::HasKey("NO_ADS"));
    EXPECT_EQ(Prefs::GetInt("coins"), 5);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.HasSubstring(LogLevel::Error, "'NO_ADS' are out of range"));
    EXPECT_EQ(TestSupport::ReadBytes(File("prefs.json.damaged")), bytes);

    // The next save writes the good values only: the odd number is never saved back changed.
    Restart();
    const std::optional<Json> json = ParseJson(TestSupport::ReadBytes(File()));
    ASSERT_TRUE(json && json->is_object());
    // Compares the whole object, so a NO_ADS key saved with any value at all would fail.
    EXPECT_EQ(*json, (Json{{"coins", 5}}));
  }
}

TEST_F(PrefsTest, TheLimitsOfAnIntAndAFloatAreStillRead) {
  // Just inside the limits that the cases above overstep: 2147483647 is read where 2147483648 is
  // refused, and 3.4e38 still fits in a float.
  RestartWithFile(R"({"low": -2147483648, "high": 2147483647, "big": 3.4e38})");
  EXPECT_EQ(Prefs::GetInt("low"), INT_MIN);
  EXPECT_EQ(Prefs::GetInt("high"), INT_MAX);
  EXPECT_FLOAT_EQ(Prefs::GetFloat("big"), 3.4e38f);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// make puts something at the path of the settings file, and why is the reason that the error must
// give for refusing it.
struct NotAFileCase {
  const char* name;
  std::function<void(const fs::path&)> make;
  const char* why;
};

TEST_F(PrefsTest, WhatIsNotARegularFileOrIsTooLargeIsRefusedUnreadAndKeptAside) {
  const NotAFileCase cases[] = {
      // Reading a named pipe would wait for a writer for ever.
      {"a named pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
       "not a regular file"},
      {"a directory", [](const fs::path& p) { fs::create_directory(p); }, "not a regular file"},
      // 100 MB that take no room on disk: refused by its size, before a byte is read.
      {"a 100 MB file",
       [](const fs::path& p) {
         { std::ofstream(p) << "{}"; }
         // Grows the two bytes to 100 * 1048576 = 104857600. The stream is closed by then, so no
         // late write follows the change of size.
         fs::resize_file(p, 100u << 20);
       },
       "more than a settings file ever holds"},
      {"just over 1 MiB",
       [](const fs::path& p) {
         // Seven characters before the x's and two after them, with 1048576 - 8 between, make
         // 1048577 bytes, one more than 1 MiB. The text is valid JSON, so only its size can get it
         // refused.
         std::ofstream(p) << "{\"a\": \"" << std::string((1u << 20) - 8, 'x') << "\"}";
       },
       "more than a settings file ever holds"},
  };
  for (const NotAFileCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Done step by step and not through RestartWithFile, which can only write bytes. The world
    // must be down while the path is changed, or its save could replace what make puts there.
    EndWorld();
    fs::remove_all(File());
    // The copy kept from the case before may be a pipe or a directory; remove_all takes either,
    // and does not mind when there is none.
    fs::remove_all(File("prefs.json.damaged"));
    c.make(File());
    loop_ = std::make_unique<Engine::HeadlessLoop>(Config());
    log.Clear();

    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.HasSubstring(LogLevel::Error, c.why));
    EXPECT_TRUE(log.HasSubstring(LogLevel::Error, "prefs.json.damaged"));
    // Looks only at the directory entry and does not open it, since opening the kept pipe to read
    // would wait for a writer.
    EXPECT_TRUE(fs::exists(fs::symlink_status(File("prefs.json.damaged"))));

    Prefs::SetInt("a", 1);
    EXPECT_TRUE(Prefs::Save());
    // What stood at this path was moved aside, so the save can put an ordinary file there, even
    // after a directory.
    EXPECT_TRUE(fs::is_regular_file(File()));
    EXPECT_EQ(ParseJson(TestSupport::ReadBytes(File())), (Json{{"a", 1}}));
  }
}

TEST_F(PrefsTest, ADamagedFileInAReadOnlyDirectorySaysItCannotBeKeptAside) {
  EndWorld();
  dir_.Write("prefs.json", "{ damaged");
  // Made after the damaged file is written, because nothing can be added to the directory from
  // here on.
  TestSupport::ReadOnlyDir readOnly(dir_.Path());
  if (!readOnly.Ok()) GTEST_SKIP() << "this machine cannot make a directory read-only";
  loop_ = std::make_unique<Engine::HeadlessLoop>(Config());
  log.Clear();

  EXPECT_FALSE(Prefs::HasKey("a"));
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
  EXPECT_TRUE(log.HasSubstring(LogLevel::Error, "is damaged"));
  EXPECT_TRUE(log.HasSubstring(LogLevel::Error, "cannot be kept aside"));
  // With no way to move it aside, the file must stay in place with its bytes unchanged.
  EXPECT_EQ(TestSupport::ReadBytes(File()), "{ damaged");
  EndWorld();  // its save fails, and says so, before the directory is writable again
}

TEST_F(PrefsTest, SaveReplacesTheFileAndLeavesNoTemporaryFile) {
  Prefs::SetInt("a", 1);
  ASSERT_TRUE(Prefs::Save());
  EXPECT_TRUE(fs::exists(File()));
  EXPECT_FALSE(fs::exists(File("prefs.json.tmp")));

  // A temporary file left by a crash (longer than what is saved now) does not get in the way.
  dir_.Write("prefs.json.tmp", std::string(4096, 'x') + "{\"stale\": 1}");
  Prefs::SetInt("a", 2);
  ASSERT_TRUE(Prefs::Save());
  EXPECT_FALSE(fs::exists(File("prefs.json.tmp")));
  // If the save wrote over the longer leftover without cutting it, the old tail would follow the
  // new text and parsing would fail.
  const std::optional<Json> json = ParseJson(TestSupport::ReadBytes(File()));
  ASSERT_TRUE(json && json->is_object());
  EXPECT_EQ(*json, (Json{{"a", 2}}));

  Restart();
  EXPECT_EQ(Prefs::GetInt("a"), 2);
  EXPECT_FALSE(Prefs::HasKey("stale"));
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(PrefsTest, UnwritableDirectoryFailsTheSaveAndKeepsValues) {
  // A directory under a regular file cannot be made, not even by root.
  dir_.Write("a file", "not a directory");
  // Set before Restart, which asks Config for the directory when it builds the new world.
  dataDir_ = (dir_ / "a file" / "tinyjobs").string();
  Restart();
  log.Clear();

  Prefs::SetInt("coins", 7);
  Prefs::SetString("name", "Ana");
  EXPECT_FALSE(Prefs::Save());
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
  EXPECT_TRUE(log.HasSubstring(LogLevel::Error, "Settings could not be saved"));
  EXPECT_TRUE(log.HasSubstring(LogLevel::Error, dataDir_));
  // A failed save must not drop anything: the values stay in memory and can still be read.
  EXPECT_EQ(Prefs::GetInt("coins"), 7);
  EXPECT_EQ(Prefs::GetString("name"), "Ana");
  EXPECT_EQ(TestSupport::ReadBytes(dir_ / "a file"), "not a directory");
}

// Without a data directory ---------------------------------------------------------------------

class PrefsInMemoryTest : public TestSupport::WorldTest {};

TEST_F(PrefsInMemoryTest, SaveSucceedsAndWritesNothing) {
  // An empty data directory joined to the file name would lead here. The file may already exist
  // for other reasons, so the test compares before and after and does not demand that it is
  // missing.
  const fs::path here = fs::current_path() / "prefs.json";
  const bool existedBefore = fs::exists(here);
  EXPECT_EQ(Prefs::FilePath(), "");
  Prefs::SetInt("coins", 3);
  // Having nowhere to save is not a failure, so this gives true and logs no error.
  EXPECT_TRUE(Prefs::Save());
  EXPECT_EQ(Prefs::GetInt("coins"), 3);
  EXPECT_EQ(fs::exists(here), existedBefore);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);

  EndWorld();
  loop_ = std::make_unique<Engine::HeadlessLoop>(Config());
  EXPECT_FALSE(Prefs::HasKey("coins")) << "in memory only";
}

}  // namespace
