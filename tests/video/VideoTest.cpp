// Video: clips from the manifest, the player's clock and end event, and the headless decoder's
// pictures.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessVideo.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoPlayer.h"
#include "engine/video/VideoSystem.h"
#include "support/TempDir.h"
#include "support/TestWorld.h"

using namespace Engine;

namespace {

// Drives VideoPlayer through whole clips in a stepped world, with a headless decoder in place of a
// real one. The fixture writes a manifest and one clip file, and its players draw into one shared
// texture, whose pixels tell which video frame is showing. World frames last 1/60 s, so the
// one-second clip ends 60 frames after Play. The tests follow the clock, looping, pausing and
// enabling, then clips that cannot play, and last what end listeners may do during the end event.
constexpr const char* kManifest = R"({"clips": [
  {"name": "Intro", "file": "video/intro.webm", "seconds": 1.0, "width": 16, "height": 9,
   "fps": 30},
  {"name": "Lost", "file": "video/lost.webm", "seconds": 2.0, "width": 16, "height": 9,
   "fps": 30},
  {"name": "Vast", "file": "video/intro.webm", "seconds": 1.0, "width": 1e300, "height": 9,
   "fps": 30}
]})";

class VideoTest : public TestSupport::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    std::filesystem::create_directories(dir.Path() / "video");
    // The one clip file written: "Intro" and "Vast" point at it, while the file of "Lost" stays
    // absent on purpose.
    dir.Write("video/intro.webm", "webm");
    Resources::AddSearchPath(dir.Path());
    Resources::AddJson("video", kManifest);
    decoders = HeadlessVideo::Install();
  }

  // Returns a player that is set up but not playing, so a test can attach its listeners before it
  // calls Play.
  VideoPlayer* MakePlayer(const std::string& clip, bool looping = false) {
    auto* player = GameObject::Create("Player")->AddComponent<VideoPlayer>();
    player->SetClip(VideoClip::Find(clip));
    player->SetLooping(looping);
    player->SetTargetTexture(texture);
    return player;
  }

  TestSupport::TempDir dir;
  std::shared_ptr<HeadlessVideo> decoders;
  // Starts at 0 x 0 without pixels, so a size or a pixel found later must have come from playing.
  TextureRef texture = std::make_shared<Texture>("VideoTexture", 0, 0);
};

TEST_F(VideoTest, ClipFactsComeFromTheManifest) {
  const VideoClipRef intro = VideoClip::Find("Intro");
  // Compares the pointers: a second lookup gives the same clip object, not an equal copy.
  EXPECT_EQ(VideoClip::Find("Intro"), intro);
  EXPECT_DOUBLE_EQ(intro->Length(), 1.0);
  EXPECT_EQ(intro->Width(), 16);
  EXPECT_EQ(intro->Height(), 9);
  EXPECT_DOUBLE_EQ(intro->FrameRate(), 30.0);
  EXPECT_EQ(intro->Path(), dir.Path() / "video/intro.webm");
  EXPECT_TRUE(intro->Playable());
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(VideoTest, AClipWhoseSizeIsOutOfRangeIsMalformed) {
  // Its file exists and its other facts match those of "Intro", so the width of 1e300 is the sole
  // fault. The lookup still returns a clip, one that is not playable, rather than null.
  const VideoClipRef vast = VideoClip::Find("Vast");
  ASSERT_NE(vast, nullptr);
  EXPECT_FALSE(vast->Playable());
  EXPECT_TRUE(log.HasSubstring(LogLevel::Error, "malformed entry"));
}

TEST_F(VideoTest, PlayAdvancesFromTheNextFrameAndEndsOnceAtTheLength) {
  VideoPlayer* player = MakePlayer("Intro");
  std::vector<int64_t> ends;
  player->loopPointReached.Add([&](VideoPlayer& p) {
    EXPECT_EQ(&p, player);
    ends.push_back(Time::FrameCount());
  });
  // Moves the frame count to 1 before the play, which is why the end is expected at frame 1 + 60 =
  // 61.
  Frames(1);
  player->Play();
  EXPECT_TRUE(player->IsPlaying());
  EXPECT_DOUBLE_EQ(player->Length(), 1.0);
  // The first picture is there at once, sized to the video.
  EXPECT_EQ(texture->Width(), 16);
  EXPECT_EQ(texture->Height(), 9);
  ASSERT_TRUE(texture->HasPixels());
  EXPECT_EQ(texture->Pixels()[0], HeadlessVideo::FrameColor(0)[0]);

  Frames(30);
  // 30 world frames of 1/60 s make 0.5 s, and at 30 pictures a second that is video frame 15.
  EXPECT_NEAR(player->Time(), 0.5, 1e-9);
  EXPECT_EQ(player->Frame(), 15);
  EXPECT_EQ(texture->Pixels()[0], HeadlessVideo::FrameColor(15)[0]);
  // 59 frames after the play, one short of the length: still playing, and no end reported yet.
  Frames(29);
  EXPECT_TRUE(player->IsPlaying());
  EXPECT_TRUE(ends.empty());
  Frames(1);  // 60 frames after the play: one second
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_EQ(ends, std::vector<int64_t>{61});
  EXPECT_DOUBLE_EQ(player->Time(), 1.0);
  // A player that has ended must stay silent, so half a second more adds no second event.
  Frames(30);
  EXPECT_EQ(ends.size(), 1u);

  // Played to its end, it plays again from the start.
  player->Play();
  EXPECT_DOUBLE_EQ(player->Time(), 0.0);
  EXPECT_TRUE(player->IsPlaying());
}

TEST_F(VideoTest, LoopingPlayerWrapsAndReportsEveryLoop) {
  VideoPlayer* player = MakePlayer("Intro", /*looping=*/true);
  int ends = 0;
  player->loopPointReached.Add([&](VideoPlayer&) { ++ends; });
  player->Play();
  // 150 frames are 2.5 s: the end is passed at 1 s and 2 s, and 0.5 s of the third round has run.
  Frames(150);  // 2.5 loops
  EXPECT_EQ(ends, 2);
  EXPECT_TRUE(player->IsPlaying());
  EXPECT_NEAR(player->Time(), 0.5, 1e-6);
}

TEST_F(VideoTest, StopRewindsPauseKeepsTheTimeAndTimeScaleCounts) {
  VideoPlayer* player = MakePlayer("Intro");
  player->Play();
  Time::SetTimeScale(0.5f);
  // At half speed 20 frames count as 10, hence 10/60 s.
  Frames(20);
  EXPECT_NEAR(player->Time(), 10.0 / 60.0, 1e-6);
  player->Pause();
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_TRUE(player->IsPaused());
  Frames(10);
  EXPECT_NEAR(player->Time(), 10.0 / 60.0, 1e-6);
  // The time scale is still 0.5, but unscaled time ignores it: 10 frames add a full 10/60 s. Play
  // after a pause goes on from the kept time, which gives 20/60 s.
  player->SetUsesUnscaledTime(true);
  player->Play();
  Frames(10);
  EXPECT_NEAR(player->Time(), 20.0 / 60.0, 1e-6);
  player->Stop();
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_DOUBLE_EQ(player->Time(), 0.0);
  player->SetTime(5.0);
  EXPECT_DOUBLE_EQ(player->Time(), 1.0);  // clamped to the length
}

TEST_F(VideoTest, DisablingStopsAndPlayOnAwakePlaysOnEnable) {
  auto* go = GameObject::Create("Screen");
  // Inactive while the clip and the play-on-awake flag are set, so that both are in place when
  // activation enables the player.
  go->SetActive(false);
  auto* player = go->AddComponent<VideoPlayer>();
  player->SetClip(VideoClip::Find("Intro"));
  player->SetPlayOnAwake(true);
  go->SetActive(true);
  EXPECT_TRUE(player->IsPlaying());
  Frames(10);
  player->SetEnabled(false);
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_DOUBLE_EQ(player->Time(), 0.0);
  player->Play();  // disabled: a warning, nothing plays
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

TEST_F(VideoTest, WithoutATextureOrADecoderThePlayerStillKeepsTime) {
  // Takes away the factory installed in SetUp. The end event must come from the player's own
  // clock, and the count of zero opens confirms that no decoder took part.
  VideoSystem::Get().SetDecoderFactory({});
  auto* player = GameObject::Create("Bare")->AddComponent<VideoPlayer>();
  player->SetClip(VideoClip::Find("Intro"));
  bool ended = false;
  player->loopPointReached.Add([&](VideoPlayer&) { ended = true; });
  player->Play();
  Frames(60);
  EXPECT_TRUE(ended);
  EXPECT_EQ(decoders->Opens(), 0);
}

struct BadClipCase {
  const char* clip;
  const char* says;
};

class BadVideoClipTest : public VideoTest, public ::testing::WithParamInterface<BadClipCase> {};

TEST_P(BadVideoClipTest, LogsOneErrorNamingTheClipAndNeverPlays) {
  // Applies to all three cases but decides just the "Intro" one; the other two are expected to
  // fail for reasons of their own.
  decoders->FailToOpen("Intro");
  VideoPlayer* a = MakePlayer(GetParam().clip);
  // Two players on one clip, each played three times, make six attempts; a single error must cover
  // them all.
  VideoPlayer* b = MakePlayer(GetParam().clip);
  bool ended = false;
  a->loopPointReached.Add([&](VideoPlayer&) { ended = true; });
  for (int i = 0; i < 3; ++i) {
    a->Play();
    b->Play();
    Frames(30);
  }
  EXPECT_FALSE(a->IsPlaying());
  EXPECT_FALSE(b->IsPlaying());
  EXPECT_FALSE(ended);
  EXPECT_FALSE(texture->HasPixels());
  const auto errors = log.Texts(LogLevel::Error);
  // An assertion that stops the test, because the lines below read errors[0].
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find(std::string("'") + GetParam().clip + "'"), std::string::npos);
  EXPECT_NE(errors[0].find(GetParam().says), std::string::npos) << errors[0];
}

// The clip name becomes the suffix of the test name, so it must be unique here and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Clips, BadVideoClipTest,
                         ::testing::Values(BadClipCase{"Nowhere", "not in the video manifest"},
                                           BadClipCase{"Lost", "has no file"},
                                           BadClipCase{"Intro", "cannot be opened"}),
                         [](const auto& param) { return std::string(param.param.clip); });

// What end listeners may do while the end is being reported --------------------------------

struct EndListenerCase {
  const char* name;
  // Given the player and the handles of listeners "a" (first) and "b" (second), act inside "a".
  std::function<void(VideoPlayer&, Event<VideoPlayer&>&, EventHandle a, EventHandle b,
                     std::vector<std::string>& calls)>
      act;
  std::vector<std::string> firstEnd;   // calls at the first end
  // Left empty where the player is destroyed, as there is no replay to compare with.
  std::vector<std::string> secondEnd;  // calls at the next end (after a replay)
  bool destroyed;
};

class EndListenerTest : public VideoTest, public ::testing::WithParamInterface<EndListenerCase> {};

TEST_P(EndListenerTest, ListenersMayChangeTheListOrDestroyThePlayer) {
  const EndListenerCase& c = GetParam();
  VideoPlayer* player = MakePlayer("Intro");
  // Tells whether the player still exists; the raw pointer is used again after the first end only
  // if this says so.
  Ref<VideoPlayer> ref(player);
  std::vector<std::string> calls;
  // Declared ahead of the listeners because the first one captures both by reference. It reads
  // them when the end comes, by which time b has been assigned too.
  EventHandle a, b;
  a = player->loopPointReached.Add([&](VideoPlayer& p) {
    calls.push_back("a");
    c.act(p, p.loopPointReached, a, b, calls);
  });
  b = player->loopPointReached.Add([&](VideoPlayer&) { calls.push_back("b"); });
  player->Play();
  Frames(60);
  EXPECT_EQ(calls, c.firstEnd);
  // Destroy takes effect by the next frame, so the check on ref waits for one.
  Frames(1);
  EXPECT_EQ(!ref, c.destroyed);
  if (ref) {
    calls.clear();
    player->Play();
    // In "PlaysAgain" the player is already one frame into its next round, yet these 60 frames
    // still hold exactly one end.
    Frames(60);
    EXPECT_EQ(calls, c.secondEnd);
  }
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// Removal counts at once and addition from the next end on: a removed sibling is not called in the
// same round, while a new listener is first heard at the second end. Removing itself must not make
// "b" miss its turn, and destroying the owner must not cut the round short. "RemovesASibling" also
// removes the same handle again at the second end, which must log no error.
INSTANTIATE_TEST_SUITE_P(
    Changes, EndListenerTest,
    ::testing::Values(EndListenerCase{"RemovesItself",
                                      [](VideoPlayer&, Event<VideoPlayer&>& e, EventHandle a,
                                         EventHandle, std::vector<std::string>&) { e.Remove(a); },
                                      {"a", "b"},
                                      {"b"},
                                      false},
                      EndListenerCase{"RemovesASibling",
                                      [](VideoPlayer&, Event<VideoPlayer&>& e, EventHandle,
                                         EventHandle b, std::vector<std::string>&) { e.Remove(b); },
                                      {"a"},
                                      {"a"},
                                      false},
                      EndListenerCase{"AddsAListener",
                                      [](VideoPlayer&, Event<VideoPlayer&>& e, EventHandle,
                                         EventHandle, std::vector<std::string>& calls) {
                                        // This listener outlives the call that adds it; calls
                                        // refers to the test's own vector, which is still there at
                                        // the second end.
                                        e.Add([&calls](VideoPlayer&) { calls.push_back("new"); });
                                      },
                                      {"a", "b"},
                                      {"a", "b", "new"},
                                      false},
                      EndListenerCase{
                          "DestroysItsOwner",
                          [](VideoPlayer& p, Event<VideoPlayer&>&, EventHandle, EventHandle,
                             std::vector<std::string>&) { Destroy(p.gameObject()); },
                          {"a", "b"},
                          {},
                          true},
                      EndListenerCase{"PlaysAgain",
                                      [](VideoPlayer& p, Event<VideoPlayer&>&, EventHandle,
                                         EventHandle, std::vector<std::string>&) { p.Play(); },
                                      {"a", "b"},
                                      {"a", "b"},  // it played on by itself, one more second
                                      false}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
