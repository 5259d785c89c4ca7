// DiamondObj: one reward diamond of the finish screen. Set up, it rises to the spawner's top
// point and is done there; touched, it pops once (sound, bubbles, gone) and is done 6 s later.
// Diamonds are pooled and reused: each Setup starts a new life, and whatever an earlier life
// left pending (its rise, its pop wait) no longer touches the diamond.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"

namespace Game::Scripts::FinishGame {

class SpawnDiamondControl;

class DiamondObj : public Engine::Behaviour {
 public:
  static constexpr int kMinRiseSeconds = 7;
  static constexpr int kMaxRiseSeconds = 9;
  static constexpr float kPopSeconds = 6.0f;

  /// Called when the diamond is done: at the top, or popped and its bubbles over.
  std::function<void()> onEnd;
  // Template data.
  Engine::Ref<Engine::Image> image;
  Engine::Ref<Engine::EventTrigger> et;
  Engine::Ref<Engine::ParticleSystem> bubblePar;

  /// Gives the diamond `sprite` at its own size, makes it touchable, starts its rise and
  /// listens for one touch.
  void Setup(SpawnDiamondControl* control, Engine::SpriteRef sprite, std::function<void()> onEnd);
  /// Rises (world y) to the control's top point over 7 to 9 whole seconds, Linear; then done.
  void MoveUp(SpawnDiamondControl* control);
  /// A touch: pop sound, the rise stops, bubbles, the diamond vanishes; done 6 s later.
  void Callback_PointerDown(Engine::PointerEventData& data);

  /// Touchable and showing.
  bool IsPoppable() const;

 private:
  /// Calls onEnd if `life` is still the current one.
  void End(uint64_t life);
  uint64_t life_ = 0;
};

}  // namespace Game::Scripts::FinishGame
