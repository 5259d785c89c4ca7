// tj_pilot_screens: the pilot game on the real content through the headless capture, to look at
// by eye: the map menu with the help's pointer, the money bar with the price in the seller's
// bubble, the cabin with the passengers' bubbles and the pilot's announcement, and the reward.
// `cmake --build <build> --target pilot-screens` writes docs/screens/pilot-*.png at 16:9
// (1920x1080) and at 4:3 (1024x768, the names ending in -4x3).
// Usage: tj_pilot_screens OUT_DIR [WIDTHxHEIGHT SUFFIX]
#include <cstdio>
#include <string>

#include "engine/core/Scene.h"
#include "game/guidance/TutorialManager.h"
#include "game/minigames/pilot/PilotGameCustomer.h"
#include "game/minigames/pilot/PilotGameCustomerGroupControl.h"
#include "game/minigames/pilot/PilotGameMapControl.h"
#include "game/minigames/pilot/PilotGameMaster.h"
#include "game/minigames/pilot/PilotGameOptionMoney.h"
#include "game/minigames/pilot/PilotGameOtherCharacter.h"
#include "game/minigames/pilot/PilotGameQuestion.h"
#include "game/minigames/pilot/PilotGameState1Manager.h"
#include "game/minigames/pilot/PilotGameState2Manager.h"
#include "game/shell/FinishGame.h"
#include "support/ScreenTool.h"

using namespace Engine;
using namespace Game::Scripts::Pilot;

int main(int argc, char** argv) {
  int width = 1920, height = 1080;
  std::string suffix;
  if (argc == 4 && std::sscanf(argv[2], "%dx%d", &width, &height) == 2 && width > 0 && height > 0) {
    suffix = argv[3];
  } else if (argc != 2) {
    std::fprintf(stderr, "usage: tj_pilot_screens OUT_DIR [WIDTHxHEIGHT SUFFIX]\n");
    return 2;
  }
  TestSupport::ScreenTool tool(argv[1], 11, width, height);
  HeadlessLoop& loop = tool.loop();
  tool.Start();
  auto shot = [&](const std::string& name) { tool.Shot(name + suffix); };
  auto tap = [&](const char* name) {
    GameObject* go = TestSupport::ScreenTool::Find(name);
    if (!go) {
      tool.Fail(std::string("nothing named ") + name);
      return false;
    }
    tool.Tap(tool.ScreenOf(go->transform()->Position()));
    return true;
  };

  if (!tool.OpenJob({1715, 365})) return tool.Finish();  // the pilot's job
  if (!PilotGameMaster::Instance()) {
    tool.Fail("no pilot game");
    return tool.Finish();
  }
  auto* tutorial = Zenk::Tutorial::TutorialManager::Instance();
  for (int customer = 0; customer < 3; ++customer) {
    // The customer walks in and the menu slides down; it takes a tap once it is in.
    if (!tool.StepUntil(
            [] {
              auto* menu = PilotGameMapControl::Instance();
              return menu && !menu->IsClicked();
            },
            10)) {
      tool.Fail("the map menu never came in");
      return tool.Finish();
    }
    if (customer == 0) {
      // The child waits: the question again after 8 s without a touch, then the hand pointer.
      tool.StepUntil([&] { return tutorial && tutorial->IsPointerShown(); }, 20);
      loop.StepSeconds(0.3);  // the hand halfway down its tap
      shot("pilot-menu");
    }
    tap(customer == 1 ? "BtnMap_02" : "BtnMap_00");
    // The bar opens 1.5 s after the tap and its notes pop in over the next 2 s.
    loop.StepSeconds(1.5 + 0.5 + 0.5 + 1.5 + 0.1);
    if (customer == 0) shot("pilot-money");
    auto* bar = PilotGameOptionMoney::Instance();
    Image* right = bar ? bar->Slot(bar->CorrectSlot()) : nullptr;
    if (!right) {
      tool.Fail("no right note to pay with");
      return tool.Finish();
    }
    tool.Tap(tool.ScreenOf(right->transform()->Position()));
    loop.StepSeconds(0.4);  // the tick and the stars on the paid note
    if (customer == 0) shot("pilot-paid");
    loop.StepSeconds(1.2);
  }
  // The fade, the seats, the first crossing and its announcement.
  if (!tool.StepUntil(
          [] {
            auto* cabin = PilotGameState2Manager::Instance();
            return cabin && cabin->otherCharacter && cabin->CurrentQuestion() &&
                   !cabin->otherCharacter->IsCrossing() &&
                   cabin->otherCharacter->pilotCharacter->thoughtBubble->transform()
                           ->LocalScale()
                           .x > 1.4f;
          },
          30)) {
    tool.Fail("the pilot never announced a destination someone is bound for");
    return tool.Finish();
  }
  loop.StepSeconds(0.8);
  shot("pilot-cabin");
  // Send every passenger off as its destination comes.
  auto* finish = Game::Scripts::FinishGame::FinishGame::Instance();
  for (int round = 0; round < 12 && finish && !finish->Won(); ++round) {
    auto* cabin = PilotGameState2Manager::Instance();
    auto* group = PilotGameCustomerGroupControl::Instance();
    if (!cabin || !group) break;
    for (const auto& c : group->customers) {
      if (c && !c->IsClicked() && c->QuestionMap() == cabin->CurrentQuestion() && c->question) {
        tool.Tap(tool.ScreenOf(c->question->transform()->Position()));
        break;
      }
    }
    loop.StepSeconds(3.2);
  }
  tool.StepUntil([&] { return finish && finish->Won(); }, 40);
  loop.StepSeconds(3.2);  // the reward, diamonds up the screen
  shot("pilot-reward");
  std::printf("%dx%d: scene %s, %d screenshot(s) failed\n", width, height,
              SceneManager::ActiveScene().Name().c_str(), tool.Failures());
  return tool.Finish();
}
