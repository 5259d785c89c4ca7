// HomeManager: the home screen's play button: it pulses, and a press clicks and, 0.3 s of real
// time later, loads the job selection. Presses while that load is pending are ignored, so a
// double tap loads once.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Button.h"

namespace Game::Scripts::MENU {

class HomeManager : public Engine::Behaviour {
 public:
  static constexpr float kPulseStepSeconds = 0.5f;
  static constexpr float kLoadDelaySeconds = 0.3f;
  static constexpr const char* kNextScene = "SelectSkin";

  // Scene data.
  /// The play button; its own object is scaled for the pulse.
  Engine::Ref<Engine::Button> btnPlay;

  /// The endless pulse: (0.95, 1.05, 1) and (1.05, 0.95, 1) in turn, 0.5 s a step.
  void ScaleBtn();
  /// The play button's click.
  void BtnPlay();

 protected:
  void Start() override;

 private:
  void PulseStep(bool wide);
  bool pressPending_ = false;  // pressed; the load is not requested yet
};

}  // namespace Game::Scripts::MENU
