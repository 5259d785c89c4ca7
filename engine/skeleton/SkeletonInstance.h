// SkeletonInstance: what both skeleton renderers share: the data by name, a skeleton, its
// animation state, the per-frame advance and the quads of the draw list. The renderers
// (SkeletonAnimation in the world, SkeletonGraphic on a canvas) own one each.
#pragma once

#include <memory>
#include <string>

#include "engine/math/Math.h"
#include "engine/render/DrawList.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"

namespace Engine {

/// What a renderer is set up with (scene data).
struct SkeletonSetup {
  std::string skeletonDataName;   ///< "Ruddle": the file skeletons/Ruddle.json
  std::string initialSkinName;    ///< empty: the default skin
  std::string startingAnimation;  ///< empty: none
  bool startingLoop = true;
  float timeScale = 1.0f;
  bool unscaledTime = false;  ///< advance in real time
};

class SkeletonInstance {
 public:
  /// Loads the data and makes the skeleton and state (again, when `overwrite`); false, and
  /// nothing to draw, when the data was refused.
  bool Initialize(const SkeletonSetup& setup, bool overwrite = false);
  bool Valid() const { return skeleton_ != nullptr; }
  /// Initialises when not yet done for the setup's current name (a renderer set up after it
  /// woke, or given another skeleton).
  void EnsureInitialized(const SkeletonSetup& setup) {
    if (!Valid() && setup.skeletonDataName != tried_) Initialize(setup);
  }
  void Clear();

  Engine::Skeleton* Skeleton() const { return skeleton_.get(); }
  Engine::AnimationState* AnimationState() const { return state_.get(); }

  /// Advances the state by `delta`, poses the skeleton and updates its world transforms.
  void Advance(float delta);
  /// Poses the skeleton from the state as it is, without advancing time.
  void Refresh();
  /// Adds one quad per shown attachment, in draw order; `toScreen` maps skeleton space.
  void Draw(DrawList& list, const Mat4& toScreen, Color tint) const;

 private:
  std::unique_ptr<Engine::Skeleton> skeleton_;
  std::unique_ptr<Engine::AnimationState> state_;
  std::string tried_;  // the name last initialised with
};

}  // namespace Engine
