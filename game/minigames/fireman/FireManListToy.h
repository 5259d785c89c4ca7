// FireManListToy: the toys still in the house and the places where a toy that is not caught
// lands. GetItem brings out one toy at random: it grows in its window, then jumps towards a
// landing point drawn at random (points may repeat); a toy that lands there is missed.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/minigames/fireman/FireManToy.h"

namespace Game::Scripts::FireMan {

class FireManListToy : public Engine::Behaviour {
 public:
  // Scene data.
  /// The toys not yet used, each hidden in its window; a toy brought out leaves the list.
  std::vector<Engine::Ref<FireManToy>> listToy;
  /// Where a toy that is not caught lands; at least one.
  std::vector<Engine::Ref<Engine::Transform>> transforms;
  float growSeconds = 0.5f;
  float jumpSeconds = 1.5f;
  float jumpPower = 500.0f;

  /// Brings out the next toy; when it lands uncaught the manager's MissToy runs. False (logged)
  /// when no toy is left.
  bool GetItem();

  /// The toy out now (null between toys).
  FireManToy* Current() const { return current_.Get(); }
  /// Where the current toy jumps to (null before its jump, or between toys).
  Engine::Transform* Landing() const { return landing_.Get(); }

 private:
  void Jump(FireManToy* toy);

  Engine::Ref<FireManToy> current_;
  Engine::Ref<Engine::Transform> landing_;
};

}  // namespace Game::Scripts::FireMan
