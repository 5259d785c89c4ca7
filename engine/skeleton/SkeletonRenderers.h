// The two skeleton renderers. Both load their skeleton by name when they wake (or on
// Initialize), are advanced every frame in the Animate phase at SystemOrder::kSkeletons while
// active and enabled, and draw one quad per shown attachment through the draw list.
//
// - SkeletonAnimation: a world renderer. One skeleton pixel is 1/pixelsPerUnit world units
//   (100, like sprites), the skeleton's origin at the object's position.
// - SkeletonGraphic: a UI graphic on a canvas. One skeleton pixel is one canvas unit, the
//   origin at the RectTransform's pivot. Not a raycast target unless told.
//
// A skeleton whose data was refused draws nothing and its state and skeleton are null.
#pragma once

#include "engine/render/Renderer.h"
#include "engine/skeleton/SkeletonInstance.h"
#include "engine/ui/Graphic.h"

namespace Engine {

class SkeletonAnimation : public Renderer {
 public:
  SkeletonSetup setup;
  float pixelsPerUnit = 100.0f;

  /// Loads and sets up (again, when `overwrite`); false when the data was refused.
  bool Initialize(bool overwrite = false) { return instance_.Initialize(setup, overwrite); }
  bool Valid() const { return instance_.Valid(); }
  /// Null until initialised, or when the data was refused.
  Engine::AnimationState* AnimationState() const { return instance_.AnimationState(); }
  Engine::Skeleton* Skeleton() const { return instance_.Skeleton(); }
  SkeletonInstance& Instance() { return instance_; }
  /// Skeleton space to world space.
  Mat4 SkeletonToWorld() const;

  bool IsDrawn() const override { return Valid() && IsActiveAndEnabled(); }
  void Draw(DrawContext& ctx) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  SkeletonInstance instance_;
};

class SkeletonGraphic : public Graphic {
 public:
  SkeletonGraphic() { raycastTarget = false; }

  SkeletonSetup setup;

  bool Initialize(bool overwrite = false) { return instance_.Initialize(setup, overwrite); }
  bool Valid() const { return instance_.Valid(); }
  Engine::AnimationState* AnimationState() const { return instance_.AnimationState(); }
  Engine::Skeleton* Skeleton() const { return instance_.Skeleton(); }
  SkeletonInstance& Instance() { return instance_; }
  /// Poses the skeleton from its state at once, so a change (a new skin) shows this frame.
  void UpdateMesh() { instance_.Refresh(); }

  void Populate(UiDrawContext& ctx) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  SkeletonInstance instance_;
};

}  // namespace Engine
