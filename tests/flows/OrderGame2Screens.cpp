// tj_order2_screens: the shop counter on the real content through the headless capture, to look
// at by eye: the customer's order, the shelf with the reminder bubble, the counter with the
// money bar open, and the reward.
// `cmake --build <build> --target order2-screens` writes docs/screens/order2-*.png at 16:9
// (1920x1080, and at 4:3 (1024x768, the names ending in -4x3).
// Usage: tj_order2_screens OUT_DIR [WIDTHxHEIGHT SUFFIX]
#include <cstdio>
#include <string>

#include "engine/core/Scene.h"
#include "game/minigames/order2/OptionMoneyController.h"
#include "game/minigames/order2/OrderGame2Manager.h"
#include "game/minigames/order2/OrderGame2ShelvesControl.h"
#include "game/minigames/order2/OrderGame2State1Manager.h"
#include "game/minigames/order2/OrderGame2State2Manager.h"
#include "game/shell/FinishGame.h"
#include "game/shell/MasterManager.h"
#include "support/ScreenTool.h"

using namespace Engine;
using namespace Game::Scripts::OrderGame2;

int main(int argc, char** argv) {
  int width = 1920, height = 1080;
  std::string suffix;
  if (argc == 4 && std::sscanf(argv[2], "%dx%d", &width, &height) == 2 && width > 0 && height > 0) {
    suffix = argv[3];
  } else if (argc != 2) {
    std::fprintf(stderr, "usage: tj_order2_screens OUT_DIR [WIDTHxHEIGHT SUFFIX]\n");
    return 2;
  }
  TestSupport::ScreenTool tool(argv[1], 17, width, height);
  HeadlessLoop& loop = tool.loop();
  tool.Start();
  auto shot = [&](const std::string& name) { tool.Shot(name + suffix); };
  auto tapAt = [&](GameObject* go) { tool.Tap(tool.ScreenOf(go->transform()->Position())); };

  // The shopping list hands over to the counter: the level, then the gameplay screen.
  Game::Scripts::MasterManager::Instance()->SetCurrentLevel("ORDER2");
  SceneManager::LoadSceneAsync("Gameplay");
  if (!tool.StepUntil(
          [] { return OrderGame2Manager::Instance() && OrderGame2Manager::Instance()->HasBegun(); },
          6)) {
    tool.Fail("no shop counter game");
    return tool.Finish();
  }
  OrderGame2Manager* game = OrderGame2Manager::Instance();
  auto* finish = Game::Scripts::FinishGame::FinishGame::Instance();
  for (int visit = 0; visit < 4 && game; ++visit) {
    loop.StepSeconds(2.8);  // the customer at the counter, its order in its bubble
    if (visit == 0) shot("order2-order");
    auto* shelf = game->state2.Get();
    if (!tool.StepUntil(
            [&] {
              return shelf->gameObject()->ActiveInHierarchy() && !game->phaseSwitch->IsSwitching();
            },
            10)) {
      tool.Fail("the shelf never came");
      return tool.Finish();
    }
    auto* slots = shelf->shelves.Get();
    Image* wanted = slots->SlotOf(game->Question());
    if (visit == 0) {
      // Three wrong taps: the assistant shows the wanted thing.
      for (const auto& slot : slots->images) {
        if (game->CountFail() >= 3) break;
        if (slot.Get() != wanted) {
          tapAt(slot->gameObject());
          loop.StepSeconds(0.5);
        }
      }
      loop.StepSeconds(0.6);
    }
    tapAt(wanted->gameObject());
    loop.StepSeconds(0.3);  // the tick and the stars
    if (visit == 0) shot("order2-shelf");
    auto* bar = game->state1->optionMoney.Get();
    if (!tool.StepUntil(
            [&] {
              return bar->gameObject()->ActiveInHierarchy() &&
                     bar->transform()->LocalScale().x == 1.0f;
            },
            10)) {
      tool.Fail("the money bar never opened");
      return tool.Finish();
    }
    loop.StepSeconds(2.2);  // the notes have popped in
    if (visit == 0) shot("order2-money");
    tapAt(bar->Slot(bar->CorrectSlot())->gameObject());
    loop.StepSeconds(5.95);
    if (visit == 0) shot("order2-thanks");
    tool.StepUntil([&] { return game->Score() == visit + 1; }, 5);
  }
  tool.StepUntil([&] { return finish && finish->Won(); }, 10);
  loop.StepSeconds(3.2);  // the reward, diamonds up the screen
  shot("order2-reward");
  std::printf("%dx%d: scene %s, %d screenshot(s) failed\n", width, height,
              SceneManager::ActiveScene().Name().c_str(), tool.Failures());
  return tool.Finish();
}
