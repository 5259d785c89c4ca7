// tj_doctor_screens: the doctor game on the real content through the headless capture, to look
// at by eye: the charts offered with the hand pointer, a question with the marker and the four
// options, a right answer with its star, the help for a child who waits, and the reward.
// `cmake --build <build> --target doctor-screens` writes docs/screens/doctor-*.png at 16:9
// (1920x1080) and doctor-*-4x3.png (1024x768).
// Usage: tj_doctor_screens OUT_DIR [WIDTHxHEIGHT LABEL]
#include <cstdio>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/guidance/TutorialManager.h"
#include "game/minigames/doctor/BoardManager.h"
#include "game/minigames/doctor/DoctorManager.h"
#include "game/minigames/doctor/OptionBarController.h"
#include "support/ScreenTool.h"

using namespace Engine;
using Game::Scripts::Doctor::BoardManager;
using Game::Scripts::Doctor::DoctorManager;
using Game::Scripts::Doctor::OptionBarController;
using Zenk::Tutorial::TutorialManager;

int main(int argc, char** argv) {
  int width = 1920, height = 1080;
  std::string suffix;
  if ((argc != 2 && argc != 4) ||
      (argc == 4 &&
       (std::sscanf(argv[2], "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0))) {
    std::fprintf(stderr, "usage: tj_doctor_screens OUT_DIR [WIDTHxHEIGHT LABEL]\n");
    return 2;
  }
  if (argc == 4) suffix = std::string("-") + argv[3];
  TestSupport::ScreenTool tool(argv[1], 5, width, height);
  HeadlessLoop& loop = tool.loop();
  tool.Start();
  auto shot = [&](const char* name) { tool.Shot(std::string(name) + suffix); };
  auto tapObject = [&](GameObject* go) {
    if (go) tool.Tap(tool.ScreenOf(go->transform()->Position()));
  };
  auto pointerShown = [] {
    TutorialManager* pointer = TutorialManager::Instance();
    return pointer && pointer->IsPointerShown();
  };

  if (!tool.OpenJob({1715, 695})) return tool.Finish();  // the doctor's job
  DoctorManager* game = DoctorManager::Instance();
  BoardManager* boards = BoardManager::Instance();
  OptionBarController* bar = OptionBarController::Instance();
  if (!game || !boards || !bar) {
    tool.Fail("no doctor game");
    return tool.Finish();
  }
  // A question is open once every option with a picture has popped in.
  auto optionsUp = [&] {
    for (const Ref<Image>& slot : bar->listImage) {
      if (slot->sprite() && slot->transform()->LocalScale().x < 1) return false;
    }
    return boards->Question() && !boards->ItemClicked();
  };
  auto answerRight = [&] {
    if (!tool.StepUntil(optionsUp, 10)) tool.Fail("the options never came");
    tapObject(bar->RightSlot() ? bar->RightSlot()->gameObject() : nullptr);
    tool.StepUntil([&] { return !boards->ItemClicked(); }, 4);  // the next question drawn
  };

  // The charts offered, the hand on one of them.
  if (!tool.StepUntil([&] { return !boards->BoardClicked() && pointerShown(); }, 12)) {
    tool.Fail("the charts were never offered with the pointer");
  }
  loop.StepSeconds(0.3);  // the hand halfway down its tap
  shot("doctor-offer");

  tapObject(tool.Find("DoctorBoard_Animal"));
  if (!tool.StepUntil(optionsUp, 6)) tool.Fail("the first question never came");
  loop.StepSeconds(0.2);
  shot("doctor-ask");
  tapObject(bar->RightSlot() ? bar->RightSlot()->gameObject() : nullptr);
  loop.StepSeconds(0.25);  // the star bursts from the right option
  shot("doctor-right");

  // The second row: the child waits; the question again, then the hand on the right option.
  if (!tool.StepUntil(optionsUp, 6)) tool.Fail("the second question never came");
  if (!tool.StepUntil(pointerShown, 16)) tool.Fail("the help's pointer never came");
  loop.StepSeconds(0.3);
  shot("doctor-help");
  tapObject(bar->RightSlot() ? bar->RightSlot()->gameObject() : nullptr);

  // The rest of the first chart, the second chart, and the reward.
  while (game->MasterScore() < 1 && Time::UnscaledNow() < 120) answerRight();
  if (!tool.StepUntil([&] { return !boards->BoardClicked(); }, 6)) tool.Fail("no second offer");
  tapObject(tool.Find("DoctorBoard_Vehicle"));
  while (game->MasterScore() < 2 && Time::UnscaledNow() < 240) answerRight();
  const int finished = game->MasterScore();
  loop.StepSeconds(1 + 3.2);  // the reward, diamonds up the screen
  shot("doctor-reward");
  std::printf("%dx%d: scene %s, charts %d, %d screenshot(s) failed\n", width, height,
              SceneManager::ActiveScene().Name().c_str(), finished, tool.Failures());
  return tool.Finish();
}
