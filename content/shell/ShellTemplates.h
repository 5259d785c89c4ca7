// The shell's templates: "DDOL", "Master Manager", "Load scene canvas", the transitions "Load
// scene anim" and "Load scene anim demo", and "Audio player".
#pragma once

namespace Content::Shell {

/// Registers the shell's templates with Resources.
void RegisterTemplates();

}  // namespace Content::Shell
