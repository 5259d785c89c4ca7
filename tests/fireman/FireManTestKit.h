// Firefighter game tests: the real content on the headless backend (1920x1080 unless told,
// fixed 1/60 s step), "Gameplay" opened on the firefighter's job, with helpers that move the
// pair under (or away from) the toy in the air and hose the fires, by their automation names.
#pragma once

#include <string>

#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "game/minigames/fireman/FireManManager.h"
#include "support/MiniGameTestKit.h"

namespace TestSupport {

class FireManWorldTest : public MiniGameTest {
 protected:
  using FireManManager = Game::Scripts::FireMan::FireManManager;
  using FireManDoubleCharacterDrag = Game::Scripts::FireMan::FireManDoubleCharacterDrag;
  using FireManFire = Game::Scripts::FireMan::FireManFire;
  using FireManFireControl = Game::Scripts::FireMan::FireManFireControl;
  using FireManListToy = Game::Scripts::FireMan::FireManListToy;
  using FireManToy = Game::Scripts::FireMan::FireManToy;

  /// Opens "Gameplay" on the firefighter's level and steps until the game is there.
  void OpenGame() {
    ASSERT_TRUE(OpenJob("firefighter", [] { return FireManManager::Instance() != nullptr; }));
    game = FireManManager::Instance();
  }

  FireManDoubleCharacterDrag* Pair() { return game->character.Get(); }
  FireManListToy* Toys() { return game->toys.Get(); }
  FireManFireControl* Hose() { return game->fireControl.Get(); }
  FireManFire* Flame(int k) {
    return Find("Flame_" + std::to_string(k))->GetComponent<FireManFire>();
  }
  std::string Anim(int figure) {
    return Pair()->doubleCharacter->figures[static_cast<size_t>(figure)]->CurrentAnim();
  }

  /// The screen point at the pair's height over the local x `x` (the pair's parent's space).
  Engine::Vec2 AtPairX(float x) {
    const Engine::Transform* parent = Pair()->transform()->Parent();
    Engine::Vec3 p = Pair()->transform()->LocalPosition();
    p.x = x;
    return ScreenOf(parent->TransformPoint(p));
  }
  /// The local x of the current toy's landing point.
  float LandingX() {
    return Pair()->transform()->Parent()->InverseTransformPoint(Toys()->Landing()->Position()).x;
  }

  /// After the walk-in, the first drag: it only starts the game.
  void Begin() {
    ASSERT_GE(RunUntil([&] { return game->Started() || Pair()->X() >= -400.5f; }, 5), 0);
    Seconds(1.2);
    ASSERT_TRUE(DragObject("FirePair", AtPairX(Pair()->X() + 60)));
  }
  /// Steps until a new toy (not `previous`) is in the air; the toy.
  FireManToy* NextJump(FireManToy* previous) {
    EXPECT_GE(
        RunUntil([&] { return Toys()->Landing() != nullptr && Toys()->Current() != previous; }, 8),
        0)
        << "no toy came";
    return Toys()->Current();
  }
  /// Drags the pair under the toy in the air.
  void DragUnder() { ASSERT_TRUE(DragObject("FirePair", AtPairX(LandingX()))); }
  /// Drags the pair well away from where the toy in the air lands.
  void DragAway() {
    const float x = LandingX();
    ASSERT_TRUE(DragObject("FirePair", AtPairX(x > 0 ? x - 700 : x + 700)));
  }
  /// Taps the street where the toy in the air lands, so the pair runs there.
  void TapUnder() { Tap(ScreenOf(Toys()->Landing()->Position())); }

  /// Taps fire k (its tap target), through the real raycast.
  bool TapFire(int k) { return TapObject("Fire_" + std::to_string(k)); }
  /// Steps until the hose takes taps again.
  void WaitHose() {
    ASSERT_GE(RunUntil([&] { return !Hose()->Clicked(); }, 5), 0);
  }

  FireManManager* game = nullptr;
};

}  // namespace TestSupport
