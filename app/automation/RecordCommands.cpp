/*
 * Lets the driver poll two growing lists, analytics events and sound actions, by passing the
 * "next" of one answer as the "since" of the following call. "events" indexes the sent list
 * directly, while "sounds" keeps its own count because it leaves some records out.
 */
#include "app/automation/RecordCommands.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "app/automation/Automation.h"
#include "engine/backend/headless/HeadlessAudio.h"
#include "engine/sdk/analytics/Analytics.h"

namespace App {
namespace {

using Engine::Json;

size_t Since(const Json& args) { return Automation::Index(args, "since"); }

/// The game routes music through an output group named for it; everything else is sound.
const char* Channel(const std::string& group) {
  // Matching ignores case, so "GameMusic" is music. tolower is undefined for negative values,
  // hence the unsigned char.
  std::string lower = group;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower.find("music") != std::string::npos ? "music" : "sound";
}

}  // namespace

void RegisterRecordCommands(Automation& automation, std::shared_ptr<Engine::HeadlessAudio> audio) {
  automation.Register("events", [](const Json& args) {
    const auto& sent = Engine::Analytics::Service().Sent();
    Json events = Json::array();
    for (size_t i = Since(args); i < sent.size(); ++i) {
      events.push_back(Json{{"name", sent[i].name}, {"frame", sent[i].frame}});
    }
    return Json{{"analytics", std::move(events)}, {"next", sent.size()}};
  });
  automation.Register("sounds", [audio](const Json& args) {
    Json sounds = Json::array();
    // Indexes count plays and stops only: a clip running out by itself is not an action.
    size_t index = 0;
    const size_t since = Since(args);
    for (const Engine::AudioRecord& record : audio->Records()) {
      if (record.kind == Engine::AudioRecord::Kind::End) continue;
      // The count rises for skipped actions too. For play, end, stop with "since" 1, the play is
      // number 0 and skipped, the end has no number, and the stop is number 1 and returned, with
      // "next" 2.
      if (index++ < since) continue;
      sounds.push_back(Json{{"clip", record.clip},
                            {"channel", Channel(record.group)},
                            {"action", Engine::AudioRecordKindName(record.kind)},
                            {"loop", record.loop},
                            {"frame", record.frame}});
    }
    // Keeps "next" from falling below the "since" that was asked for.
    return Json{{"sounds", std::move(sounds)}, {"next", std::max(index, since)}};
  });
}

}  // namespace App
