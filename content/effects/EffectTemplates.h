// The particle effect templates and the "ParticleSystem Settings" catalogue's effects: short,
// bright bursts drawn in the canvas of the UI element they are played on. Sizes, speeds and
// pulls are in canvas units (1920x1080 reference pixels).
#pragma once

#include <string>
#include <vector>

namespace Content {

/// Registers every effect template.
void RegisterEffectTemplates();

/// The names of the effect templates, in catalogue order.
const std::vector<std::string>& EffectNames();

}  // namespace Content
