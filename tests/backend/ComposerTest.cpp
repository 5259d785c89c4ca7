// The capture's composer against the window's drawer on SDL's software renderer: the same draw
// lists give the same pixels, upright pictures (composited), turned ones (SDL's triangles drawn
// by the composer) and everything else (SDL's triangles) alike, in any order; and the stretches
// it keeps from frame to frame never show a picture's old pixels or place.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>

#include "backend/DrawTestKit.h"

using namespace Engine;
using TestSupport::RectCorners;

namespace {

/// 16x12 texels in every shade, with opaque, clear and half-clear ones; the clear ones keep a
/// colour of their own, so blending straight and premultiplied colour would differ.
TextureRef Picture() {
  std::vector<std::uint8_t> px(16 * 12 * 4);
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 16; ++x) {
      std::uint8_t* p = &px[static_cast<size_t>(y * 16 + x) * 4];
      p[0] = static_cast<std::uint8_t>(x * 16 + 7);
      p[1] = static_cast<std::uint8_t>(255 - y * 20);
      p[2] = static_cast<std::uint8_t>((x * y * 13) & 0xFF);
      const int ring = std::max(std::abs(2 * x - 15), std::abs(2 * y - 11));
      p[3] = ring > 11 ? 0 : ring > 7 ? static_cast<std::uint8_t>(40 + x * 9) : 255;
    }
  }
  return std::make_shared<Texture>("picture", 16, 12, std::move(px));
}

/// A fully opaque picture (copied, not blended, when untinted).
TextureRef OpaquePicture() {
  std::vector<std::uint8_t> px(20 * 10 * 4);
  for (size_t i = 0; i < px.size(); i += 4) {
    px[i] = static_cast<std::uint8_t>(i * 7);
    px[i + 1] = static_cast<std::uint8_t>(i / 3);
    px[i + 2] = 90;
    px[i + 3] = 255;
  }
  return std::make_shared<Texture>("opaque", 20, 10, std::move(px));
}

std::array<Vec2, 4> Uvs(float u0, float v0, float u1, float v1) {
  // Bottom-left, bottom-right, top-right, top-left of the picture; v counts down.
  return {Vec2(u0, v1), Vec2(u1, v1), Vec2(u1, v0), Vec2(u0, v0)};
}

std::array<Vec2, 4> Turned(Vec2 centre, float half, float degrees) {
  const float a = degrees * 3.14159265f / 180;
  const Vec2 ax(std::cos(a) * half, std::sin(a) * half), ay(-ax.y, ax.x);
  return {centre - ax - ay, centre + ax - ay, centre + ax + ay, centre - ax + ay};
}

struct Case {
  std::string name;
  std::function<void(DrawList&, const TextureRef&, const TextureRef&)> add;
};

/// Draws a case's 64x64 frame (over mid grey, with a picture with transparency and an opaque
/// one) on the composer and on the window's drawer.
void DrawBoth(const Case& c, SoftwareRenderer& composer, SoftwareRenderer& window) {
  const TextureRef picture = Picture(), opaque = OpaquePicture();
  DrawList list;
  list.Reset(64, 64);
  list.AddClear(Color(0.5f, 0.5f, 0.5f, 1));
  c.add(list, picture, opaque);
  composer.Draw(list);
  window.Draw(list);
}

TEST(ComposerTest, DrawsTheSamePixelsAsTheWindowsDrawerOnSdlsSoftwareRenderer) {
  const std::vector<Case> cases{
      {"one texel a pixel",
       [](DrawList& l, const TextureRef& t, const TextureRef&) {
         l.AddQuad(RectCorners(10, 10, 26, 22), TestSupport::kFullUvs, t, Color::White());
       }},
      {"one texel a pixel at fractional places",
       [](DrawList& l, const TextureRef& t, const TextureRef& o) {
         l.AddQuad(RectCorners(2.3f, 2.6f, 18.3f, 14.6f), TestSupport::kFullUvs, t, Color::White());
         l.AddQuad(RectCorners(20.5f, 2.5f, 36.5f, 14.5f), TestSupport::kFullUvs, t,
                   Color::White());
         l.AddQuad(RectCorners(40.7f, 2.8f, 56.7f, 14.8f), TestSupport::kFullUvs, t,
                   Color::White());
         l.AddQuad(RectCorners(-3.6f, 30.4f, 16.4f, 40.4f), TestSupport::kFullUvs, o,
                   Color::White());
         l.AddQuad(RectCorners(30.2f, 30.9f, 50.2f, 40.9f), Uvs(1, 0, 0, 1), o, Color::White());
       }},
      {"stretched up and down at fractional places",
       [](DrawList& l, const TextureRef& t, const TextureRef& o) {
         l.AddQuad(RectCorners(3.3f, 4.6f, 50.7f, 41.2f), TestSupport::kFullUvs, t, Color::White());
         l.AddQuad(RectCorners(52.5f, 30.25f, 61.1f, 36.9f), TestSupport::kFullUvs, t,
                   Color::White());
         l.AddQuad(RectCorners(20.2f, 44.7f, 57.9f, 59.4f), TestSupport::kFullUvs, o,
                   Color::White());
       }},
      {"mirrored either way",
       [](DrawList& l, const TextureRef& t, const TextureRef& o) {
         l.AddQuad(RectCorners(2, 2, 30.5f, 25), Uvs(1, 0, 0, 1), t, Color::White());
         l.AddQuad(RectCorners(32, 2, 48, 14), Uvs(0, 1, 1, 0), t, Color::White());
         l.AddQuad(RectCorners(30, 30, 62.4f, 47.3f), Uvs(1, 1, 0, 0), o, Color::White());
         // Mirrored by its corners (an object scaled by -1) rather than its texture.
         const auto c = RectCorners(5, 35, 28, 60);
         l.AddQuad({c[1], c[0], c[3], c[2]}, TestSupport::kFullUvs, t, Color::White());
       }},
      {"tinted and faded",
       [](DrawList& l, const TextureRef& t, const TextureRef& o) {
         l.AddQuad(RectCorners(0, 0, 16, 12), TestSupport::kFullUvs, t, Color(1, 0.5f, 0.2f, 1));
         l.AddQuad(RectCorners(20, 0, 50, 27), TestSupport::kFullUvs, t, Color(1, 1, 1, 0.6f));
         l.AddQuad(RectCorners(5, 30, 45, 55), TestSupport::kFullUvs, o, Color(0.3f, 1, 1, 0.4f));
         l.AddQuad(RectCorners(44, 30, 64, 40), TestSupport::kFullUvs, o, Color(0.9f, 0.8f, 1, 1));
       }},
      {"past the frame's edges",
       [](DrawList& l, const TextureRef& t, const TextureRef& o) {
         l.AddQuad(RectCorners(-20.5f, -7.2f, 30.4f, 40), TestSupport::kFullUvs, t, Color::White());
         l.AddQuad(RectCorners(40, 50, 90.3f, 81), TestSupport::kFullUvs, o, Color::White());
         l.AddQuad(RectCorners(-5, 44, 11, 56), TestSupport::kFullUvs, t, Color::White());
       }},
      {"a region of the picture, and one texel stretched",
       [](DrawList& l, const TextureRef& t, const TextureRef&) {
         l.AddQuad(RectCorners(4, 4, 40, 40), Uvs(0.25f, 0.25f, 0.75f, 0.75f), t, Color::White());
         l.AddQuad(RectCorners(44, 0, 64, 64), Uvs(15.0f / 16, 0, 1, 1), t, Color::White());
         l.AddQuad(RectCorners(0, 44, 40, 50), Uvs(0, 5.0f / 12, 1, 6.0f / 12), t, Color::White());
       }},
      {"regions that start and end between texels, at places a scaled frame gives",
       [](DrawList& l, const TextureRef& t, const TextureRef& o) {
         // Keys cut from a sheet: the region's edges fall inside texels, so which end its
         // size is counted from decides which texel column comes first.
         l.AddQuad(RectCorners(3.3f, 4.1f, 27.9f, 25.6f), Uvs(0.23f, 0.17f, 0.71f, 0.83f), t,
                   Color::White());
         l.AddQuad(RectCorners(30, 30, 40, 40), Uvs(0.23f, 0.17f, 0.71f, 0.83f), t, Color::White());
         l.AddQuad(RectCorners(30.4f, 2.2f, 62.8f, 20.7f), Uvs(0.66f, 0.13f, 0.09f, 0.91f), o,
                   Color::White());
         // Corners at whole pixels whose difference from the other corner is not exact.
         l.AddQuad(RectCorners(44.0f / 3, 42.0f, 101.0f / 3, 193.0f / 3),
                   Uvs(0.1f, 0.2f, 0.9f, 0.8f), o, Color::White());
         l.AddQuad(RectCorners(41.0f, 131.0f / 3, 63.1f, 58.0f), TestSupport::kFullUvs, t,
                   Color::White());
       }},
      {"flat rectangles",
       [](DrawList& l, const TextureRef&, const TextureRef&) {
         l.AddQuad(RectCorners(2.5f, 3.5f, 40.2f, 30.9f), TestSupport::kFullUvs, nullptr,
                   Color(1, 0.2f, 0.1f, 1));
         l.AddQuad(RectCorners(20, 10, 60, 50), TestSupport::kFullUvs, nullptr,
                   Color(0.1f, 0.9f, 0.4f, 0.45f));
       }},
      {"turned quads and meshes between upright ones",
       [](DrawList& l, const TextureRef& t, const TextureRef& o) {
         l.AddQuad(RectCorners(0, 0, 40, 40), TestSupport::kFullUvs, o, Color::White());
         l.AddQuad(Turned({30, 30}, 18, 30), TestSupport::kFullUvs, t, Color::White());
         l.AddQuad(RectCorners(20, 20, 50, 44), TestSupport::kFullUvs, t, Color(1, 1, 1, 0.7f));
         l.AddQuad(Turned({44, 20}, 12, 90), TestSupport::kFullUvs, t, Color::White());
         l.AddMesh({{{5, 45}, {0, 0}, Color(1, 0, 0, 1)},
                    {{60, 50}, {1, 0}, Color(0, 1, 0, 0.5f)},
                    {{20, 62}, {0, 1}, Color(0, 0, 1, 1)}},
                   {0, 1, 2}, t);
         l.AddQuad(RectCorners(50, 2, 62, 14), TestSupport::kFullUvs, nullptr, Color(1, 1, 0, 1));
       }},
      {"a fill and a clear between",
       [](DrawList& l, const TextureRef& t, const TextureRef& o) {
         l.AddQuad(RectCorners(0, 0, 64, 64), TestSupport::kFullUvs, o, Color::White());
         l.AddClear(Color(0.2f, 0.4f, 0.6f, 1));
         l.AddFilledQuad(RectCorners(4, 4, 40, 40), TestSupport::kFullUvs, t, Color::White(),
                         FillMethod::Radial360, 0.6f, FillOrigin::Top, true);
         l.AddFilledQuad(RectCorners(30, 30, 60, 60), TestSupport::kFullUvs, t, Color::White(),
                         FillMethod::Horizontal, 0.5f, FillOrigin::Left, true);
       }},
  };
  const auto shared = TestSupport::SharedText();
  for (const Case& c : cases) {
    SoftwareRenderer composer(shared, CaptureDrawing::Composer);
    SoftwareRenderer window(shared, CaptureDrawing::DrawListRenderer);
    DrawBoth(c, composer, window);
    const FrameCapture a = composer.Capture(), b = window.Capture();
    ASSERT_EQ(a.rgba.size(), b.rgba.size()) << c.name;
    int differing = 0, largest = 0;
    for (size_t i = 0; i < a.rgba.size(); ++i) {
      const int d = std::abs(a.rgba[i] - b.rgba[i]);
      differing += d > 0;
      largest = std::max(largest, d);
    }
    // SDL rounds the source position of an odd column of a mirrored stretched copy
    // differently: a channel may be off by one or two there, nowhere more.
    EXPECT_LE(largest, 2) << c.name << ": " << differing << " channels differ";
  }
}

/// How many channels of two frames of the same size differ.
int DifferingChannels(const FrameCapture& a, const FrameCapture& b) {
  if (a.rgba.size() != b.rgba.size()) return -1;
  int differing = 0;
  for (size_t i = 0; i < a.rgba.size(); ++i) differing += a.rgba[i] != b.rgba[i];
  return differing;
}

TEST(ComposerTest, DrawsTurnedQuadsWithExactlySdlsPixels) {
  // SDL's triangles are drawn by the composer itself, with SDL's own integer arithmetic: not a
  // level off anywhere.
  const auto rounded = [](float v) { return v + 1e-4f; };  // upright to within float rounding
  const std::vector<Case> cases{
      {"turned by small and large angles",
       [](DrawList& l, const TextureRef& t, const TextureRef& o) {
         l.AddQuad(Turned({14, 14}, 11, 0.5f), TestSupport::kFullUvs, t, Color::White());
         l.AddQuad(Turned({44, 16}, 13, 17), TestSupport::kFullUvs, o, Color::White());
         l.AddQuad(Turned({16, 46}, 14.3f, 45), TestSupport::kFullUvs, t, Color::White());
         l.AddQuad(Turned({46, 46}, 12.7f, 135), TestSupport::kFullUvs, t, Color::White());
         l.AddQuad(Turned({32, 32}, 9.1f, 200), TestSupport::kFullUvs, o, Color::White());
       }},
      {"a quarter turn either way (kept off SDL's rectangle copy)",
       [](DrawList& l, const TextureRef& t, const TextureRef& o) {
         l.AddQuad(Turned({16, 16}, 12, 90), TestSupport::kFullUvs, t, Color::White());
         l.AddQuad(Turned({46, 20}, 10.5f, 270), TestSupport::kFullUvs, o, Color::White());
         l.AddQuad(Turned({30.3f, 46.6f}, 13, -90), Uvs(1, 0, 0, 1), t, Color::White());
         // Exactly upright corners, the picture across them.
         const auto c = RectCorners(40.5f, 36.2f, 60.5f, 60.7f);
         l.AddQuad({c[1], c[2], c[3], c[0]}, TestSupport::kFullUvs, o, Color::White());
         // Upright corners and picture, listed from another corner: SDL's rectangle copy.
         const auto r = RectCorners(2.5f, 40.2f, 20.7f, 62.1f);
         const auto& u = TestSupport::kFullUvs;
         l.AddQuad({r[3], r[0], r[1], r[2]}, {u[3], u[0], u[1], u[2]}, t, Color::White());
       }},
      {"tinted, faded, mirrored and a region",
       [](DrawList& l, const TextureRef& t, const TextureRef& o) {
         l.AddQuad(Turned({16, 16}, 14, 25), TestSupport::kFullUvs, t, Color(1, 0.5f, 0.2f, 1));
         l.AddQuad(Turned({44, 18}, 14, -35), TestSupport::kFullUvs, t, Color(1, 1, 1, 0.6f));
         l.AddQuad(Turned({20, 44}, 15, 60), Uvs(1, 1, 0, 0), o, Color(0.3f, 1, 1, 0.4f));
         l.AddQuad(Turned({46, 46}, 13, 10), Uvs(0.23f, 0.17f, 0.71f, 0.83f), t, Color::White());
       }},
      {"past the frame's edges, and larger than it",
       [](DrawList& l, const TextureRef& t, const TextureRef& o) {
         l.AddQuad(Turned({-3.4f, 5.2f}, 16, 33), TestSupport::kFullUvs, t, Color::White());
         l.AddQuad(Turned({66.1f, 60.7f}, 12, 71), TestSupport::kFullUvs, o, Color::White());
         l.AddQuad(Turned({30, 30}, 90, 12), TestSupport::kFullUvs, t, Color(1, 1, 1, 0.5f));
       }},
      {"upright to within rounding, tiny, and flat",
       [rounded](DrawList& l, const TextureRef& t, const TextureRef&) {
         auto c = RectCorners(3.5f, 4.25f, 29.75f, 27.5f);
         c[1].y = rounded(c[1].y);
         l.AddQuad(c, TestSupport::kFullUvs, t, Color::White());
         auto m = RectCorners(40.6f, 3.2f, 33.1f, 20.9f);  // mirrored by its corners
         m[2].x = rounded(m[2].x);
         l.AddQuad(m, TestSupport::kFullUvs, t, Color::White());
         l.AddQuad(Turned({50, 10}, 0.7f, 30), TestSupport::kFullUvs, t, Color::White());
         l.AddQuad(Turned({20, 46}, 14, 20), TestSupport::kFullUvs, nullptr,
                   Color(1, 0.2f, 0.1f, 1));
         l.AddQuad(Turned({44, 44}, 15, -50), TestSupport::kFullUvs, nullptr,
                   Color(0.1f, 0.9f, 0.4f, 0.45f));
       }},
  };
  const auto shared = TestSupport::SharedText();
  for (const Case& c : cases) {
    SoftwareRenderer composer(shared, CaptureDrawing::Composer);
    SoftwareRenderer window(shared, CaptureDrawing::DrawListRenderer);
    DrawBoth(c, composer, window);
    EXPECT_GT(composer.Composer().LastStats().turned, 0) << c.name;
    EXPECT_EQ(DifferingChannels(composer.Capture(), window.Capture()), 0) << c.name;
  }
}

TEST(ComposerTest, AnUnmovingStretchedPictureIsKeptAndAChangedOneIsDrawnAnew) {
  // Frame after frame, a composer that keeps stretched pictures draws what a new one draws.
  const TextureRef picture = Picture(), opaque = OpaquePicture();
  auto scene = [&](float x, Color tint) {
    DrawList l;
    l.Reset(64, 64);
    l.AddClear(Color(0.5f, 0.5f, 0.5f, 1));
    l.AddQuad(RectCorners(-7.5f, -3.2f, 70.4f, 66.1f), TestSupport::kFullUvs, opaque,
              Color::White());  // a background past the frame's edges
    l.AddQuad(RectCorners(x, 6.3f, x + 37.4f, 34.9f), TestSupport::kFullUvs, picture, tint);
    return l;
  };
  struct Step {
    std::string name;
    float x;
    Color tint;
    std::function<void()> before;
    int fromCache;  // stretched pictures taken from the cache
  };
  const std::vector<Step> steps{
      {"first seen", 4.2f, Color::White(), nullptr, 0},
      {"seen again: kept", 4.2f, Color::White(), nullptr, 0},
      {"unmoved", 4.2f, Color::White(), nullptr, 2},
      {"faded: the kept stretch blended otherwise", 4.2f, Color(1, 0.6f, 0.3f, 0.5f), nullptr, 2},
      {"moved: the same stretch at its new place", 21.7f, Color::White(), nullptr, 2},
      {"moved past the frame's edge: another part shows", 40.3f, Color::White(), nullptr, 1},
      {"past the edge, seen again", 40.3f, Color::White(), nullptr, 1},
      {"past the edge, unmoved", 40.3f, Color::White(), nullptr, 2},
      {"new pixels", 40.3f, Color::White(),
       [&] {
         std::vector<std::uint8_t> px(16 * 12 * 4);
         for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<std::uint8_t>(i * 29);
         picture->SetPixels(16, 12, std::move(px));
       },
       1},
      {"new pixels, seen again", 40.3f, Color::White(), nullptr, 1},
      {"new pixels, unmoved", 40.3f, Color::White(), nullptr, 2},
  };
  const auto shared = TestSupport::SharedText();
  SoftwareRenderer kept(shared, CaptureDrawing::Composer);
  for (const Step& step : steps) {
    if (step.before) step.before();
    const DrawList list = scene(step.x, step.tint);
    kept.Draw(list);
    SoftwareRenderer fresh(shared, CaptureDrawing::Composer);
    fresh.Draw(list);
    EXPECT_EQ(DifferingChannels(kept.Capture(), fresh.Capture()), 0) << step.name;
    EXPECT_EQ(kept.Composer().LastStats().fromStretchCache, step.fromCache) << step.name;
  }
  EXPECT_EQ(kept.Composer().CachedStretches(), 2u);
  // Stretches not drawn for two frames are let go.
  DrawList empty;
  empty.Reset(64, 64);
  empty.AddClear(Color::Black());
  kept.Draw(empty);
  EXPECT_EQ(kept.Composer().CachedStretches(), 2u);
  kept.Draw(empty);
  EXPECT_EQ(kept.Composer().CachedStretches(), 0u);
  EXPECT_EQ(kept.Composer().CachedStretchPixels(), 0u);
}

TEST(ComposerTest, UprightPicturesAreCompositedTurnedOnesDrawnAndFillsLeftToSdl) {
  SoftwareRenderer renderer(TestSupport::SharedText());
  const TextureRef picture = Picture();
  DrawList list;
  list.Reset(64, 64);
  list.AddClear(Color::Black());
  list.AddQuad(RectCorners(0, 0, 32, 24), TestSupport::kFullUvs, picture, Color::White());
  list.AddQuad(Turned({40, 40}, 10, 20), TestSupport::kFullUvs, picture, Color::White());
  list.AddQuad(RectCorners(30, 0, 64, 12), TestSupport::kFullUvs, nullptr, Color::White());
  list.AddQuad(RectCorners(0, 40, 16, 52), TestSupport::kFullUvs,
               std::make_shared<Texture>("none", 4, 4), Color::White());
  // A fill stays on SDL's triangles.
  list.AddFilledQuad(RectCorners(40, 40, 60, 60), TestSupport::kFullUvs, picture, Color::White(),
                     FillMethod::Horizontal, 0.5f, FillOrigin::Left, true);
  renderer.Draw(list);
  ComposeStats stats = renderer.Composer().LastStats();
  EXPECT_EQ(stats.composited, 2);
  EXPECT_EQ(stats.turned, 1);
  EXPECT_EQ(stats.geometryCalls, 1);
  EXPECT_EQ(stats.triangles, 2);
  EXPECT_EQ(stats.uploads, 1);
  EXPECT_EQ(stats.skipped, 1);  // a texture without pixels
  renderer.Draw(list);
  EXPECT_EQ(renderer.Composer().LastStats().uploads, 0);
  {
    // Upright corners listed from another corner: SDL copies their triangles as a rectangle,
    // so they stay with SDL.
    DrawList other;
    other.Reset(64, 64);
    const auto r = RectCorners(2.5f, 40.2f, 20.7f, 62.1f);
    const auto& u = TestSupport::kFullUvs;
    other.AddQuad({r[3], r[0], r[1], r[2]}, {u[3], u[0], u[1], u[2]}, picture, Color::White());
    renderer.Draw(other);
    EXPECT_EQ(renderer.Composer().LastStats().turned, 0);
    EXPECT_EQ(renderer.Composer().LastStats().geometryCalls, 1);
  }
  // A new revision (a video frame) is uploaded again and drawn.
  picture->SetPixels(16, 12, std::vector<std::uint8_t>(16 * 12 * 4, 255));
  renderer.Draw(list);
  EXPECT_EQ(renderer.Composer().LastStats().uploads, 1);
  EXPECT_EQ(renderer.Capture().At(5, 60), (std::array<std::uint8_t, 4>{255, 255, 255, 255}));
}

}  // namespace
