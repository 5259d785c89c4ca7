// ParticleQuads: a particle system's live particles as world-space quads, ready for the draw
// list: corners in the order bottom-left, bottom-right, top-right, top-left (turned by each
// particle's rotation), texture coordinates from the renderer's UV rect with (0, 0) at the
// texture's top-left and v going down, and each particle's colour as the tint. The render
// side projects the corners through its camera and sorts by the renderer's sorting layer and
// order; the oldest particle comes first, so newer ones cover it.
#pragma once

#include <array>
#include <vector>

#include "engine/math/Math.h"
#include "engine/particles/ParticleSystem.h"

namespace Engine {

/// The quads of the live particles of `system` into `out` (replacing what it held).
void BuildParticleQuads(const ParticleSystem& system, std::vector<ParticleQuad>& out);

}  // namespace Engine
