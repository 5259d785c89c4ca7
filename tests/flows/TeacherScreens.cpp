// tj_teacher_screens: the teacher game on the real content through the headless capture, to
// look at by eye: a puzzle being asked, a right answer with its tick and stars, the help for a
// child who waits, and the reward.
// `cmake --build <build> --target teacher-screens` writes docs/screens/teacher-*.png.
// Usage: tj_teacher_screens OUT_DIR
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "content/Content.h"
#include "engine/backend/headless/HeadlessAudio.h"
#include "engine/backend/headless/HeadlessLoop.h"
#include "engine/backend/headless/SoftwareRenderer.h"
#include "engine/backend/sdl/SdlImageDecoder.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Sprites.h"
#include "game/guidance/TutorialManager.h"
#include "game/minigames/teacher/TeacherGameManager.h"
#include "support/ScreenTool.h"

using namespace Engine;
using Game::Scripts::Teacher::TeacherGameManager;

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: tj_teacher_screens OUT_DIR\n");
    return 2;
  }
  TestSupport::ScreenTool tool(argv[1], 5);
  HeadlessLoop& loop = tool.loop();
  tool.Start();
  auto shot = [&tool](const char* name) { tool.Shot(name); };
  // The bubble picture that shows the question, or null.
  auto rightPicture = [](TeacherGameManager* game) -> GameObject* {
    for (int k = 0; k < 4; ++k) {
      GameObject* bubble = game->bubbles[static_cast<size_t>(k)].Get();
      auto* picture = bubble->Child(0)->GetComponent<Image>();
      if (picture->sprite() == game->Question()) return picture->gameObject();
    }
    return nullptr;
  };

  if (!tool.OpenJob({1135, 365})) return tool.Finish();  // the teacher's job
  TeacherGameManager* game = TeacherGameManager::Instance();
  if (!game) {
    tool.Fail("no teacher game");
    return tool.Finish();
  }
  // The first puzzle: asked at 2 s, its four bubbles all grown 1.2 + 2 s later.
  loop.StepSeconds(2 + 1.2 + 2.1);
  shot("teacher-ask");
  for (int puzzle = 0; puzzle < game->maxScore; ++puzzle) {
    if (puzzle > 0) loop.StepSeconds(1.2 + 2.1);
    if (puzzle == 1) {
      // The child waits: the prompt again after 8 s without a touch, then the hand pointer.
      auto* tutorial = Zenk::Tutorial::TutorialManager::Instance();
      for (int frame = 0; frame < 20 * 60 && !(tutorial && tutorial->IsPointerShown()); ++frame) {
        loop.StepFrames(1);
      }
      loop.StepSeconds(0.3);  // the hand halfway down its tap
      shot("teacher-help");
    }
    GameObject* right = rightPicture(game);
    if (!right) {
      std::fprintf(stderr, "puzzle %d: no bubble shows the question\n", puzzle);
      return 1;
    }
    tool.Tap(tool.ScreenOf(right->transform()->Position()));
    if (puzzle == 0) {
      loop.StepSeconds(3.15);  // the board has its colours back and its stars fly
      shot("teacher-right");
      loop.StepSeconds(5.5 - 3.15);
    } else {
      loop.StepSeconds(5.5);
    }
  }
  loop.StepSeconds(3.2);  // the reward, diamonds up the screen
  shot("teacher-reward");
  std::printf("scene %s, score %d, %d screenshot(s) failed\n",
              SceneManager::ActiveScene().Name().c_str(), game->Score(), tool.Failures());
  return tool.Finish();
}
