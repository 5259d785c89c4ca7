// Pictures from files: decoded top row first, straight alpha; a bad file gives one error line
// naming the picture; decoded on workers as inline; a picture a scene change left unused is
// dropped, colours and GPU copy, and one the next scene shows is kept; recently left pictures
// stay within their budget; a large picture is held no larger than the window shows it, its hit
// tests unchanged.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <vector>

#include "engine/backend/headless/SoftwareRenderer.h"
#include "engine/backend/sdl/DrawListRenderer.h"
#include "engine/backend/sdl/SdlImageDecoder.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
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

/// Writes a `w` x `h` PNG: a soft-edged disc of colour over transparency, or opaque all over.
void WriteDisc(const std::filesystem::path& file, int w, int h, bool opaque) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(s, nullptr);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      Uint8* px = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
      const float dx = (x + 0.5f) / w - 0.5f, dy = (y + 0.5f) / h - 0.5f;
      const float edge = std::clamp((0.45f - std::sqrt(dx * dx + dy * dy)) * 40.0f, 0.0f, 1.0f);
      px[0] = static_cast<Uint8>(x * 255 / w), px[1] = static_cast<Uint8>(y * 255 / h), px[2] = 90;
      px[3] = opaque ? 255 : static_cast<Uint8>(edge * 255);
    }
  }
  ASSERT_EQ(IMG_SavePNG(s, file.string().c_str()), 0) << IMG_GetError();
  SDL_FreeSurface(s);
}

/// Pictures on disk: "Disc" (soft alpha), "Shared" (opaque), "Broken" (not a PNG) and "Cut" (a
/// PNG cut off half way).
class PictureFilesTest : public PictureTest {
 protected:
  void SetUp() override {
    PictureTest::SetUp();
    std::filesystem::create_directories(dir / "pictures");
    WriteDisc(dir / "pictures" / "Disc.png", 40, 24, false);
    WriteDisc(dir / "pictures" / "Shared.png", 16, 16, true);
    WriteDisc(dir / "pictures" / "Whole.png", 64, 64, false);
    dir.Write("pictures/Broken.png", "not a picture at all");
    std::string whole;
    {
      std::ifstream in(dir / "pictures" / "Whole.png", std::ios::binary);
      whole.assign(std::istreambuf_iterator<char>(in), {});
    }
    dir.Write("pictures/Cut.png", whole.substr(0, whole.size() / 2));
    Resources::AddSearchPath(dir.Path());
    Resources::AddJson("pictures", R"({"pictures": [
        {"name": "Disc", "file": "pictures/Disc.png", "width": 40, "height": 24},
        {"name": "Shared", "file": "pictures/Shared.png", "width": 16, "height": 16},
        {"name": "Broken", "file": "pictures/Broken.png", "width": 30, "height": 20},
        {"name": "Cut", "file": "pictures/Cut.png", "width": 64, "height": 64}]})");
  }
  std::vector<std::uint8_t> DecodedInline(const char* file) {
    SdlImageDecoder decoder;
    std::string error;
    auto image = decoder.Decode(dir / "pictures" / file, error);
    EXPECT_TRUE(image) << error;
    return image ? image->rgba : std::vector<std::uint8_t>{};
  }
  TestSupport::TempDir dir;
};

TEST_F(PictureFilesTest, WorkersDecodeAsInlineAndADamagedPictureBecomesThePanel) {
  Sprites::SetDecoder(std::make_shared<SdlImageDecoder>(), 2);
  SpriteRef disc = Sprites::Get("Disc");
  SpriteRef broken = Sprites::Get("Broken");
  SpriteRef cut = Sprites::Get("Cut");
  // Handed out at once, of the manifest's size, drawn as nothing until the pixels are in.
  EXPECT_EQ(Sprites::Pending(), 3u);
  EXPECT_FALSE(disc->texture()->HasPixels());
  EXPECT_EQ(disc->rect().Size(), Vec2(40, 24));
  EXPECT_FALSE(broken->IsPlaceholder());

  Sprites::WaitForWorkers();
  Frames(1);
  EXPECT_EQ(Sprites::Pending(), 0u);
  EXPECT_EQ(disc->texture()->Pixels(), DecodedInline("Disc.png"));
  EXPECT_EQ(Sprites::Get("Disc"), disc);

  for (const SpriteRef& damaged : {broken, cut}) {
    SCOPED_TRACE(damaged->Name());
    EXPECT_TRUE(damaged->IsPlaceholder());
    const Texture& t = *damaged->texture();
    ASSERT_TRUE(t.HasPixels());
    EXPECT_EQ(Vec2(t.Width(), t.Height()), damaged->rect().Size());  // its place kept
    EXPECT_EQ(t.Pixels()[0], 150);                                   // the panel's border
  }
  const auto errors = log.Texts(LogLevel::Error);
  ASSERT_EQ(errors.size(), 2u);
  for (const std::string name : {"'Broken'", "'Cut'"}) {
    EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                            [&](const std::string& line) {
                              return line.find(name) != std::string::npos &&
                                     line.find("cannot be decoded") != std::string::npos;
                            }),
              1)
        << name;
  }
}

TEST_F(PictureFilesTest, APictureItsSceneLeftIsDroppedAndOneTheNextSceneShowsIsKept) {
  Sprites::SetDecoder(std::make_shared<SdlImageDecoder>());
  Sprites::SetKeptPicturesBytes(0);  // nothing kept for a return
  // The window's drawer (textures uploaded, colours dropped after), on the capture's surface.
  SoftwareRenderer capture(nullptr, CaptureDrawing::DrawListRenderer);
  DrawListRenderer& gpu = capture.Renderer();
  gpu.SetReleasePixels(true);
  auto scene = [](std::vector<std::string> pictures) {
    return [pictures](Scene&) {
      auto* cam = GameObject::Create("Camera");
      cam->transform()->SetPosition({0, 0, -10});
      cam->AddComponent<Camera>()->SetOrthographicSize(1);
      for (const std::string& name : pictures) {
        GameObject::Create(name)->AddComponent<SpriteRenderer>()->SetSprite(Sprites::Get(name));
      }
    };
  };
  SceneManager::Register({.name = "First", .build = scene({"Disc", "Shared"}), .preload = {}});
  SceneManager::Register({.name = "Second", .build = scene({"Shared"}), .preload = {}});

  SceneManager::LoadSceneAsync("First");
  Frames(2);
  capture.DrawCurrent();
  // Raw pointers: a reference held here would keep the pictures in.
  const Texture* disc = Sprites::Get("Disc")->texture().get();
  const Texture* shared = Sprites::Get("Shared")->texture().get();
  EXPECT_EQ(gpu.CachedTextures(), 2u);
  EXPECT_TRUE(disc->PixelsReleased());  // the GPU copy is the picture now
  EXPECT_FALSE(disc->HasPixels());
  EXPECT_EQ(disc->AlphaAt(0, 0), 0.0f);  // hit tests still read its alpha
  EXPECT_EQ(disc->AlphaAt(20, 12), 1.0f);

  SceneManager::LoadSceneAsync("Second");
  Frames(3);
  capture.DrawCurrent();
  EXPECT_FALSE(disc->HasPixels());
  EXPECT_FALSE(disc->PixelsReleased());   // dropped, GPU copy and all
  EXPECT_TRUE(shared->PixelsReleased());  // kept: the second scene shows it
  EXPECT_EQ(gpu.CachedTextures(), 1u);
  EXPECT_EQ(gpu.LastStats().uploads, 0);
  EXPECT_EQ(Sprites::Stats().loaded, 1u);

  // Back: the same sprite, decoded again and drawn.
  SceneManager::LoadSceneAsync("First");
  Frames(2);
  capture.DrawCurrent();
  EXPECT_EQ(Sprites::Get("Disc")->texture().get(), disc);
  EXPECT_EQ(gpu.LastStats().uploads, 1);
  EXPECT_EQ(gpu.CachedTextures(), 2u);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(PictureFilesTest, ALargePictureIsHeldAtTheWindowsSizeWithItsHitTestsUnchanged) {
  WriteDisc(dir / "pictures" / "Big.png", 1280, 1024, false);
  Resources::AddJson("pictures", R"({"pictures": [
      {"name": "Big", "file": "pictures/Big.png", "width": 1280, "height": 1024},
      {"name": "Disc", "file": "pictures/Disc.png", "width": 40, "height": 24}]})");
  Screen::SetSize(640, 360);
  Sprites::SetShrinkToScreen(720);  // the window shows half of every picture pixel
  Sprites::SetDecoder(std::make_shared<SdlImageDecoder>(), 1);
  SpriteRef big = Sprites::Get("Big");
  SpriteRef small = Sprites::Get("Disc");
  Sprites::WaitForWorkers();
  Frames(2);
  const Texture& t = *big->texture();
  EXPECT_EQ(Vec2(t.Width(), t.Height()), Vec2(1280, 1024));  // the picture's own size
  EXPECT_EQ(Vec2(t.PixelWidth(), t.PixelHeight()), Vec2(640, 512));
  EXPECT_EQ(big->rect().Size(), Vec2(1280, 1024));
  EXPECT_EQ(big->Uvs()[2], Vec2(1, 0));
  EXPECT_FALSE(small->texture()->Shrunk());  // small pictures stay as they are

  // Hit tests read the picture's own alpha, exactly as at full size.
  SdlImageDecoder decoder;
  std::string error;
  auto full = decoder.Decode(dir / "pictures" / "Big.png", error);
  ASSERT_TRUE(full) << error;
  for (Vec2 at : {Vec2(0, 0), Vec2(640, 512), Vec2(101, 500), Vec2(1279, 1023), Vec2(80, 512)}) {
    const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
    EXPECT_EQ(t.AlphaAt(x, y), full->rgba[(static_cast<size_t>(y) * 1280 + x) * 4 + 3] / 255.0f)
        << x << "," << y;
  }
  // The colours are the average of the area each texel covers.
  const auto& px = t.Pixels();
  const size_t centre = (256 * 640 + 320) * 4;  // the centre, opaque
  const size_t src = (512 * 1280 + 640) * 4;
  for (int c = 0; c < 4; ++c) EXPECT_NEAR(px[centre + c], full->rgba[src + c], 2) << c;
  // Without the mask, the smaller copy answers within its texel.
  Texture copy("Copy", 1280, 1024);
  copy.SetShrunkPixels(640, 512, std::vector<std::uint8_t>(px));
  for (Vec2 at : {Vec2(0, 0), Vec2(640, 512), Vec2(1279, 1023)}) {
    EXPECT_NEAR(copy.AlphaAt(static_cast<int>(at.x), static_cast<int>(at.y)),
                t.AlphaAt(static_cast<int>(at.x), static_cast<int>(at.y)), 0.02f);
  }
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(PictureFilesTest, RecentlyLeftPicturesStayWithinTheBudgetAndFreeUnusedDropsThemAll) {
  Sprites::SetDecoder(std::make_shared<SdlImageDecoder>());
  // Disc is 40x24 (3840 bytes of texels), Shared 16x16 (1024 bytes): room for one of them.
  Sprites::SetKeptPicturesBytes(4000);
  Resources::AddJson("pictures", R"({"pictures": [
      {"name": "Disc", "file": "pictures/Disc.png", "width": 40, "height": 24},
      {"name": "Shared", "file": "pictures/Shared.png", "width": 16, "height": 16}]})");
  const Texture* disc = Sprites::Get("Disc")->texture().get();  // shown first
  const Texture* shared = Sprites::Get("Shared")->texture().get();
  Sprites::TrimUnused();
  EXPECT_FALSE(disc->HasPixels());  // shown longer ago, and both do not fit
  EXPECT_TRUE(shared->HasPixels());
  EXPECT_EQ(Sprites::Stats().unused, 1u);

  Sprites::Get("Disc");  // shown again: now the most recent, and it alone fits
  Sprites::TrimUnused();
  EXPECT_TRUE(disc->HasPixels());
  EXPECT_FALSE(shared->HasPixels());

  Sprites::FreeUnused();  // memory running low: nothing unused stays
  EXPECT_FALSE(disc->HasPixels());
  EXPECT_EQ(Sprites::Stats().loaded, 0u);
}

// Decodes only once let through, so a test can hold pictures "still decoding".
class GatedDecoder : public ImageDecoder {
 public:
  std::optional<DecodedImage> Decode(const std::filesystem::path& file,
                                     std::string& error) override {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return open_; });
    lock.unlock();
    return SdlImageDecoder().Decode(file, error);
  }
  void Open(bool open) {
    {
      std::lock_guard lock(mutex_);
      open_ = open;
    }
    changed_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool open_ = false;
};

TEST_F(PictureFilesTest, AScenesPicturesAreDecodedBeforeItIsBuiltOrUntilTheLimit) {
  RenderSystem::Get();  // draw lists are built every frame, as in the game
  auto decoder = std::make_shared<GatedDecoder>();
  Sprites::SetDecoder(decoder, 1);
  SceneManager::SetPreloader(Sprites::ScenePreloader());
  int built = 0;
  SceneManager::Register(
      {.name = "Next", .build = [&](Scene&) { ++built; }, .preload = {"Disc", "Broken"}});
  SceneManager::SetPreloadOf("Next", [] { return std::vector<std::string>{"not a picture"}; });
  SceneManager::LoadSceneAsync("Next");
  Frames(10);
  EXPECT_EQ(built, 0) << "built before its pictures were in";
  EXPECT_EQ(Sprites::Pending(), 2u);  // the name that is no picture is not asked for
  Sprites::FreeUnused();              // what the preload holds stays asked for
  EXPECT_EQ(Sprites::Pending(), 2u);
  decoder->Open(true);
  Sprites::WaitForWorkers();
  Frames(1);  // handed over
  Frames(1);  // uploaded, the scene not built yet
  EXPECT_EQ(built, 0);
  const DrawList& list = RenderSystem::Get().CurrentDrawList();
  EXPECT_EQ(list.uploads.size(), 2u);  // the damaged one's panel too
  EXPECT_NE(std::find(list.uploads.begin(), list.uploads.end(), Sprites::Get("Disc")->texture()),
            list.uploads.end());
  Frames(1);
  EXPECT_EQ(built, 1);
  EXPECT_TRUE(RenderSystem::Get().CurrentDrawList().uploads.empty());
  EXPECT_EQ(SceneManager::ActiveScene().Name(), "Next");
  EXPECT_TRUE(Sprites::Get("Disc")->texture()->HasPixels());
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);  // the damaged picture, not the missing name
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u);

  // A picture that never comes in holds the scene back no longer than the limit.
  decoder->Open(false);
  SceneManager::Register({.name = "Later", .build = [&](Scene&) { ++built; }, .preload = {"Cut"}});
  SceneManager::LoadSceneAsync("Later");
  const double start = Time::UnscaledNow();
  while (built == 1 && Time::UnscaledNow() - start < 10) Frames(1);
  EXPECT_EQ(built, 2);
  EXPECT_NEAR(Time::UnscaledNow() - start, Sprites::kPreloadLimitSeconds, 0.1);
  EXPECT_TRUE(log.Has(LogLevel::Warning,
                      "Pictures still decoding after 2 s: the scene comes without them"));
  decoder->Open(true);
  Sprites::WaitForWorkers();
}

}  // namespace
