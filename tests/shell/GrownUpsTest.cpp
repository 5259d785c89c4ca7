// The grown-ups' side on the real content, through taps at the places the layout gives: the
// no-internet dialog (within 2 s of game time, try-again at once and never a second check loop,
// one dialog for the run, never with "play offline"), the parental gate (a new question each
// time, a wrong answer closes it, nothing changes without it), the parents' corner (each switch
// saved to the settings file at once and applied), and the other free games (installed: started;
// not installed: the software centre's page; in the shipped order).
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/backend/headless/HeadlessPlatform.h"
#include "engine/core/Network.h"
#include "engine/core/Prefs.h"
#include "engine/render/Sprite.h"
#include "game/audio/AudioPlayer.h"
#include "game/services/AdsManager.h"
#include "game/shell/CrossPromo.h"
#include "game/shell/InternetCheckerCanvas.h"
#include "game/shell/ParentsCorner.h"
#include "support/MiniGameTestKit.h"
#include "support/TempDir.h"

using namespace Engine;
using Game::Scripts::GrownUps::ParentalGate;
using Game::Scripts::GrownUps::ParentsCorner;

namespace {

class GrownUpsTest : public TestSupport::MiniGameTest {
 protected:
  HeadlessConfig Config() override {
    HeadlessConfig c = MiniGameTest::Config();
    c.dataDir = dir_.Path().string();
    c.seed = 7;
    return c;
  }
  void SetUp() override {
    MiniGameTest::SetUp();
    UseQuickAdNetwork();
    Network::SetReachabilityOverride(std::nullopt);  // the headless platform: reachable
  }
  static void SetOnline(bool online) {
    Network::SetReachabilityOverride(online ? std::nullopt
                                            : std::optional(NetworkReachability::NotReachable));
  }
  /// Home, once the intro is over.
  void OpenHome() {
    Open("MENU");
    Seconds(1);  // the intro's backdrop is up
    ASSERT_GE(RunUntil([&] { return !Find("BgVideo")->ActiveInHierarchy(); }, 15), 0);
    checker = InternetCheckerCanvas::Instance();
    ASSERT_NE(checker, nullptr);
  }
  bool Blocking() { return checker && checker->IsBlocking(); }
  ParentalGate* Gate() { return ParentsCorner::Instance()->gate.Get(); }
  bool GateOpen() { return ParentsCorner::Instance() && Gate()->IsOpen(); }
  /// Types `answer` on the gate's pad and confirms.
  void Answer(int answer) {
    for (char d : std::to_string(answer)) ASSERT_TRUE(TapObject(std::string("GateKey_") + d));
    ASSERT_TRUE(TapObject("GateOk"));
  }
  void OpenCorner() {
    ASSERT_TRUE(TapObject("BtnParents"));
    ASSERT_TRUE(GateOpen());
    Answer(Gate()->Left() * Gate()->Right());
    ASSERT_TRUE(ParentsCorner::Instance()->IsOpen());
  }
  /// The settings file as written.
  Json SavedPrefs() {
    std::ifstream file(dir_.Path() / "prefs.json");
    if (!file) return Json::object();
    return Json::parse(file, nullptr, false);
  }
  float Volume(size_t mixer, const char* parameter) {
    float db = 0;
    EXPECT_TRUE(Zenk::Audio::AudioPlayer::Instance()->audioMixer[mixer]->GetFloat(parameter, db));
    return db;
  }
  std::string PictureOf(const std::string& name) {
    const Image* image = Find(name)->GetComponent<Image>();
    return image && image->sprite() ? image->sprite()->Name() : "";
  }

  TestSupport::TempDir dir_;
  InternetCheckerCanvas* checker = nullptr;
};

// The no-internet dialog ----------------------------------------------------------------------

TEST_F(GrownUpsTest, TheBlockComesWithinTwoSecondsAndGoesWithinTwoOrAtOnceOnTryAgain) {
  OpenHome();
  EXPECT_FALSE(Blocking());
  EXPECT_TRUE(Tappable("BtnPlay"));

  SetOnline(false);
  const double shown = RunUntil([&] { return Blocking(); }, 3);
  EXPECT_GE(shown, 0);
  EXPECT_LE(shown, InternetCheckerCanvas::kCheckSeconds + 1e-6);
  EXPECT_EQ(HitAt(CentreOf(*Find("BtnPlay")).value()), "InternetBlock");  // nothing gets through
  EXPECT_TRUE(Tappable("BtnTryAgain"));
  EXPECT_EQ(audio->PlayCount("voice_no_internet"), 1);
  Seconds(7);
  EXPECT_EQ(audio->PlayCount("voice_no_internet"), 1);  // said when it appears, not every check

  // Try-again while still offline: a check at once, still blocked, and never two loops.
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(TapObject("BtnTryAgain"));
  EXPECT_TRUE(Blocking());
  EXPECT_EQ(checker->RunningRoutines(), 1);

  SetOnline(true);
  const double hidden = RunUntil([&] { return !Blocking(); }, 3);
  EXPECT_GE(hidden, 0);
  EXPECT_LE(hidden, InternetCheckerCanvas::kCheckSeconds + 1e-6);
  EXPECT_TRUE(Tappable("BtnPlay"));

  // Gone and back again; try-again hides it in the frame of the tap.
  SetOnline(false);
  ASSERT_GE(RunUntil([&] { return Blocking(); }, 3), 0);
  Seconds(0.5);  // the next check is 1.5 s away
  SetOnline(true);
  ASSERT_TRUE(TapObject("BtnTryAgain"));
  EXPECT_FALSE(Blocking());
  EXPECT_EQ(checker->RunningRoutines(), 1);
  // The only errors: the ad layer's loads waiting for the network.
  EXPECT_EQ(log.Count(LogLevel::Error), LogCount(LogLevel::Error, "Request: Waiting for internet"));
}

TEST_F(GrownUpsTest, OneDialogForTheRunLaterCopiesRemoveThemselvesAndTheFirstGoesOnChecking) {
  OpenHome();
  InternetCheckerCanvas* first = checker;
  Open("SelectSkin");  // its scene holds a copy too
  Frames(2);
  Open("MENU");
  Frames(2);
  EXPECT_EQ(InternetCheckerCanvas::Instance(), first);
  EXPECT_EQ(FindObjectsOfType<InternetCheckerCanvas>(true).size(), 1u);
  SetOnline(false);
  EXPECT_GE(RunUntil([&] { return first->IsBlocking(); }, 3), 0);
  EXPECT_EQ(first->RunningRoutines(), 1);
}

// The gate ------------------------------------------------------------------------------------

TEST_F(GrownUpsTest, AWrongAnswerClosesTheGateAndNothingChangesWithoutIt) {
  OpenHome();
  ASSERT_TRUE(TapObject("BtnParents"));
  ASSERT_TRUE(GateOpen());
  EXPECT_FALSE(ParentsCorner::Instance()->IsOpen());
  EXPECT_FALSE(Tappable("ToggleNoAds"));  // the corner's switches are not there to tap
  EXPECT_FALSE(Tappable("BtnPlay"));      // nor the game behind the gate
  const std::string question = Find("GateQuestion")->GetComponent<Text>()->text();
  EXPECT_TRUE(std::regex_match(question, std::regex("[2-9] \u00d7 [2-9] = \\?"))) << question;

  std::vector<std::pair<int, int>> asked = {{Gate()->Left(), Gate()->Right()}};
  Answer(Gate()->Left() * Gate()->Right() + 1);
  EXPECT_FALSE(GateOpen());
  EXPECT_FALSE(ParentsCorner::Instance()->IsOpen());
  EXPECT_TRUE(Tappable("BtnPlay"));

  // No answer at all closes it too; every opening asks a new question.
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(TapObject("BtnParents"));
    const std::pair<int, int> now = {Gate()->Left(), Gate()->Right()};
    EXPECT_NE(now, asked.back());
    asked.push_back(now);
    if (i % 2 == 0) {
      ASSERT_TRUE(TapObject("GateOk"));
    } else {
      ASSERT_TRUE(TapObject("BtnCloseGate"));
    }
    EXPECT_FALSE(GateOpen());
  }
  // Past two digits, keys do nothing (a child's long tapping is still one wrong answer).
  ASSERT_TRUE(TapObject("BtnParents"));
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(TapObject("GateKey_1"));
  EXPECT_EQ(Gate()->Typed(), "11");
  ASSERT_TRUE(TapObject("GateOk"));
  EXPECT_FALSE(ParentsCorner::Instance()->IsOpen());

  EXPECT_FALSE(Prefs::HasKey("NO_ADS"));
  EXPECT_TRUE(SavedPrefs().empty());
}

// The corner ----------------------------------------------------------------------------------

TEST_F(GrownUpsTest, EachSwitchShowsItsStateAndIsSavedAndAppliedAtOnce) {
  OpenHome();
  OpenCorner();
  for (const char* name : {"ToggleSound", "ToggleMusic"}) EXPECT_EQ(PictureOf(name), "SwitchOn");
  for (const char* name : {"ToggleNoAds", "ToggleOffline"}) EXPECT_EQ(PictureOf(name), "SwitchOff");
  EXPECT_NEAR(Volume(0, "SoundVol"), 0, 1e-3);

  struct Case {
    const char* toggle;
    const char* key;
    std::function<bool()> applied;
  };
  const std::vector<Case> cases = {
      {"ToggleSound", "SOUND_OFF", [&] { return Volume(0, "SoundVol") <= kSilentDecibels; }},
      {"ToggleMusic", "MUSIC_OFF", [&] { return Volume(1, "MusicVol") <= kSilentDecibels; }},
      {"ToggleNoAds", "NO_ADS", [] { return AdsManager::Instance()->IsRemovedAds(); }},
      {"ToggleOffline", "PLAY_OFFLINE", [&] {
         SetOnline(false);
         Seconds(2.5);
         const bool clear = !Blocking();
         SetOnline(true);
         return clear;
       }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.toggle);
    const std::string before = PictureOf(c.toggle);
    ASSERT_TRUE(TapObject(c.toggle));
    EXPECT_NE(PictureOf(c.toggle), before);
    EXPECT_TRUE(SavedPrefs().contains(c.key));  // on disk, not only in memory
    EXPECT_TRUE(c.applied());
  }
  // Back again: each key gone from the file, sound and music full, adverts on.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.toggle);
    ASSERT_TRUE(TapObject(c.toggle));
    EXPECT_FALSE(SavedPrefs().contains(c.key));
  }
  EXPECT_NEAR(Volume(0, "SoundVol"), 0, 1e-3);
  EXPECT_NEAR(Volume(1, "MusicVol"), 0, 1e-3);
  EXPECT_FALSE(AdsManager::Instance()->IsRemovedAds());

  ASSERT_TRUE(TapObject("BtnCredits"));
  EXPECT_TRUE(Find("Credits")->ActiveInHierarchy());
  ASSERT_TRUE(TapObject("BtnCloseCredits"));
  ASSERT_TRUE(TapObject("BtnCloseParents"));
  EXPECT_FALSE(ParentsCorner::Instance()->IsOpen());
  EXPECT_TRUE(Tappable("BtnPlay"));
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(GrownUpsTest, SwitchesSavedInAnEarlierRunApplyFromTheStart) {
  Prefs::SetInt("MUSIC_OFF", 1);
  Prefs::SetInt("PLAY_OFFLINE", 1);
  SetOnline(false);
  OpenHome();
  EXPECT_LE(Volume(1, "MusicVol"), kSilentDecibels);
  EXPECT_NEAR(Volume(0, "SoundVol"), 0, 1e-3);
  Seconds(5);
  EXPECT_FALSE(Blocking());
}

// The other free games ------------------------------------------------------------------------

TEST_F(GrownUpsTest, AnInstalledGameStartsAndAnotherOpensItsSoftwareCentrePageInShippedOrder) {
  OpenHome();
  HeadlessPlatform* platform = HeadlessPlatform::Current();
  ASSERT_NE(platform, nullptr);
  platform->SetInstalled("org.kde.gcompris");
  OpenCorner();
  Frames(1);
  const std::vector<std::pair<std::string, std::string>> shipped = {
      {"org.kde.gcompris", "PromoGCompris"},
      {"org.tuxpaint.Tuxpaint", "PromoTuxPaint"},
      {"org.kde.ktuberling", "PromoKTuberling"},
      {"com.tux4kids.tuxmath", "PromoTuxMath"},
      {"org.kde.blinken", "PromoBlinken"}};
  for (size_t i = 0; i < shipped.size(); ++i) {
    const std::string name = "CrossPromoItem_" + std::to_string(i);
    SCOPED_TRACE(name);
    EXPECT_EQ(Find(name)->GetComponent<ItemCrossPromo>()->PackageName(), shipped[i].first);
    EXPECT_EQ(PictureOf(name), shipped[i].second);
  }
  EXPECT_EQ(Find("CrossPromoItem_5"), nullptr);

  ASSERT_TRUE(TapObject("CrossPromoItem_0"));
  ASSERT_TRUE(TapObject("CrossPromoItem_1"));
  EXPECT_EQ(platform->Launched(), std::vector<std::string>{"org.kde.gcompris"});
  EXPECT_EQ(platform->Opened(), std::vector<std::string>{"appstream://org.tuxpaint.Tuxpaint"});

  // An entry whose id is not a plain application id opens nothing.
  auto* item = Find("CrossPromoItem_2")->GetComponent<ItemCrossPromo>();
  item->InitItem(nullptr, "org.kde.ktuberling; rm -rf ~");
  ASSERT_TRUE(TapObject("CrossPromoItem_2"));
  EXPECT_EQ(platform->Opened().size(), 1u);
  EXPECT_EQ(platform->Launched().size(), 1u);
  EXPECT_EQ(LogCount(LogLevel::Error, "is not an application id; nothing is opened"), 1u);
}

TEST_F(GrownUpsTest, ThePickersRandomInListDrawsFromTheListOrGivesNone) {
  EXPECT_EQ(CrossPromo::RandomNoRepeat<int>::RandomInList({}), 0);
  EXPECT_EQ(CrossPromo::RandomNoRepeat<std::string>::RandomInList({"only"}), "only");
}

}  // namespace
