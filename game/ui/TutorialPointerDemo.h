// TutorialPointerDemo: what the three tutorial pointer demonstrations share. While enabled a
// demonstration shows its hint on the tutorial pointer; a click on its button stops the
// pointer. Enabling it again shows the hint again, so a demo scene can take them in turn. Its
// fields are read when it is enabled: set them first, as a scene or template does.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "game/guidance/TutorialManager.h"

namespace Game::Scripts::Ui {

class TutorialPointerDemo : public Engine::Behaviour {
 public:
  /// The button the hint is about; a click on it stops the pointer.
  Engine::Ref<Engine::Button> button;

 protected:
  /// Listens to the button and shows the hint.
  void OnEnable() override;
  void OnDisable() override;
  /// Asks `pointer` for this demonstration's hint; `button` is set.
  virtual void ShowHint(Zenk::Tutorial::TutorialManager& pointer) = 0;

 private:
  void OnClick();
  Engine::EventHandle click_;
};

}  // namespace Game::Scripts::Ui
