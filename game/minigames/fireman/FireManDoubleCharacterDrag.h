// FireManDoubleCharacterDrag: moves the firefighter pair left and right under the falling toys.
// It sits on the pair's UI object. The child drags the pair: the first drag only starts the
// game (the first toy comes a second later) and does not move it; every later drag event puts
// the pair's x at the finger's x, turned and running the way it goes. A child who cannot drag
// yet taps the ground instead (FireManGround), or the pair itself: the pair runs to that x,
// with the same limits and the same first-touch rule.
//
// Limits: the pair's x (local to its parent, reference px) moves only to values in
// (minX, maxX]; a finger outside leaves it where it is. The template sets them so that the pair
// reaches every landing point and never leaves the screen.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "game/minigames/fireman/FireManDoubleCharacter.h"

namespace Game::Scripts::FireMan {

class FireManDoubleCharacterDrag : public Engine::Behaviour,
                                   public Engine::IBeginDragHandler,
                                   public Engine::IDragHandler,
                                   public Engine::IEndDragHandler,
                                   public Engine::IPointerClickHandler {
 public:
  /// No direction chosen yet, towards larger x, towards smaller x.
  static constexpr int kNoDirection = -1, kRight = 1, kLeft = 0;

  // Scene data.
  Engine::Ref<FireManDoubleCharacter> doubleCharacter;
  /// The pair's x limits, local to its parent: it moves only to min < x <= max.
  float minX = -760.0f;
  float maxX = 760.0f;
  /// From the first touch to the game's start.
  float firstTouchDelaySeconds = 1.0f;
  /// The pair's speed (reference px a second) when it runs to a tapped spot.
  float runSpeed = 1400.0f;

  void OnBeginDrag(Engine::PointerEventData& data) override;
  void OnDrag(Engine::PointerEventData& data) override;
  void OnEndDrag(Engine::PointerEventData& data) override;
  /// A tap on the pair itself counts as a tap on the ground there.
  void OnPointerClick(Engine::PointerEventData& data) override { TapAt(data.position); }

  /// A tap on the ground at screen point `screen`: the first touch starts the game; later ones
  /// run the pair to that x when it lies within the limits.
  void TapAt(Engine::Vec2 screen);
  /// Runs the pair to the local x `x` over `seconds` (the walk-in), then `onArrive`.
  void RunTo(float x, float seconds, std::function<void()> onArrive = {});

  void ClapHand();
  /// From now on the pair takes no presses (the fire phase: it never covers a fire).
  void Lock();

  Engine::CanvasGroup* CanvasGroup() const { return canvasGroup_.Get(); }
  void SetCanvasGroup(Engine::CanvasGroup* group) { canvasGroup_ = group; }
  /// True until the first drag or ground tap.
  bool FirstTimeDrag() const { return firstTimeDrag_; }
  int CurrentDirection() const { return currentDirection_; }
  /// The pair's x, local to its parent.
  float X() const;
  /// The local x (in the pair's parent) under the screen point `screen`.
  float LocalXAt(Engine::Vec2 screen) const;
  /// True when the pair may move to the local x `x`.
  bool InLimits(float x) const { return x > minX && x <= maxX; }

 protected:
  void Awake() override;

 private:
  /// The first touch: the game starts a little later; true when this touch was it.
  bool FirstTouch();
  /// Turns and runs the pair towards `x` from where it is (no change when already so).
  void Head(float x);
  void SetX(float x);
  void StopRun();

  bool firstTimeDrag_ = true;
  bool locked_ = false;
  int currentDirection_ = kNoDirection;
  Engine::Ref<Engine::RectTransform> rectTransform_;
  Engine::Ref<Engine::CanvasGroup> canvasGroup_;
  Engine::Ref<Engine::Canvas> canvas_;
  Engine::Tween run_;
};

}  // namespace Game::Scripts::FireMan
