// The local analytics service: the dependency check on a worker thread, events as JSON lines.
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Json.h"
#include "engine/sdk/analytics/Analytics.h"
#include "support/ReadOnlyDir.h"
#include "support/TempDir.h"
#include "support/TestWorld.h"

using namespace Engine;
using Engine::Analytics::AnalyticsService;
using Engine::Analytics::DependencyStatus;

namespace {

struct Check {
  DependencyStatus status;
  std::thread::id thread;
};

// Turns the asynchronous check into a blocking call: the handler fulfils the promise with the
// status and its own thread id, and get() waits for it. The wait also keeps `done` in scope for
// the handler, which holds it by reference.
Check RunCheck(AnalyticsService& service) {
  std::promise<Check> done;
  auto result = done.get_future();
  service.CheckAndFixDependenciesAsync([&done](DependencyStatus status) {
    done.set_value(Check{status, std::this_thread::get_id()});
  });
  return result.get();
}

// Each line is parsed as a JSON document of its own, in file order. A file that cannot be opened
// gives an empty list, because the first getline fails.
std::vector<Json> ReadLines(const std::filesystem::path& path) {
  std::vector<Json> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(*ParseJson(line));
  return lines;
}

class AnalyticsTest : public TestSupport::WorldTest {
 protected:
  HeadlessConfig Config() override { return {.dataDir = dir_.Path().string()}; }
  TestSupport::TempDir dir_;
};

TEST_F(AnalyticsTest, TheCheckEndsOnAWorkerThreadAndEventsBecomeJsonLinesByteForByte) {
  AnalyticsService& service = Analytics::Service();
  const Check check = RunCheck(service);
  EXPECT_EQ(check.status, DependencyStatus::Available);
  EXPECT_NE(check.thread, std::this_thread::get_id());

  ASSERT_TRUE(service.CreateDefaultApp());
  // Logged before collection is switched on, so it must leave no trace; the counts of four below
  // would otherwise be five.
  service.LogEvent("dropped while collection is off");
  service.SetAnalyticsCollectionEnabled(true);
  // Three frames pass first, so that the frame number stored with the events is 3 and not merely a
  // default of zero.
  Frames(3);
  // Spaces, equals signs and a two-byte UTF-8 letter show that names are neither cleaned up nor
  // altered on their way to the file.
  const std::vector<std::string> names = {"Start_game_TEACHER",
                                          "FireMan_StarCollect = 0_totalItem = 1", "caf\xc3\xa9"};
  for (const auto& name : names) service.LogEvent(name);
  service.LogEvent("with", {{"count", int64_t{2}}, {"label", std::string("x")}});

  // Three plain names and one event with parameters.
  ASSERT_EQ(service.Sent().size(), 4u);
  EXPECT_EQ(service.Sent()[1].name, names[1]);
  EXPECT_EQ(service.Sent()[0].frame, 3);
  const auto lines = ReadLines(dir_.Path() / "analytics.jsonl");
  ASSERT_EQ(lines.size(), 4u);
  for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(lines[i]["name"], names[i]);
  EXPECT_EQ(lines[0]["frame"], 3);
  EXPECT_EQ(lines[3]["parameters"]["count"], 2);
  EXPECT_EQ(lines[3]["parameters"]["label"], "x");
}

class UnwritableAnalyticsTest : public TestSupport::WorldTest {
 protected:
  HeadlessConfig Config() override {
    // A plain file stands where the path needs a directory, so `a-file/data` cannot be created
    // whatever rights the user has.
    std::ofstream(dir_.Path() / "a-file") << "not a directory";
    return {.dataDir = (dir_.Path() / "a-file" / "data").string()};
  }
  TestSupport::TempDir dir_;
};

TEST_F(UnwritableAnalyticsTest, AnUnwritableDataDirectoryKeepsEventsInMemoryWithOneWarning) {
  // Nothing is missing: the check passes, and the events that cannot be written stay in memory.
  AnalyticsService& service = Analytics::Service();
  const Check check = RunCheck(service);
  EXPECT_EQ(check.status, DependencyStatus::Available);
  EXPECT_STREQ(Analytics::StatusName(DependencyStatus::UnavailablePermission),
               "UnavailablePermission");
  // Clears what start-up and the check logged, so the counts below cover only the creation of the
  // app and the events.
  log.Clear();
  EXPECT_TRUE(service.CreateDefaultApp());
  service.SetAnalyticsCollectionEnabled(true);
  service.LogEvent("Start_game_TEACHER");
  service.LogEvent("Game_TEACHER_clickBack");
  EXPECT_EQ(service.Sent().size(), 2u);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
  // Two events but one warning: the failure is reported once, not for each event.
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
  EXPECT_TRUE(log.HasSubstring(LogLevel::Warning, "events stay in memory"));
}

TEST_F(AnalyticsTest, AReadOnlyDataDirectoryKeepsEventsInMemoryWithOneWarning) {
  TestSupport::ReadOnlyDir readOnly(dir_.Path());
  // Some accounts can write regardless of permission bits. The situation cannot be set up there,
  // so the test is skipped and not failed.
  if (!readOnly.Ok()) GTEST_SKIP() << "this machine cannot make a directory read-only";
  AnalyticsService& service = Analytics::Service();
  EXPECT_EQ(RunCheck(service).status, DependencyStatus::Available);
  log.Clear();
  service.CreateDefaultApp();
  service.SetAnalyticsCollectionEnabled(true);
  service.LogEvent("Start_game_TEACHER");
  EXPECT_EQ(service.Sent().size(), 1u);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
  EXPECT_TRUE(log.HasSubstring(LogLevel::Warning, "events stay in memory"));
  // Falling back to memory must not leave an empty file behind either.
  EXPECT_FALSE(std::filesystem::exists(dir_.Path() / "analytics.jsonl"));
}

class InMemoryAnalyticsTest : public TestSupport::WorldTest {};

TEST_F(InMemoryAnalyticsTest, WithoutADataDirectoryEventsStayInMemory) {
  AnalyticsService& service = Analytics::Service();
  EXPECT_EQ(RunCheck(service).status, DependencyStatus::Available);
  service.CreateDefaultApp();
  service.SetAnalyticsCollectionEnabled(true);
  service.LogEvent("OrderGame2_Start");
  ASSERT_EQ(service.Sent().size(), 1u);
  // An empty path is how the service tells that it writes no file.
  EXPECT_TRUE(service.FilePath().empty());
}

TEST_F(InMemoryAnalyticsTest, AWorldEndingDuringACheckWaitsForItAndTheHandlerSeesNoFreedState) {
  // The handler owns a share of the flag, so it can still store into it while the world is being
  // taken down.
  auto flag = std::make_shared<std::atomic<bool>>(false);
  Analytics::Service().CheckAndFixDependenciesAsync(
      [flag](DependencyStatus) { flag->store(true); });
  EndWorld();  // joins the worker
  // No sleep is needed: EndWorld returns only after the worker has finished, so the handler has
  // already run.
  EXPECT_TRUE(flag->load());
}

}  // namespace
