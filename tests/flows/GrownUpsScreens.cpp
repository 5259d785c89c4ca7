// tj_grownups_screens: the grown-ups' side on the real content through the headless capture, to
// look at by eye: the home screen with its parents' button, the no-internet dialog over it, the
// parental gate with a digit typed, the parents' corner and its credits, and the corner in a
// 4:3 window.
// `cmake --build <build> --target grownups-screens` writes docs/screens/grownups-*.png.
// Usage: tj_grownups_screens OUT_DIR
#include <cstdio>
#include <string>

#include "engine/core/Network.h"
#include "engine/core/World.h"
#include "engine/ui/ScreenRect.h"
#include "game/shell/ParentalGate.h"
#include "game/shell/ParentsCorner.h"
#include "support/ScreenTool.h"

using namespace Engine;
using Game::Scripts::GrownUps::ParentsCorner;

namespace {

/// The first object named `name` in any loaded scene, the persistent one first.
GameObject* FindAnywhere(const std::string& name) {
  GameObject* found = nullptr;
  World::Get().ForEachObject([&](GameObject& go) {
    if (!found && go.Name() == name && go.ActiveInHierarchy()) found = &go;
  });
  return found;
}

bool TapObject(TestSupport::ScreenTool& tool, const std::string& name) {
  GameObject* go = FindAnywhere(name);
  const std::optional<Rect> rect = go ? ScreenRectOf(*go) : std::nullopt;
  if (!rect) {
    tool.Fail("no " + name + " on screen");
    return false;
  }
  tool.Tap(rect->Center());
  return true;
}

void Shoot(TestSupport::ScreenTool& tool, const std::string& suffix) {
  HeadlessLoop& loop = tool.loop();
  SceneManager::LoadSceneAsync("MENU");
  loop.StepSeconds(11);  // the intro plays to its end
  tool.Shot("grownups-home" + suffix);

  Network::SetReachabilityOverride(NetworkReachability::NotReachable);
  loop.StepSeconds(2.2);
  tool.Shot("grownups-no-internet" + suffix);
  Network::SetReachabilityOverride(std::nullopt);
  TapObject(tool, "BtnTryAgain");
  loop.StepSeconds(0.2);

  TapObject(tool, "BtnParents");
  loop.StepSeconds(0.3);
  ParentsCorner* corner = ParentsCorner::Instance();
  if (!corner || !corner->gate) {
    tool.Fail("no parents' corner");
    return;
  }
  const int answer = corner->gate->Left() * corner->gate->Right();
  TapObject(tool, "GateKey_" + std::to_string(answer / 10));
  tool.Shot("grownups-gate" + suffix);
  TapObject(tool, "GateKey_" + std::to_string(answer % 10));
  TapObject(tool, "GateOk");
  loop.StepSeconds(0.3);
  TapObject(tool, "ToggleMusic");  // one switch off, to show both pictures
  loop.StepSeconds(0.3);
  tool.Shot("grownups-corner" + suffix);
  if (suffix.empty()) {
    TapObject(tool, "BtnCredits");
    loop.StepSeconds(0.3);
    tool.Shot("grownups-credits");
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: tj_grownups_screens OUT_DIR\n");
    return 2;
  }
  int failures = 0;
  {
    TestSupport::ScreenTool tool(argv[1], 5);
    tool.Start();
    Shoot(tool, "");
    failures += tool.Finish();
  }
  {
    TestSupport::ScreenTool tool(argv[1], 5, 1024, 768);
    tool.Start();
    Shoot(tool, "-4x3");
    failures += tool.Finish();
  }
  std::printf("%d run(s) with failed screenshots\n", failures);
  return failures == 0 ? 0 : 1;
}
