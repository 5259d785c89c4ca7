// tj_fireman_screens: the firefighter game on the real content through the headless capture, to
// look at by eye: a toy jumping towards the pair, a catch with its star flying, the fires with
// the hose spraying, and the reward.
// `cmake --build <build> --target fireman-screens` writes docs/screens/fireman-*.png at 16:9
// (1920x1080) and at 4:3 (1024x768, the names ending in -4x3).
// Usage: tj_fireman_screens OUT_DIR [WIDTHxHEIGHT SUFFIX]
#include <cstdio>
#include <string>

#include "engine/core/Scene.h"
#include "game/minigames/fireman/FireManManager.h"
#include "game/shell/FinishGame.h"
#include "support/ScreenTool.h"

using namespace Engine;
using namespace Game::Scripts::FireMan;

int main(int argc, char** argv) {
  int width = 1920, height = 1080;
  std::string suffix;
  if (argc == 4 && std::sscanf(argv[2], "%dx%d", &width, &height) == 2 && width > 0 && height > 0) {
    suffix = argv[3];
  } else if (argc != 2) {
    std::fprintf(stderr, "usage: tj_fireman_screens OUT_DIR [WIDTHxHEIGHT SUFFIX]\n");
    return 2;
  }
  TestSupport::ScreenTool tool(argv[1], 23, width, height);
  HeadlessLoop& loop = tool.loop();
  tool.Start();
  auto shot = [&](const std::string& name) { tool.Shot(name + suffix); };
  auto screenOf = [](const char* name) {
    GameObject* go = TestSupport::ScreenTool::Find(name);
    return go ? TestSupport::ScreenTool::ScreenOf(go->transform()->Position()) : Vec2{0, 0};
  };

  if (!tool.OpenJob({1425, 695})) return tool.Finish();  // the firefighter's job
  FireManManager* game = FireManManager::Instance();
  if (!game) {
    tool.Fail("no firefighter game");
    return tool.Finish();
  }
  // The pair runs in; the first tap on the street starts the toys a second later.
  loop.StepSeconds(3.2);
  tool.Tap(screenOf("HintEnd"));
  for (int toy = 0; toy < game->definition.toyCount; ++toy) {
    FireManListToy* toys = game->toys.Get();
    if (!tool.StepUntil([&] { return toys->Landing() != nullptr; }, 6)) {
      tool.Fail("no toy jumped");
      return tool.Finish();
    }
    // The pair runs under the first three toys; the last one is missed.
    if (toy < 3) tool.Tap(TestSupport::ScreenTool::ScreenOf(toys->Landing()->Position()));
    if (toy == 0) {
      loop.StepSeconds(0.75);
      shot("fireman-jump");
    }
    if (toy == 1) {
      // Caught: the toy on the fire engine, its star flying up to the bar.
      tool.StepUntil([&] { return game->Stars() == 2; }, 4);
      loop.StepSeconds(0.5 + 0.3 + 0.35);
      shot("fireman-catch");
    }
    tool.StepUntil([&] { return toys->Landing() == nullptr || game->TotalItem() > toy; }, 6);
    tool.StepUntil([&] { return toys->Current() == nullptr || toys->Landing() == nullptr; }, 6);
  }
  // The fires flare up; the child hoses them, two taps each.
  FireManFireControl* hose = game->fireControl.Get();
  if (!tool.StepUntil([&] { return hose->Armed(); }, 12)) {
    tool.Fail("the fires never came");
    return tool.Finish();
  }
  loop.StepSeconds(1.2);
  for (int fire = 0; fire < 4; ++fire) {
    const std::string name = "Fire_" + std::to_string(fire);
    for (int hit = 0; hit < 2; ++hit) {
      tool.StepUntil([&] { return !hose->Clicked(); }, 5);
      tool.Tap(screenOf(name.c_str()));
      if (fire == 1 && hit == 0) {
        loop.StepSeconds(0.3 + 0.35);
        shot("fireman-fires");
      }
    }
  }
  auto* finish = Game::Scripts::FinishGame::FinishGame::Instance();
  tool.StepUntil([&] { return finish && finish->Won(); }, 15);
  loop.StepSeconds(3.2);  // the reward, diamonds up the screen
  shot("fireman-reward");
  return tool.Finish();
}
