// tj_order1_screens: the shop's first game on the real content through the headless capture, to
// look at by eye: the order card, the shelf with two items ticked and in the cart, and the
// placing shelf in the middle of a drag. `cmake --build <build> --target order1-screens` writes
// docs/screens/order1-*.png at 16:9 (1920x1080) and at 4:3 (1024x768, the names ending in -4x3).
// Usage: tj_order1_screens OUT_DIR [WIDTHxHEIGHT SUFFIX]
#include <cstdio>
#include <string>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "game/minigames/kit/PhaseSwitch.h"
#include "game/minigames/order1/OrderGame1Drag.h"
#include "game/minigames/order1/OrderGame1Manager.h"
#include "game/minigames/order1/OrderGame1OrderControl.h"
#include "game/minigames/order1/OrderGame1ShelvesState2Control.h"
#include "game/minigames/order1/OrderGame1Target.h"
#include "game/shell/LoadSceneManager.h"
#include "support/ScreenTool.h"

using namespace Engine;
using namespace Game::Scripts::OrderGame1;

int main(int argc, char** argv) {
  int width = 1920, height = 1080;
  std::string suffix;
  if (argc == 4 && std::sscanf(argv[2], "%dx%d", &width, &height) == 2 && width > 0 && height > 0) {
    suffix = argv[3];
  } else if (argc != 2) {
    std::fprintf(stderr, "usage: tj_order1_screens OUT_DIR [WIDTHxHEIGHT SUFFIX]\n");
    return 2;
  }
  TestSupport::ScreenTool tool(argv[1], 5, width, height);
  HeadlessLoop& loop = tool.loop();
  tool.Start();
  auto shot = [&](const std::string& name) { tool.Shot(name + suffix); };
  auto centre = [&](GameObject* go) { return tool.ScreenOf(go->transform()->Position()); };

  if (!tool.OpenJob({1135, 695})) return tool.Finish();  // the shop's job
  OrderGame1Manager* game = OrderGame1Manager::Instance();
  if (!game) {
    tool.Fail("no order game 1");
    return tool.Finish();
  }
  // The shopper walks in and the card pops up, while the screen's reveal runs.
  tool.StepUntil([] { return !Zenk::Common::LoadSceneManager::IsLoading(); }, 8);
  tool.StepUntil([&] { return game->orderControl->transform()->LocalScale().x == 1.0f; }, 8);
  shot("order1-card");

  tool.Tap(centre(TestSupport::ScreenTool::Find("BtnOrderDone")));
  tool.StepUntil([&] { return game->IsShelfOpen(); }, 3);
  loop.StepSeconds(0.8);
  // Two wanted items into the cart, then a third ticked as it is picked.
  for (int k = 0; k < 3; ++k) {
    Image* slot = game->ShelfSlotOf(game->CorrectSprites()[static_cast<size_t>(k)]);
    if (!slot) {
      tool.Fail("a wanted item is not on the shelf");
      return tool.Finish();
    }
    tool.Tap(centre(slot->gameObject()));
    loop.StepSeconds(k < 2 ? 1.6 : 0.35);
  }
  shot("order1-shelf");
  loop.StepSeconds(1.5);
  Image* last = game->ShelfSlotOf(game->CorrectSprites()[3]);
  if (last) tool.Tap(centre(last->gameObject()));
  tool.StepUntil([&] { return game->IsPlacing() && !game->phaseSwitch->IsSwitching(); }, 10);
  loop.StepSeconds(2.5);

  // One item already placed, the next held half way to its silhouette.
  OrderGame1ShelvesState2Control* placing = game->shelvesControlState2.Get();
  auto drag = [&](int k, float share, bool release) {
    const Vec2 from = centre(placing->Item(k)->gameObject());
    const Vec2 to = centre(placing->SilhouetteOf(k)->gameObject());
    InputFeed::PointerDown(0, from);
    loop.StepFrames(1);
    for (int i = 1; i <= 10; ++i) {
      InputFeed::PointerMove(0, from + (to - from) * (share * static_cast<float>(i) / 10));
      loop.StepFrames(1);
    }
    if (release) {
      InputFeed::PointerUp(0, to);
      loop.StepFrames(1);
    }
  };
  drag(0, 1.0f, true);
  loop.StepSeconds(0.8);
  drag(1, 0.55f, false);
  shot("order1-placing");
  std::printf("%dx%d: scene %s, %d screenshot(s) failed\n", width, height,
              SceneManager::ActiveScene().Name().c_str(), tool.Failures());
  return tool.Finish();
}
