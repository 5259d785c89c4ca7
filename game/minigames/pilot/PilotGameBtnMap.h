// PilotGameBtnMap: one destination button of the map menu, showing the destination's map. Its
// click (wired by the template) hands it to the menu.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace Game::Scripts::Pilot {

class PilotGameBtnMap : public Engine::Behaviour {
 public:
  // Scene data.
  /// The destination's map picture (the button's face, later the passenger's bubble).
  Engine::SpriteRef mapSprite;
  /// The destination's announcement picture, the one the pilot shows in the cabin.
  Engine::SpriteRef questionMap;
  /// The map on the button's face (what the help bumps).
  Engine::Ref<Engine::Image> face;

  void SetId(int id) { id_ = id; }
  int GetId() const { return id_; }
  /// The button's click: hands it to the map menu.
  void OnClick();

 private:
  int id_ = 0;
};

}  // namespace Game::Scripts::Pilot
