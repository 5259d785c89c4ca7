// Mini-game tests: the real content on the headless backend (fixed 1/60 s step, fixed seed),
// driven the way a child plays: a job opened from the selection screen by its tile, objects
// tapped and dragged by name at the places the layout gave them, through the real input feed,
// raycast and event system. A tap first checks that a press at the object's centre reaches it,
// so a button hidden under another picture, or off the screen, fails the test where it is.
// Waits run in game time.
#pragma once

#include <cmath>
#include <functional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "content/Jobs.h"
#include "engine/core/Time.h"
#include "engine/ui/ScreenRect.h"
#include "game/shell/MasterManager.h"
#include "game/shell/SelectSkinManager.h"
#include "shell/ShellTestKit.h"

namespace TestSupport {

class MiniGameTest : public ShellWorldTest {
 protected:
  /// Steps whole frames until `done` holds, for at most `seconds` of game time. The game
  /// seconds it took, or -1 when it never held.
  double RunUntil(const std::function<bool()>& done, double seconds) {
    const double start = Engine::Time::UnscaledNow();
    while (!done()) {
      if (Engine::Time::UnscaledNow() - start > seconds) return -1;
      Frames(1);
    }
    return Engine::Time::UnscaledNow() - start;
  }

  /// The object of the active scene named `name`; a test failure when there is none.
  Engine::GameObject* Object(std::string_view name) {
    Engine::GameObject* go = Find(std::string(name));
    if (!go) ADD_FAILURE() << "no object named \"" << name << "\" on " << Active();
    return go;
  }

  /// The screen centre of `go` (pixels, bottom-left origin); nullopt when it is not drawn.
  static std::optional<Engine::Vec2> CentreOf(Engine::GameObject& go) {
    const std::optional<Engine::Rect> rect = Engine::ScreenRectOf(go);
    if (!rect) return std::nullopt;
    return rect->Center();
  }

  /// True when a press at the centre of the object `name` would reach it now.
  bool Tappable(std::string_view name) {
    Engine::GameObject* go = Find(std::string(name));
    const std::optional<Engine::Vec2> at = go ? CentreOf(*go) : std::nullopt;
    return at && Engine::PressReaches(*go, *at);
  }

  /// Taps the object `name` at its centre, after checking that a press there reaches it (a
  /// test failure and no tap when it does not). True when it tapped.
  bool TapObject(std::string_view name) {
    Engine::GameObject* go = Object(name);
    if (!go) return false;
    const std::optional<Engine::Vec2> at = CentreOf(*go);
    if (!at) {
      ADD_FAILURE() << "\"" << name << "\" is not drawn on screen";
      return false;
    }
    if (!Engine::PressReaches(*go, *at)) {
      ADD_FAILURE() << "a tap at the centre of \"" << name << "\" (" << at->x << ", " << at->y
                    << ") reaches \"" << HitAt(*at) << "\" instead";
      return false;
    }
    Tap(*at);
    return true;
  }

  /// Drags the object `name` from its centre to the screen point `to` (after the same check
  /// as TapObject). True when it dragged.
  bool DragObject(std::string_view name, Engine::Vec2 to, int steps = 8) {
    Engine::GameObject* go = Object(name);
    if (!go) return false;
    const std::optional<Engine::Vec2> from = CentreOf(*go);
    if (!from || !Engine::PressReaches(*go, *from)) {
      ADD_FAILURE() << "\"" << name << "\" cannot be pressed at its centre";
      return false;
    }
    Drag(*from, to, steps);
    return true;
  }
  /// Drags the object `name` onto the centre of the object `onto`.
  bool DragObject(std::string_view name, std::string_view onto, int steps = 8) {
    Engine::GameObject* target = Object(onto);
    const std::optional<Engine::Vec2> to = target ? CentreOf(*target) : std::nullopt;
    if (!to) {
      ADD_FAILURE() << "\"" << onto << "\" is not drawn on screen";
      return false;
    }
    return DragObject(name, *to, steps);
  }

  /// Opens "Gameplay" straight on the job `job` (a name of the jobs table or a level id) and
  /// steps until `ready` holds (at most 10 s): for tests of one game that need no selection.
  bool OpenJob(std::string_view job, const std::function<bool()>& ready) {
    const Content::Job* found = Content::FindJob(job);
    if (!found) {
      ADD_FAILURE() << "no job \"" << job << "\" in the jobs table";
      return false;
    }
    Game::Scripts::MasterManager::Instance()->SetCurrentLevel(std::string(found->levelId));
    Open("Gameplay");
    return Expect(RunUntil(ready, 10) >= 0, "the game never became ready");
  }

  /// Opens the selection screen and taps the job's tile as a child does, then steps until the
  /// gameplay screen is the active scene and `ready` holds (at most 15 s); its reveal may still
  /// be running, as the game's own first steps are.
  bool OpenJobFromSelection(std::string_view job, const std::function<bool()>& ready) {
    const Content::Job* found = Content::FindJob(job);
    if (!found || found->picture.empty()) {
      ADD_FAILURE() << "no job \"" << job << "\" with a tile on the selection screen";
      return false;
    }
    Open("SelectSkin");
    const std::string tile = "Job_" + std::string(found->levelId);
    // The tiles fly onto their slots first; a tap counts once they rest there.
    if (!Expect(RunUntil([&] { return TileReady(tile); }, 5) >= 0, "the tile never settled")) {
      return false;
    }
    if (!TapObject(tile)) return false;
    return Expect(RunUntil([&] { return Active() == "Gameplay" && ready(); }, 15) >= 0,
                  "the game never opened from its tile");
  }

 private:
  /// The selection screen takes a tile's tap once its tiles have come in and the tile shows.
  bool TileReady(const std::string& tile) {
    auto* selection = Game::Scripts::SelectSkinManager::Instance();
    return selection && !selection->ClickLocked() && Tappable(tile);
  }
  static bool Expect(bool ok, const char* what) {
    if (!ok) ADD_FAILURE() << what;
    return ok;
  }
};

}  // namespace TestSupport
