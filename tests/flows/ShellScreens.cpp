// tj_shell_screens: plays the start of the game on the real content through the headless
// capture (real pictures, the real intro video) and saves what a child sees, to look at by
// eye: the intro, the home screen, the covering transition and its reveal.
// `cmake --build <build> --target shell-screens` writes docs/screens/*.png.
// Usage: tj_shell_screens OUT_DIR
#include <cstdio>
#include <filesystem>
#include <string>

#include "content/Content.h"
#include "engine/backend/headless/HeadlessAudio.h"
#include "engine/backend/headless/HeadlessLoop.h"
#include "engine/backend/headless/SoftwareRenderer.h"
#include "engine/backend/sdl/SdlImageDecoder.h"
#include "engine/backend/sdl/WebmVideo.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Sprites.h"
#include "engine/video/VideoSystem.h"
#include "game/shell/LoadSceneManager.h"
#include "support/ScreenTool.h"

using namespace Engine;

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: tj_shell_screens OUT_DIR\n");
    return 2;
  }
  TestSupport::ScreenTool tool(argv[1], 1);
  HeadlessLoop& loop = tool.loop();
  VideoSystem::Get().SetDecoderFactory(WebmDecoderFactory(/*waitForFrames=*/true));
  tool.Start();
  auto shot = [&tool](const char* name) { tool.Shot(name); };
  SceneManager::LoadSceneAsync(Content::FirstScene());
  loop.StepSeconds(0.5);
  shot("start");
  SceneManager::LoadSceneAsync("MENU");  // as start-up does: directly
  loop.StepSeconds(3.0);
  shot("intro");
  loop.StepSeconds(7.0);  // past the intro's end and fade
  shot("home");
  InputFeed::PointerDown(0, {960, 540});
  loop.StepFrames(1);
  InputFeed::PointerUp(0, {960, 540});
  loop.StepSeconds(0.3 + 0.5);
  shot("transition-cover");
  loop.StepSeconds(0.5 + 1.2);
  shot("transition-reveal");
  loop.StepSeconds(3.0);
  std::printf("scene %s, %d screenshot(s) failed\n", SceneManager::ActiveScene().Name().c_str(),
              tool.Failures());
  return tool.Finish();
}
