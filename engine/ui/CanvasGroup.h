// CanvasGroup: alpha and raycast blocking for a whole subtree. Alphas multiply down the tree;
// a group that does not block raycasts (or is not interactable) takes its whole subtree with it.
#pragma once

#include <algorithm>
#include <cmath>

#include "engine/core/Component.h"

namespace Engine {

class CanvasGroup : public Behaviour {
 public:
  float Alpha() const { return alpha_; }
  /// Clamped to [0, 1]; not a number reads as 0.
  void SetAlpha(float a) { alpha_ = std::isfinite(a) ? std::clamp(a, 0.0f, 1.0f) : 0.0f; }
  bool BlocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool b) { blocksRaycasts_ = b; }
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool b) { interactable_ = b; }

 private:
  float alpha_ = 1.0f;
  bool blocksRaycasts_ = true;
  bool interactable_ = true;
};

}  // namespace Engine
