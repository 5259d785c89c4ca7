// tj_select_screens: the job selection and the finish reward on the real content through the
// headless capture, to look at by eye: the selection screen with the hand's hint, a chosen job
// flying into the character, and the finish reward with its diamonds.
// `cmake --build <build> --target select-screens` writes docs/screens/select*.png, finish.png.
// Usage: tj_select_screens OUT_DIR
#include <cstdio>
#include <filesystem>
#include <string>

#include "content/Content.h"
#include "engine/backend/headless/HeadlessAudio.h"
#include "engine/backend/headless/HeadlessLoop.h"
#include "engine/backend/headless/SoftwareRenderer.h"
#include "engine/backend/sdl/SdlImageDecoder.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Sprites.h"
#include "game/shell/FinishGame.h"
#include "game/shell/LoadSceneManager.h"
#include "support/ScreenTool.h"

using namespace Engine;

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: tj_select_screens OUT_DIR\n");
    return 2;
  }
  TestSupport::ScreenTool tool(argv[1], 3);
  HeadlessLoop& loop = tool.loop();
  tool.Start();
  auto shot = [&tool](const char* name) { tool.Shot(name); };
  SceneManager::LoadSceneAsync("SelectSkin");
  loop.StepSeconds(5.5);  // the hint shows 3 s after the choice opens at 2 s
  shot("select");
  // The firefighter's button, bottom row in the middle.
  InputFeed::PointerDown(0, {1425, 1080 - 695});
  loop.StepFrames(1);
  InputFeed::PointerUp(0, {1425, 1080 - 695});
  loop.StepSeconds(0.6 + 0.55);
  shot("select-flying");
  loop.StepSeconds(1.0 + 1.0 + 1.2 + 2.6);  // dressed, the load, the reveal of "Gameplay"
  if (auto* finish = Game::Scripts::FinishGame::FinishGame::Instance()) {
    finish->WinGame(Game::Scripts::FinishGame::FinishGame::SkinAnim::Fireman);
  } else {
    tool.Fail("no finish screen on " + SceneManager::ActiveScene().Name());
  }
  loop.StepSeconds(3.2);  // diamonds all the way up the screen
  shot("finish");
  std::printf("scene %s, %d screenshot(s) failed\n", SceneManager::ActiveScene().Name().c_str(),
              tool.Failures());
  return tool.Finish();
}
