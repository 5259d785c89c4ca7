/*
 * Static access to the application and screen state held in the World's `app`. The getters and
 * setters keep no copy, so a value set through one is what the next read returns. The default data
 * path and the version are worked out without the World.
 */
#include "engine/core/Application.h"

#include <cstdlib>

#include "engine/core/World.h"

namespace Engine {

int Application::TargetFrameRate() { return World::Get().app.targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { World::Get().app.targetFrameRate = fps; }
int Application::SleepTimeout() { return World::Get().app.sleepTimeout; }
void Application::SetSleepTimeout(int timeout) { World::Get().app.sleepTimeout = timeout; }
bool Application::MultiTouchEnabled() { return World::Get().app.multiTouch; }
void Application::SetMultiTouchEnabled(bool enabled) { World::Get().app.multiTouch = enabled; }
const std::string& Application::DataPath() { return World::Get().app.dataPath; }

std::string Application::DefaultDataPath() {
  // An empty variable counts as unset: XDG_DATA_HOME="" falls through to HOME instead of giving
  // "/tinyjobs".
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    return std::string(xdg) + "/tinyjobs";
  }
  if (const char* home = std::getenv("HOME"); home && *home) {
    return std::string(home) + "/.local/share/tinyjobs";
  }
  return ".tinyjobs";
}

const char* Application::Version() { return "0.1.0"; }

Event<bool>& Application::Paused() { return World::Get().app.paused; }
Event<>& Application::Quitting() { return World::Get().app.quitting; }
// Only sets the flag; Quitting is not raised here.
void Application::Quit() { World::Get().app.quitRequested = true; }
bool Application::QuitRequested() { return World::Get().app.quitRequested; }

int Screen::Width() { return World::Get().app.screenWidth; }
int Screen::Height() { return World::Get().app.screenHeight; }
Rect Screen::SafeArea() { return World::Get().app.safeArea; }

void Screen::SetSize(int width, int height) {
  auto& app = World::Get().app;
  const Rect full{0, 0, static_cast<float>(app.screenWidth), static_cast<float>(app.screenHeight)};
  // Must be tested before the size is overwritten: at 800x600, a safe area of 0,0,800,600 becomes
  // 0,0,1024,768 on a resize to 1024x768, while an inset one stays unchanged.
  const bool followsSize = app.safeArea == full;
  app.screenWidth = width;
  app.screenHeight = height;
  if (followsSize) app.safeArea = Rect{0, 0, static_cast<float>(width), static_cast<float>(height)};
}

void Screen::SetSafeArea(Rect area) { World::Get().app.safeArea = area; }

}  // namespace Engine
