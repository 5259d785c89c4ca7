// The automation commands that reach into the picture: what each object shows and where
// ("tree" fields), the pointer commands that tap and drag, and the key command, through the
// real input path.
#pragma once

namespace App {

class Automation;

/// Adds the describer for sprites, texts, colours, rects and hits, and the commands tap, press,
/// move, release, drag and key.
void RegisterUiCommands(Automation& automation);

}  // namespace App
