// UiParticleRenderer: draws the particle system on its own object inside a canvas, so that a
// burst played on a UI element is drawn in the canvas's tree order (over the element and its
// earlier siblings, under later ones) instead of among the world's sprites.
//
// Put it on an object that has a RectTransform and a ParticleSystem. Particles are taken in
// world space (the system's own simulation space does not matter) and projected with the
// canvas's camera, like every other graphic of the canvas; the canvas groups above fade them.
// It never takes pointer events: a burst over a button must not swallow the child's tap.
//
// A particle system draws itself in the world too; while one of these is on its object, the
// system is taken off the world's drawables (and put back when this goes), so it is drawn once.
#pragma once

#include <vector>

#include "engine/particles/ParticleQuads.h"
#include "engine/ui/Graphic.h"

namespace Engine {

class ParticleSystem;

class UiParticleRenderer : public Graphic {
 public:
  UiParticleRenderer();

  /// The system drawn: the one on this object (looked up on first use).
  ParticleSystem* System() const;

  void Populate(UiDrawContext& ctx) override;
  bool IsRaycastLocationValid(Vec2 local, Rect rect) const override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  mutable Ref<ParticleSystem> system_;
  std::vector<ParticleQuad> quads_;  // reused every frame
};

/// True when the object's particle system is drawn by a canvas (it carries a UiParticleRenderer).
bool IsDrawnByCanvas(const ParticleSystem& system);

}  // namespace Engine
