// The desktop platform's facts of the machine: the routing table, desktop entries (found in
// the applications folders, split into arguments without a shell, refused when only a shell
// could run them), which application ids are looked up at all, a real start of a program from
// its entry, and the clock that start-up figures are counted on.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/backend/sdl/DesktopPlatform.h"
#include "engine/backend/sdl/ProcessClock.h"
#include "engine/core/Log.h"
#include "support/TempDir.h"

using namespace Engine;

namespace {

// Read while the test program starts, before main.
const double kAtStartUp = MillisecondsSinceProcessStart();

// The process clock -----------------------------------------------------------------------------

TEST(ProcessClockTest, CountsFromThisProcessStartNotFromTheMachineStart) {
  const double now = MillisecondsSinceProcessStart();
  // Within half a clock tick of the truth: never much below zero, and loading a test program
  // takes nowhere near a minute (a misread field would give the machine's uptime or nonsense).
  EXPECT_GT(kAtStartUp, -10.0);
  // The reading is taken during static initialisation, so a result under a minute also shows that
  // the function already works before main has run.
  EXPECT_LT(kAtStartUp, 60000.0);
  EXPECT_GE(now, kAtStartUp);
  // The bound is relative to the first reading, so time spent by tests that ran earlier in the
  // same process counts against this minute too.
  EXPECT_LT(now, kAtStartUp + 60000.0);
}

// Reachability --------------------------------------------------------------------------------

struct RouteCase {
  const char* name;
  // Rows only. The test puts the header line in front, so an empty string here means a table that
  // holds just its header.
  const char* table;
  bool usable;
};

class RouteTableTest : public ::testing::TestWithParam<RouteCase> {};

constexpr const char* kHeader =
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";

TEST_P(RouteTableTest, ARouteThatIsUpOnARealInterfaceMakesTheNetworkReachable) {
  const RouteCase c = GetParam();
  // The std::string wrapper is needed because two C strings cannot be added. The name is streamed
  // because this suite has no name generator, so a failing case would otherwise show only its
  // index.
  EXPECT_EQ(DesktopPlatform::HasUsableRoute(std::string(kHeader) + c.table), c.usable) << c.name;
}

// Flags is a hexadecimal bit field whose lowest bit means "up": 0003 and 0001 have it, 0002 does
// not. The loopback row has it as well and is still refused, so the interface matters too. The
// local row has a zero gateway and counts, so a default route is not required.
INSTANTIATE_TEST_SUITE_P(
    Tables, RouteTableTest,
    ::testing::Values(
        RouteCase{"default route", "eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n",
                  true},
        RouteCase{"local network only",
                  "wlan0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n", true},
        RouteCase{"route down", "eth0\t00000000\t010200C0\t0002\t0\t0\t0\t00000000\t0\t0\t0\n",
                  false},
        RouteCase{"loopback only", "lo\t0000007F\t00000000\t0001\t0\t0\t0\t000000FF\t0\t0\t0\n",
                  false},
        RouteCase{"empty table", "", false},
        RouteCase{"garbage", "eth0 zz\nnot a route line\n", false}));

// Exec lines ---------------------------------------------------------------------------------

struct ExecCase {
  const char* name;
  const char* exec;
  // An empty list can stand for refusal because no line is accepted without a program: "%U" alone,
  // which leaves nothing once the code is dropped, is refused too.
  std::vector<std::string> argv;  // empty: refused
};

class ExecLineTest : public ::testing::TestWithParam<ExecCase> {};

TEST_P(ExecLineTest, AnExecLineSplitsIntoArgumentsWithoutFieldCodesOrIsRefused) {
  const ExecCase c = GetParam();
  const auto argv = DesktopPlatform::SplitExec(c.exec);
  if (c.argv.empty()) {
    EXPECT_FALSE(argv.has_value()) << c.name;
  } else {
    // An assertion that ends the test, because the next line dereferences the optional, which is
    // undefined when it is empty.
    ASSERT_TRUE(argv.has_value()) << c.name;
    EXPECT_EQ(*argv, c.argv) << c.name;
  }
}

// Known field codes vanish, "%%" becomes one percent sign, and an unknown code such as %z refuses
// the whole line instead of being dropped. Inside double quotes a backslash makes a quote or
// dollar literal, while a bare $( is refused there as it is outside. The raw string with the x
// delimiter is needed because its text contains )" and would otherwise end early.
INSTANTIATE_TEST_SUITE_P(
    Lines, ExecLineTest,
    ::testing::Values(
        ExecCase{"plain", "gcompris-qt", {"gcompris-qt"}},
        ExecCase{"file codes go", "tuxpaint %U", {"tuxpaint"}},
        ExecCase{"every code goes", "game %f %F %u %U %i %c %k", {"game"}},
        ExecCase{"options stay", "ktuberling -qwindowtitle %c %u", {"ktuberling", "-qwindowtitle"}},
        ExecCase{"percent sign", "game --ratio=50%%", {"game", "--ratio=50%"}},
        ExecCase{"quoted space", R"("/opt/My Game/run" --big)", {"/opt/My Game/run", "--big"}},
        ExecCase{"quoted escapes", R"(game "say \"hi\" \$HOME")", {"game", R"(say "hi" $HOME)"}},
        ExecCase{"flatpak",
                 "/usr/bin/flatpak run --branch=stable org.kde.gcompris",
                 {"/usr/bin/flatpak", "run", "--branch=stable", "org.kde.gcompris"}},
        ExecCase{"extra spaces", "  game   --a  ", {"game", "--a"}},
        ExecCase{"pipe", "game | tee log", {}}, ExecCase{"command list", "game; rm -rf ~", {}},
        ExecCase{"variable", "game $HOME", {}}, ExecCase{"substitution", "game `id`", {}},
        ExecCase{"unquoted in quotes", R"x(game "$(id)")x", {}},
        ExecCase{"redirect", "game > /tmp/x", {}}, ExecCase{"single quotes", "game 'a b'", {}},
        ExecCase{"unclosed quote", R"(game "a b)", {}}, ExecCase{"unknown code", "game %z", {}},
        ExecCase{"only codes", "%U", {}}, ExecCase{"empty", "", {}}),
    [](const auto& param) {
      std::string name = param.param.name;
      for (char& ch : name) {
        // GoogleTest does not accept spaces in test names, so "quoted space" becomes
        // "quoted_space". Names must still differ after this, or registration fails. The cast
        // matters because isalnum is undefined for negative char values.
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return name;
    });

// Desktop entries -----------------------------------------------------------------------------

struct EntryCase {
  const char* name;
  const char* text;
  std::vector<std::string> argv;  // empty: does not start
};

class DesktopEntryTest : public ::testing::TestWithParam<EntryCase> {};

TEST_P(DesktopEntryTest, AnEntryStartsOnlyAsAPlainApplication) {
  const EntryCase c = GetParam();
  const auto launch = DesktopPlatform::ParseEntry(c.text);
  if (c.argv.empty()) {
    EXPECT_FALSE(launch.has_value()) << c.name;
  } else {
    ASSERT_TRUE(launch.has_value()) << c.name;
    EXPECT_EQ(launch->argv, c.argv) << c.name;
  }
}

// In "value escapes" the text holds a backslash and an s, which becomes a space before the command
// is split, hence two arguments. Keys count only under the [Desktop Entry] header: an Exec in a
// later group does not replace the first, and keys with no header above them are ignored.
INSTANTIATE_TEST_SUITE_P(
    Entries, DesktopEntryTest,
    ::testing::Values(
        EntryCase{"application",
                  "[Desktop Entry]\nType=Application\nName=Game\nName[fr]=Jeu\nExec=game %U\n",
                  {"game"}},
        EntryCase{"spaces round the sign",
                  "[Desktop Entry]\nType = Application\nExec = game -f\n",
                  {"game", "-f"}},
        EntryCase{"value escapes",
                  "[Desktop Entry]\nType=Application\nExec=game\\s--big\n",
                  {"game", "--big"}},
        EntryCase{"actions are not the entry",
                  "# c\n[Desktop Entry]\nType=Application\nExec=game\n[Desktop Action New]\n"
                  "Exec=other\n",
                  {"game"}},
        EntryCase{"hidden", "[Desktop Entry]\nType=Application\nHidden=true\nExec=game\n", {}},
        EntryCase{"a link", "[Desktop Entry]\nType=Link\nURL=https://example.org\n", {}},
        EntryCase{
            "in a terminal", "[Desktop Entry]\nType=Application\nTerminal=true\nExec=game\n", {}},
        EntryCase{"missing TryExec",
                  "[Desktop Entry]\nType=Application\nTryExec=/nonexistent/game\nExec=game\n",
                  {}},
        EntryCase{
            "needs a shell", "[Desktop Entry]\nType=Application\nExec=sh -c 'game && x'\n", {}},
        EntryCase{"no Exec", "[Desktop Entry]\nType=Application\nName=Game\n", {}},
        EntryCase{"no group", "Type=Application\nExec=game\n", {}}),
    [](const auto& param) {
      std::string name = param.param.name;
      for (char& ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return name;
    });

TEST(AppIdTest, OnlyPlainIdsAreLookedUp) {
  // Dots, dashes, underscores and digits are fine inside an id; the bad list below shows that a
  // leading dot or dash is not.
  for (const char* good : {"org.kde.gcompris", "org.tuxpaint.Tuxpaint", "com.tux4kids.tuxmath",
                           "tuxpaint", "a-b_c.9"}) {
    EXPECT_TRUE(DesktopPlatform::IsValidAppId(good)) << good;
  }
  for (const char* bad : {"", ".hidden", "-x", "../../bin/sh", "a/b", "a b", "a;b", "a%U", "~user",
                          "org.kde.gcompris.desktop\n"}) {
    EXPECT_FALSE(DesktopPlatform::IsValidAppId(bad)) << bad;
  }
  // Every character here is allowed, so only the length can cause the refusal.
  EXPECT_FALSE(DesktopPlatform::IsValidAppId(std::string(256, 'a')));
}

// Finding and starting ------------------------------------------------------------------------

class DesktopAppsTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::SetConsoleEnabled(false); }
  // Returns the applications folder itself, not its parent, since that is what the platform's
  // constructor is given.
  std::string Dir(const std::string& name) {
    const auto dir = temp_.Path() / name / "applications";
    std::filesystem::create_directories(dir);
    return dir.string();
  }
  static void Write(const std::string& dir, const std::string& id, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // look-up reads it. Writing the same id again replaces the entry.
    std::ofstream(dir + "/" + id + ".desktop") << text;
  }
  TestSupport::TempDir temp_;
};

TEST_F(DesktopAppsTest, AnInstalledEntryIsFoundInTheFirstFolderThatHasItAndOthersAreNot) {
  const std::string user = Dir("user"), system = Dir("system");
  Write(user, "org.example.Hidden", "[Desktop Entry]\nType=Application\nHidden=true\nExec=h\n");
  // This copy would start if it were reached, so the check below fails should the search go on
  // past the hidden one.
  Write(system, "org.example.Hidden", "[Desktop Entry]\nType=Application\nExec=hidden\n");
  Write(system, "org.example.Paint", "[Desktop Entry]\nType=Application\nExec=paint %F\nPath=/\n");
  // Written after the system's entry, while the user folder comes first in the platform's list:
  // the list decides, not the order of writing.
  Write(user, "org.example.Paint", "[Desktop Entry]\nType=Application\nExec=my-paint\n");
  DesktopPlatform platform({user, system});

  const auto paint = platform.Find("org.example.Paint");
  ASSERT_TRUE(paint.has_value());
  EXPECT_EQ(paint->argv, std::vector<std::string>{"my-paint"});  // the user's entry wins
  // A user's entry that hides an application hides the system's too.
  EXPECT_FALSE(platform.Find("org.example.Hidden").has_value());
  EXPECT_FALSE(platform.Find("org.example.Missing").has_value());
  // An id that could name another file is never looked up.
  Write(system, "evil", "[Desktop Entry]\nType=Application\nExec=evil\n");
  EXPECT_FALSE(platform.Find("../system/applications/evil").has_value());
  EXPECT_FALSE(platform.LaunchApp("org.example.Missing"));
}

TEST_F(DesktopAppsTest, AnEntryStartsItsProgramWithItsArgumentsAndNoShell) {
  const std::string apps = Dir("share");
  // The path goes into a quoted Exec argument as it is, so it must not contain a percent sign,
  // quote, backslash or dollar.
  const auto marker = temp_.Path() / "started here";
  // `touch` with a quoted path holding a space: a shell would have split it, and `;` in the
  // quoted argument would have run a second command.
  Write(apps, "org.example.Touch",
        "[Desktop Entry]\nType=Application\nExec=touch \"" + marker.string() + "\" %U\n");
  Write(apps, "org.example.Quoted",
        "[Desktop Entry]\nType=Application\nExec=touch \"" + marker.string() + ";never\" %U\n");
  DesktopPlatform platform({apps});
  for (const char* id : {"org.example.Touch", "org.example.Quoted"}) {
    const auto launch = platform.Find(id);
    ASSERT_TRUE(launch.has_value()) << id;
    const pid_t pid = platform.Spawn(*launch);
    // Must end the test on failure: waitpid with -1 would wait for any child instead of this one.
    ASSERT_GT(pid, 0) << id;
    int status = 0;
    // Waiting also reaps the child, and it ensures that touch has finished before the files are
    // looked for after the loop.
    ASSERT_EQ(waitpid(pid, &status, 0), pid);  // the child, not a sleep
    // The exit code means something only after a normal exit, so WIFEXITED is tested first.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << id;
  }
  EXPECT_TRUE(std::filesystem::exists(marker));
  // The semicolon and what follows it are part of the file name, which shows that the argument
  // arrived whole.
  EXPECT_TRUE(std::filesystem::exists(marker.string() + ";never"));
  EXPECT_FALSE(std::filesystem::exists(temp_.Path() / "never"));
  // A program that is not there is a clear failure, not a crash.
  EXPECT_EQ(platform.Spawn({{"/nonexistent/program"}, ""}), -1);
}

}  // namespace
