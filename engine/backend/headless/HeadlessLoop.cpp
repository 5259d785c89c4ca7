/*
 * Builds a world from the config, installs the headless platform and advances the world by the
 * fixed step, turning seconds into whole frames.
 */
#include "engine/backend/headless/HeadlessLoop.h"

#include <cmath>

#include "engine/backend/headless/HeadlessPlatform.h"

namespace Engine {

// config_ is declared before world_, so the world is built from the stored config.
HeadlessLoop::HeadlessLoop(HeadlessConfig config)
    : config_(std::move(config)),
      world_(std::make_unique<World>(WorldConfig{.seed = config_.seed,
                                                 .dataDir = config_.dataDir,
                                                 .screenWidth = config_.width,
                                                 .screenHeight = config_.height})) {
  Platform::Install(std::make_shared<HeadlessPlatform>());
}

int HeadlessLoop::FramesFor(double seconds) const {
  if (seconds <= 0) return 0;
  // A sliver of tolerance so that 1.0 s at 1/60 s is 60 frames, not 61.
  return std::max(1, static_cast<int>(std::ceil(seconds / config_.step - 1e-6)));
}

int HeadlessLoop::StepFrames(int frames) {
  int run = 0;
  // The quit flag is tested before each step, so a quit requested earlier gives 0 frames.
  for (; run < frames && !world_->app.quitRequested; ++run) world_->Step(config_.step);
  return run;
}

int HeadlessLoop::StepSeconds(double seconds) { return StepFrames(FramesFor(seconds)); }

}  // namespace Engine
