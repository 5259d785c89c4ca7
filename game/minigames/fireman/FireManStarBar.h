// FireManStarBar: the row of eight star slots at the top. Each caught toy and each fire put out
// sends the one flying star from where it happened into its slot: it grows, then spins as it
// flies; when it lands the slot lights with a little burst and the game goes on (the next toy,
// or the fires once the toys are done).
#pragma once

#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "game/minigames/kit/StarBar.h"

namespace Game::Scripts::FireMan {

class FireManStarBar : public Kit::StarBar {
 public:
  // Scene data (the slots and the lit picture are the kit's `slots` and `litSprite`).
  float growSeconds = 0.3f;
  float flySeconds = 0.7f;
  float spinDegrees = -1440.0f;
  /// From a star's landing to the next step.
  float nextItemDelaySeconds = 0.3f;

  /// Sends `star` from the world position of `pos` to slot `score`; when it lands the slot
  /// lights and CheckScore runs. A star still in flight lands at once first.
  void CollectStar(Engine::Image* star, int score, Engine::Transform* pos);
  /// After a short pause: the next toy while toys are left, else the fires.
  void CheckScore();

 private:
  void Land(Engine::Image* star, int score);
};

}  // namespace Game::Scripts::FireMan
