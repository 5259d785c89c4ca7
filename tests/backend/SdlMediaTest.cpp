// The desktop backend's media on real baked files: FFmpeg decodes the intro video into a
// player's texture, and SDL_mixer (on SDL's dummy audio driver) loads and plays clips.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/backend/sdl/FfmpegVideo.h"
#include "engine/backend/sdl/SdlAudio.h"
#include "engine/core/Resources.h"
#include "engine/render/Texture.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoDecoder.h"
#include "engine/video/VideoPlayer.h"
#include "engine/video/VideoSystem.h"
#include "support/TempDir.h"
#include "support/TestWorld.h"

using namespace Engine;

namespace {

class SdlMediaTest : public TestSupport::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    Resources::AddSearchPath(TJ_BAKED_DIR);
  }
};

TEST_F(SdlMediaTest, TheIntroDecodesFrameByFrameIntoThePlayersTexture) {
  VideoSystem::Get().SetDecoderFactory(FfmpegDecoderFactory(/*waitForFrames=*/true));
  auto texture = std::make_shared<Texture>("IntroFrame", 0, 0);
  auto* player = GameObject::Create("Video")->AddComponent<VideoPlayer>();
  player->SetClip(VideoClip::Find("Intro"));
  player->SetTargetTexture(texture);
  player->Play();
  Frames(1);
  ASSERT_GT(texture->Revision(), 0u) << "the first frame is due at once";
  EXPECT_EQ(texture->Width(), 1280);
  EXPECT_EQ(texture->Height(), 720);
  EXPECT_EQ(texture->Pixels().size(), 1280u * 720u * 4u);
  const auto first = texture->Revision();
  Frames(60);  // at 30 frames a second, a second of game time shows about 30 new pictures
  EXPECT_NEAR(static_cast<double>(texture->Revision() - first), 30.0, 2.0);
  EXPECT_NEAR(player->Length(), 8.0, 0.05);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(SdlMediaTest, AnUndecodableVideoIsOneErrorAndPlaysNothing) {
  TestSupport::TempDir dir;
  std::ofstream(dir.Path() / "broken.webm") << "not a video at all";
  std::ofstream(dir.Path() / "video.json")
      << R"({"clips": [{"name": "Broken", "file": "broken.webm", "seconds": 2, "width": 64,)"
         R"( "height": 64, "fps": 30}]})";
  Resources::AddSearchPath(dir.Path());
  Resources::AddJson("video", TestSupport::ReadBytes(dir.Path() / "video.json"));
  VideoSystem::Get().SetDecoderFactory(FfmpegDecoderFactory());
  auto texture = std::make_shared<Texture>("Frame", 0, 0);
  auto* player = GameObject::Create("Video")->AddComponent<VideoPlayer>();
  player->SetClip(VideoClip::Find("Broken"));
  player->SetTargetTexture(texture);
  player->Play();
  Frames(10);
  EXPECT_EQ(texture->Revision(), 0u);
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST_F(SdlMediaTest, ClipsPlayAndStopOnTheMixer) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::shared_ptr<AudioBackend> backend = OpenSdlAudio();
  ASSERT_NE(backend, nullptr);
  AudioSystem::Get().SetBackend(backend);
  auto* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
  source->SetClip(AudioClip::Find("music_select"));
  source->SetLoop(true);
  source->Play();
  Frames(1);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_TRUE(backend->IsPlaying(source->Voice()));
  source->Stop();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
  AudioSystem::Get().SetBackend(nullptr);
}

}  // namespace
