// The game's content: every scene, template and data asset, registered with the world.
#pragma once

#include <string>
#include <string_view>

namespace Content {

/// Registers the scenes and templates and points resources at the data assets.
void RegisterAll();

/// The scene the program opens first; empty until a scene exists.
const char* FirstScene();

/// The level id the game holds now ("" before a job was chosen), read without creating
/// anything: for tools that watch the game, such as the automation front end.
std::string LevelId();
/// The scene of a demo named on the command line (`--demo gallery`, `--demo paths`,
/// `--demo pointer`); empty, with an error line, for a name that is not a demo.
std::string DemoScene(std::string_view demo);

}  // namespace Content
