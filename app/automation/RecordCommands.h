// The automation commands that read what the game did: analytics events sent and sounds
// played or stopped, each paged by index ("since" in, "next" out).
#pragma once

#include <memory>

namespace Engine {
class HeadlessAudio;
}

namespace App {

class Automation;

/// Adds "events" and "sounds"; `audio` is the recorder installed as the audio backend.
void RegisterRecordCommands(Automation& automation, std::shared_ptr<Engine::HeadlessAudio> audio);

}  // namespace App
