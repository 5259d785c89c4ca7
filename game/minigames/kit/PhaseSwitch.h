// PhaseSwitch: the change from one phase of a mini-game to the next behind a full-screen mask
// (the pilot's counter to its cabin, the shop's shelves, the shop's first game to its second).
// The mask fades in and from then on takes every tap; under the full mask the game swaps its
// scene parts (`between`), the mask stays a moment, fades out and stops taking taps, and
// `after` runs. Every step is bound to this component, so a game that goes away mid-switch
// leaves nothing running; a mask that outlives a switch cut short is left clear and lets taps
// through, so what stays on the screen can still be played.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"

namespace Game::Scripts::Kit {

class PhaseSwitch : public Engine::Behaviour {
 public:
  // Scene data.
  /// The mask: an image over the whole game, clear and not taking taps between switches.
  Engine::Ref<Engine::Image> mask;
  float fadeInSeconds = 0.5f;
  /// How long the full mask stays after `between` ran.
  float holdSeconds = 0.3f;
  float fadeOutSeconds = 0.5f;

  /// Fades the mask in, runs `between` under it, holds, fades out, then runs `after` (either may
  /// be empty). Refused (logged) while a switch runs; without a mask both run at once.
  void Switch(std::function<void()> between, std::function<void()> after = nullptr);
  /// True from Switch until `after` has run.
  bool IsSwitching() const { return switching_; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Done(const std::function<void()>& after);
  /// A switch cut short: the mask clears at once and takes no taps.
  void Abandon();
  bool switching_ = false;
};

}  // namespace Game::Scripts::Kit
