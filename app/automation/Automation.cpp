/*
 * Turns lines of JSON into calls on the headless loop and the results back into lines. Run reads a
 * line and passes it to Answer, which looks up "cmd" in the handler map and turns the handler's
 * result, or whatever it throws, into the reply. The constructor fills that map with the core, UI
 * and network commands, and Register lets other code add more. "tree" and "find" share Objects and
 * Describe, whose entries the describers then extend. Handlers end the session through quit_,
 * which Run tests before each read.
 */
#include "app/automation/Automation.h"

#include "app/automation/NetworkCommand.h"
#include "app/automation/UiCommands.h"

#include <cmath>
#include <istream>
#include <optional>
#include <ostream>

#include <fmt/format.h>

#include "engine/backend/headless/HeadlessLoop.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace App {
namespace {

using Engine::Json;

// A step may not ask for more than an hour of game time in one command, so a typo cannot hang
// the driver for days.
constexpr double kMaxStepFrames = 60.0 * 60.0 * 60.0;

Json Vec3Json(const Engine::Vec3& v) { return Json::array({v.x, v.y, v.z}); }

// An indent of -1 keeps the JSON on one line, as the protocol needs. Answer calls this outside its
// try block, so the replace handler matters twice: the default one would throw on invalid UTF-8,
// and nothing would catch it there.
std::string Dump(const Json& json) {
  // Object names and texts come from content; never let an odd byte break the line protocol.
  return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

Automation::Automation(Engine::HeadlessLoop& loop) : loop_(loop) {
  // The sink keeps `this`, so it must be removed before the object goes; the destructor does that.
  // It goes in before the commands are registered, so lines logged meanwhile are kept too.
  logSink_ = Engine::Log::AddSink([this](const Engine::LogLine& line) {
    std::lock_guard lock(logMutex_);
    logLines_.push_back(line);
  });
  RegisterCoreCommands();
  RegisterUiCommands(*this);
  RegisterNetworkCommand(*this);
}

// The UI commands step through here as well, so a quit during a tap or drag also ends Run once
// that command has been answered.
void Automation::StepFrames(int frames) {
  loop_.StepFrames(frames);
  if (Engine::Application::QuitRequested()) quit_ = true;
}

// The cast gives null both when nothing is found and when the handle belongs to an object that is
// not a GameObject.
Engine::GameObject* Automation::FindById(double id) {
  // The id is the object's handle: it finds the object while it lives, and nothing ever after.
  return dynamic_cast<Engine::GameObject*>(Engine::Object::Find(Engine::Handle::FromValue(id)));
}

Automation::~Automation() { Engine::Log::RemoveSink(logSink_); }

// Assigning through operator[] means the last registration of a name wins.
void Automation::Register(std::string name, Handler handler) {
  commands_[std::move(name)] = std::move(handler);
}

void Automation::AddDescriber(Describer describer) { describers_.push_back(std::move(describer)); }

double Automation::Number(const Json& args, const char* key) {
  auto it = args.find(key);
  if (it == args.end()) throw CommandError(fmt::format("missing \"{}\"", key));
  if (!it->is_number()) throw CommandError(fmt::format("\"{}\" must be a number", key));
  const double value = it->get<double>();
  if (!std::isfinite(value)) throw CommandError(fmt::format("\"{}\" must be finite", key));
  return value;
}

// Both ends are allowed. NaN cannot slip past the comparisons, because the overload above has
// already refused it.
double Automation::Number(const Json& args, const char* key, double min, double max) {
  const double value = Number(args, key);
  if (value < min || value > max) {
    throw CommandError(fmt::format("\"{}\" must be a number from {} to {}", key, min, max));
  }
  return value;
}

// The checks come before the cast because converting a negative or too large double to size_t is
// undefined. A fraction fails the floor test: 2.5 is not equal to 2.
size_t Automation::Index(const Json& args, const char* key) {
  if (!args.contains(key)) return 0;
  const double index = Number(args, key);
  if (index < 0 || index > kMaxIndex || index != std::floor(index)) {
    throw CommandError(fmt::format("\"{}\" must be a whole number from 0 to {}", key, kMaxIndex));
  }
  return static_cast<size_t>(index);
}

std::string Automation::String(const Json& args, const char* key) {
  auto it = args.find(key);
  if (it == args.end()) throw CommandError(fmt::format("missing \"{}\"", key));
  if (!it->is_string()) throw CommandError(fmt::format("\"{}\" must be a string", key));
  return it->get<std::string>();
}

// The level source is tested first because calling an empty std::function throws.
Json Automation::State() const {
  Engine::World& world = loop_.GetWorld();
  return Json{{"scene", Engine::SceneManager::ActiveScene().Name()},
              {"level", level_ ? level_() : std::string()},
              {"frame", Engine::Time::FrameCount()},
              {"time", Engine::Time::Now()},
              {"unscaledTime", Engine::Time::UnscaledNow()},
              {"timeScale", Engine::Time::TimeScale()},
              {"loading", world.IsLoading()}};
}

// Every key gets a default first, so all entries have the same shape; describers then overwrite
// what applies to the object. A key left alone keeps its default, such as a null "rect" for
// something without a place on screen.
Json Automation::Describe(Engine::GameObject& object) {
  Json components = Json::array();
  for (const auto& component : object.Components()) components.push_back(component->TypeName());
  Engine::Transform* t = object.transform();
  Json entry{{"id", object.Id().Value()},
             {"name", object.Name()},
             {"path", object.Path()},
             {"active", object.ActiveInHierarchy()},
             {"components", std::move(components)},
             {"sprite", nullptr},
             {"text", nullptr},
             {"color", Json::array({1.0, 1.0, 1.0, 1.0})},
             {"alpha", 1.0},
             {"rect", nullptr},
             {"world", Vec3Json(t->Position())},
             {"scale", Vec3Json(t->LocalScale())},
             {"hit", false}};
  for (const auto& describe : describers_) describe(object, entry);
  return entry;
}

Json Automation::Objects(const std::function<bool(Engine::GameObject&)>& keep) {
  Json objects = Json::array();
  loop_.GetWorld().ForEachObject(
      [&](Engine::GameObject& object) {
        if (keep(object)) objects.push_back(Describe(object));
      },
      /*includeInactive=*/true);
  return objects;
}

void Automation::RegisterCoreCommands() {
  Register("state", [this](const Json&) { return State(); });
  Register("step", [this](const Json& args) {
    const bool bySeconds = args.contains("seconds");
    // Equal answers mean both keys are present or both are missing, and either is refused.
    if (bySeconds == args.contains("frames")) {
      throw CommandError("step takes either \"seconds\" or \"frames\"");
    }
    const double amount = Number(args, bySeconds ? "seconds" : "frames");
    // Seconds are converted to frames so that one limit covers both forms. With a step of 1/60 s,
    // 60 seconds count as about 3600 frames.
    const double frames = bySeconds ? amount / loop_.Config().step : amount;
    if (amount < 0 || frames > kMaxStepFrames) {
      throw CommandError("step must be between 0 and one hour of game time");
    }
    if (bySeconds) {
      loop_.StepSeconds(amount);
    } else {
      if (amount != std::floor(amount)) throw CommandError("\"frames\" must be a whole number");
      StepFrames(static_cast<int>(amount));
    }
    // The seconds branch calls the loop directly and not StepFrames above, so the quit has to be
    // picked up here.
    if (Engine::Application::QuitRequested()) quit_ = true;
    return State();
  });
  Register("tree", [this](const Json&) {
    return Json{{"objects", Objects([](Engine::GameObject&) { return true; })}};
  });
  Register("find", [this](const Json& args) {
    const std::string name = String(args, "name");
    return Json{
        {"objects", Objects([&](Engine::GameObject& object) { return object.Name() == name; })}};
  });
  Register("log", [this](const Json& args) {
    const size_t since = Index(args, "since");
    Json lines = Json::array();
    std::lock_guard lock(logMutex_);
    for (size_t i = since; i < logLines_.size(); ++i) {
      const auto& line = logLines_[i];
      lines.push_back(Json{
          {"level", Engine::LogLevelName(line.level)}, {"text", line.text}, {"frame", line.frame}});
    }
    return Json{{"lines", std::move(lines)}, {"next", logLines_.size()}};
  });
  Register("quit", [this](const Json&) {
    quit_ = true;
    return Json::object();
  });
}

// Each failure ends as an answer with "ok" false, so the driver always gets a reply. CommandError
// carries text meant for the driver; Json::exception covers JSON access errors inside a handler;
// the last catch takes whatever else the game throws.
std::string Automation::Answer(std::string_view line) {
  Json answer;
  try {
    std::string parseError;
    std::optional<Json> parsed = Engine::ParseJson(line, &parseError);
    if (!parsed) throw CommandError(fmt::format("malformed line: {}", parseError));
    Json& command = *parsed;
    if (!command.is_object()) throw CommandError("a command is a JSON object");
    auto cmd = command.find("cmd");
    if (cmd == command.end() || !cmd->is_string()) {
      throw CommandError("a command needs \"cmd\" with a command name");
    }
    auto handler = commands_.find(cmd->get<std::string>());
    if (handler == commands_.end()) {
      throw CommandError(fmt::format("unknown command \"{}\"", cmd->get<std::string>()));
    }
    answer = handler->second(command);
    // A handler may return something other than an object, and "ok" can only be set on an object.
    if (!answer.is_object()) answer = Json::object();
    answer["ok"] = true;
  } catch (const CommandError& e) {
    answer = Json{{"ok", false}, {"error", e.what()}};
  } catch (const Json::exception& e) {
    answer = Json{{"ok", false}, {"error", fmt::format("malformed command: {}", e.what())}};
  } catch (...) {
    answer = Json{{"ok", false}, {"error", Engine::CurrentExceptionText()}};
  }
  return Dump(answer);
}

// quit_ is tested before reading, so the command that sets it still gets its answer. Each answer
// is flushed because the driver may be waiting for it before it sends more. A trailing '\r' is
// dropped to accept CRLF input, and an empty line is answered too, which keeps answers paired with
// lines.
int Automation::Run(std::istream& in, std::ostream& out) {
  std::string line;
  while (!quit_ && std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out << Answer(line) << '\n' << std::flush;
  }
  return 0;
}

}  // namespace App
