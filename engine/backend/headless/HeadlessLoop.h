// The headless backend's main loop: no window and no wall clock. Every frame lasts exactly the
// fixed step, so a run with the same seed and the same inputs is exactly repeatable. Tests and
// the automation front end drive the game through it. Its platform is HeadlessPlatform: the
// network reachable, no application installed, nothing started or opened.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/World.h"

namespace Engine {

struct HeadlessConfig {
  uint32_t seed = 1;
  double step = 1.0 / 60.0;  ///< seconds per frame
  std::string dataDir;       ///< empty: settings stay in memory
  int width = 1280;
  int height = 720;
};

class HeadlessLoop {
 public:
  explicit HeadlessLoop(HeadlessConfig config = {});

  World& GetWorld() { return *world_; }
  const HeadlessConfig& Config() const { return config_; }

  /// Runs `frames` frames (stops early when the game asked to quit). Returns frames run.
  int StepFrames(int frames);
  /// Runs as many whole frames as `seconds` takes (at least one when seconds > 0).
  int StepSeconds(double seconds);
  /// Frames needed for `seconds` at the fixed step.
  int FramesFor(double seconds) const;

 private:
  HeadlessConfig config_;
  std::unique_ptr<World> world_;
};

}  // namespace Engine
