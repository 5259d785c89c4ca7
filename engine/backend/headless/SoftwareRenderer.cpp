/*
 * Draws a draw list into a memory surface and hands the pixels out as bytes or as a PNG. Drawing
 * on demand and the per-frame system both end in State::Draw, which picks the size, lets Fit keep
 * or remake the surface, and runs the composer or the window's drawer. Capture and SaveScreenshot
 * read that surface, and the drawn flag tells them whether it holds a frame.
 */
#include "engine/backend/headless/SoftwareRenderer.h"

#include <SDL.h>        // Required for: surfaces, the software renderer
#include <SDL_image.h>  // Required for: IMG_SavePNG

#include <algorithm>
#include <cstring>
#include <memory>

#include <fmt/format.h>

#include "engine/backend/sdl/DrawListRenderer.h"
#include "engine/backend/sdl/SdlText.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace Engine {

struct SoftwareRenderer::State {
  std::shared_ptr<SdlText> text;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<DrawListRenderer> drawer;
  std::unique_ptr<FrameComposer> composer;
  CaptureDrawing drawing = CaptureDrawing::Composer;
  bool drawn = false;

  ~State() {
    drawer.reset();  // their textures belong to the renderer
    composer.reset();
    // The renderer draws into the surface, so it goes first.
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }

  /// Makes the surface and its renderer `w` x `h` (again when the size changed).
  bool Fit(int w, int h) {
    if (surface && surface->w == w && surface->h == h) return true;
    // The cached textures belong to the old renderer.
    if (drawer) drawer->ReleaseTextures();
    composer.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
    renderer = nullptr;
    // The new surface holds no frame, so Capture stays empty until Draw completes.
    drawn = false;
    surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface) renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
      Log::Error(
          fmt::format("Frame capture: no {}x{} software renderer: {}", w, h, SDL_GetError()));
      if (surface) SDL_FreeSurface(surface);
      // With no surface the size test at the top cannot match, so the next call tries again.
      surface = nullptr;
      drawer.reset();
      return false;
    }
    // This destroys the old drawer after its renderer, which is why its textures were released
    // earlier.
    drawer = std::make_unique<DrawListRenderer>(renderer, text);
    composer = std::make_unique<FrameComposer>(surface, renderer, text);
    return true;
  }

  void Draw(const DrawList& list) {
    int w = list.Width(), h = list.Height();
    if (w <= 0 || h <= 0) {
      w = Screen::Width();
      h = Screen::Height();
    }
    // With no size from list or screen, the last frame and its flag stay as they were.
    if (w <= 0 || h <= 0) return;
    const CaptureSize size = CaptureSizeFor(w, h);
    if (!Fit(size.width, size.height)) return;
    if (drawing == CaptureDrawing::Composer) {
      composer->Draw(list);
    } else {
      drawer->Draw(list);
      SDL_RenderPresent(renderer);  // a no-op for a surface beyond flushing the queue
    }
    drawn = true;
  }
};

CaptureSize CaptureSizeFor(int width, int height) {
  const int longest = std::max(width, height);
  if (longest <= kMaxCaptureSide) return {width, height};
  // 8192 x 4320 gives a scale of 0.5 and so 4096 x 2160. A 10000 x 1 frame would round to a height
  // of 0, hence the minimum of 1.
  const double scale = static_cast<double>(kMaxCaptureSide) / longest;
  return {std::max(1, static_cast<int>(width * scale + 0.5)),
          std::max(1, static_cast<int>(height * scale + 0.5))};
}

std::array<std::uint8_t, 4> FrameCapture::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
  // Rows are packed without padding: at width 10, pixel (2, 1) starts at byte (10 + 2) * 4 = 48.
  const size_t i =
      (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
  return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

SoftwareRenderer::SoftwareRenderer(std::shared_ptr<SdlText> text, CaptureDrawing drawing)
    : state_(new State) {
  state_->text = text ? std::move(text) : std::make_shared<SdlText>();
  state_->drawing = drawing;
}

SoftwareRenderer::~SoftwareRenderer() = default;

void SoftwareRenderer::DrawEveryFrame(World& world) {
  if (everyFrame_) return;
  everyFrame_ = true;
  // A strong pointer in the system would keep the surface alive for as long as the world holds the
  // system.
  std::weak_ptr<State> weak = state_;
  world.AddSystem(
      Phase::Render,
      [weak] {
        if (auto state = weak.lock()) state->Draw(RenderSystem::Get().CurrentDrawList());
      },
      SystemOrder::kPresent);
}

void SoftwareRenderer::Draw(const DrawList& list) { state_->Draw(list); }

void SoftwareRenderer::DrawCurrent() { state_->Draw(RenderSystem::Get().CurrentDrawList()); }

// Works before the first draw by making the surface here. The reference holds only until a draw
// needs another size, when Fit makes a new drawer.
DrawListRenderer& SoftwareRenderer::Renderer() {
  if (!state_->drawer) {
    const CaptureSize size =
        CaptureSizeFor(std::max(1, Screen::Width()), std::max(1, Screen::Height()));
    state_->Fit(size.width, size.height);
  }
  return *state_->drawer;
}

FrameComposer& SoftwareRenderer::Composer() {
  // Fit makes the drawer and the composer together, so asking for one supplies the other.
  if (!state_->composer) Renderer();
  return *state_->composer;
}

FrameCapture SoftwareRenderer::Capture() const {
  FrameCapture out;
  SDL_Surface* s = state_->surface;
  if (!s || !state_->drawn) return out;
  out.width = s->w;
  out.height = s->h;
  out.rgba.resize(static_cast<size_t>(s->w) * static_cast<size_t>(s->h) * 4);
  SDL_ConvertPixels(s->w, s->h, s->format->format, s->pixels, s->pitch, SDL_PIXELFORMAT_RGBA32,
                    out.rgba.data(), s->w * 4);
  return out;
}

ScreenshotResult SoftwareRenderer::SaveScreenshot(const std::filesystem::path& path) {
  ScreenshotResult result;
  // Even with the per-frame system on there may be no frame yet; one is then drawn here.
  if (!everyFrame_ || !state_->drawn) DrawCurrent();
  SDL_Surface* s = state_->surface;
  // DrawCurrent returns nothing, so the state itself shows whether it worked.
  if (!s || !state_->drawn) {
    result.error = "nothing could be drawn";
    return result;
  }
  if (IMG_SavePNG(s, path.string().c_str()) != 0) {
    result.error = fmt::format("cannot write {}: {}", path.string(), IMG_GetError());
    return result;
  }
  result.ok = true;
  result.width = s->w;
  result.height = s->h;
  return result;
}

}  // namespace Engine
