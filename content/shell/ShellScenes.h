// The shell's scenes: "Start" (first), "MENU" (intro video, then home) and "Gameplay".
#pragma once

namespace Content::Shell {

inline constexpr const char* kStartScene = "Start";

/// Registers the shell's scenes with the scene manager.
void RegisterScenes();

}  // namespace Content::Shell
