// Button: raises onClick when clicked (down and up on it) while interactable, and tints its
// target graphic: normal, pressed while held, disabled when not interactable (itself or a
// CanvasGroup above it). The tint goes through Graphic::SetTint, so the graphic's own colour
// stays free for game code and tweens.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"

namespace Engine {

class Button : public Behaviour,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler {
 public:
  struct ColorBlock {
    Color normal = Color::White();
    Color pressed{0.784f, 0.784f, 0.784f, 1.0f};
    Color disabled{0.784f, 0.784f, 0.784f, 0.5f};
  };

  bool Interactable() const { return interactable_; }
  void SetInteractable(bool on);
  /// Interactable itself and under no CanvasGroup that is not.
  bool IsInteractable() const;

  Event<> onClick;
  ColorBlock colors;
  /// The graphic tinted; the Graphic on the button's object when not set.
  Ref<Graphic> targetGraphic;

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnPointerClick(PointerEventData& data) override;

 protected:
  void Awake() override;
  void OnDisable() override;
  void LateUpdate() override { ApplyTint(); }

 private:
  void ApplyTint();
  bool interactable_ = true;
  bool pressed_ = false;
};

}  // namespace Engine
