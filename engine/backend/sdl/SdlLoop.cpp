#include "engine/backend/sdl/SdlLoop.h"

#include <SDL.h>  // Required for: the window, events and the performance counter
#ifdef __GLIBC__
#include <malloc.h>  // Required for: mallopt
#endif

#include <algorithm>
#include <stdexcept>
#include <string>

#include <fmt/format.h>

#include "engine/backend/sdl/DesktopPlatform.h"
#include "engine/backend/sdl/ProcessClock.h"
#include "engine/backend/sdl/SdlInput.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/render/Sprites.h"

namespace Engine {

SdlLoop::SdlLoop(SdlConfig config) : config_(std::move(config)) {
#ifdef __GLIBC__
  // Pictures come and go in buffers of megabytes, decoded on worker threads. By default glibc
  // raises its threshold for mapping blocks of their own after each such free, so later ones
  // come from heaps that never shrink back: the game would keep every scene's peak for good.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");  // touches stay touches, mice stay mice
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    throw std::runtime_error(fmt::format("cannot start SDL video: {}", SDL_GetError()));
  }
  // Without a display SDL falls back to drivers that show nothing; unless one of them was asked
  // for by name, that is no window at all.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if ((driver == "offscreen" || driver == "dummy") && !(asked && *asked)) {
    SDL_Quit();
    throw std::runtime_error(
        "no display was found (DISPLAY and WAYLAND_DISPLAY lead to none), so there is no window "
        "to play in");
  }
  startTicks_ = SDL_GetTicks64();
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (config_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(config_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             config_.width, config_.height, flags);
  if (!window_) {
    const std::string why = SDL_GetError();
    SDL_Quit();
    throw std::runtime_error(fmt::format("cannot open a window: {}", why));
  }
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer_) {
    Log::Warning(fmt::format("No accelerated renderer ({}); drawing in software", SDL_GetError()));
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer_) {
    const std::string why = SDL_GetError();
    SDL_DestroyWindow(window_);
    SDL_Quit();
    throw std::runtime_error(fmt::format("cannot draw in the window: {}", why));
  }
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_, &info);
  Log::Info(fmt::format("Window {}x{} pixels on the '{}' video driver, '{}' renderer", w, h,
                        SDL_GetCurrentVideoDriver(), info.name ? info.name : "?"));
  world_ = std::make_unique<World>(WorldConfig{
      .seed = config_.seed, .dataDir = config_.dataDir, .screenWidth = w, .screenHeight = h});
  input_ = std::make_unique<SdlInput>(window_, renderer_);
  Platform::Install(std::make_shared<DesktopPlatform>());
  Screen::SetSafeArea({0, 0, static_cast<float>(w), static_cast<float>(h)});
}

SdlLoop::~SdlLoop() {
  world_.reset();  // engine objects may still hold backend resources; they go first
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_Quit();
}

void SdlLoop::AddEventHandler(std::function<void(const SDL_Event&)> handler) {
  eventHandlers_.push_back(std::move(handler));
}

void SdlLoop::ToggleFullscreen() {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    Log::Warning(fmt::format("Cannot change full screen: {}", SDL_GetError()));
  }
  UpdateScreenSize();
}

void SdlLoop::UpdateScreenSize() {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  if (w > 0 && h > 0 && (w != Screen::Width() || h != Screen::Height())) {
    Screen::SetSize(w, h);
    // A desktop window has no notch or rounded corner: all of it is safe.
    Screen::SetSafeArea({0, 0, static_cast<float>(w), static_cast<float>(h)});
  }
}

void SdlLoop::HandleEvent(const SDL_Event& event) {
  input_->Handle(event);
  for (auto& handler : eventHandlers_) handler(event);
  switch (event.type) {
    case SDL_QUIT:
      if (!closing_) Log::Info("Quitting: the system asked the program to end");
      closing_ = true;
      break;
    case SDL_APP_LOWMEMORY:
      // Mobile systems ask before they end a program for its memory.
      Log::Warning("The system is low on memory: pictures nothing shows are freed");
      Sprites::FreeUnused();
      break;
    case SDL_KEYDOWN:
      if (event.key.keysym.sym == SDLK_F11 && !event.key.repeat) ToggleFullscreen();
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: UpdateScreenSize(); break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
          if (focused_) {
            focused_ = false;
            Application::Paused().Invoke(true);
          }
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
          if (!focused_) {
            focused_ = true;
            Application::Paused().Invoke(false);
          }
          break;
        case SDL_WINDOWEVENT_CLOSE:
          if (!closing_) Log::Info("Quitting: the window was closed");
          closing_ = true;
          break;
        default: break;
      }
      break;
    default: break;
  }
}

bool SdlLoop::Frame(double realSeconds) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(event);
  if (closing_) return false;
  world_->Step(realSeconds);
  if (present_) present_();
  if (!presented_) {
    presented_ = true;
    // Counted from the process's start, so loading the libraries and SDL_Init are in it; the
    // window's share is said apart.
    const double sinceStart = MillisecondsSinceProcessStart();
    const auto sinceWindow = SDL_GetTicks64() - startTicks_;
    if (sinceStart >= 0) {
      Log::Info(
          fmt::format("First frame presented {:.0f} ms after the program started ({} ms "
                      "after the window was asked for)",
                      sinceStart, sinceWindow));
    } else {
      Log::Info(
          fmt::format("First frame presented {} ms after the window was asked for", sinceWindow));
    }
  }
  return !world_->app.quitRequested;
}

int SdlLoop::Run(double maxSeconds) {
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  double elapsed = 1.0 / 60.0;  // the first frame pretends a normal frame went by
  bool screenSaverOn = true;
  double total = 0.0;
  while (Frame(elapsed) && !(maxSeconds >= 0 && total >= maxSeconds)) {
    const bool wantScreenSaver = Application::SleepTimeout() != Application::kNeverSleep;
    if (wantScreenSaver != screenSaverOn) {
      screenSaverOn = wantScreenSaver;
      wantScreenSaver ? SDL_EnableScreenSaver() : SDL_DisableScreenSaver();
    }
    // Cap at the target frame rate on top of vsync (a display may not sync at all).
    const int fps = Application::TargetFrameRate();
    const double budget = fps > 0 ? 1.0 / fps : 0.0;
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - last) / frequency;
    if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
    const Uint64 now = SDL_GetPerformanceCounter();
    elapsed = static_cast<double>(now - last) / frequency;
    total += elapsed;
    last = now;
  }
  if (maxSeconds >= 0 && total >= maxSeconds) {
    Log::Info(fmt::format("Quitting: the run of {} s is over", maxSeconds));
  } else if (world_->app.quitRequested) {
    Log::Info("Quitting: the game asked to quit");
  }
  world_->Shutdown();
  return 0;
}

}  // namespace Engine
