// Texts through SDL_ttf: inside their box, the alignments, wrapping and lines, colours and
// emoji, the cache, a missing font.
#include <gtest/gtest.h>

#include <string>

#include "backend/DrawTestKit.h"
#include "engine/core/Log.h"

using namespace Engine;
using TestSupport::Near;
using TestSupport::Pixel;
using TestSupport::RectCorners;
using TestSupport::Rgb;

namespace {

class TextDrawTest : public TestSupport::DrawTest {
 protected:
  /// Draws one text block in the box (x0, y0)-(x1, y1) of a 240x120 white frame.
  void DrawText(TextBlock block, float x0, float y0, float x1, float y1) {
    DrawList list = List(240, 120, Color::White());
    list.AddText(RectCorners(x0, y0, x1, y1), std::move(block));
    Draw(list);
  }
  static TextBlock Block(std::string text, Color color = Color::Black(), float size = 24) {
    TextBlock block;
    block.runs.push_back({std::move(text), color});
    block.fontSize = size;
    return block;
  }
  static bool Ink(Pixel p) { return !Near(p, Rgb(255, 255, 255), 8); }
  /// The ink's bounding box (bottom-left origin): x0, y0, x1, y1 (exclusive); all 0 for none.
  std::array<int, 4> InkBounds() const {
    std::array<int, 4> b{frame.width, frame.height, 0, 0};
    for (int y = 0; y < frame.height; ++y) {
      for (int x = 0; x < frame.width; ++x) {
        if (!Ink(At(x, y))) continue;
        b = {std::min(b[0], x), std::min(b[1], y), std::max(b[2], x + 1), std::max(b[3], y + 1)};
      }
    }
    return b[2] == 0 ? std::array<int, 4>{0, 0, 0, 0} : b;
  }
};

TEST_F(TextDrawTest, ATextDrawsInsideItsBoxAndNothingOutside) {
  ASSERT_TRUE(TestSupport::SharedText()->Ready());
  // A roomy box, and one exactly a line high: ascenders and descenders stay inside both.
  for (int top : {100, 44}) {
    SCOPED_TRACE(top);
    TextBlock block = Block("Tiny Jobs by Andy");
    block.alignment = TextAnchor::UpperLeft;
    DrawText(block, 20, 20, 220, static_cast<float>(top));
    const auto [inside, outside] = Count(Ink, 20, 20, 220, top);
    EXPECT_GT(inside, 150);
    EXPECT_EQ(outside, 0);
  }
  // Black text: its darkest pixels are black.
  bool black = false;
  for (int y = 0; y < 120; ++y) {
    for (int x = 0; x < 240; ++x) black = black || Near(At(x, y), Rgb(0, 0, 0), 30);
  }
  EXPECT_TRUE(black);
}

TEST_F(TextDrawTest, TheNineAlignmentsPlaceTheLinesInTheBox) {
  // Box (20, 10)-(220, 110): the ink's centre moves with the anchor.
  for (int a = 0; a < 9; ++a) {
    SCOPED_TRACE(a);
    TextBlock block = Block("Hello");
    block.alignment = static_cast<TextAnchor>(a);
    DrawText(block, 20, 10, 220, 110);
    const auto b = InkBounds();
    ASSERT_GT(b[2], 0);
    const float cx = (b[0] + b[2]) / 2.0f, cy = (b[1] + b[3]) / 2.0f;
    const int column = a % 3, row = a / 3;
    const float wantX[3] = {20 + (cx - b[0]), 120, 220 - (b[2] - cx)};
    const float wantY[3] = {110 - (b[3] - cy), 60, 10 + (cy - b[1])};
    EXPECT_NEAR(cx, wantX[column], column == 1 ? 3 : 4);
    EXPECT_NEAR(cy, wantY[row], 14);  // the line box, not the ink, is what is aligned
    if (column == 0) {
      EXPECT_LE(b[0], 24);
    }
    if (column == 2) {
      EXPECT_GE(b[2], 216);
    }
    if (row == 0) {
      EXPECT_GE(b[3], 100);
    }
    if (row == 2) {
      EXPECT_LE(b[1], 20);
    }
  }
}

TEST_F(TextDrawTest, WrapBreaksAndLinesRunOverWithout) {
  const std::string words = "one two three four";
  // Wrapped in a narrow, tall box: several lines, all inside the box's width.
  TextBlock wrapped = Block(words);
  DrawText(wrapped, 20, 0, 100, 120);
  const auto w = InkBounds();
  EXPECT_GE(w[0], 20);
  EXPECT_LE(w[2], 100);
  EXPECT_GT(w[3] - w[1], 3 * 24);  // at least three lines of 24 px
  // Not wrapped: one line that runs over the box's right edge.
  TextBlock overflow = Block(words);
  overflow.wrap = false;
  DrawText(overflow, 20, 0, 100, 120);
  const auto o = InkBounds();
  EXPECT_GT(o[2], 120);
  EXPECT_LT(o[3] - o[1], 30);
  // '\n' breaks a line; line spacing moves the next line by that share of the size.
  TextBlock two = Block("Ab\nAb");
  DrawText(two, 20, 0, 220, 120);
  const int oneSpacing = InkBounds()[3] - InkBounds()[1];
  two.lineSpacing = 2;
  DrawText(two, 20, 0, 220, 120);
  const int doubleSpacing = InkBounds()[3] - InkBounds()[1];
  EXPECT_NEAR(doubleSpacing - oneSpacing, 24, 2);
}

TEST_F(TextDrawTest, RunsKeepTheirColoursAndEmojiTheirOwn) {
  TextBlock block = Block("Red", Color(1, 0, 0, 1), 40);
  block.runs.push_back({" Blue", Color(0, 0, 1, 1)});
  block.runs.push_back({" \xF0\x9F\x90\xB1", Color(0, 0, 0, 1)});  // a cat
  DrawText(block, 0, 0, 240, 120);
  int red = 0, blue = 0, other = 0;
  for (int y = 0; y < 120; ++y) {
    for (int x = 0; x < 240; ++x) {
      const Pixel p = At(x, y);
      if (!Ink(p)) continue;
      if (p[0] > 200 && p[1] < 40 && p[2] < 40) {
        ++red;
      } else if (p[2] > 200 && p[0] < 40 && p[1] < 40) {
        ++blue;
      } else if (std::abs(p[0] - p[1]) > 40 || std::abs(p[1] - p[2]) > 40) {
        ++other;  // the emoji's own colours (not black, not red or blue)
      }
    }
  }
  EXPECT_GT(red, 30);
  EXPECT_GT(blue, 30);
  EXPECT_GT(other, 100);
}

TEST_F(TextDrawTest, FadingOrRecolouringATextDoesNotRenderItAgain) {
  SdlText& text = *TestSupport::SharedText();
  const std::uint64_t before = text.RenderCount();
  for (float alpha : {1.0f, 0.6f, 0.2f}) {
    for (Color c : {Color(0, 0, 0, alpha), Color(0.2f, 0.5f, 0.9f, alpha)}) {
      DrawText(Block("Fading words", c), 0, 0, 240, 120);
      EXPECT_EQ(Count(Ink, 0, 0, 240, 120).first > 0, true);
    }
  }
  EXPECT_EQ(text.RenderCount() - before, 1u);
  // Half alpha: the darkest pixel of black text on white is mid grey.
  DrawText(Block("Fading words", Color(0, 0, 0, 0.5f)), 0, 0, 240, 120);
  int darkest = 255;
  for (int y = 0; y < 120; ++y) {
    for (int x = 0; x < 240; ++x) darkest = std::min<int>(darkest, At(x, y)[0]);
  }
  EXPECT_NEAR(darkest, 128, 12);
  // Another text, size or box renders again; the cache stays bounded.
  DrawText(Block("Fading words", Color::Black(), 30), 0, 0, 240, 120);
  EXPECT_EQ(text.RenderCount() - before, 2u);
  SdlTextConfig few;
  few.cacheEntries = 3;
  SdlText small(few);
  for (int i = 0; i < 10; ++i) small.Render(Block(std::to_string(i)), Vec2(100, 40));
  EXPECT_EQ(small.CachedImages(), 3u);
}

TEST(SdlTextTest, AMissingFontLogsOneLineAndTextsDrawNothing) {
  Log::SetConsoleEnabled(false);
  LogCapture log;
  SdlTextConfig missing;
  missing.regular = "/nonexistent/Andika.ttf";
  auto text = std::make_shared<SdlText>(missing);
  EXPECT_FALSE(text->Ready());
  ASSERT_EQ(log.Count(LogLevel::Error), 1u);
  EXPECT_NE(log.Texts(LogLevel::Error)[0].find("/nonexistent/Andika.ttf"), std::string::npos);
  SoftwareRenderer capture(text);
  DrawList list;
  list.Reset(64, 32);
  list.AddClear(Color::White());
  TextBlock block;
  block.runs.push_back({"Hello", Color::Black()});
  list.AddText(RectCorners(0, 0, 64, 32), block);
  capture.Draw(list);
  capture.Draw(list);
  const FrameCapture f = capture.Capture();
  for (size_t i = 0; i < f.rgba.size(); ++i) ASSERT_EQ(f.rgba[i], 255) << i;
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

}  // namespace
