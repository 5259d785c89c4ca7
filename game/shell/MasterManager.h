// MasterManager: the holder of the run's level id (which mini-game to play), alive for the whole
// run under the persistent root, and the names the whole game shares: the level ids and the
// shared particle effects.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace Game::Scripts {

class MasterManager : public Engine::Component {
 public:
  /// The resource name of the template.
  static constexpr const char* kTemplateName = "Master Manager";

  // Level ids, compared exactly.
  static constexpr const char* DOCTOR = "DOCTOR";
  static constexpr const char* FIREMAN = "FIREMAN";
  static constexpr const char* POLICE = "POLICE";
  static constexpr const char* TEACHER = "TEACHER";
  static constexpr const char* PILOT = "PILOT";
  static constexpr const char* ORDER1 = "ORDER1";
  static constexpr const char* ORDER2 = "ORDER2";

  // Shared particle effects.
  static constexpr const char* CorrectFx = "CorrectFx";
  static constexpr const char* StarFx = "StarFx";
  static constexpr const char* Complete = "Complete";
  static constexpr const char* MiniStar = "MiniStar";
  static constexpr const char* MiniYellowStar = "MiniYellowStar";
  static constexpr const char* BigYellowStar = "BigYellowStar";

  /// The one manager, made on first use as a copy of "Master Manager" under DDOL; it never
  /// searches the scene. A missing template is logged and a bare manager stands in.
  static MasterManager* Instance();

  /// The level id of the mini-game to play; "" until a job is chosen.
  const std::string& CurrentLevel() const { return currentLevel_; }
  void SetCurrentLevel(std::string level) { currentLevel_ = std::move(level); }

 private:
  std::string currentLevel_;
};

}  // namespace Game::Scripts
