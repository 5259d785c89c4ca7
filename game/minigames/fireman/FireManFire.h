// FireManFire: one fire in a window of the house. Once the fire phase arms it, it flickers (a
// big flicker while it burns, a small one after the first hit) and takes taps; each tap goes to
// FireManFireControl, which aims the hose. Two hits put it out. Each fire keeps its own state:
// arming it again changes nothing, and a fire that is out takes no more taps.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/ui/Graphic.h"

namespace Game::Scripts::FireMan {

class FireManFire : public Engine::Behaviour {
 public:
  /// Cycles of a flicker: a pause drawn from [kDelayMin, kDelayMax], up to a peak, down to a
  /// low, each over kHalfCycleSeconds, with new values each cycle.
  static constexpr float kDelayMin = 0.1f, kDelayMax = 0.3f, kHalfCycleSeconds = 0.5f;
  static constexpr Engine::Vec2 kLargePeak{1.15f, 1.2f}, kLargeLow{0.8f, 0.85f};
  static constexpr Engine::Vec2 kSmallPeak{0.65f, 0.75f}, kSmallLow{0.5f, 0.55f};

  // Scene data.
  /// The nozzle's z angle (degrees) when it aims at this fire.
  float swivelAngle = 0.0f;
  /// The picture that takes the fire's taps (larger than the flame, which shrinks): it takes
  /// none until the fire is armed, and none once the fire is out.
  Engine::Ref<Engine::Graphic> tapArea;

  float SwivelAngle() const { return swivelAngle; }
  int CountClick() const { return countClick_; }
  void SetCountClick(int n) { countClick_ = n; }

  /// Arms the fire: from now on a tap on it reaches the hose (once; later calls do nothing).
  void AddListener();
  bool IsArmed() const { return armed_; }
  /// Two hits taken: the fire is out.
  bool IsOut() const { return countClick_ >= 2; }
  /// A tap on the fire (wired by the template): passed to the hose while the fire is armed
  /// and burning.
  void FireClick();

  /// The big flicker, until StopFlicker.
  void ScaleFire();
  /// The small flicker of a fire hit once, until StopFlicker.
  void ScaleFireMinimum();
  /// Ends the flicker: its running tweens and a pending pause.
  void StopFlicker();
  /// Two hits taken: the fire is out and takes no more taps.
  void PutOut();

 private:
  void Flicker(Engine::Vec2 peak, Engine::Vec2 low, bool large);

  int countClick_ = 0;
  bool armed_ = false;
};

}  // namespace Game::Scripts::FireMan
