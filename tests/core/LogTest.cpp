// The engine log: verbatim lines, levels, frame stamps, sinks and captures across threads.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "support/TestWorld.h"

using namespace Engine;

namespace {

// Writes lines through Log and checks what its sinks and captures receive. A LogCapture gathers
// lines from its making to its end, and a sink gets them from AddSink until RemoveSink is called
// with the id that AddSink gave. The console is turned off before each LogTest, so these tests
// look at captures and sinks alone. The LogFrameTest tests run a world instead and read the
// fixture's own log, comparing the frame stamped on a line with the frame it was written in.
class LogTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::SetConsoleEnabled(false); }
};

// Keeps the order but drops level and frame, so that a test can compare all the texts at once and
// a line too many also fails.
std::vector<std::string> AllTexts(const LogCapture& capture) {
  std::vector<std::string> out;
  for (const LogLine& line : capture.Lines()) out.push_back(line.text);
  return out;
}

TEST_F(LogTest, LinesAreKeptVerbatim) {
  // Each text would come back changed if the log took it for markup, a format string or a C
  // string, or trimmed or split it. The last one needs its length of 14, because a string built
  // from the bare literal would end at the nul.
  const std::string texts[] = {
      "<color=yellow>GA log:</color> X",
      "<b><color=#FF0000>error</color></b> in <i>Teacher</i>",
      "braces {} and {0} and {:>8} stay as written",
      "printf marks %s %d %n %% stay too",
      "  leading and trailing spaces  ",
      "two\nlines\tand a tab",
      "emoji 🚒👩‍🚒 and accents éàü",
      "",
      std::string("a nul \0 inside", 14),
  };
  LogCapture capture;
  for (const std::string& text : texts) Log::Info(text);

  const std::vector<std::string> got = AllTexts(capture);
  // Must stop the test on a mismatch, since the loop below uses the number of captured lines as
  // its limit for reading texts.
  ASSERT_EQ(got.size(), std::size(texts));
  for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], texts[i]) << "line " << i;
  EXPECT_TRUE(capture.Has(LogLevel::Info, "<color=yellow>GA log:</color> X"));
  EXPECT_TRUE(capture.HasSubstring(LogLevel::Info, "GA log:</color>"));
}

TEST_F(LogTest, LevelsAreKeptApart) {
  LogCapture capture;
  Log::Info("one");
  Log::Warning("two");
  Log::Error("three");
  // Write with a level must end up beside the lines of the function named after that level.
  Log::Write(LogLevel::Warning, "four");
  Log::Info("five");

  const std::vector<LogLine> lines = capture.Lines();
  ASSERT_EQ(lines.size(), 5u);
  const LogLevel expected[] = {LogLevel::Info, LogLevel::Warning, LogLevel::Error,
                               LogLevel::Warning, LogLevel::Info};
  for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].level, expected[i]) << i;

  EXPECT_EQ(capture.Texts(LogLevel::Info), (std::vector<std::string>{"one", "five"}));
  EXPECT_EQ(capture.Texts(LogLevel::Warning), (std::vector<std::string>{"two", "four"}));
  EXPECT_EQ(capture.Texts(LogLevel::Error), (std::vector<std::string>{"three"}));
  EXPECT_EQ(capture.Count(LogLevel::Info), 2u);
  EXPECT_EQ(capture.Count(LogLevel::Warning), 2u);
  EXPECT_EQ(capture.Count(LogLevel::Error), 1u);

  // Has and HasSubstring look only at the level asked for, and Has wants the whole text.
  EXPECT_TRUE(capture.Has(LogLevel::Error, "three"));
  EXPECT_FALSE(capture.Has(LogLevel::Info, "three"));
  EXPECT_FALSE(capture.Has(LogLevel::Error, "thre"));
  EXPECT_TRUE(capture.HasSubstring(LogLevel::Error, "hre"));
  EXPECT_FALSE(capture.HasSubstring(LogLevel::Warning, "hre"));

  EXPECT_STREQ(LogLevelName(LogLevel::Info), "info");
  EXPECT_STREQ(LogLevelName(LogLevel::Warning), "warning");
  EXPECT_STREQ(LogLevelName(LogLevel::Error), "error");

  capture.Clear();
  EXPECT_TRUE(capture.Lines().empty());
  // Clear empties the capture but does not detach it, so this line must still arrive.
  Log::Error("after clear");
  EXPECT_EQ(AllTexts(capture), (std::vector<std::string>{"after clear"}));
}

TEST_F(LogTest, CaptureSeesOnlyLinesWrittenWhileItLives) {
  Log::Info("before");
  // Held by pointer so that the capture can end halfway through the test, between two lines.
  auto capture = std::make_unique<LogCapture>();
  Log::Info("during");
  EXPECT_EQ(AllTexts(*capture), (std::vector<std::string>{"during"}));
  capture.reset();
  // A capture that is gone must not be written to (ASan would see it).
  Log::Info("after");
  LogCapture later;
  Log::Info("later");
  EXPECT_EQ(AllTexts(later), (std::vector<std::string>{"later"}));
}

TEST_F(LogTest, RemovingASinkStopsDeliveryToItOnly) {
  std::vector<std::string> calls;
  // Both sinks write to the local vector by reference, so they must be removed before this
  // function returns.
  const int first =
      Log::AddSink([&calls](const LogLine& l) { calls.push_back("first:" + l.text); });
  const int second =
      Log::AddSink([&calls](const LogLine& l) { calls.push_back("second:" + l.text); });
  EXPECT_NE(first, second);

  Log::Info("a");
  Log::RemoveSink(first);
  Log::Info("b");
  Log::RemoveSink(second);
  Log::Info("c");
  Log::RemoveSink(second);  // removing twice is harmless

  // Both sinks get a, in the order they were added; b reaches only the second, and c none.
  EXPECT_EQ(calls, (std::vector<std::string>{"first:a", "second:a", "second:b"}));
}

TEST_F(LogTest, CaptureSeesLinesFromOtherThreads) {
  LogCapture capture;
  constexpr int kThreads = 4;
  constexpr int kLines = 200;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t] {
      for (int i = 0; i < kLines; ++i) {
        // The text carries the thread and the line number, so the checks below can sort out the
        // mixed lines again.
        Log::Write(t % 2 ? LogLevel::Warning : LogLevel::Info,
                   "thread " + std::to_string(t) + " line " + std::to_string(i));
      }
    });
  }
  // All threads must have ended before the capture is read, or lines could still be missing from
  // the count.
  for (std::thread& th : threads) th.join();

  EXPECT_EQ(capture.Count(LogLevel::Info) + capture.Count(LogLevel::Warning),
            static_cast<size_t>(kThreads * kLines));
  // Each thread's lines arrive whole and in the order that thread wrote them.
  std::vector<int> next(kThreads, 0);
  // Lines of different threads may mix in any order, so next[t] holds the number that thread t's
  // next line must have. A line lost, doubled or out of place breaks that thread's count.
  for (const LogLine& line : capture.Lines()) {
    int t = -1, i = -1;
    ASSERT_EQ(std::sscanf(line.text.c_str(), "thread %d line %d", &t, &i), 2) << line.text;
    // Guards the use of t as an index into next.
    ASSERT_TRUE(t >= 0 && t < kThreads) << line.text;
    EXPECT_EQ(line.level, t % 2 ? LogLevel::Warning : LogLevel::Info);
    EXPECT_EQ(i, next[t]++) << "thread " << t;
  }
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(next[t], kLines) << "thread " << t;
}

// Frame stamps --------------------------------------------------------------------------------

class FrameLogger : public Behaviour {
 protected:
  // Each hook writes a word, a space and the current frame count, the form that the test below
  // takes apart.
  void Start() override { Log::Info("start " + std::to_string(Time::FrameCount())); }
  void Update() override { Log::Info("update " + std::to_string(Time::FrameCount())); }
  void LateUpdate() override { Log::Warning("late " + std::to_string(Time::FrameCount())); }
};

class LogFrameTest : public TestSupport::WorldTest {};

TEST_F(LogFrameTest, LinesCarryTheFrameTheyWereWrittenIn) {
  Log::Info("before the first frame");
  world().AddSystem(Phase::Input, [] { Log::Info("input " + std::to_string(Time::FrameCount())); });
  world().AddSystem(Phase::Render,
                    [] { Log::Error("render " + std::to_string(Time::FrameCount())); });
  GameObject::Create("logger")->AddComponent<FrameLogger>();
  Frames(4);
  Log::Info("between frames");

  const std::vector<LogLine> lines = log.Lines();
  ASSERT_FALSE(lines.empty());
  int stamped = 0;
  for (const LogLine& line : lines) {
    SCOPED_TRACE(line.text);
    if (line.text == "before the first frame") {
      EXPECT_EQ(line.frame, 0);
    } else if (line.text == "between frames") {
      EXPECT_EQ(line.frame, 4);  // the last frame run
    } else {
      // Takes the number after the first space, so "render 4" gives 4, and the stamp must be the
      // same.
      const int64_t written = std::stoll(line.text.substr(line.text.find(' ') + 1));
      EXPECT_EQ(line.frame, written);
      ++stamped;
    }
  }
  // input, update, late and render in each of 4 frames, and one start.
  EXPECT_EQ(stamped, 4 * 4 + 1);
  EXPECT_TRUE(log.Has(LogLevel::Info, "start 1"));
  EXPECT_TRUE(log.Has(LogLevel::Error, "render 4"));
}

TEST_F(LogFrameTest, ANewWorldStartsStampingFromZero) {
  Frames(10);
  // The old world is ended before the next is made, so the two never exist together.
  EndWorld();
  loop_ = std::make_unique<Engine::HeadlessLoop>(Config());
  // Drops what the first world logged, so that exactly the two lines below are left.
  log.Clear();
  Log::Info("fresh");
  Frames(1);
  Log::Info("one");
  const std::vector<LogLine> lines = log.Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].frame, 0);
  EXPECT_EQ(lines[1].frame, 1);
}

}  // namespace
