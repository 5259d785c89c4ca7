/*
 * Turns pointer events into a pressed flag, a tint and onClick, working out afresh at each use
 * whether the button is interactable, so a change in a CanvasGroup above needs no notice.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace Engine {

void Button::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
  ApplyTint();
}

void Button::OnDisable() {
  pressed_ = false;
  // Not ApplyTint, which could leave the disabled colour on a graphic that this button stops
  // updating.
  if (Graphic* g = targetGraphic.Get()) g->SetTint(colors.normal);
}

void Button::SetInteractable(bool on) {
  interactable_ = on;
  ApplyTint();
}

bool Button::IsInteractable() const {
  if (!interactable_) return false;
  for (const GameObject* go = gameObject(); go; go = go->Parent()) {
    for (CanvasGroup* group : go->GetComponents<CanvasGroup>()) {
      if (group->Enabled() && !group->Interactable()) return false;
    }
  }
  return true;
}

void Button::ApplyTint() {
  Graphic* g = targetGraphic.Get();
  if (!g) return;
  g->SetTint(!IsInteractable() ? colors.disabled : pressed_ ? colors.pressed : colors.normal);
}

void Button::OnPointerDown(PointerEventData&) {
  pressed_ = IsInteractable();
  ApplyTint();
}

void Button::OnPointerUp(PointerEventData&) {
  pressed_ = false;
  ApplyTint();
}

void Button::OnPointerClick(PointerEventData&) {
  // Checked again here, as the state may have changed since the press.
  if (IsInteractable() && IsActiveAndEnabled()) onClick.Invoke();
}

}  // namespace Engine
