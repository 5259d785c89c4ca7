/*
 * Gives the image on the same object its alpha hit threshold on waking, or logs the object's name
 * when there is none.
 */
#include "game/common/AlphaHit.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"

namespace Zenk::Common {

void AlphaHit::Awake() {
  if (auto* image = GetComponent<Engine::Image>()) {
    image->alphaHitTestMinimumThreshold = kThreshold;
  } else {
    Engine::Log::Error(fmt::format("AlphaHit: \"{}\" has no image", gameObject()->Name()));
  }
}

}  // namespace Zenk::Common
