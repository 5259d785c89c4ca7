// The automation command that switches the network the game is told about: off to reach the
// no-internet dialog, on again to give the platform's own answer back (headless: reachable).
#pragma once

namespace App {

class Automation;

/// Adds {"cmd":"network","available":B}.
void RegisterNetworkCommand(Automation& automation);

}  // namespace App
