// The job selection scene "SelectSkin", and on "Gameplay" the finish screen with its diamond
// spawner, and the "Diamond" template.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "game/characters/CharacterControl.h"

namespace Content::Select {

inline constexpr const char* kSelectScene = "SelectSkin";
inline constexpr const char* kDiamondTemplate = "Diamond";

/// The player's character on both screens, from its template, with its feet at the art point
/// `feet` under `parent`. Null (logged) when the template is missing.
Game::Scripts::Anim::CharacterControl* PlaceCharacter(Engine::GameObject* parent,
                                                      Engine::Vec2 feet);

/// Registers "SelectSkin" and the "Diamond" template.
void RegisterSelectContent();

/// Builds the finish screen (background, finish character, back button, win sound, effects)
/// and the diamond spawner into the scene being built, on their own canvas over the
/// mini-game.
void BuildFinishScreen(Engine::Camera* camera);

}  // namespace Content::Select
