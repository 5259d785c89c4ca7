// tj_shape_screens: the job selection and the teacher game in a window of another shape than
// 16:9, on the real content through the headless capture, to look at by eye: the whole
// reference screen fitted in, centred, and the scenery going on to the window's edges, with
// the back button in the window's own corner.
// `cmake --build <build> --target shape-screens` writes docs/screens/select-4x3.png,
// teacher-4x3.png (1024x768), select-21x9.png and teacher-21x9.png (2560x1080).
// Usage: tj_shape_screens OUT_DIR WIDTHxHEIGHT LABEL
#include <cstdio>
#include <string>

#include "engine/core/Scene.h"
#include "game/minigames/teacher/TeacherGameManager.h"
#include "support/ScreenTool.h"

using namespace Engine;
using Game::Scripts::Teacher::TeacherGameManager;

int main(int argc, char** argv) {
  int width = 0, height = 0;
  if (argc != 4 || std::sscanf(argv[2], "%dx%d", &width, &height) != 2 || width <= 0 ||
      height <= 0) {
    std::fprintf(stderr, "usage: tj_shape_screens OUT_DIR WIDTHxHEIGHT LABEL\n");
    return 2;
  }
  const std::string label = argv[3];
  TestSupport::ScreenTool tool(argv[1], 7, width, height);
  HeadlessLoop& loop = tool.loop();
  tool.Start();
  SceneManager::LoadSceneAsync("SelectSkin");
  loop.StepSeconds(2.5);  // the choice is open, before the hint's hand
  tool.Shot("select-" + label);
  if (!tool.OpenJob({1135, 365})) return tool.Finish();  // the teacher's job
  if (!TeacherGameManager::Instance()) {
    tool.Fail("no teacher game");
    return tool.Finish();
  }
  loop.StepSeconds(2 + 1.2 + 2.1);  // the first puzzle asked, its four bubbles grown
  tool.Shot("teacher-" + label);
  std::printf("%dx%d: scene %s, %d screenshot(s) failed\n", width, height,
              SceneManager::ActiveScene().Name().c_str(), tool.Failures());
  return tool.Finish();
}
