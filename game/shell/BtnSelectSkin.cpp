/*
 * Connects a job button to the selection screen. Awake listens for a pointer click, adding an
 * event trigger when the object has none, and ItemClick passes the button itself to the manager;
 * with no manager a click does nothing.
 */
#include "game/shell/BtnSelectSkin.h"

#include "engine/core/GameObject.h"
#include "engine/ui/EventTrigger.h"
#include "game/common/Master.h"
#include "game/shell/SelectSkinManager.h"

namespace Game::Scripts {

void BtnSelectSkin::Awake() {
  auto* trigger = GetComponent<Engine::EventTrigger>();
  if (!trigger) trigger = gameObject()->AddComponent<Engine::EventTrigger>();
  Zenk::Common::Master::AddEventTriggerListener(
      trigger, Engine::EventTriggerType::PointerClick,
      Engine::Bind(this,
                   [](BtnSelectSkin* self, Engine::PointerEventData&) { self->ItemClick(); }));
}

void BtnSelectSkin::SetUp(Engine::Transform* slot) {
  // A null slot leaves both the recorded slot and the position as they were.
  if (!slot) return;
  defaultPos_ = slot;
  transform()->SetPosition(slot->Position());
}

void BtnSelectSkin::ItemClick() {
  if (SelectSkinManager* manager = SelectSkinManager::Instance()) manager->SetSkin(this);
}

}  // namespace Game::Scripts
