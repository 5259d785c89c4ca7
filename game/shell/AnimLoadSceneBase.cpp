/*
 * Holds the default covering step, which reports completion before BeforeLoad itself returns.
 */
#include "game/shell/AnimLoadSceneBase.h"

namespace Zenk::Common {

void AnimLoadSceneBase::BeforeLoad(const std::string&, Callback onComplete) {
  if (onComplete) onComplete();
}

}  // namespace Zenk::Common
