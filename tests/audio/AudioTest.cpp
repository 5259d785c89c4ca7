// Audio: clips from the manifest, sources playing through mixer groups, and the headless
// recording of every play, stop and natural end with its frame.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/backend/headless/HeadlessAudio.h"
#include "support/TempDir.h"
#include "support/TestWorld.h"

using namespace Engine;
using Kind = AudioRecord::Kind;

namespace {

// The tests below look clips up by name in this manifest and play them through sources, so a
// clip's length comes from its entry here and not from its file. Two entries play normally and
// three fail in different ways: "ghost" names a file that SetUp never writes, "broken" has no
// "seconds", and the 1e39 of "endless" is more than a float can hold (about 3.4e38).
constexpr const char* kManifest = R"({"clips": [
  {"name": "button", "file": "audio/button.ogg", "seconds": 0.5, "kind": "sfx", "loop": false},
  {"name": "theme", "file": "audio/theme.ogg", "seconds": 2.0, "kind": "music", "loop": true},
  {"name": "ghost", "file": "audio/ghost.ogg", "seconds": 1.0, "kind": "sfx", "loop": false},
  {"name": "broken", "file": "audio/broken.ogg", "kind": "sfx"},
  {"name": "endless", "file": "audio/button.ogg", "seconds": 1e39, "kind": "sfx"}
]})";

// Gives each test a temporary asset folder, the manifest and a mixer with one group, but installs
// no audio backend. Tests that read records use RecordedAudioTest instead.
class AudioTest : public TestSupport::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    std::filesystem::create_directories(dir.Path() / "audio");
    // Four bytes are enough: playing needs the file to exist, and the headless backend plays
    // "button" for its manifest length whatever the file holds.
    dir.Write("audio/button.ogg", "OggS");
    dir.Write("audio/theme.ogg", "OggS");
    dir.Write("audio/broken.ogg", "OggS");
    // "ghost" is in the manifest, but its file was never baked.
    Resources::AddSearchPath(dir.Path());
    Resources::AddJson("audio", kManifest);
    mixer = AudioMixer::Create("Sound");
    // 0 dB is a gain of 1, so until a test changes SoundVol a voice's gain equals its source's
    // volume.
    mixer->ExposeParameter("SoundVol", 0.0f);
    sfx = mixer->AddGroup("SFX", "SoundVol");
  }

  // Returns a source that is ready but silent; the caller starts it with Play(). Looping comes
  // from the argument, not from the clip's manifest hint.
  AudioSource* MakeSource(const std::string& name, const std::string& clip, bool loop = false) {
    auto* source = GameObject::Create(name)->AddComponent<AudioSource>();
    source->SetClip(AudioClip::Find(clip));
    source->SetLoop(loop);
    source->SetOutput(sfx);
    return source;
  }

  TestSupport::TempDir dir;
  AudioMixerRef mixer;
  AudioMixerGroupRef sfx;
};

TEST_F(AudioTest, AClipWhoseLengthIsOutOfRangeIsMalformedAndPlaysAsSilence) {
  // Find still returns an object for a bad entry, so callers test Playable() rather than null.
  const AudioClipRef endless = AudioClip::Find("endless");
  ASSERT_NE(endless, nullptr);
  EXPECT_FALSE(endless->Playable());
  EXPECT_TRUE(log.HasSubstring(LogLevel::Error, "'endless' has a malformed entry"));
}

class RecordedAudioTest : public AudioTest {
 protected:
  void SetUp() override {
    AudioTest::SetUp();
    // Installed after the base SetUp and before any test body plays, so the records start empty
    // and hold every play of the test.
    recorder = HeadlessAudio::Install();
  }
  std::shared_ptr<HeadlessAudio> recorder;
};

TEST_F(AudioTest, OneClipObjectPerNameWithItsManifestFacts) {
  const AudioClipRef button = AudioClip::Find("button");
  // Compares the references themselves: a second lookup must give the same shared object, which is
  // what lets a clip's error be logged once for all its sources.
  EXPECT_EQ(AudioClip::Find("button"), button);
  EXPECT_EQ(button->Name(), "button");
  EXPECT_FLOAT_EQ(button->Length(), 0.5f);
  EXPECT_EQ(button->File(), "audio/button.ogg");
  EXPECT_EQ(button->Path(), dir.Path() / "audio/button.ogg");
  EXPECT_EQ(button->Kind(), AudioKind::Sfx);
  const AudioClipRef theme = AudioClip::Find("theme");
  EXPECT_EQ(theme->Kind(), AudioKind::Music);
  EXPECT_TRUE(theme->LoopHint());
  // The manifest's bad entries cost nothing here, because an entry is only reported once its own
  // clip is looked up or used.
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(RecordedAudioTest, PlaysAndStopsAreRecordedWithFrameClipLoopGroupAndGain) {
  AudioSource* source = MakeSource("Speaker", "theme", /*loop=*/true);
  source->SetVolume(0.5f);
  Frames(3);
  source->Play();  // between frames 3 and 4: stamped with frame 3
  EXPECT_TRUE(source->IsPlaying());
  Frames(10);
  source->Stop();
  EXPECT_FALSE(source->IsPlaying());

  const auto& records = recorder->Records();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].kind, Kind::Play);
  EXPECT_EQ(records[0].frame, 3);
  EXPECT_EQ(records[0].clip, "theme");
  EXPECT_TRUE(records[0].loop);
  EXPECT_EQ(records[0].group, "SFX");
  // Source volume 0.5 times the group's gain of 1 (0 dB).
  EXPECT_FLOAT_EQ(records[0].gain, 0.5f);
  EXPECT_EQ(records[0].source, "Speaker");
  EXPECT_EQ(records[1].kind, Kind::Stop);
  // Played at frame 3, then 10 frames run: 3 + 10 = 13.
  EXPECT_EQ(records[1].frame, 13);
  // The voice number is what ties a stop to the play it ends.
  EXPECT_EQ(records[1].voice, records[0].voice);

  source->Stop();  // not playing: nothing more
  EXPECT_EQ(recorder->Records().size(), 2u);
  const Json dump = recorder->ToJson();
  EXPECT_EQ(dump["records"][1]["kind"], "stop");
  EXPECT_EQ(dump["records"][0]["clip"], "theme");
}

TEST_F(RecordedAudioTest, PlayingAgainRestartsWithANewVoice) {
  AudioSource* source = MakeSource("Speaker", "button");
  source->Play();
  const uint64_t first = source->Voice();
  Frames(5);
  source->Play();
  EXPECT_NE(source->Voice(), first);
  EXPECT_EQ(recorder->PlayingClips(), std::vector<std::string>{"button"});
  // Play, the stop of the first voice, then the second play. The restart closes the old voice
  // before it opens the new one, so the clip is never counted twice as playing.
  ASSERT_EQ(recorder->Records().size(), 3u);
  EXPECT_EQ(recorder->Records()[1].kind, Kind::Stop);
  EXPECT_EQ(recorder->Records()[1].voice, first);
  // The restarted play lasts its whole length again from the restart.
  Frames(29);
  // 29 of the 30 frames since the restart have passed. Had the clock run on from the first play,
  // the sound would have ended 25 frames after the restart.
  EXPECT_TRUE(source->IsPlaying());
  Frames(1);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(RecordedAudioTest, NonLoopingPlayEndsAfterItsLengthInRealTime) {
  AudioSource* source = MakeSource("Speaker", "button");  // 0.5 s = 30 frames
  Time::SetTimeScale(0.0f);  // game time stopped: the sound still ends on time
  Frames(1);
  source->Play();
  Frames(29);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_TRUE(recorder->IsClipPlaying("button"));
  Frames(1);
  EXPECT_FALSE(source->IsPlaying());
  const auto ends = recorder->RecordsOf(Kind::End, "button");
  ASSERT_EQ(ends.size(), 1u);
  // Played at frame 1 and lasting 30 frames, so it ends at frame 31.
  EXPECT_EQ(ends[0].frame, 31);
  // A natural end is recorded as End alone; Stop is kept for plays that were cut short.
  EXPECT_TRUE(recorder->RecordsOf(Kind::Stop).empty());
  EXPECT_EQ(AudioSystem::Get().PlayingCount(), 0u);
  source->Stop();  // already over: no stop is recorded
  EXPECT_TRUE(recorder->RecordsOf(Kind::Stop).empty());
}

TEST_F(RecordedAudioTest, LoopingPlayGoesOnPastItsLengthUntilStopped) {
  AudioSource* source = MakeSource("Speaker", "button", /*loop=*/true);
  source->Play();
  // At 60 frames a second this is over 3.3 seconds, more than six lengths of the clip. Its
  // manifest entry says "loop": false, so the source's own setting decides.
  Frames(200);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_TRUE(recorder->RecordsOf(Kind::End).empty());
  source->Stop();
  EXPECT_EQ(recorder->RecordsOf(Kind::Stop).size(), 1u);
}

TEST_F(RecordedAudioTest, DisablingOrDeactivatingStopsAndADisabledSourceCannotPlay) {
  AudioSource* a = MakeSource("A", "theme", true);
  AudioSource* b = MakeSource("B", "theme", true);
  a->Play();
  b->Play();
  a->SetEnabled(false);
  b->gameObject()->SetActive(false);
  // Both stops are there without a frame having run: disabling the component and deactivating its
  // object each silence the voice at once.
  EXPECT_EQ(recorder->RecordsOf(Kind::Stop).size(), 2u);
  a->Play();
  EXPECT_FALSE(a->IsPlaying());
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
  // The refused play gives a warning and no record, so the count stays at the two first plays.
  EXPECT_EQ(recorder->PlayCount("theme"), 2);
}

TEST_F(RecordedAudioTest, PlayOnAwakePlaysEachTimeTheSourceIsEnabled) {
  auto* go = GameObject::Create("Auto");
  // The object is inactive while the source is set up, so nothing can play before clip, loop and
  // play-on-awake are all in place.
  go->SetActive(false);
  auto* source = go->AddComponent<AudioSource>();
  source->SetClip(AudioClip::Find("theme"));
  source->SetLoop(true);
  source->SetPlayOnAwake(true);
  EXPECT_EQ(recorder->PlayCount("theme"), 0);
  go->SetActive(true);
  EXPECT_TRUE(source->IsPlaying());
  go->SetActive(false);
  go->SetActive(true);
  // Each activation starts a play of its own; the source does not remember that it has already
  // played.
  EXPECT_EQ(recorder->PlayCount("theme"), 2);
}

TEST_F(RecordedAudioTest, DestroyingAPlayingSourceStopsItsVoice) {
  AudioSource* source = MakeSource("Speaker", "theme", true);
  source->Play();
  Destroy(source->gameObject());
  // The checks wait for a frame after Destroy. From here on the source pointer may be dangling, so
  // they ask the recorder and the audio system instead.
  Frames(1);
  EXPECT_EQ(recorder->RecordsOf(Kind::Stop).size(), 1u);
  EXPECT_EQ(AudioSystem::Get().PlayingCount(), 0u);
  EXPECT_TRUE(recorder->PlayingClips().empty());
}

// Mixer parameters in decibels become linear gains --------------------------------------------

struct GainCase {
  // Turned into a gain by 10^(decibels / 20): -20 gives 0.1 and 6.0206 gives 2. The lowest values
  // are expected as silence.
  float decibels;
  float gain;
};

// The fixture already derives from a gtest test class, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class MixerGainTest : public RecordedAudioTest, public ::testing::WithParamInterface<GainCase> {};

TEST_P(MixerGainTest, ParameterInDecibelsSetsTheGroupsLinearGain) {
  const GainCase c = GetParam();
  ASSERT_TRUE(mixer->SetFloat("SoundVol", c.decibels));
  float read = 1234;
  ASSERT_TRUE(mixer->GetFloat("SoundVol", read));
  // Exact equality: the mixer hands back the decibels it was given, -infinity included, and not a
  // value worked back from the gain.
  EXPECT_EQ(read, c.decibels);
  EXPECT_NEAR(sfx->Gain(), c.gain, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Decibels, MixerGainTest,
    ::testing::Values(GainCase{0.0f, 1.0f}, GainCase{-6.0206f, 0.5f}, GainCase{-20.0f, 0.1f},
                      GainCase{6.0206f, 2.0f}, GainCase{-80.0f, 0.0f},
                      GainCase{-std::numeric_limits<float>::infinity(), 0.0f}));

TEST_F(RecordedAudioTest, MixerChangesAreHeardAtOnceOnPlayingVoices) {
  auto music = mixer->AddGroup("Music", "MusicVol");
  auto master = AudioMixer::Create("Master");
  AudioSource* source = MakeSource("Speaker", "theme", true);
  source->SetVolume(0.5f);
  source->Play();
  const uint64_t voice = source->Voice();
  EXPECT_FLOAT_EQ(recorder->VoiceGain(voice), 0.5f);

  mixer->SetFloat("SoundVol", 20.0f * std::log10(0.5f));
  Frames(1);
  // Half from the source's volume and half from the group at about -6.02 dB: 0.5 * 0.5 = 0.25, on
  // the voice that was already playing.
  EXPECT_NEAR(recorder->VoiceGain(voice), 0.25f, 1e-5f);

  source->SetOutput(music);  // MusicVol is 0 dB
  // Moving to another group changes the same voice without a restart and, unlike the check above,
  // without a frame in between.
  EXPECT_NEAR(recorder->VoiceGain(voice), 0.5f, 1e-5f);

  // A child group multiplies its parent's gain.
  auto voices = mixer->AddGroup("Voices", "VoiceVol", sfx);
  mixer->SetFloat("VoiceVol", -20.0f);
  // -20 dB is 0.1, times the parent's 0.5, which SoundVol still holds: 0.05.
  EXPECT_NEAR(voices->Gain(), 0.05f, 1e-5f);
  // A parent from another mixer is refused.
  auto stray = mixer->AddGroup("Stray", "", master->AddGroup("Top"));
  // The group is still created, only without a parent.
  EXPECT_EQ(stray->Parent(), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST_F(AudioTest, MixerRefusesUnknownParametersAndNaN) {
  EXPECT_FALSE(mixer->SetFloat("MusicVol", -3.0f));
  float read = 7.0f;
  EXPECT_FALSE(mixer->GetFloat("MusicVol", read));
  // A failed read leaves the caller's variable as it was.
  EXPECT_EQ(read, 7.0f);
  mixer->SetFloat("SoundVol", -6.0f);
  EXPECT_FALSE(mixer->SetFloat("SoundVol", std::nanf("")));
  mixer->GetFloat("SoundVol", read);
  EXPECT_EQ(read, -6.0f);
  const auto errors = log.Texts(LogLevel::Error);
  // Three calls were refused, yet two error lines are expected, the first naming the unknown
  // parameter.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("MusicVol"), std::string::npos);
  EXPECT_FLOAT_EQ(DecibelsToGain(GainToDecibels(0.25f)), 0.25f);
  // The logarithm of 0 has no finite value, so silence maps to a constant of its own.
  EXPECT_EQ(GainToDecibels(0.0f), kSilentDecibels);
}

// A clip that cannot be played: one error line naming it, then silence ---------------------

struct SilentCase {
  const char* clip;
  const char* says;  // part of the one error line
};

class SilentClipTest : public RecordedAudioTest,
                       public ::testing::WithParamInterface<SilentCase> {};

TEST_P(SilentClipTest, LogsOneErrorNamingTheClipAndStaysSilent) {
  const SilentCase c = GetParam();
  // Set for every case but felt only by the "button" one, whose manifest entry and file are both
  // good and which can fail only at decoding.
  recorder->FailToDecode("button");
  AudioSource* a = MakeSource("A", c.clip);
  AudioSource* b = MakeSource("B", c.clip, true);
  for (int i = 0; i < 3; ++i) {
    a->Play();
    b->Play();
    Frames(1);
  }
  EXPECT_FALSE(a->IsPlaying());
  EXPECT_FALSE(b->IsPlaying());
  EXPECT_TRUE(recorder->Records().empty());
  const auto errors = log.Texts(LogLevel::Error);
  // Six plays from two sources, one looping and one not, give a single line: the failure belongs
  // to the shared clip, not to the source or the play.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find(std::string("'") + c.clip + "'"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find(c.says), std::string::npos) << errors[0];
  // A decoding failure found while playing also marks the clip itself unplayable.
  EXPECT_FALSE(a->Clip()->Playable());
}

// The clip names become the test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Clips, SilentClipTest,
                         ::testing::Values(SilentCase{"nope", "not in the audio manifest"},
                                           SilentCase{"ghost", "has no file"},
                                           SilentCase{"broken", "malformed"},
                                           SilentCase{"button", "could not be decoded"}),
                         [](const auto& param) { return std::string(param.param.clip); });

TEST_F(RecordedAudioTest, PlayWithoutAClipIsAnErrorEachTime) {
  auto* source = GameObject::Create("Mute")->AddComponent<AudioSource>();
  source->Play();
  EXPECT_FALSE(source->IsPlaying());
  // With no clip to name, the error names the game object.
  EXPECT_TRUE(log.HasSubstring(LogLevel::Error, "'Mute' has no clip"));
}

TEST_F(AudioTest, WithoutAnyManifestAClipIsMissing) {
  Resources::AddJson("audio", "");  // replaced by nothing parseable
  // Drops whatever was logged before, so the count below covers the lookup alone.
  log.Clear();
  const AudioClipRef clip = AudioClip::Find("button");
  // The file is on disk, but without a manifest entry the clip is Missing all the same; Find still
  // returns an object.
  EXPECT_EQ(clip->LoadState(), AudioClip::State::Missing);
  EXPECT_EQ(log.Count(LogLevel::Error), 2u);  // the malformed manifest, then the clip
}

// Without a backend the same logic runs silently --------------------------------------------

TEST_F(AudioTest, WithoutABackendSourcesBehaveTheSameSilently) {
  ASSERT_EQ(AudioSystem::Get().Backend(), nullptr);
  AudioSource* once = MakeSource("Once", "button");
  AudioSource* loop = MakeSource("Loop", "button", true);
  once->Play();
  loop->Play();
  Frames(29);
  EXPECT_TRUE(once->IsPlaying());
  // 29 frames at 60 a second. The tolerance is finer than float spacing near 0.48 (about 3e-8), so
  // the time has to be kept in double precision.
  EXPECT_NEAR(once->PlaybackTime(), 29.0 / 60.0, 1e-9);
  Frames(1);
  EXPECT_FALSE(once->IsPlaying());
  EXPECT_TRUE(loop->IsPlaying());
  EXPECT_EQ(AudioSystem::Get().PlayingCount(), 1u);
  // A clip made in code needs neither manifest entry nor file: it is Ready at once, and Find
  // returns it by name.
  const AudioClipRef made = AudioClip::Create("beep", 0.1f);
  EXPECT_EQ(AudioClip::Find("beep"), made);
  EXPECT_EQ(made->LoadState(), AudioClip::State::Ready);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

}  // namespace
