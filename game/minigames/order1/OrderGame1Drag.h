// OrderGame1Drag: one of the four items of the placing phase. The child drags it onto the
// silhouette of the same item on the second shelf; or taps it (it lifts and wiggles) and then
// taps the silhouette. A match hops it onto the silhouette for good; anything else plays the
// fail sound, wiggles it (it takes no touch meanwhile) and hops it back home.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"

namespace Game::Scripts::OrderGame1 {

class OrderGame1Target;

class OrderGame1Drag : public Engine::Behaviour,
                       public Engine::IBeginDragHandler,
                       public Engine::IDragHandler,
                       public Engine::IEndDragHandler,
                       public Engine::IPointerClickHandler {
 public:
  // Scene data.
  /// Its home place.
  Engine::Ref<Engine::Transform> defaultPos;
  /// The hop onto a silhouette or back home: its time and height (world units).
  float hopSeconds = 0.5f;
  float hopHeight = 1.0f;
  /// The scale of a picked-up item waiting for the tap on its place.
  float liftScale = 1.15f;

  Engine::CanvasGroup* CanvasGroup() const { return canvasGroup_.Get(); }
  Engine::Transform* DefaultPos() const { return defaultPos.Get(); }
  void SetDefaultPos(Engine::Transform* home) { defaultPos = Engine::Ref(home); }
  /// True once it has been put on its silhouette.
  bool CorrectItem() const { return correctItem_; }
  void SetCorrectItem(bool placed) { correctItem_ = placed; }
  /// The picture it shows (its own image's).
  Engine::SpriteRef Picture() const;
  /// True while it takes touches (not while it wiggles, is dragged or is placed).
  bool TakesTouches() const;
  /// True while it waits, picked up by a tap, for the tap on its place.
  bool IsLifted() const { return lifted_; }

  /// Picked up by a tap: it grows a little and wiggles until put down.
  void Lift();
  /// Put down where it is (back to its own size, still).
  void PutDown();
  /// Onto `target` for good: the hop, the praise, one point for the game.
  void PlaceOn(OrderGame1Target* target);
  /// A wrong place: the fail sound, the wiggle, then home.
  void Fail();

  void OnBeginDrag(Engine::PointerEventData& data) override;
  void OnDrag(Engine::PointerEventData& data) override;
  void OnEndDrag(Engine::PointerEventData& data) override;
  void OnPointerClick(Engine::PointerEventData& data) override;

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void SetTakesTouches(bool takes);
  /// Stops its moves, its wiggle and its lift.
  void StopTweens();

  Engine::Ref<Engine::CanvasGroup> canvasGroup_;
  bool correctItem_ = false;
  bool lifted_ = false;
  bool dragging_ = false;
  Engine::Tween wiggle_;
};

}  // namespace Game::Scripts::OrderGame1
