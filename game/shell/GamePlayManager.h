// GamePlayManager: the gameplay screen's start: the gameplay music, then one mini-game, a copy
// of the template that matches the run's level id exactly, under this object.
#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Resources.h"
#include "game/common/SceneInstance.h"

namespace Game::Scripts {

class GamePlayManager : public Engine::Behaviour {
 public:
  /// The one GamePlayManager of the loaded scene (searched on first use and cached; a destroyed
  /// one counts as absent).
  static GamePlayManager* Instance() { return Zenk::Common::SceneInstance<GamePlayManager>::Get(); }

  // Scene data: the mini-game templates, each with its game's root controller on its root.
  Engine::TemplateRef doctor;
  Engine::TemplateRef fireMan;
  Engine::TemplateRef orderGame1;
  Engine::TemplateRef orderGame2;
  Engine::TemplateRef pilotGame;
  Engine::TemplateRef teacherGame;
  Engine::TemplateRef police;

  /// The template field of a level id (the level table: "DOCTOR" is `doctor`, ...); null for an
  /// id that is not a level. Matched exactly.
  Engine::TemplateRef* TemplateFor(std::string_view level);

  /// Spawns the mini-game of the current level id; an unknown id spawns nothing, a known id
  /// whose template is missing spawns nothing and logs an error. Returns the copy or null.
  Engine::GameObject* SpawnGame();

 protected:
  void Start() override;
};

}  // namespace Game::Scripts
