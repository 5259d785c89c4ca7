// SoftwareRenderer: the headless backend's frame capture. It draws the engine's draw list on an
// RGBA surface of the screen's size (no window, no video subsystem) with the same SdlText as the
// window, and by default through FrameComposer: upright pictures composited straight onto the
// surface, the rest through SDL's software renderer, the same pixels the window's
// DrawListRenderer gets from SDL's software renderer, several times faster. It can also draw
// through that DrawListRenderer itself (to test the window's drawer, and to compare).
//
// Features: drawing on demand (a screenshot asks for the current frame) or every frame as a
// Render-phase system at SystemOrder::kPresent; the surface follows the screen size, up to
// kMaxCaptureSide pixels a side (a larger screen is drawn scaled down to fit); PNG screenshots
// (IMG_SavePNG); the pixels for tests.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/headless/SoftwareRendererComposer.h"
#include "engine/render/DrawList.h"

namespace Engine {

class World;
class SdlText;
class DrawListRenderer;

/// RGBA8 pixels of a drawn frame, top row first.
struct FrameCapture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
  /// The pixel at (x, y) from the top-left; {0, 0, 0, 0} outside.
  std::array<std::uint8_t, 4> At(int x, int y) const;
};

/// The longest side of a drawn frame. SDL's software renderer reads outside its textures when
/// it fills triangles much larger than this (its fixed-point arithmetic overflows), so a larger
/// screen is captured scaled down.
inline constexpr int kMaxCaptureSide = 4096;

struct CaptureSize {
  int width = 0, height = 0;
};
/// The size a frame of `width` x `height` is drawn at: itself, or scaled down to fit
/// kMaxCaptureSide with its shape kept.
CaptureSize CaptureSizeFor(int width, int height);

struct ScreenshotResult {
  bool ok = false;
  int width = 0, height = 0;
  std::string error;  ///< why not, when !ok
};

/// How a SoftwareRenderer draws: FrameComposer, or the window's DrawListRenderer on SDL's
/// software renderer.
enum class CaptureDrawing : std::uint8_t { Composer, DrawListRenderer };

class SoftwareRenderer {
 public:
  /// `text` draws Text commands; null opens the fonts itself (shared: one SdlText may serve
  /// the window and the capture).
  explicit SoftwareRenderer(std::shared_ptr<SdlText> text = nullptr,
                            CaptureDrawing drawing = CaptureDrawing::Composer);
  ~SoftwareRenderer();
  SoftwareRenderer(const SoftwareRenderer&) = delete;
  SoftwareRenderer& operator=(const SoftwareRenderer&) = delete;

  /// Draws every frame at SystemOrder::kPresent of `world`'s Render phase from now on (once;
  /// later calls do nothing). The system does nothing once this renderer is gone.
  void DrawEveryFrame(World& world);
  bool DrawsEveryFrame() const { return everyFrame_; }

  /// Draws `list` now, the surface sized to the list (or to the screen for an empty one).
  void Draw(const DrawList& list);
  /// Draws the world's current draw list now.
  void DrawCurrent();

  /// The last drawn frame (empty before the first).
  FrameCapture Capture() const;
  /// Writes the frame as a PNG: the last drawn one when drawing every frame, else the world's
  /// current draw list drawn now. Says the size, or why it failed.
  ScreenshotResult SaveScreenshot(const std::filesystem::path& path);

  /// The window's drawer on this capture's surface (what draws under
  /// CaptureDrawing::DrawListRenderer).
  DrawListRenderer& Renderer();
  /// The composer on this capture's surface (what draws under CaptureDrawing::Composer).
  FrameComposer& Composer();

 private:
  struct State;
  std::shared_ptr<State> state_;
  bool everyFrame_ = false;
};

}  // namespace Engine
