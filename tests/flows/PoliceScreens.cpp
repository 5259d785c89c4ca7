// tj_police_screens: the police game on the real content through the headless capture, to look
// at by eye: a search in progress (two covers slid away, two ticks), a friend just found, the
// help for a child who waits, and the reward, at 16:9 or in a window of another shape.
// `cmake --build <build> --target police-screens` writes docs/screens/police-*.png (1920x1080)
// and police-*-4x3.png (1024x768).
// Usage: tj_police_screens OUT_DIR [WIDTHxHEIGHT LABEL]
#include <cstdio>
#include <string>

#include "engine/core/Scene.h"
#include "engine/ui/ScreenRect.h"
#include "game/guidance/TutorialManager.h"
#include "game/minigames/police/PoliceManager.h"
#include "support/ScreenTool.h"

using namespace Engine;
using Game::Scripts::Police::PoliceManager;
using Game::Scripts::Police::PoliceObjectHide;

int main(int argc, char** argv) {
  int width = 1920, height = 1080;
  std::string suffix;
  if (argc == 4 && std::sscanf(argv[2], "%dx%d", &width, &height) == 2 && width > 0 && height > 0) {
    suffix = std::string("-") + argv[3];
  } else if (argc != 2) {
    std::fprintf(stderr, "usage: tj_police_screens OUT_DIR [WIDTHxHEIGHT LABEL]\n");
    return 2;
  }
  TestSupport::ScreenTool tool(argv[1], 11, width, height);
  HeadlessLoop& loop = tool.loop();
  tool.Start();
  auto shot = [&](const char* name) { tool.Shot(std::string(name) + suffix); };
  auto tap = [&](GameObject* go) {
    if (const auto rect = ScreenRectOf(*go)) tool.Tap(rect->Center());
  };

  if (!tool.OpenJob({1425, 365})) return tool.Finish();  // the police job
  PoliceManager* game = PoliceManager::Instance();
  if (!game) {
    tool.Fail("no police game");
    return tool.Finish();
  }
  loop.StepSeconds(0.5);  // the friends have hidden
  // The places in the order the friends hid there.
  auto place = [&](size_t k) -> GameObject* {
    const auto& hidden = game->HidingPlaces();
    return k < hidden.size() && hidden[k] ? hidden[k]->gameObject() : nullptr;
  };
  if (!place(4)) {
    tool.Fail("the friends did not hide");
    return tool.Finish();
  }

  // The child waits: the line again after 8 s without a touch, then the hand on a place.
  auto* tutorial = Zenk::Tutorial::TutorialManager::Instance();
  tool.StepUntil([&] { return tutorial && tutorial->IsPointerShown(); }, 20);
  loop.StepSeconds(0.3);  // the hand halfway down its tap
  shot("police-help");

  // Two friends found: their covers slid away, their faces ticked.
  for (size_t k = 0; k < 2; ++k) {
    tap(place(k));
    loop.StepSeconds(1.6);
  }
  shot("police-search");

  // A third friend, just caught: the cover has stopped, the friend looks sad, its tick grows.
  tap(place(2));
  loop.StepSeconds(0.5 + 0.35);
  shot("police-discovery");
  loop.StepSeconds(1.0);

  for (size_t k = 3; k < 5; ++k) {
    tap(place(k));
    loop.StepSeconds(1.6);
  }
  loop.StepSeconds(0.4 + 3.2);  // the reward, diamonds up the screen
  shot("police-reward");
  std::printf("%dx%d: scene %s, %d found, %d screenshot(s) failed\n", width, height,
              SceneManager::ActiveScene().Name().c_str(), game ? game->CountCharacter() : -1,
              tool.Failures());
  return tool.Finish();
}
