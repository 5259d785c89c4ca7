/*
 * Ties the world renderer and the canvas renderer to their SkeletonInstance: waking builds it,
 * enabling registers it with Skeletons for the frame advance, disabling takes it out, and drawing
 * hands it the matrix and tint of its own space.
 */
#include "engine/skeleton/SkeletonRenderers.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Transform.h"
#include "engine/skeleton/Skeletons.h"

namespace Engine {

// [SECTION] World renderer

Mat4 SkeletonAnimation::SkeletonToWorld() const {
  // Zero or a negative value falls back to 0.01, the scale that 100 pixels per unit gives.
  const float s = pixelsPerUnit > 0 ? 1.0f / pixelsPerUnit : 0.01f;
  return glm::scale(transform()->LocalToWorld(), Vec3(s, s, 1.0f));
}

void SkeletonAnimation::Awake() { Initialize(); }

void SkeletonAnimation::OnEnable() { Skeletons::Get().Add(this, &instance_, &setup); }

void SkeletonAnimation::OnDisable() { Skeletons::Get().Remove(this); }

void SkeletonAnimation::Draw(DrawContext& ctx) {
  instance_.Draw(ctx.list, ctx.worldToScreen * SkeletonToWorld(), Color::White());
}

// [SECTION] UI renderer

void SkeletonGraphic::Awake() { Initialize(); }

void SkeletonGraphic::OnEnable() { Skeletons::Get().Add(this, &instance_, &setup); }

void SkeletonGraphic::OnDisable() { Skeletons::Get().Remove(this); }

void SkeletonGraphic::Populate(UiDrawContext& ctx) {
  instance_.Draw(ctx.draw.list, ctx.localToScreen, DrawColor(ctx.groupAlpha));
}

}  // namespace Engine
