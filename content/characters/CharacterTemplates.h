// The six character templates that scenes and mini-games copy: "Character Ruddle",
// "Character Tobbin", "Character Zimsy", "Character Gorlin", "Character Nuxie" and
// "Character Fenwy". Each is a UI character (put it under a canvas) about 480 reference px
// tall, feet at its origin, with its body, thought bubble, two hand anchors and collected-item
// picture wired into its CharacterControl. The position markers are left to the scene.
#pragma once

#include <string>

#include "game/characters/CharacterControl.h"

namespace Content {

/// Registers the six templates.
void RegisterCharacterTemplates();

/// The template name of a character type ("Character Ruddle"...).
std::string CharacterTemplateName(Game::Scripts::Anim::CharacterType type);

/// A copy of the template of `type` under `parent` (a full-screen UI object), named `name`
/// (empty: the copy keeps its name), its feet at the art point `feet` (top-left origin, y
/// down) and at `scale`, dressed in the skin `skin` (null: its everyday clothes). Null, with the
/// error logged under `who`, when the template is missing.
Game::Scripts::Anim::CharacterControl* PlaceCharacter(
    Engine::GameObject* parent, Game::Scripts::Anim::CharacterType type, Engine::Vec2 feet,
    float scale, const std::string& name, const std::string& who, const char* skin = nullptr);

/// Fills an AnimControl's records: each animation by its own name, each outfit by its skin.
void SetUpAnimRecords(Game::Scripts::Anim::AnimControl& anim);

}  // namespace Content
