/*
 * Registers the command that has the software renderer save a screenshot and answers with its
 * width and height.
 */
#include "app/automation/ScreenshotCommand.h"

#include "app/automation/Automation.h"
#include "engine/backend/headless/SoftwareRenderer.h"

namespace App {

void RegisterScreenshotCommand(Automation& automation, Engine::SoftwareRenderer& capture) {
  // The handler keeps a reference, so `capture` must outlive the commands held by `automation`.
  automation.Register("screenshot", [&capture](const Engine::Json& args) {
    const std::string path = Automation::String(args, "path");
    if (path.empty()) throw CommandError("\"path\" must name a file");
    const Engine::ScreenshotResult result = capture.SaveScreenshot(path);
    if (!result.ok) throw CommandError(result.error);
    return Engine::Json{{"width", result.width}, {"height", result.height}};
  });
}

}  // namespace App
