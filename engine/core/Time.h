// Game time. The world advances it once at the start of every frame: the frame's real duration
// (capped at kMaxDeltaTime) is the unscaled delta, times the time scale the scaled delta.
// Nothing in the engine or the game reads the wall clock.
#pragma once

#include <cstdint>

namespace Engine {

struct Clock {
  double now = 0;          // scaled seconds since the world began
  double unscaledNow = 0;  // real seconds since the world began
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  int64_t frameCount = 0;

  /// Starts a new frame that lasted `realSeconds`.
  void Advance(double realSeconds);
};

class Time {
 public:
  /// Longest frame the game ever sees; a longer stall counts as this much.
  static constexpr double kMaxDeltaTime = 1.0 / 3.0;

  /// Scaled seconds since the world began.
  static double Now();
  /// Real seconds since the world began.
  static double UnscaledNow();
  static float DeltaTime();
  static float UnscaledDeltaTime();
  static float TimeScale();
  /// Negative scales count as 0.
  static void SetTimeScale(float scale);
  /// Frames begun so far (1 during the first frame).
  static int64_t FrameCount();
};

}  // namespace Engine
