// The job selection scene "SelectSkin", and on "Gameplay" the finish screen with its diamond
// spawner, and the "Diamond" template.
#pragma once

#include "engine/render/Camera.h"

namespace Content::Select {

inline constexpr const char* kSelectScene = "SelectSkin";
inline constexpr const char* kDiamondTemplate = "Diamond";

/// Registers "SelectSkin" and the "Diamond" template.
void RegisterSelectContent();

/// Builds the finish screen (background, finish character, back button, win sound, effects)
/// and the diamond spawner into the scene being built, on their own canvas over the
/// mini-game.
void BuildFinishScreen(Engine::Camera* camera);

}  // namespace Content::Select
