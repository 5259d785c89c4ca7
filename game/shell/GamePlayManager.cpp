/*
 * Starts random music, then takes the run's level id, reports it to GAManager and instantiates the
 * template field that matches it under this object. The report comes before the lookup, so an id
 * outside the table is reported too, and then nothing spawns.
 */
#include "game/shell/GamePlayManager.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/audio/AudioManager.h"
#include "game/services/GAManager.h"
#include "game/shell/MasterManager.h"

namespace Game::Scripts {

void GamePlayManager::Start() {
  Own::AudioManager::Ins()->PlayRandomBGM();
  SpawnGame();
}

Engine::TemplateRef* GamePlayManager::TemplateFor(std::string_view level) {
  const struct {
    const char* id;
    Engine::TemplateRef* game;
  } table[] = {
      {MasterManager::DOCTOR, &doctor},     {MasterManager::FIREMAN, &fireMan},
      {MasterManager::POLICE, &police},     {MasterManager::TEACHER, &teacherGame},
      {MasterManager::PILOT, &pilotGame},   {MasterManager::ORDER1, &orderGame1},
      {MasterManager::ORDER2, &orderGame2},
  };
  for (const auto& row : table) {
    if (level == row.id) return row.game;
  }
  return nullptr;
}

Engine::GameObject* GamePlayManager::SpawnGame() {
  const std::string level = MasterManager::Instance()->CurrentLevel();
  GAManager::Instance()->StartMiniGame(level);
  Engine::TemplateRef* game = TemplateFor(level);
  // There are two separate checks because the lookup returns the address of a field: null means
  // the id is not in the table, while an empty field means its template is not set.
  if (!game) return nullptr;
  if (!*game) {
    Engine::Log::Error(
        fmt::format("GamePlayManager: the mini-game of level \"{}\" has no template", level));
    return nullptr;
  }
  return Engine::Instantiate(**game, gameObject());
}

}  // namespace Game::Scripts
