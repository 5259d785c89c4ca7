// The desktop backend's main loop: an SDL2 window, the real clock, and the hand-off of window
// events to the engine (focus -> pause events, close -> quit, resize -> screen size and safe
// area, the whole window). Its platform is DesktopPlatform (reachability, installed
// applications and links, asked of the machine).
//
// Features: resizable window (1280x720 by default), full screen by flag and F11, high-DPI
// aware (the engine works in drawable pixels), vsync with a frame cap at the application's
// target frame rate, mouse, touch and keys fed to the engine's input, a clean quit when the
// window closes.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"

union SDL_Event;
struct SDL_Window;
struct SDL_Renderer;

namespace Engine {

struct SdlConfig {
  uint32_t seed = 1;
  std::string dataDir;
  int width = 1280;  ///< window size in screen points
  int height = 720;
  bool fullscreen = false;
  std::string title = "Tiny Jobs";
};

class SdlLoop {
 public:
  /// Opens the window; throws std::runtime_error saying why when there is no display.
  explicit SdlLoop(SdlConfig config);
  ~SdlLoop();
  SdlLoop(const SdlLoop&) = delete;
  SdlLoop& operator=(const SdlLoop&) = delete;

  World& GetWorld() { return *world_; }
  SDL_Window* Window() const { return window_; }
  SDL_Renderer* Renderer() const { return renderer_; }

  /// Called for every SDL event before the loop's own handling (input, text...).
  void AddEventHandler(std::function<void(const SDL_Event&)> handler);
  /// Called once per frame after the world stepped, to draw and present.
  void SetPresenter(std::function<void()> present) { present_ = std::move(present); }

  /// Runs frames until the game or the window asks to quit, or `maxSeconds` of real time went
  /// by (negative: no limit). Returns the exit status.
  int Run(double maxSeconds = -1.0);
  /// Runs one frame that lasted `realSeconds`; false once quitting.
  bool Frame(double realSeconds);

  void ToggleFullscreen();

 private:
  void HandleEvent(const SDL_Event& event);
  void UpdateScreenSize();

  SdlConfig config_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<World> world_;
  std::unique_ptr<class SdlInput> input_;
  std::vector<std::function<void(const SDL_Event&)>> eventHandlers_;
  std::function<void()> present_;
  bool closing_ = false;
  bool focused_ = true;
  bool presented_ = false;
  uint64_t startTicks_ = 0;
};

}  // namespace Engine
