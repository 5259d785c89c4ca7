/*
 * Turns each frame's real duration into scaled and unscaled time on the World's clock, which the
 * static getters read; they need a live World.
 */
#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/World.h"

namespace Engine {

void Clock::Advance(double realSeconds) {
  // A 2 s stall at time scale 0.5 adds 1/3 s unscaled and 1/6 s scaled.
  const double real = std::clamp(realSeconds, 0.0, Time::kMaxDeltaTime);
  unscaledDeltaTime = static_cast<float>(real);
  deltaTime = static_cast<float>(real * timeScale);
  unscaledNow += real;
  now += real * timeScale;
  ++frameCount;
}

double Time::Now() { return World::Get().clock.now; }
double Time::UnscaledNow() { return World::Get().clock.unscaledNow; }
float Time::DeltaTime() { return World::Get().clock.deltaTime; }
float Time::UnscaledDeltaTime() { return World::Get().clock.unscaledDeltaTime; }
float Time::TimeScale() { return World::Get().clock.timeScale; }
void Time::SetTimeScale(float scale) { World::Get().clock.timeScale = std::max(scale, 0.0f); }
int64_t Time::FrameCount() { return World::Get().clock.frameCount; }

}  // namespace Engine
