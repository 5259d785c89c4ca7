// The audio player and the game's catalogue, heard through the recording backend: restarts,
// the two channels, the end of a play in scaled time, stops, scene exits and volumes.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Time.h"
#include "game/audio/AudioManager.h"
#include "game/audio/AudioPlayer.h"
#include "shell/ShellTestKit.h"

using namespace Engine;
using Own::AudioManager;
using Zenk::Audio::Audio;
using Zenk::Audio::AudioPlayer;
using Kind = Engine::AudioRecord::Kind;

namespace {

// Plays clips through AudioPlayer, directly or by way of the AudioManager catalogue, and compares
// two views of the result: the player's own lists of busy and free slots, and the plays, stops and
// ends that the backend recorded. Tests start something, let frames or seconds pass, then check
// that both views agree. The clips made in SetUp last one second each, and the waits in the tests
// are chosen against that length.
class AudioPlayerTest : public TestSupport::ShellWorldTest {
 protected:
  void SetUp() override {
    ShellWorldTest::SetUp();
    one = AudioClip::Create("one_second", 1.0f);
    other = AudioClip::Create("other_second", 1.0f);
  }
  AudioPlayer* Player() { return AudioPlayer::Instance(); }
  // Asks the backend rather than the player, so a slot list that disagrees with what is really
  // sounding shows up.
  std::vector<std::string> Playing() const { return audio->PlayingClips(); }
  AudioClipRef one, other;
};

TEST_F(AudioPlayerTest, TheSameSoundTwiceLeavesOneUnlessAskedToOverlap) {
  Player()->PlaySound(one);
  Frames(6);
  Player()->PlaySound(one);
  EXPECT_EQ(Player()->ListCurrentSound().size(), 1u);
  EXPECT_EQ(audio->PlayCount("one_second"), 2);
  // Two plays and one stop: the restart cut the first voice and started another, instead of
  // ignoring the second request.
  EXPECT_EQ(audio->RecordsOf(Kind::Stop, "one_second").size(), 1u);
  EXPECT_EQ(Playing(), (std::vector<std::string>{"one_second"}));
  EXPECT_EQ(Player()->ListAvailableAud().size(), 1u);  // the first slot went back

  // The last argument allows the overlap. The slot freed by the restart serves this play, which is
  // why the pool stays at two.
  Player()->PlaySound(one, false, false, nullptr, true);
  EXPECT_EQ(Playing(), (std::vector<std::string>{"one_second", "one_second"}));
  EXPECT_EQ(Player()->ListCurrentSound().size(), 2u);
  EXPECT_EQ(Player()->PoolSize(), 2u);  // reused, not grown
}

TEST_F(AudioPlayerTest, ScreenMusicReplacesAllMusicAndCustomMusicPlaysOnceBesideIt) {
  AudioManager* catalogue = AudioManager::Ins();
  catalogue->PlayRandomBGM();
  ASSERT_EQ(Player()->ListCurrentMusic().size(), 1u);
  // The track is drawn at random, so its name is kept for the comparisons further down.
  const std::string game = Player()->ListCurrentMusic()[0]->NameClip();
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test.
  EXPECT_EQ(game.rfind("music_game_", 0), 0u) << game;
  EXPECT_TRUE(Player()->ListCurrentMusic()[0]->Source()->Loop());

  AudioClipRef home = AudioClip::Find("music_home");
  ASSERT_GT(home->Length(), 10.0f);
  catalogue->PlayCustomMusic(home);
  EXPECT_EQ(Playing(), (std::vector<std::string>{game, "music_home"}));
  EXPECT_FALSE(Player()->ListCurrentMusic()[1]->Source()->Loop());

  // The extra 0.1 s carries the clock past the end of the clip, so the slot has been released by
  // the time it is checked.
  Seconds(home->Length() + 0.1);  // the home music ran out; its slot is free, nothing follows
  EXPECT_EQ(Playing(), (std::vector<std::string>{game}));
  EXPECT_EQ(Player()->ListCurrentMusic().size(), 1u);
  EXPECT_EQ(Player()->ListAvailableAud().size(), 1u);

  // The game track loops and would not end by itself, so its absence afterwards shows that screen
  // music stopped it.
  catalogue->PlayBGMSelectSkin();
  EXPECT_EQ(Playing(), (std::vector<std::string>{"music_select"}));
  // The channels stay apart: a sound does not touch the music.
  catalogue->PlayButtonAud();
  EXPECT_EQ(Player()->ListCurrentMusic().size(), 1u);
  EXPECT_EQ(Player()->ListCurrentSound().size(), 1u);
  EXPECT_EQ(Player()->ListCurrentSound()[0]->Source()->Output(), Player()->audioMixerGroups[0]);
  EXPECT_EQ(Player()->ListCurrentMusic()[0]->Source()->Output(), Player()->audioMixerGroups[1]);
}

TEST_F(AudioPlayerTest, OnDoneRunsOnlyAfterANaturalEndWithTheSlotBackInThePool) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas capture nothing; player and clip are
    // passed in.
    void (*stop)(AudioPlayer*, const AudioClipRef&);
  };
  const Case cases[] = {
      {"by name", [](AudioPlayer* p, const AudioClipRef& c) { p->StopSound(c); }},
      {"by channel", [](AudioPlayer* p, const AudioClipRef&) { p->StopSoundList(); }},
      {"restarted", [](AudioPlayer* p, const AudioClipRef& c) { p->PlaySound(c); }},
  };
  for (const Case& c : cases) {
    int done = 0;
    Player()->PlaySound(one, false, false, [&] { ++done; });
    // Stays short of the clip's one second, so the stop hits a sound that is still playing.
    Frames(30);
    c.stop(Player(), one);
    // Runs well past the moment the first play would have ended. In the restarted case the
    // replacement, which has no callback, also finishes in this time.
    Seconds(2);
    EXPECT_EQ(done, 0) << c.name;
    Player()->StopSoundList();
  }
  bool slotFree = false;
  Player()->PlaySound(one, false, false, [&] {
    // Evaluated inside the callback, so it sees the lists at that very moment: nothing current,
    // and as many free slots as the pool holds.
    slotFree = Player()->ListCurrentSound().empty() &&
               Player()->ListAvailableAud().size() == Player()->PoolSize();
  });
  Seconds(1);
  EXPECT_TRUE(slotFree);
}

TEST_F(AudioPlayerTest, TheEndOfAPlayIsTimedInScaledTime) {
  int done = 0;
  Time::SetTimeScale(0.5f);
  Player()->PlaySound(one, false, false, [&] { ++done; });
  // At half speed, 1.05 real seconds are only 0.525 seconds of game time.
  Seconds(1.05);  // the sound itself has run out in real time...
  EXPECT_EQ(audio->RecordsOf(Kind::End, "one_second").size(), 1u);
  EXPECT_EQ(done, 0);  // ...but its slot is held until a second of game time
  EXPECT_EQ(Player()->ListCurrentSound().size(), 1u);
  // Brings the total to 2.0 real seconds, which at half speed is exactly the clip's one second of
  // game time.
  Seconds(0.95);
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(Player()->ListCurrentSound().empty());
  // With game time halted a one-shot's slot is held until time runs again.
  Time::SetTimeScale(0.0f);
  Player()->PlaySound(other);
  Seconds(5);
  EXPECT_EQ(Player()->ListCurrentSound().size(), 1u);
}

TEST_F(AudioPlayerTest, LeavingASceneSilencesEverythingByDefault) {
  RegisterPlainScene("A");
  RegisterPlainScene("B");
  Open("A");
  // Started looping so that it cannot run out during the wait; only the scene change can end it.
  Player()->PlaySound(one, true);
  AudioManager::Ins()->PlayRandomBGM();
  AudioManager::Ins()->PlayCustomMusic(AudioClip::Find("music_home"));
  EXPECT_EQ(Playing().size(), 3u);
  Zenk::Common::LoadSceneManager::LoadScene("B");
  Seconds(1.0);
  EXPECT_TRUE(Playing().empty());
  EXPECT_TRUE(Player()->ListCurrentSound().empty());
  EXPECT_TRUE(Player()->ListCurrentMusic().empty());
  // One looping sound and two music tracks were playing, so three slots come back.
  EXPECT_EQ(Player()->ListAvailableAud().size(), 3u);
}

TEST_F(AudioPlayerTest, TheSettingCanKeepLoopingSoundsAcrossScenes) {
  // Added before the test body first uses the player.
  Resources::AddJson("Audio setting", R"({"isStopSoundOnLoadScene": false})");
  RegisterPlainScene("A");
  RegisterPlainScene("B");
  Open("A");
  Player()->PlaySound(one, true);
  AudioManager::Ins()->PlayRandomBGM();
  Zenk::Common::LoadSceneManager::LoadScene("B");
  Seconds(4);
  // Four seconds is several times the clip's length, so only looping keeps it alive. The music
  // stopped even with the setting off.
  EXPECT_EQ(Playing(), (std::vector<std::string>{"one_second"}));
  Player()->StopSound("one_second");
  EXPECT_TRUE(Playing().empty());
}

TEST_F(AudioPlayerTest, StopBongNoThenPlayBongNoRestartsTheClip) {
  AudioManager* catalogue = AudioManager::Ins();
  catalogue->PlayBalloonPop();
  Frames(6);
  catalogue->StopBalloonPop();
  EXPECT_TRUE(Playing().empty());
  catalogue->PlayBalloonPop();
  const auto plays = audio->RecordsOf(Kind::Play, "pop");
  ASSERT_EQ(plays.size(), 2u);
  // Different voices mean the second play is a new one, not the stopped one resumed.
  EXPECT_NE(plays[0].voice, plays[1].voice);
  // No frame has passed since the second play, so its position is still exactly zero.
  EXPECT_EQ(Player()->ListCurrentSound()[0]->Source()->PlaybackTime(), 0.0);
  EXPECT_EQ(Playing(), (std::vector<std::string>{"pop"}));
}

TEST_F(AudioPlayerTest, ThePoolIsFirstInFirstOutAndGrowsOnlyToTheMostAtOnce) {
  AudioClipRef third = AudioClip::Create("third_second", 1.0f);
  // Each round has two sounds and one music track busy together, so three slots must suffice
  // however many rounds run.
  for (int round = 0; round < 3; ++round) {
    Player()->PlaySound(one);
    Player()->PlaySound(other);
    Player()->PlayMusic(third);
    Player()->StopSoundList();
    Player()->StopMusicList();
  }
  EXPECT_EQ(Player()->PoolSize(), 3u);
  // A copy, so it keeps the order from before the next play takes a slot out.
  const std::vector<Audio*> order = Player()->ListAvailableAud();
  Player()->PlaySound(one);
  EXPECT_EQ(Player()->ListCurrentSound()[0], order[0]);
}

TEST_F(AudioPlayerTest, VolumesAreDecibelsOfTheLinearValueOnTheirMixers) {
  struct Case {
    float value;
    float decibels;
  };
  // Decibels are 20 times the base-10 logarithm of the value: 0.5 gives -6.0206 and 0.1 gives -20.
  // Zero and negative values have no logarithm and map to the silent level.
  const Case cases[] = {{1.0f, 0.0f},
                        {0.5f, -6.0206f},
                        {0.1f, -20.0f},
                        {0.0f, kSilentDecibels},
                        {-1.0f, kSilentDecibels}};
  for (const Case& c : cases) {
    Player()->ChangeSoundVol(c.value);
    Player()->ChangeMusicVol(c.value);
    // Starts at a value no row expects, so a read that wrote nothing would fail the comparison.
    float sound = 99, music = 99;
    ASSERT_TRUE(Player()->audioMixer[0]->GetFloat("SoundVol", sound));
    ASSERT_TRUE(Player()->audioMixer[1]->GetFloat("MusicVol", music));
    EXPECT_NEAR(sound, c.decibels, 1e-3f) << c.value;
    EXPECT_NEAR(music, c.decibels, 1e-3f) << c.value;
  }
  // A playing sound follows its channel at once.
  Player()->ChangeSoundVol(0.5f);
  Player()->PlaySound(one, true);
  Frames(1);
  const uint64_t voice = Player()->ListCurrentSound()[0]->Source()->Voice();
  // The -6.0206 dB on the mixer turns back into a linear gain of 0.5 at the voice.
  EXPECT_NEAR(audio->VoiceGain(voice), 0.5f, 1e-3f);
}

TEST_F(AudioPlayerTest, BadInputIsLoggedAndPlaysNothing) {
  Player()->PlaySound(nullptr);
  EXPECT_TRUE(log.HasSubstring(LogLevel::Error, "without a clip"));
  // Built directly instead of fetched through Ins(), so the shared catalogue and its clips stay
  // out of it.
  AudioManager empty;  // a catalogue whose lists hold nothing
  empty.PlayRandomBGM();
  empty.PlayRandomCorrectAudio();
  EXPECT_TRUE(log.HasSubstring(LogLevel::Error, "_randomBGM holds no clip"));
  EXPECT_TRUE(log.HasSubstring(LogLevel::Error, "_correctVoice holds no clip"));
  // NaN fails every ordered comparison, so a check for values at or below zero would not catch it.
  Player()->ChangeSoundVol(std::nanf(""));
  EXPECT_TRUE(Playing().empty());
  EXPECT_TRUE(Player()->ListCurrentSound().empty());
}

TEST_F(AudioPlayerTest, TheCatalogueNamesTheBakedClips) {
  AudioManager* c = AudioManager::Ins();
  EXPECT_EQ(c->button->Name(), "button");
  EXPECT_EQ(c->launch->Name(), "launch");
  EXPECT_EQ(c->balloonPop->Name(), "pop");
  EXPECT_EQ(c->randomBgm.size(), 3u);
  EXPECT_EQ(c->correctVoice.size(), 7u);
  for (const auto& clip : c->correctVoice) EXPECT_GT(clip->Length(), 0.0f) << clip->Name();
  // Every clip named is in the baked manifest (a missing one would be logged once).
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
  // Praise voices are drawn at random: over many draws every one is heard.
  for (int i = 0; i < 200; ++i) c->PlayCollectAud();
  // With seven clips drawn evenly, the chance that 200 draws miss one is about 3 in 10 trillion.
  for (const auto& clip : c->correctVoice)
    EXPECT_GT(audio->PlayCount(clip->Name()), 0) << clip->Name();
}

}  // namespace
