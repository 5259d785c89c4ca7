// SpawnDiamondControl: the finish screen's shower of diamonds. A win releases five at once and
// 25 to 59 more, ten a second, each from a random x along the bottom line (pos0 to pos1) with
// a random picture; they rise to the height of pos2. Diamonds come from a pool_ under this
// object and go back to it when done.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "game/common/ObjectPool.h"
#include "game/common/SceneInstance.h"

namespace Game::Scripts::FinishGame {

class SpawnDiamondControl : public Engine::Behaviour {
 public:
  static constexpr int kMinDelayedDiamonds = 25;
  static constexpr int kMaxDelayedDiamonds = 59;

  /// The one spawner of the loaded scene (searched on first use and cached; a destroyed one
  /// counts as absent).
  static SpawnDiamondControl* Instance() {
    return Zenk::Common::SceneInstance<SpawnDiamondControl>::Get();
  }

  // Scene data.
  /// The bottom line diamonds start on: x between the two, y and z of pos0.
  Engine::Ref<Engine::Transform> pos0, pos1;
  /// Diamonds rise to its height.
  Engine::Ref<Engine::Transform> pos2;
  Engine::TemplateRef diamondTemplate;
  std::vector<Engine::SpriteRef> diamondSp;
  int startPointNumb = 5;
  int diamondPerSecond = 10;

  /// The world point diamonds rise to (the origin when pos2 is missing).
  Engine::Vec3 Pos2() const;
  /// The win's shower: startPointNumb at once, then 25 to 59 one per 1/diamondPerSecond s
  /// (real time), the first at the next update.
  void SpawnDiamondEndGame();
  /// Releases one diamond from the pool_.
  void SpawnDiamond();
  /// Hands every live diamond back to the pool_ (they keep rising where they are).
  void RemoveAllFxDiamond();

  Zenk::Common::ObjectPool* Pool() const { return pool_.get(); }

 protected:
  void Awake() override;

 private:
  std::unique_ptr<Zenk::Common::ObjectPool> pool_;
};

}  // namespace Game::Scripts::FinishGame
