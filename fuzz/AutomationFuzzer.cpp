// The automation front end's line parser and argument checks: every line gets exactly one
// answer, a single line of JSON with "ok", whatever the line. The world is empty and lives
// across inputs, as a driver's session does.
#include <cstdint>
#include <memory>
#include <string>

#include "app/automation/Automation.h"
#include "app/automation/RecordCommands.h"
#include "engine/backend/headless/HeadlessAudio.h"
#include "engine/backend/headless/HeadlessLoop.h"
#include "engine/core/Json.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Fuzz::QuietLog();
  static Engine::HeadlessLoop* loop = new Engine::HeadlessLoop();
  static App::Automation* automation = [] {
    auto* a = new App::Automation(*loop);
    App::RegisterRecordCommands(*a, Engine::HeadlessAudio::Install());
    return a;
  }();
  std::string_view text = Fuzz::Text(data, size);
  for (int lines = 0; lines < 64 && !text.empty(); ++lines) {
    const size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    const std::string answer = automation->Answer(line);
    Fuzz::Require(answer.find('\n') == std::string::npos, "an answer is one line");
    const std::optional<Engine::Json> json = Engine::ParseJson(answer);
    Fuzz::Require(json && json->is_object() && json->contains("ok") && (*json)["ok"].is_boolean(),
                  "an answer is a JSON object with \"ok\"");
    Fuzz::Require((*json)["ok"].get<bool>() || (*json)["error"].is_string(),
                  "a false answer says why");
  }
  return 0;
}
