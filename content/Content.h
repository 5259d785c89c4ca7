// The game's content: every scene, template and data asset, registered with the world.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Content {

/// Where the data assets (JSON) and the baked pictures, sounds and video are read from.
struct DataFolders {
  std::filesystem::path resources;
  std::filesystem::path baked;
};

/// The build tree's folders: content/resources of the sources and the build's baked data.
DataFolders BuildTreeData();

/// Registers the scenes and templates and points resources at the data assets in `data`.
void RegisterAll(const DataFolders& data = BuildTreeData());

/// The scene the program opens first; empty until a scene exists.
const char* FirstScene();

/// The level id the game holds now ("" before a job was chosen), read without creating
/// anything: for tools that watch the game, such as the automation front end.
std::string LevelId();
/// The scene of a demo named on the command line (`--demo gallery`, `--demo paths`,
/// `--demo pointer`); empty, with an error line, for a name that is not a demo.
std::string DemoScene(std::string_view demo);

}  // namespace Content
