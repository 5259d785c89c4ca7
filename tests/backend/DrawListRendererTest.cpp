// The draw list on the software renderer: coverage, tint and alpha, transforms of both windings,
// fills, meshes, drawing order and batches, the texture cache, and the renderer state kept.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "backend/DrawTestKit.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Image.h"
#include "support/TempDir.h"
#include "support/UiTestKit.h"

using namespace Engine;
using TestSupport::Near;
using TestSupport::Pixel;
using TestSupport::RectCorners;
using TestSupport::Rgb;

namespace {

// The window's drawer, on SDL's software renderer.
class DrawListRendererTest : public TestSupport::DrawTest {
 protected:
  DrawListRendererTest() : DrawTest(CaptureDrawing::DrawListRenderer) {}
};

const Color kBlue(0, 0, 1, 1);

TEST_F(DrawListRendererTest, AQuadCoversExactlyItsPixelsFlatOrTextured) {
  struct Case {
    const char* name;
    TextureRef texture;
    Color tint;
  } cases[] = {
      {"flat", nullptr, Color(1, 0, 0, 1)},
      {"textured", TestSupport::SolidTexture(4, 4, Rgb(255, 0, 0)), Color::White()},
      {"tinted white", TestSupport::SolidTexture(4, 4, Rgb(255, 255, 255)), Color(1, 0, 0, 1)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DrawList list = List(40, 30, kBlue);
    list.AddQuad(RectCorners(10, 5, 30, 25), TestSupport::kFullUvs, c.texture, c.tint);
    Draw(list);
    ASSERT_EQ(frame.width, 40);
    ASSERT_EQ(frame.height, 30);
    const auto [inside, outside] =
        Count([](Pixel p) { return Near(p, Rgb(255, 0, 0)); }, 10, 5, 30, 25);
    EXPECT_EQ(inside, 20 * 20);
    EXPECT_EQ(outside, 0);
    EXPECT_TRUE(Near(At(9, 15), Rgb(0, 0, 255)));
    EXPECT_TRUE(Near(At(30, 15), Rgb(0, 0, 255)));
  }
}

TEST_F(DrawListRendererTest, TintAndAlphaBlendOverWhatIsBelow) {
  // dst = src * a + dst * (1 - a), src = texel * tint, a = texel alpha * tint alpha.
  struct Case {
    Pixel texel;
    Color tint;
    Color background;
    Pixel expected;
  } cases[] = {
      {Rgb(255, 255, 255), Color(1, 0.5f, 0, 1), Color(0, 0, 0, 1), Rgb(255, 128, 0)},
      {Rgb(255, 255, 255), Color(1, 0, 0, 0.5f), Color(0, 0, 1, 1), Rgb(128, 0, 127)},
      {{255, 0, 0, 128}, Color::White(), Color(0, 1, 0, 1), Rgb(128, 127, 0)},
      {{255, 0, 0, 128}, Color(1, 1, 1, 0.5f), Color(0, 0, 0, 1), Rgb(64, 0, 0)},
      {{200, 100, 50, 0}, Color::White(), Color(1, 1, 1, 1), Rgb(255, 255, 255)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.expected));
    DrawList list = List(16, 16, c.background);
    list.AddQuad(RectCorners(0, 0, 16, 16), TestSupport::kFullUvs,
                 TestSupport::SolidTexture(2, 2, c.texel), c.tint);
    Draw(list);
    EXPECT_TRUE(Near(At(8, 8), c.expected, 3)) << ::testing::PrintToString(At(8, 8));
  }
}

TEST_F(DrawListRendererTest, TurnedAndMirroredQuadsDrawInBothWindings) {
  // A picture red on its left half, green on its right. (SDL's software renderer samples
  // textures of 2x2 pixels wrongly; pictures are never that small.)
  std::vector<std::uint8_t> px;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      px.insert(px.end(), {Uint8(x < 8 ? 255 : 0), Uint8(x < 8 ? 0 : 255), 0, 255});
    }
  }
  auto picture = std::make_shared<Texture>("halves", 16, 16, std::move(px));
  const Vec2 c(32, 32);
  auto turned = [&](float degrees, float scaleX) {
    std::array<Vec2, 4> corners;
    const float r = degrees * kDegToRad;
    const Vec2 ax(std::cos(r), std::sin(r)), ay(-std::sin(r), std::cos(r));
    const Vec2 local[4] = {{-20, -20}, {20, -20}, {20, 20}, {-20, 20}};
    for (int i = 0; i < 4; ++i) corners[i] = c + ax * (local[i].x * scaleX) + ay * local[i].y;
    return corners;
  };
  struct Case {
    const char* name;
    float degrees, scaleX;
    Vec2 redAt, greenAt;
  } cases[] = {
      {"upright", 0, 1, {20, 32}, {44, 32}},
      {"mirrored", 0, -1, {44, 32}, {20, 32}},
      {"turned 90", 90, 1, {32, 20}, {32, 44}},
      {"turned 30 and mirrored", 30, -1, c + Vec2(std::cos(0.5236f), std::sin(0.5236f)) * 12.0f,
       c - Vec2(std::cos(0.5236f), std::sin(0.5236f)) * 12.0f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    DrawList list = List(64, 64, kBlue);
    list.AddQuad(turned(k.degrees, k.scaleX), TestSupport::kFullUvs, picture, Color::White());
    Draw(list);
    EXPECT_TRUE(Near(At(int(k.redAt.x), int(k.redAt.y)), Rgb(255, 0, 0), 8))
        << ::testing::PrintToString(At(int(k.redAt.x), int(k.redAt.y)));
    EXPECT_TRUE(Near(At(int(k.greenAt.x), int(k.greenAt.y)), Rgb(0, 255, 0), 8))
        << ::testing::PrintToString(At(int(k.greenAt.x), int(k.greenAt.y)));
    EXPECT_TRUE(Near(At(1, 1), Rgb(0, 0, 255)));
  }
  // Turned 45 degrees, the square is a diamond: its centre drawn, the bounding box's corners
  // not, in both windings.
  for (float scaleX : {1.0f, -1.0f}) {
    DrawList list = List(64, 64, kBlue);
    list.AddQuad(turned(45, scaleX), TestSupport::kFullUvs, nullptr, Color(1, 1, 0, 1));
    Draw(list);
    EXPECT_TRUE(Near(At(32, 32), Rgb(255, 255, 0)));
    EXPECT_TRUE(Near(At(32, 58), Rgb(255, 255, 0)));
    EXPECT_TRUE(Near(At(14, 14), Rgb(0, 0, 255)));
    EXPECT_TRUE(Near(At(50, 50), Rgb(0, 0, 255)));
  }
  // Edge-on (no area): nothing.
  DrawList list = List(64, 64, kBlue);
  list.AddQuad(RectCorners(10, 10, 10, 50), TestSupport::kFullUvs, nullptr, Color(1, 0, 0, 1));
  Draw(list);
  EXPECT_EQ(Count([](Pixel p) { return !Near(p, Rgb(0, 0, 255)); }, 0, 0, 0, 0).second, 0);
}

TEST_F(DrawListRendererTest, FillsShowTheirShareOfTheQuad) {
  // Quadrants of a 64x64 quad (bottom-left origin): which are drawn.
  struct Case {
    const char* name;
    FillMethod fill;
    float amount;
    FillOrigin origin;
    bool clockwise;
    bool bottomLeft, bottomRight, topRight, topLeft;
  } cases[] = {
      {"horizontal half from left", FillMethod::Horizontal, 0.5f, FillOrigin::Left, true, true,
       false, false, true},
      {"horizontal half from right", FillMethod::Horizontal, 0.5f, FillOrigin::Right, true, false,
       true, true, false},
      {"vertical half from top", FillMethod::Vertical, 0.5f, FillOrigin::Top, true, false, false,
       true, true},
      {"radial quarter from top clockwise", FillMethod::Radial360, 0.25f, FillOrigin::Top, true,
       false, false, true, false},
      {"radial quarter from top counter-clockwise", FillMethod::Radial360, 0.25f, FillOrigin::Top,
       false, false, false, false, true},
      {"radial three quarters from bottom clockwise", FillMethod::Radial360, 0.75f,
       FillOrigin::Bottom, true, true, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DrawList list = List(64, 64, Color::Black());
    list.AddFilledQuad(RectCorners(0, 0, 64, 64), TestSupport::kFullUvs,
                       TestSupport::SolidTexture(2, 2, Rgb(255, 255, 255)), Color::White(), c.fill,
                       c.amount, c.origin, c.clockwise);
    Draw(list);
    auto white = [](Pixel p) { return Near(p, Rgb(255, 255, 255)); };
    const bool expected[4] = {c.bottomLeft, c.bottomRight, c.topRight, c.topLeft};
    const int qx[4] = {0, 32, 32, 0}, qy[4] = {0, 0, 32, 32};
    for (int q = 0; q < 4; ++q) {
      // Each quadrant is all drawn or all left, but for a pixel line along the sweep's edges.
      const auto [in, out] = Count(white, qx[q], qy[q], qx[q] + 32, qy[q] + 32);
      (void)out;
      if (expected[q]) {
        EXPECT_GE(in, 32 * 32 - 64) << "quadrant " << q;
      } else {
        EXPECT_LE(in, 64) << "quadrant " << q;
      }
    }
  }
}

TEST_F(DrawListRendererTest, LaterCommandsCoverEarlierOnesAcrossBatches) {
  auto red = TestSupport::SolidTexture(2, 2, Rgb(255, 0, 0), "red");
  auto green = TestSupport::SolidTexture(2, 2, Rgb(0, 255, 0), "green");
  DrawList list = List(60, 20, Color::Black());
  // Overlapping in steps, each covering the right half of the one before: red, red, green,
  // red, flat white.
  list.AddQuad(RectCorners(0, 0, 20, 20), TestSupport::kFullUvs, red, Color::White());
  list.AddQuad(RectCorners(10, 0, 30, 20), TestSupport::kFullUvs, red, Color(1, 1, 1, 1));
  list.AddQuad(RectCorners(20, 0, 40, 20), TestSupport::kFullUvs, green, Color::White());
  list.AddQuad(RectCorners(30, 0, 50, 20), TestSupport::kFullUvs, red, Color::White());
  list.AddQuad(RectCorners(40, 0, 60, 20), TestSupport::kFullUvs, nullptr, Color::White());
  Draw(list);
  EXPECT_TRUE(Near(At(5, 10), Rgb(255, 0, 0)));
  EXPECT_TRUE(Near(At(25, 10), Rgb(0, 255, 0)));
  EXPECT_TRUE(Near(At(35, 10), Rgb(255, 0, 0)));
  EXPECT_TRUE(Near(At(45, 10), Rgb(255, 255, 255)));
  // The two red quads in a row share one call; each change of texture starts another.
  EXPECT_EQ(renderer.Renderer().LastStats().geometryCalls, 4);
  EXPECT_EQ(renderer.Renderer().LastStats().triangles, 10);

  // A second Clear covers everything before it.
  list.AddClear(Color(0, 0, 1, 1));
  list.AddQuad(RectCorners(0, 0, 10, 10), TestSupport::kFullUvs, nullptr, Color(1, 0, 0, 1));
  Draw(list);
  EXPECT_TRUE(Near(At(25, 10), Rgb(0, 0, 255)));
  EXPECT_TRUE(Near(At(5, 5), Rgb(255, 0, 0)));
}

TEST_F(DrawListRendererTest, MeshesDrawTheirTrianglesWithVertexColours) {
  DrawList list = List(40, 40, Color::Black());
  // Two triangles making a square from (10,10) to (30,30), one red, one green, split along the
  // diagonal from bottom-left to top-right.
  const Color r(1, 0, 0, 1), g(0, 1, 0, 1);
  list.AddMesh({{{10, 10}, {0, 0}, r},
                {{30, 10}, {0, 0}, r},
                {{30, 30}, {0, 0}, r},
                {{10, 10}, {0, 0}, g},
                {{30, 30}, {0, 0}, g},
                {{10, 30}, {0, 0}, g}},
               {0, 1, 2, 3, 4, 5}, nullptr);
  Draw(list);
  EXPECT_TRUE(Near(At(26, 14), Rgb(255, 0, 0)));  // below the diagonal
  EXPECT_TRUE(Near(At(14, 26), Rgb(0, 255, 0)));  // above it
  EXPECT_TRUE(Near(At(5, 5), Rgb(0, 0, 0)));
  // A mesh whose indices run past the list is skipped, not read.
  list.commands.back().indexCount = 600;
  Draw(list);
  EXPECT_TRUE(Near(At(26, 14), Rgb(0, 0, 0)));
  EXPECT_EQ(renderer.Renderer().LastStats().skipped, 1);
}

TEST_F(DrawListRendererTest, WhatAnOpaqueCoverHidesIsNotDrawnButItsPicturesAreUploaded) {
  // The scene below: a picture; then a cover of the whole window (an opaque picture); then a
  // decoration on the cover.
  auto below = TestSupport::SolidTexture(8, 8, Rgb(255, 0, 0), "below");
  std::vector<std::uint8_t> rgba = TestSupport::SolidTexture(4, 4, Rgb(0, 255, 0))->Pixels();
  AlphaMask mask = AlphaMask::Of(rgba, 4, 4);
  auto cover = std::make_shared<Texture>("cover", 4, 4);
  cover->SetPixels(4, 4, std::move(rgba), std::move(mask));
  auto build = [&](float coverAlpha) {
    DrawList list = List(32, 32, kBlue);
    list.AddQuad(RectCorners(4, 4, 28, 28), TestSupport::kFullUvs, below, Color::White());
    list.AddQuad(RectCorners(0, 0, 32, 32), TestSupport::kFullUvs, cover,
                 Color(1, 1, 1, coverAlpha));
    list.AddQuad(RectCorners(12, 12, 20, 20), TestSupport::kFullUvs, nullptr, kBlue);
    return list;
  };
  DrawList covered = build(1);
  Draw(covered);
  const DrawStats stats = renderer.Renderer().LastStats();
  EXPECT_EQ(stats.hidden, 2);         // the clear and the picture below
  EXPECT_EQ(stats.uploads, 2);        // the one below as well as the cover
  EXPECT_EQ(stats.geometryCalls, 2);  // the cover and the decoration
  EXPECT_TRUE(Near(At(6, 6), Rgb(0, 255, 0)));
  EXPECT_TRUE(Near(At(16, 16), Rgb(0, 0, 255)));
  // Half a level short of opaque, the cover lets the picture through and all is drawn.
  DrawList faded = build(0.5f);
  Draw(faded);
  EXPECT_EQ(renderer.Renderer().LastStats().hidden, 0);
  EXPECT_EQ(renderer.Renderer().LastStats().uploads, 0);  // both were uploaded under the cover
  EXPECT_TRUE(Near(At(6, 6), Rgb(128, 128, 0), 3)) << ::testing::PrintToString(At(6, 6));
}

TEST_F(DrawListRendererTest, AListsUploadsAreUploadedAndNotDrawn) {
  auto soon = TestSupport::SolidTexture(8, 8, Rgb(255, 0, 0), "soon");
  soon->SetReleasable(true);
  DrawList list = List(16, 16, kBlue);
  Draw(list);                                  // the drawer exists from the first frame
  renderer.Renderer().SetReleasePixels(true);  // as in the window
  list.uploads.push_back(soon);
  Draw(list);
  EXPECT_EQ(renderer.Renderer().LastStats().uploads, 1);
  EXPECT_TRUE(Near(At(8, 8), Rgb(0, 0, 255)));
  EXPECT_TRUE(soon->PixelsReleased());
  // Drawn later, it is drawn from that copy.
  DrawList later = List(16, 16, kBlue);
  later.AddQuad(RectCorners(0, 0, 16, 16), TestSupport::kFullUvs, soon, Color::White());
  Draw(later);
  EXPECT_EQ(renderer.Renderer().LastStats().uploads, 0);
  EXPECT_TRUE(Near(At(8, 8), Rgb(255, 0, 0)));
}

TEST_F(DrawListRendererTest, TexturesUploadOnceAgainOnANewRevisionAndLeaveWhenUnused) {
  auto picture = TestSupport::SolidTexture(8, 8, Rgb(255, 0, 0), "frame");
  auto drawPicture = [&] {
    DrawList list = List(16, 16, Color::Black());
    list.AddQuad(RectCorners(0, 0, 16, 16), TestSupport::kFullUvs, picture, Color::White());
    Draw(list);
    return renderer.Renderer().LastStats().uploads;
  };
  EXPECT_EQ(drawPicture(), 1);
  EXPECT_TRUE(Near(At(8, 8), Rgb(255, 0, 0)));
  EXPECT_EQ(drawPicture(), 0);  // unchanged: no upload
  // A new frame of the same size (a video), then one of another size.
  picture->SetPixels(8, 8, TestSupport::SolidTexture(8, 8, Rgb(0, 255, 0))->Pixels());
  EXPECT_EQ(drawPicture(), 1);
  EXPECT_TRUE(Near(At(8, 8), Rgb(0, 255, 0)));
  picture->SetPixels(8, 8, TestSupport::SolidTexture(8, 8, Rgb(0, 0, 255))->Pixels());
  EXPECT_EQ(drawPicture(), 1);
  EXPECT_TRUE(Near(At(8, 8), Rgb(0, 0, 255)));
  picture->SetPixels(4, 2, TestSupport::SolidTexture(4, 2, Rgb(255, 255, 0))->Pixels());
  EXPECT_EQ(drawPicture(), 1);
  EXPECT_TRUE(Near(At(8, 8), Rgb(255, 255, 0)));

  // A texture without pixels (a headless picture) is skipped.
  DrawList list = List(16, 16, Color::Black());
  list.AddQuad(RectCorners(0, 0, 16, 16), TestSupport::kFullUvs,
               std::make_shared<Texture>("empty", 8, 8), Color::White());
  Draw(list);
  EXPECT_TRUE(Near(At(8, 8), Rgb(0, 0, 0)));
  EXPECT_EQ(renderer.Renderer().LastStats().skipped, 1);

  // Not drawn for a while, or gone: dropped.
  DrawListRenderer& drawer = renderer.Renderer();
  drawer.SetEvictAfterFrames(3);
  auto other = TestSupport::SolidTexture(2, 2, Rgb(1, 2, 3), "other");
  DrawList both = List(16, 16, Color::Black());
  both.AddQuad(RectCorners(0, 0, 8, 8), TestSupport::kFullUvs, picture, Color::White());
  both.AddQuad(RectCorners(8, 8, 16, 16), TestSupport::kFullUvs, other, Color::White());
  Draw(both);
  EXPECT_EQ(drawer.CachedTextures(), 2u);
  both.commands.resize(2);  // the clear and `picture` only
  for (int i = 0; i < 3; ++i) Draw(both);
  EXPECT_EQ(drawer.CachedTextures(), 1u);
  both.commands.resize(1);
  Draw(both);  // `picture` unused for one frame: kept
  EXPECT_EQ(drawer.CachedTextures(), 1u);
  picture.reset();  // still held by nothing else: the copy goes at once
  Draw(both);
  EXPECT_EQ(drawer.CachedTextures(), 0u);
}

TEST_F(DrawListRendererTest, TheRendererStateIsPutBack) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(surface, nullptr);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(sdl, nullptr);
  {
    DrawListRenderer drawer(sdl);
    SDL_SetRenderDrawColor(sdl, 10, 20, 30, 40);
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_ADD);
    const SDL_Rect clip{4, 4, 8, 8};
    SDL_RenderSetClipRect(sdl, &clip);
    DrawList list = List(32, 32, Color(1, 0, 0, 1));
    list.AddQuad(RectCorners(0, 0, 32, 32), TestSupport::kFullUvs,
                 TestSupport::SolidTexture(2, 2, Rgb(0, 255, 0)), Color(1, 1, 1, 0.5f));
    drawer.Draw(list);
    Uint8 r, g, b, a;
    SDL_GetRenderDrawColor(sdl, &r, &g, &b, &a);
    EXPECT_EQ((std::array<int, 4>{r, g, b, a}), (std::array<int, 4>{10, 20, 30, 40}));
    SDL_BlendMode mode;
    SDL_GetRenderDrawBlendMode(sdl, &mode);
    EXPECT_EQ(mode, SDL_BLENDMODE_ADD);
    SDL_Rect after{};
    SDL_RenderGetClipRect(sdl, &after);
    EXPECT_TRUE(SDL_RenderIsClipEnabled(sdl));
    EXPECT_EQ((std::array<int, 4>{after.x, after.y, after.w, after.h}),
              (std::array<int, 4>{4, 4, 8, 8}));
    // The whole target was drawn, not only the clip.
    SDL_RenderPresent(sdl);
    const auto* px = static_cast<const Uint8*>(surface->pixels);
    EXPECT_TRUE(Near({px[0], px[1], px[2], px[3]}, Rgb(128, 127, 0), 3));
  }
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(surface);
}

// ---------------------------------------------------------------------------------------------
// The capture in a world: every frame at the present step, following the screen size.

class CaptureTest : public TestSupport::UiWorldTest {
 protected:
  Engine::HeadlessConfig Config() override {
    Engine::HeadlessConfig c;
    c.width = 192;
    c.height = 108;
    return c;
  }
};

TEST_F(CaptureTest, DrawsEveryFrameFollowsTheScreenAndSavesScreenshots) {
  SoftwareRenderer capture(TestSupport::SharedText());
  camera->backgroundColor = Color(0, 0, 0, 1);
  Image* panel = MakeImage("Panel", Root(), {-480, 0}, {960, 1080});  // the left half
  panel->SetColor(Color(1, 0, 0, 1));
  // On demand: nothing drawn until asked.
  EXPECT_EQ(capture.Capture().width, 0);
  TestSupport::TempDir dir;
  ScreenshotResult shot = capture.SaveScreenshot(dir / "first.png");
  ASSERT_TRUE(shot.ok) << shot.error;
  EXPECT_EQ(shot.width, 192);
  EXPECT_EQ(shot.height, 108);

  capture.DrawEveryFrame(world());
  Frames(1);
  FrameCapture f = capture.Capture();
  ASSERT_EQ(f.width, 192);
  EXPECT_TRUE(Near(f.At(10, 50), Rgb(255, 0, 0)));
  EXPECT_TRUE(Near(f.At(180, 50), Rgb(0, 0, 0)));

  Screen::SetSize(96, 54);
  panel->SetColor(Color(0, 1, 0, 1));
  Frames(1);
  f = capture.Capture();
  EXPECT_EQ(f.width, 96);
  EXPECT_EQ(f.height, 54);
  EXPECT_TRUE(Near(f.At(10, 20), Rgb(0, 255, 0)));

  shot = capture.SaveScreenshot(dir / "second.png");
  ASSERT_TRUE(shot.ok) << shot.error;
  EXPECT_EQ(shot.width, 96);
  shot = capture.SaveScreenshot(dir / "no-such-dir" / "x.png");
  EXPECT_FALSE(shot.ok);
  EXPECT_NE(shot.error.find("x.png"), std::string::npos);
}

TEST(CaptureSizeTest, AFrameIsDrawnAtMost4096PixelsASideWithItsShapeKept) {
  struct Case {
    int width, height, expectedWidth, expectedHeight;
  } cases[] = {
      {1280, 720, 1280, 720},   {4096, 4096, 4096, 4096}, {4097, 10, 4096, 10},
      {8192, 8192, 4096, 4096}, {7680, 4320, 4096, 2304}, {16384, 1024, 4096, 256},
      {64, 16384, 16, 4096},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
    const CaptureSize size = CaptureSizeFor(c.width, c.height);
    EXPECT_EQ(size.width, c.expectedWidth);
    EXPECT_EQ(size.height, c.expectedHeight);
  }
}

TEST_F(CaptureTest, AScreenLargerThanTheCaptureIsDrawnScaledDown) {
  // Textured triangles this large once made SDL's software renderer read outside the texture.
  SoftwareRenderer capture(TestSupport::SharedText());
  Screen::SetSize(8192, 8192);
  camera->backgroundColor = Color(0, 0, 0, 1);
  Image* panel = MakeImage("Panel", Root(), {-480, 0}, {960, 1080});  // the left half
  SpriteDef red;
  red.name = "Red";
  red.texture = TestSupport::SolidTexture(64, 64, Rgb(255, 0, 0));
  panel->SetSprite(std::make_shared<const Sprite>(std::move(red)));
  Frames(1);
  TestSupport::TempDir dir;
  const ScreenshotResult shot = capture.SaveScreenshot(dir / "large.png");
  ASSERT_TRUE(shot.ok) << shot.error;
  EXPECT_EQ(shot.width, 4096);
  EXPECT_EQ(shot.height, 4096);
  const FrameCapture f = capture.Capture();
  ASSERT_EQ(f.width, 4096);
  EXPECT_TRUE(Near(f.At(1000, 2048), Rgb(255, 0, 0)));
  EXPECT_TRUE(Near(f.At(3000, 2048), Rgb(0, 0, 0)));
}

}  // namespace
