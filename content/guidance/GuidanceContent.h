// Content of the effects and guidance blocks: the effect templates, the "Tutorial Canvas"
// overlay and the demo scene of the dragging and path blocks.
#pragma once

#include <string>
#include <string_view>

namespace Content {

/// Registers the effect templates, the tutorial overlay and the demo scenes.
void RegisterGuidanceContent();

/// Registers the "Tutorial Canvas" template.
void RegisterTutorialCanvas();

/// Registers the demo scene of the dragging and path blocks.
void RegisterPathsDemo();

/// The scene of the guidance demo named on the command line ("paths"), or "" for another name.
std::string PathsDemoScene(std::string_view demo);

}  // namespace Content
