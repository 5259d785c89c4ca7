// The automation command that saves what the screen shows as a PNG.
#pragma once

namespace Engine {
class SoftwareRenderer;
}

namespace App {

class Automation;

/// Adds "screenshot": draws the current frame with `capture` and writes it where asked.
void RegisterScreenshotCommand(Automation& automation, Engine::SoftwareRenderer& capture);

}  // namespace App
