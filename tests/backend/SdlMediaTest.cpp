// The desktop backend's media on real baked files: libvpx decodes the intro video into a
// player's texture, and SDL_mixer (on SDL's dummy audio driver) loads and plays clips.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/backend/sdl/SdlAudio.h"
#include "engine/backend/sdl/WebmVideo.h"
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
  VideoSystem::Get().SetDecoderFactory(WebmDecoderFactory(/*waitForFrames=*/true));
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
  VideoSystem::Get().SetDecoderFactory(WebmDecoderFactory());
  auto texture = std::make_shared<Texture>("Frame", 0, 0);
  auto* player = GameObject::Create("Video")->AddComponent<VideoPlayer>();
  player->SetClip(VideoClip::Find("Broken"));
  player->SetTargetTexture(texture);
  player->Play();
  Frames(10);
  EXPECT_EQ(texture->Revision(), 0u);
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

// A file cut short (a broken copy, a full disk) shows the pictures it has, says once that it
// ends broken, and the player goes on to the end of the clip's time.
TEST_F(SdlMediaTest, AVideoCutShortPlaysWhatItHasAndSaysSo) {
  TestSupport::TempDir dir;
  const std::string whole =
      TestSupport::ReadBytes(std::filesystem::path(TJ_BAKED_DIR) / "video" / "intro.webm");
  ASSERT_GT(whole.size(), 100000u);
  std::ofstream(dir.Path() / "cut.webm", std::ios::binary) << whole.substr(0, 100000);
  Resources::AddSearchPath(dir.Path());
  Resources::AddJson("video", R"({"clips": [{"name": "Cut", "file": "cut.webm", "seconds": 8,)"
                              R"( "width": 1280, "height": 720, "fps": 30}]})");
  VideoSystem::Get().SetDecoderFactory(WebmDecoderFactory(/*waitForFrames=*/true));
  auto texture = std::make_shared<Texture>("Frame", 0, 0);
  auto* player = GameObject::Create("Video")->AddComponent<VideoPlayer>();
  player->SetClip(VideoClip::Find("Cut"));
  player->SetTargetTexture(texture);
  player->Play();
  Frames(600);  // past the clip's 8 s, however much of it the cut file holds
  EXPECT_GT(texture->Revision(), 0u);
  EXPECT_EQ(texture->Width(), 1280);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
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

// Music streams on the mixer's one music stream; a second piece at the same time still sounds
// (decoded whole, on a channel), and each voice stops on its own.
TEST_F(SdlMediaTest, OverlappingMusicBothPlayAndStopApart) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::shared_ptr<AudioBackend> backend = OpenSdlAudio();
  ASSERT_NE(backend, nullptr);
  AudioSystem::Get().SetBackend(backend);
  auto play = [](const char* clip, bool loop) {
    auto* source = GameObject::Create(clip)->AddComponent<AudioSource>();
    source->SetClip(AudioClip::Find(clip));
    source->SetLoop(loop);
    source->Play();
    return source;
  };
  AudioSource* home = play("music_home", false);
  AudioSource* game = play("music_game_1", true);
  Frames(1);
  ASSERT_EQ(AudioClip::Find("music_home")->Kind(), AudioKind::Music);
  EXPECT_TRUE(backend->IsPlaying(home->Voice()));
  EXPECT_TRUE(backend->IsPlaying(game->Voice()));
  home->SetVolume(0.25f);  // the streamed one's gain, as a fade sets it
  Frames(1);
  home->Stop();
  EXPECT_FALSE(backend->IsPlaying(home->Voice()));
  EXPECT_TRUE(backend->IsPlaying(game->Voice()));
  // The stream is free again: the next piece takes it, and the first plays on.
  AudioSource* select = play("music_select", true);
  Frames(1);
  EXPECT_TRUE(backend->IsPlaying(select->Voice()));
  EXPECT_TRUE(backend->IsPlaying(game->Voice()));
  game->Stop();
  select->Stop();
  EXPECT_FALSE(backend->IsPlaying(game->Voice()));
  EXPECT_FALSE(backend->IsPlaying(select->Voice()));
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
  AudioSystem::Get().SetBackend(nullptr);
}

}  // namespace
