// Pictures through SDL_image: decoded top row first, straight alpha; a bad file gives one error
// line naming the picture.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/backend/sdl/SdlImageDecoder.h"
#include "engine/core/Resources.h"
#include "engine/render/Sprites.h"
#include "support/TempDir.h"
#include "support/TestWorld.h"

using namespace Engine;

namespace {

class PictureTest : public TestSupport::WorldTest {};

/// Writes a 3x2 PNG: top row red, bottom row blue with half alpha.
void WritePng(const std::filesystem::path& file) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(s, nullptr);
  auto* px = static_cast<Uint8*>(s->pixels);
  for (int x = 0; x < 3; ++x) {
    Uint8* top = px + x * 4;
    Uint8* bottom = px + s->pitch + x * 4;
    top[0] = 255, top[1] = 0, top[2] = 0, top[3] = 255;
    bottom[0] = 0, bottom[1] = 0, bottom[2] = 255, bottom[3] = 128;
  }
  ASSERT_EQ(IMG_SavePNG(s, file.string().c_str()), 0) << IMG_GetError();
  SDL_FreeSurface(s);
}

TEST_F(PictureTest, PicturesDecodeTopRowFirstAndABadFileLogsOneLine) {
  TestSupport::TempDir dir;
  std::filesystem::create_directories(dir / "pictures");
  WritePng(dir / "pictures" / "Good.png");
  dir.Write("pictures/Broken.png", "not a picture at all");
  Resources::AddSearchPath(dir.Path());
  Resources::AddJson("pictures", R"({"pictures": [
      {"name": "Good", "file": "pictures/Good.png", "width": 3, "height": 2},
      {"name": "Broken", "file": "pictures/Broken.png", "width": 2, "height": 2}]})");
  Sprites::SetDecoder(std::make_shared<SdlImageDecoder>());

  SpriteRef good = Sprites::Get("Good");
  ASSERT_FALSE(good->Empty());
  const Texture& t = *good->texture();
  ASSERT_EQ(t.Width(), 3);
  ASSERT_EQ(t.Height(), 2);
  const auto& px = t.Pixels();
  EXPECT_EQ((std::vector<int>(px.begin(), px.begin() + 4)), (std::vector<int>{255, 0, 0, 255}));
  EXPECT_EQ((std::vector<int>(px.begin() + 12, px.begin() + 16)),
            (std::vector<int>{0, 0, 255, 128}));
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);

  SpriteRef broken = Sprites::Get("Broken");  // a placeholder of the manifest's size
  ASSERT_FALSE(broken->Empty());
  EXPECT_EQ(broken->rect().Size(), Vec2(2, 2));
  Sprites::Get("Broken");
  ASSERT_EQ(log.Count(LogLevel::Error), 1u);
  const std::string line = log.Texts(LogLevel::Error)[0];
  EXPECT_NE(line.find("Broken"), std::string::npos);
  EXPECT_NE(line.find("cannot be decoded"), std::string::npos);

  // Straight from the decoder: the reason comes back, no pixels.
  SdlImageDecoder decoder;
  std::string error;
  EXPECT_FALSE(decoder.Decode(dir / "pictures" / "Missing.png", error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
