// PilotGameChairControl: the cabin's seats. A passenger sits in the seat its ticket names; one
// whose ticket names no seat (data that does not cover every ticket, or no ticket at all) is
// logged and given a free seat, so every passenger can be seen and tapped.
#pragma once

#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "game/common/SceneInstance.h"

namespace Game::Scripts::Pilot {

class PilotGameChair;
class PilotGameCustomer;

class PilotGameChairControl : public Engine::Behaviour {
 public:
  static PilotGameChairControl* Instance() {
    return Zenk::Common::SceneInstance<PilotGameChairControl>::Get();
  }

  // Scene data.
  std::vector<Engine::Ref<PilotGameChair>> chairs;

  /// The world point where `customer` sits (its ticket's seat); also sets where it jumps to
  /// when it leaves. With no seat at all, where the customer stands now (logged).
  Engine::Vec3 FindPosChair(PilotGameCustomer* customer);
  /// Where `customer` jumps to when it leaves its seat (null: no seat).
  Engine::Transform* FindEndPos(PilotGameCustomer* customer);

 private:
  /// The seat of `customer`: its ticket's, else the one given to it, else a free one (logged).
  PilotGameChair* ChairOf(PilotGameCustomer* customer);

  /// Seats handed out, to whom.
  std::vector<std::pair<Engine::Ref<PilotGameCustomer>, Engine::Ref<PilotGameChair>>> given_;
};

}  // namespace Game::Scripts::Pilot
