// The automation front end: any outside program drives the game over standard input and output,
// one JSON command per line in and exactly one JSON answer per line out, in order. Time moves
// only when a command says so. docs/automation.md is the protocol.
#pragma once

#include <functional>
#include <iosfwd>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace Engine {
class GameObject;
class HeadlessLoop;
}  // namespace Engine

namespace App {

/// Thrown by a command handler for bad arguments or a request that cannot be met; the text
/// becomes the answer's "error" and the game goes on.
class CommandError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Automation {
 public:
  /// Answers a command; `args` is the whole command object. Returns the answer without "ok".
  using Handler = std::function<Engine::Json(const Engine::Json& args)>;
  /// Adds fields to an object's entry in "tree" and "find" answers.
  using Describer = std::function<void(Engine::GameObject& object, Engine::Json& entry)>;

  explicit Automation(Engine::HeadlessLoop& loop);
  ~Automation();
  Automation(const Automation&) = delete;
  Automation& operator=(const Automation&) = delete;

  /// Adds or replaces a command.
  void Register(std::string name, Handler handler);
  /// Adds fields to every object entry; describers run in the order added.
  void AddDescriber(Describer describer);
  /// The level id "state" reports ("" until the game holds one).
  void SetLevelSource(std::function<std::string()> level) { level_ = std::move(level); }

  /// Answers one input line with one output line (no newline). Never throws.
  std::string Answer(std::string_view line);
  /// Answers lines from `in` until its end or a quit command. Returns the exit status.
  int Run(std::istream& in, std::ostream& out);
  bool QuitRequested() const { return quit_; }

  /// The "state" answer: scene, level, frame, time, unscaledTime, timeScale, loading.
  Engine::Json State() const;
  /// One object's entry of a "tree" answer.
  Engine::Json Describe(Engine::GameObject& object);

  /// Runs frames (stops early when the game quits).
  void StepFrames(int frames);
  /// The live object with that id ("id" of a tree entry: its handle's value), or null.
  Engine::GameObject* FindById(double id);

  /// Reads a required number argument; throws CommandError naming it when absent or wrong.
  static double Number(const Engine::Json& args, const char* key);
  /// The same, also refused (naming the range) outside [min, max].
  static double Number(const Engine::Json& args, const char* key, double min, double max);
  /// Reads an optional index into a list ("since"): 0 when absent, else a whole number from 0 to
  /// kMaxIndex (every whole number up to there is exact in a JSON number).
  static size_t Index(const Engine::Json& args, const char* key);
  static constexpr double kMaxIndex = 9007199254740992.0;  // 2^53
  /// Screen coordinates are taken from -kMaxCoordinate to kMaxCoordinate pixels: far off any
  /// screen, and exact as a float.
  static constexpr double kMaxCoordinate = 1e6;
  static std::string String(const Engine::Json& args, const char* key);

 private:
  void RegisterCoreCommands();
  Engine::Json Objects(const std::function<bool(Engine::GameObject&)>& keep);

  Engine::HeadlessLoop& loop_;
  std::map<std::string, Handler, std::less<>> commands_;
  std::vector<Describer> describers_;
  std::function<std::string()> level_;
  bool quit_ = false;

  // Every log line since start, for the "log" command (lines may come from any thread).
  mutable std::mutex logMutex_;
  std::vector<Engine::LogLine> logLines_;
  int logSink_ = 0;
};

}  // namespace App
