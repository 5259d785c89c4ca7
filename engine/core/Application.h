// Facts about the running application and its screen, set by the backend and by start-up code.
#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/math/Math.h"

namespace Engine {

class Application {
 public:
  static constexpr int kNeverSleep = -1;
  static constexpr int kSystemSleep = -2;

  /// Frames per second the backend aims for; -1 means the platform's default.
  static int TargetFrameRate();
  static void SetTargetFrameRate(int fps);
  /// kNeverSleep keeps the screen on; kSystemSleep follows the system setting.
  static int SleepTimeout();
  static void SetSleepTimeout(int timeout);
  /// With multi-touch off only the first touch is reported.
  static bool MultiTouchEnabled();
  static void SetMultiTouchEnabled(bool enabled);

  /// Where settings, logs and analytics are written.
  static const std::string& DataPath();
  /// $XDG_DATA_HOME/tinyjobs, else ~/.local/share/tinyjobs.
  static std::string DefaultDataPath();
  static const char* Version();

  /// Raised with true when the application goes to the background, false when it returns.
  static Event<bool>& Paused();
  /// Raised once when the application quits.
  static Event<>& Quitting();
  /// Asks the main loop to end after the current frame.
  static void Quit();
  static bool QuitRequested();
};

class Screen {
 public:
  static int Width();
  static int Height();
  /// The part of the screen free of notches and rounded corners, in pixels.
  static Rect SafeArea();
  /// Set by the backend; the safe area follows the size unless set after it.
  static void SetSize(int width, int height);
  static void SetSafeArea(Rect area);
};

}  // namespace Engine
