// The game's content: every scene, template and data asset, registered with the world.
#pragma once

namespace Content {

/// Registers the scenes and templates and points resources at the data assets.
void RegisterAll();

/// The scene the program opens first; empty until a scene exists.
const char* FirstScene();

}  // namespace Content
