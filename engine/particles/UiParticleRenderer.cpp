/*
 * Draws the particle system on its own object as canvas quads: Populate rebuilds the quads in
 * world space, projects their corners to the screen and tints them. Awake marks the system's
 * renderer as drawn by the canvas, and OnDestroy clears that mark.
 */
#include "engine/particles/UiParticleRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"

namespace Engine {

UiParticleRenderer::UiParticleRenderer() { raycastTarget = false; }

void UiParticleRenderer::Awake() {
  if (ParticleSystem* ps = System()) ps->renderer.drawnByCanvas = true;
}

// Uses the cached reference rather than System(), so no component lookup runs during teardown.
void UiParticleRenderer::OnDestroy() {
  // Destroyed alone (not with the object): the system goes back to drawing in the world.
  if (ParticleSystem* ps = system_.Get()) ps->renderer.drawnByCanvas = false;
}

ParticleSystem* UiParticleRenderer::System() const {
  // The lookup repeats while the reference is empty, so a system added later is still found.
  if (!system_) system_ = gameObject()->GetComponent<ParticleSystem>();
  return system_.Get();
}

void UiParticleRenderer::Populate(UiDrawContext& ctx) {
  const ParticleSystem* system = System();
  if (!system || system->ParticleCount() == 0) return;
  BuildParticleQuads(*system, quads_);
  const TextureRef& texture = system->renderer.texture;
  const Color tint = DrawColor(ctx.groupAlpha);
  for (const ParticleQuad& q : quads_) {
    const std::array<Vec2, 4> corners = {
        ctx.draw.ToScreen(q.corners[0]), ctx.draw.ToScreen(q.corners[1]),
        ctx.draw.ToScreen(q.corners[2]), ctx.draw.ToScreen(q.corners[3])};
    ctx.draw.list.AddQuad(corners, q.uvs, texture, Multiply(q.color, tint));
  }
}

bool UiParticleRenderer::IsRaycastLocationValid(Vec2, Rect) const { return false; }

bool IsDrawnByCanvas(const ParticleSystem& system) {
  return system.gameObject()->GetComponent<UiParticleRenderer>() != nullptr;
}

}  // namespace Engine
