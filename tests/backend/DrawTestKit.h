// Drawing tests: draw lists built in code, drawn by the software renderer, and pixel checks
// with a small tolerance (as SDL's own tests compare rendered surfaces).
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "engine/backend/headless/SoftwareRenderer.h"
#include "engine/backend/sdl/DrawListRenderer.h"
#include "engine/backend/sdl/SdlText.h"
#include "engine/render/DrawList.h"

namespace TestSupport {

using Pixel = std::array<std::uint8_t, 4>;

inline Pixel Rgb(int r, int g, int b) {
  return {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b),
          255};
}

/// True when every channel is within `tolerance`.
inline bool Near(Pixel a, Pixel b, int tolerance = 2) {
  for (int i = 0; i < 4; ++i) {
    if (std::abs(a[i] - b[i]) > tolerance) return false;
  }
  return true;
}

/// A texture of one colour (RGBA bytes).
inline Engine::TextureRef SolidTexture(int w, int h, Pixel p, const char* name = "solid") {
  std::vector<std::uint8_t> px(static_cast<size_t>(w * h * 4));
  for (size_t i = 0; i < px.size(); i += 4) {
    for (int c = 0; c < 4; ++c) px[i + static_cast<size_t>(c)] = p[static_cast<size_t>(c)];
  }
  return std::make_shared<Engine::Texture>(name, w, h, std::move(px));
}

/// Corners of an upright rectangle (bottom-left origin), bottom-left first.
inline std::array<Engine::Vec2, 4> RectCorners(float x0, float y0, float x1, float y1) {
  return {Engine::Vec2(x0, y0), Engine::Vec2(x1, y0), Engine::Vec2(x1, y1), Engine::Vec2(x0, y1)};
}

inline const std::array<Engine::Vec2, 4> kFullUvs{Engine::Vec2(0, 1), Engine::Vec2(1, 1),
                                                  Engine::Vec2(1, 0), Engine::Vec2(0, 0)};

/// The shared fonts (opened once for the whole test program).
inline std::shared_ptr<Engine::SdlText> SharedText() {
  static std::shared_ptr<Engine::SdlText> text = std::make_shared<Engine::SdlText>();
  return text;
}

class DrawTest : public ::testing::Test {
 protected:
  /// The capture draws with `drawing` (its own composer unless told).
  explicit DrawTest(Engine::CaptureDrawing drawing = Engine::CaptureDrawing::Composer)
      : renderer(SharedText(), drawing) {}

  /// Draws `list` (made `w` x `h` when it has no size yet) and returns the frame.
  const Engine::FrameCapture& Draw(Engine::DrawList& list) {
    renderer.Draw(list);
    frame = renderer.Capture();
    return frame;
  }
  /// A list of `w` x `h` pixels cleared to `background`.
  static Engine::DrawList List(int w, int h, Engine::Color background) {
    Engine::DrawList list;
    list.Reset(w, h);
    list.AddClear(background);
    return list;
  }
  /// The pixel at (x, y) with y counted from the bottom, as draw lists count it.
  Pixel At(int x, int yFromBottom) const { return frame.At(x, frame.height - 1 - yFromBottom); }
  /// How many pixels match `pred`, and how many of those lie outside the rows/columns
  /// [x0, x1) x [y0, y1) (bottom-left origin).
  std::pair<int, int> Count(const std::function<bool(Pixel)>& pred, int x0, int y0, int x1,
                            int y1) const {
    int inside = 0, outside = 0;
    for (int y = 0; y < frame.height; ++y) {
      for (int x = 0; x < frame.width; ++x) {
        if (!pred(At(x, y))) continue;
        (x >= x0 && x < x1 && y >= y0 && y < y1 ? inside : outside)++;
      }
    }
    return {inside, outside};
  }

  Engine::SoftwareRenderer renderer;
  Engine::FrameCapture frame;
};

}  // namespace TestSupport
