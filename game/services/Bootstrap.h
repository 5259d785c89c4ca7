// Bootstrap: on an object of the start scene. It keeps its object for the whole run and, with
// `preloadAds`, creates the ads facade at launch and hangs it under its own object.
#pragma once

#include "engine/core/Component.h"

class Bootstrap : public Engine::Behaviour {
 public:
  /// Create the ads facade at start-up.
  bool preloadAds = true;

 protected:
  void Awake() override;
};
