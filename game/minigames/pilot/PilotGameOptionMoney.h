// PilotGameOptionMoney: the counter's money bar, the kit's three-note money choice in a bar
// that grows open and shrinks closed, with the tick stamped on the paid note. The right note
// (never the first) is the price the seller shows.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "game/common/SceneInstance.h"
#include "game/minigames/kit/MoneyChoice.h"

namespace Game::Scripts::Pilot {

class PilotGameOptionMoney : public Kit::MoneyChoice {
 public:
  static constexpr float kOpenSeconds = 0.5f;
  static constexpr float kCloseSeconds = 0.8f;
  static constexpr float kTickSeconds = 0.4f;

  static PilotGameOptionMoney* Instance() {
    return Zenk::Common::SceneInstance<PilotGameOptionMoney>::Get();
  }

  // Scene data.
  /// The tick put on the paid note.
  Engine::Ref<Engine::Transform> tick;

  /// Deals the notes and opens the bar (0.5 s, InBack); then the notes pop in.
  void ShowMoneyBar();
  /// Shrinks the bar closed (0.8 s, OutBack).
  void HideMoneyBar();
  /// Deals the notes and tells the counter the price.
  void SetUp();
  /// The notes pop in one by one.
  void ShowPrice();
  /// Stamps the tick at the world point `pos` (0.4 s, OutBack).
  void ShowTick(Engine::Vec3 pos);
  /// Hides the tick at once.
  void HideTick();
};

}  // namespace Game::Scripts::Pilot
