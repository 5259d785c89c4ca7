// TweenerExtra: the record a looping effect of TweenManager keeps up to date. Each step of the
// effect is one tween whose completion starts the next, and the record always holds the step
// that runs now, so killing `tweener` stops the whole effect.
#pragma once

#include "engine/tween/Tween.h"

namespace Zenk::Common {

struct TweenerExtra {
  Engine::Tween tweener;
};

}  // namespace Zenk::Common
