// The ads facade and the ad network layer against the scripted simulated network: back-off,
// pacing, the remove-ads flag, block mode, show failures, the main-thread queue, banners,
// connectivity and a missing config.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Network.h"
#include "engine/core/Prefs.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/sdk/ads/SimulatedNetwork.h"
#include "game/services/AdmobConfig.h"
#include "game/services/AdsAdmob.h"
#include "game/services/AdsManager.h"
#include "support/TempDir.h"
#include "support/UiTestKit.h"

using namespace Engine;
using Engine::Ads::AdKind;
using Engine::Ads::LoadOutcome;
using Zenk::Ads::AdsAdmob;

namespace {

class AdsTest : public TestSupport::UiWorldTest {
 protected:
  void SetUp() override {
    UiWorldTest::SetUp();
    // Fixes the connection state, so that loads do not depend on the network of the machine that
    // runs the tests.
    Network::SetReachabilityOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
    // The config has to be registered before the first call to Ads(), since the facade looks it up
    // when it starts.
    Resources::AddJson("AdmobConfig", ConfigJson());
    // Starting takes 0.1 s and a load 0.5 s, so the one second in StartAndLoad covers both.
    sim().settings.initializeDelay = 0.1;
    sim().settings.loadDelay = 0.5;
  }
  // Derived fixtures override this to change the config; SetUp registers whatever it returns.
  virtual std::string ConfigJson() {
    return R"({"EnableLog": true, "UseTestID": true, "autoShowBanner": false})";
  }

  Ads::SimulatedNetwork& sim() { return Ads::Simulation(); }
  // The first call creates the facade if the scene has none, which is why some tests call Ads()
  // and ignore the result.
  AdsManager* Ads() { return AdsManager::Instance(); }
  AdsAdmob* Admob() { return AdsAdmob::Instance(); }
  /// Starts the facade and lets the SDK start and the first loads end.
  void StartAndLoad() {
    Ads();
    Seconds(1);
  }
  GameObject* Find(const std::string& name) {
    GameObject* found = nullptr;
    world().ForEachObject([&](GameObject& go) {
      if (!found && go.Name() == name) found = &go;
    });
    return found;
  }
  std::vector<std::string> Infos(const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& t : log.Texts(LogLevel::Info)) {
      // Searching backwards from position 0 can match only at the start, so this is a prefix test
      // that does not scan the whole text.
      if (t.rfind(prefix, 0) == 0) out.push_back(t);
    }
    return out;
  }
};

TEST_F(AdsTest, StartUpConfiguresAChildDirectedSdkAndLoadsOneOfEachKind) {
  StartAndLoad();
  const auto& config = sim().Configuration();
  EXPECT_TRUE(config.tagForChildDirectedTreatment);
  ASSERT_EQ(config.testDeviceIds.size(), 19u);
  EXPECT_EQ(config.testDeviceIds[0], "SIMULATOR");
  EXPECT_TRUE(log.Has(LogLevel::Info, "[Ads.Admob] SDK Initializing"));
  EXPECT_TRUE(log.Has(LogLevel::Info,
                      "[Ads.Admob.] Start Initializing: appID = "
                      "ca-app-pub-3940256099942544~1458002511, useBanner=true, "
                      "useInterstitial=true, useRewardVideo=true"));
  EXPECT_TRUE(
      log.Has(LogLevel::Info, "[Ads.Admob] Adapter: Engine.Ads.SimulatedNetwork initialized."));
  // Neither Android nor the Windows build: the iOS test identifiers.
  ASSERT_EQ(sim().LoadCount(AdKind::Interstitial), 1);
  ASSERT_EQ(sim().LoadCount(AdKind::Rewarded), 1);
  EXPECT_EQ(sim().LoadCount(AdKind::Banner), 0);  // autoShowBanner is off
  // Both kinds are in one list, so each entry is compared with the test identifier of its own
  // kind.
  for (const auto& load : sim().Loads()) {
    EXPECT_EQ(load.unitId, load.kind == AdKind::Interstitial ? Zenk::Ads::TestIds::kInterIos
                                                             : Zenk::Ads::TestIds::kRewardIos);
  }
  EXPECT_TRUE(Admob()->HasInter());
  EXPECT_TRUE(Admob()->HasRewardVideo());
  EXPECT_TRUE(sim().PauseOnBackground());
}

TEST_F(AdsTest, FailedLoadsBackOffAlongTheTableUpTo600SecondsAndASuccessResets) {
  // Sixteen scripted failures; the seventeenth load finds no script left and fills.
  for (int i = 0; i < 16; ++i) sim().ScriptLoad(AdKind::Interstitial, LoadOutcome::Fail("no"));
  Ads();
  // 0 + 2 + 5 + ... + 600 + 600 + 600 s of waits, and 16 loads of 0.5 s.
  Seconds(3500);
  // The waits before the sixteen loads add up to 3477 s and the loads themselves to 8 s. At 3500 s
  // the sixteenth has therefore failed, and the seventeenth is still in its 600 s wait.
  EXPECT_EQ(sim().LoadCount(AdKind::Interstitial), 16);
  // Seventeen entries for sixteen loads, because the message is logged when a wait begins and not
  // when the load starts.
  const std::vector<int> delays = {0,   2,   5,   10,  20,  60,  60,  120, 120,
                                   240, 240, 400, 400, 600, 600, 600, 600};
  std::vector<std::string> expected;
  for (size_t i = 0; i < delays.size(); ++i) {
    // The retry number stops at 13, the first entry of 600 s, so entries 13 to 16 all read "600s,
    // retry=13".
    expected.push_back(fmt::format("[Ads.Admob.Interstitial] Will Request after {}s, retry={}",
                                   delays[i], std::min<size_t>(i, 13)));
  }
  EXPECT_EQ(Infos("[Ads.Admob.Interstitial] Will Request"), expected);
  EXPECT_TRUE(log.Has(LogLevel::Error, "[Ads.Admob.Interstitial] OnAdFailedToLoad: no."));

  // The gap between the 15th and 16th loads is the capped delay.
  const auto& loads = sim().Loads();
  std::vector<int64_t> frames;
  for (const auto& l : loads) {
    if (l.kind == AdKind::Interstitial) frames.push_back(l.frame);
  }
  // In frames at 60 a second: the 600 s wait plus the 0.5 s load is about 36030, between the
  // limits of 36000 and 36060.
  const int64_t gap = frames[15] - frames[14];
  EXPECT_GE(gap, 60 * 600);
  EXPECT_LE(gap, 60 * 601);

  // The 17th load fills and resets the counter.
  Seconds(601);
  EXPECT_TRUE(Admob()->HasInter());
  EXPECT_EQ(Admob()->RetryInters(), 0);
}

class NoRetryAdsTest : public AdsTest {
  std::string ConfigJson() override {
    // With RequestOnLoadFailed off, a failed load is not followed by another on its own, which
    // leaves HasInter as the only thing in this test that starts one.
    return R"({"EnableLog": true, "RequestOnLoadFailed": false, "autoShowBanner": false,
               "inter_ID_iOS": "inter", "reward_ID_ios": "reward"})";
  }
};

TEST_F(NoRetryAdsTest, HasInterWithoutAnAdSchedulesOneLoadAndAskingAgainNothingMore) {
  sim().ScriptLoad(AdKind::Interstitial, LoadOutcome::Fail("no fill"));
  StartAndLoad();
  ASSERT_EQ(sim().LoadCount(AdKind::Interstitial), 1);
  EXPECT_FALSE(Admob()->IsRequestingInter());  // no retry without RequestOnLoadFailed
  log.Clear();
  // HasInter is more than a query: when no ad is ready it returns false and also schedules a load.
  EXPECT_FALSE(Admob()->HasInter());
  EXPECT_TRUE(Admob()->IsRequestingInter());
  // Asking again, directly or through the facade, finds the request already pending and adds none,
  // hence the single log line below.
  EXPECT_FALSE(Admob()->HasInter());
  EXPECT_FALSE(Ads()->HasInters());
  EXPECT_EQ(Infos("[Ads.Admob.Interstitial] Will Request").size(), 1u);
  // The first retry waits 0 s, so one frame is enough to turn the request into a load.
  Frames(1);
  EXPECT_EQ(sim().LoadCount(AdKind::Interstitial), 2);
  EXPECT_FALSE(Admob()->HasInter());
  // Asking while the load is running does not start another one either.
  EXPECT_EQ(sim().LoadCount(AdKind::Interstitial), 2);
  Seconds(1);
  EXPECT_TRUE(Admob()->HasInter());
}

TEST_F(AdsTest, OneInterstitialPerIntervalOfGameTime) {
  StartAndLoad();
  AdsManager* ads = Ads();
  ASSERT_TRUE(ads->HasInters());  // the first may come at once
  int done = 0;
  ads->ShowInterstitial([&done] { ++done; });
  EXPECT_TRUE(ads->IsAdShowing());
  EXPECT_EQ(ads->CountInter(), 1);
  const double started = Time::Now();
  // Despite its name, this holds the earliest time for the next interstitial: a show at 3 s sets
  // it to 23.
  EXPECT_FLOAT_EQ(ads->LastTimeInter(), static_cast<float>(started + 20));
  Frames(1);
  ASSERT_TRUE(sim().CloseCard());
  Frames(2);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(ads->IsAdShowing());

  Seconds(1);  // the next one has loaded
  // The network layer has an ad ready while the facade still says no, so it is the pacing that
  // holds it back and not a missing ad.
  ASSERT_TRUE(Admob()->HasInter());
  EXPECT_FALSE(ads->HasInters());
  // The small margin keeps rounding in the summed frame times from adding one more pass. The last
  // pass lands on the 20 s mark and must still be refused; the ad is allowed in the frame after
  // it.
  while (Time::Now() + 1e-6 < started + 20) {
    Frames(1);
    EXPECT_FALSE(ads->HasInters()) << Time::Now();
  }
  Frames(1);
  EXPECT_TRUE(ads->HasInters());
  // With no ready ad the callback runs at once and the pacing does not move.
  sim().ScriptLoad(AdKind::Interstitial, LoadOutcome::Fail("no"));
  Admob()->DestroyInter();
  const float before = ads->LastTimeInter();
  ads->ShowInterstitial([&done] { ++done; });
  // No frame has run since the call, so the callback came from inside ShowInterstitial.
  EXPECT_EQ(done, 2);
  EXPECT_EQ(ads->LastTimeInter(), before);
  EXPECT_FALSE(ads->IsAdShowing());
}

TEST_F(AdsTest, NoAdsRemovesBannersAndInterstitialsButNotRewardedVideo) {
  // The presence of the key is what counts, not its value, so even 0 removes the ads.
  Prefs::SetInt("NO_ADS", 0);  // any value
  StartAndLoad();
  AdsManager* ads = Ads();
  EXPECT_TRUE(ads->IsRemovedAds());
  EXPECT_FALSE(ads->HasInters());
  int done = 0;
  ads->ShowInterstitial([&done] { ++done; });
  EXPECT_EQ(done, 1);
  // With ads removed the callback runs at once, but the pacing still moves on by 20 s. That
  // differs from a show with no ready ad, which leaves the pacing alone.
  EXPECT_FLOAT_EQ(ads->LastTimeInter(), static_cast<float>(Time::Now() + 20));
  EXPECT_FALSE(ads->IsAdShowing());
  EXPECT_EQ(sim().Showing(), nullptr);
  ads->ShowBanner();
  Seconds(1);
  EXPECT_TRUE(sim().Banners().empty());
  EXPECT_EQ(ads->GetBannerHeight(), 0);
  // Rewarded video is exempt from the flag, so its ad was loaded as usual.
  EXPECT_TRUE(ads->HasRewardVideo());
}

// What the README tells a parent to write.
class ParentFileAdsTest : public AdsTest {
 protected:
  HeadlessConfig Config() override {
    // Written while the config is being built, so the file is in place before a world that uses
    // this directory starts.
    std::ofstream(dir_.Path() / "prefs.json") << R"({"NO_ADS": 1})";
    HeadlessConfig c = AdsTest::Config();
    c.dataDir = dir_.Path().string();
    return c;
  }
  TestSupport::TempDir dir_;
};

TEST_F(ParentFileAdsTest, TheKeyWrittenInTheSettingsFileRemovesAds) {
  StartAndLoad();
  EXPECT_TRUE(Ads()->IsRemovedAds());
  EXPECT_FALSE(Ads()->HasInters());
}

TEST_F(AdsTest, SetRemovedAdsStoresTheFlagAndDestroysTheBanner) {
  StartAndLoad();
  Ads()->ShowBanner();
  Seconds(1);
  ASSERT_NE(Find("AdBanner"), nullptr);
  // The height is checked above zero first, so that the zero after the removal means something.
  EXPECT_GT(Ads()->GetBannerHeight(), 0);
  Ads()->SetRemovedAds();
  Frames(1);
  EXPECT_EQ(Prefs::GetInt("NO_ADS"), 1);
  EXPECT_EQ(Find("AdBanner"), nullptr);
  EXPECT_EQ(Ads()->GetBannerHeight(), 0);
}

class BlockedAdsTest : public AdsTest {
  std::string ConfigJson() override { return R"({"isBlockRequest": true})"; }
};

TEST_F(BlockedAdsTest, BlockModeLoadsNothingAndEndsEveryShowAtOnce) {
  StartAndLoad();
  Seconds(5);
  EXPECT_TRUE(sim().Loads().empty());
  // Block mode claims to have an ad although nothing was loaded, so that callers go on to Show,
  // which then ends at once.
  EXPECT_TRUE(Admob()->HasInter());
  EXPECT_TRUE(Admob()->HasRewardVideo());
  int inter = 0, success = 0, closed = 0;
  Admob()->ShowInterstitial([&] { ++inter; });
  EXPECT_EQ(inter, 1);
  // A blocked rewarded show counts as earned: success runs inside the call, and the closed
  // callback never comes, not even a second later.
  Ads()->ShowRewardVideo([&] { ++success; }, [&] { ++closed; });
  EXPECT_EQ(success, 1);
  EXPECT_EQ(closed, 0);
  EXPECT_FALSE(Ads()->IsAdShowing());
  EXPECT_TRUE(log.Has(LogLevel::Info, "Here 1"));
  Seconds(1);
  EXPECT_EQ(closed, 0);
  EXPECT_TRUE(sim().Loads().empty());
}

TEST_F(AdsTest, AFailedShowEndsInTheCallbackOnceAndLoadsAgain) {
  StartAndLoad();
  sim().FailNextShow(AdKind::Interstitial, "show broke");
  int done = 0;
  Ads()->ShowInterstitial([&done] { ++done; });
  // The failure is not handled inside the call. It passes through the queue of the main thread, so
  // the callback needs frames to run.
  EXPECT_EQ(done, 0);
  Frames(3);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(Ads()->IsAdShowing());
  EXPECT_TRUE(
      log.Has(LogLevel::Info,
              "[Ads.Admob.Interstitial] Interstitial ad failed to show with error: show broke"));
  // The failed show has used up its ad, so the layer is already asking for a new one.
  EXPECT_TRUE(Admob()->IsRequestingInter());

  sim().FailNextShow(AdKind::Rewarded, "reward broke");
  int success = 0, closed = 0;
  Ads()->ShowRewardVideo([&] { ++success; }, [&] { ++closed; });
  Frames(3);
  // A rewarded ad that fails to show gives no reward, but the game still gets its closed callback
  // and can go on.
  EXPECT_EQ(success, 0);
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(
      log.Has(LogLevel::Error, "[Ads.Admob.RewardedVideo] OnAdFailedToShow: reward broke."));
  EXPECT_TRUE(log.Has(LogLevel::Info, "Here OnRewardFailedToShow"));
  // Leaves time for a late or repeated report, which would raise the counts above one.
  Seconds(1);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(closed, 1);
}

TEST_F(AdsTest, ACloseFromAnotherThreadRunsTheCallbackOnTheMainThreadNextFrame) {
  StartAndLoad();
  std::thread::id ranOn;
  int done = 0;
  Admob()->ShowInterstitial([&] {
    ++done;
    ranOn = std::this_thread::get_id();
  });
  Frames(2);  // opened, impression and paid have been handled
  auto ad = sim().Showing();
  ASSERT_TRUE(ad);
  // The queue must be empty here, or the count of 1 further down could belong to an earlier event.
  ASSERT_EQ(Admob()->QueuedCallbacks(), 0u);
  // Serves as a marker: handling the close sets the scale back to 1, so a value of 0 later proves
  // that it has not been handled yet.
  Time::SetTimeScale(0);
  std::thread sdk([ad] { Ads::SimulatedNetwork::RaiseNow(ad, Ads::FullScreenEvent::Closed); });
  // After the join the event has certainly been raised, so the checks below do not depend on
  // thread timing.
  sdk.join();
  // Only queued: nothing of the layer or the game ran inside the SDK's event.
  EXPECT_EQ(done, 0);
  EXPECT_EQ(Time::TimeScale(), 0);
  EXPECT_EQ(Admob()->QueuedCallbacks(), 1u);
  // The queue is emptied even though game time stands still at scale 0; a queue that waited for
  // scaled time would never deliver the close.
  Frames(1);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(ranOn, std::this_thread::get_id());
  EXPECT_EQ(Time::TimeScale(), 1);
  EXPECT_TRUE(log.Has(LogLevel::Info, "[Ads.Admob.Interstitial] OnAdClosed."));
  // The card's own close reports a second close: the callback is not run twice.
  sim().CloseCard();
  Frames(3);
  EXPECT_EQ(done, 1);
}

TEST_F(AdsTest, TappingTheCardsCloseButtonEndsTheInterstitial) {
  StartAndLoad();
  int done = 0;
  Ads()->ShowInterstitial([&done] { ++done; });
  // Long enough for the close button to have become active; a tap before that would have nothing
  // to hit.
  Seconds(5);
  GameObject* close = Find("AdCloseButton");
  ASSERT_NE(close, nullptr);
  ASSERT_TRUE(close->ActiveInHierarchy());
  const auto corners = RectTransform::Of(close)->WorldCorners();
  // The midpoint of two opposite corners is the centre of the button.
  Tap({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
  Frames(2);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(Find("AdCard"), nullptr);
}

TEST_F(AdsTest, ARewardedAdRunsSuccessWhenEarnedAndClosedWhenClosed) {
  StartAndLoad();
  int available = 0;
  // Added after the first rewarded ad has loaded, so the count of 1 below comes from the ad that
  // replaces it.
  Ads()->onRewardAvailable.Add([&] { ++available; });
  int success = 0, closed = 0;
  Ads()->ShowRewardVideo([&] { ++success; }, [&] { ++closed; });
  // Ends 0.2 s after the close button is due: the reward has been earned but the card is still
  // open, so success has run and closed has not.
  Seconds(sim().settings.closeButtonDelay + 0.2);
  EXPECT_EQ(success, 1);
  EXPECT_EQ(closed, 0);
  EXPECT_TRUE(log.Has(LogLevel::Info, "Here OnRewardEarnedReward"));
  sim().CloseCard();
  Seconds(1);  // closes, and the next rewarded ad loads
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(Ads()->IsAdShowing());
  EXPECT_EQ(available, 1);
  // Without a ready ad, onClosed runs at once and a missing one still clears the flag.
  sim().ScriptLoad(AdKind::Rewarded, LoadOutcome::Fail("no"));
  Ads()->ShowRewardVideo([&] { ++success; }, [&] { ++closed; });
  Ads()->ShowRewardVideo([&] { ++success; });  // the next load is running: still none
  EXPECT_FALSE(Ads()->IsAdShowing());
}

TEST_F(AdsTest, ShowBannerBeforeABannerExistsShowsItOnceLoadedUnlessHiddenFirst) {
  StartAndLoad();
  ASSERT_TRUE(sim().Banners().empty());
  Ads()->ShowBanner();
  // There is no banner to show yet, so the layer keeps the wish and acts on it when the load ends.
  EXPECT_TRUE(Admob()->WaitToShowBanner());
  Seconds(1);
  GameObject* strip = Find("AdBanner");
  ASSERT_NE(strip, nullptr);
  EXPECT_TRUE(strip->ActiveInHierarchy());
  EXPECT_TRUE(Admob()->IsBannerShowing());

  // A new banner: hidden while it loads, so it never shows.
  Admob()->DestroyBanner();
  Ads()->ShowBanner();
  Frames(2);  // the request has started; the banner object exists and loads
  ASSERT_TRUE(Admob()->Banner());
  // Hiding before the load ends withdraws the wish. The load still completes, but its banner stays
  // out of sight.
  Ads()->HideBanner();
  EXPECT_FALSE(Admob()->WaitToShowBanner());
  Seconds(1);
  GameObject* second = Find("AdBanner");
  // Both outcomes count as hidden: no strip was ever built, or one exists but is inactive.
  EXPECT_TRUE(second == nullptr || !second->ActiveInHierarchy());
  EXPECT_FALSE(Admob()->IsBannerShowing());
}

// A banner asked for with autoShowBanner off, whose first load fails: the retry replaces the
// failed banner and must still show once it loads. Hidden meanwhile, it stays hidden.
TEST_F(AdsTest, ABannerWhoseLoadFailedShowsWhenItsRetryLoadsUnlessHiddenMeanwhile) {
  StartAndLoad();
  sim().ScriptLoad(AdKind::Banner, LoadOutcome::Fail("no fill"));
  Ads()->ShowBanner();
  Seconds(1);
  EXPECT_TRUE(log.Has(LogLevel::Error, "[Ads.Admob.Banner] OnAdFailedToLoad: no fill."));
  EXPECT_FALSE(Admob()->IsBannerShowing());
  Seconds(3);  // the retry comes 2 s after the failure and loads 0.5 s later
  // The failed banner and its replacement are separate objects, so two have been created by now.
  ASSERT_EQ(sim().Banners().size(), 2u);
  GameObject* strip = Find("AdBanner");
  ASSERT_NE(strip, nullptr);
  EXPECT_TRUE(strip->ActiveInHierarchy());
  EXPECT_TRUE(Admob()->IsBannerShowing());
  // The wish is spent once the banner shows; left set, it could bring up a later banner that
  // nobody asked for.
  EXPECT_FALSE(Admob()->WaitToShowBanner());

  // Again, but hidden while the retry waits: the wish is gone, the new banner stays hidden.
  Admob()->DestroyBanner();
  Frames(1);
  sim().ScriptLoad(AdKind::Banner, LoadOutcome::Fail("no fill"));
  Ads()->ShowBanner();
  Seconds(1);
  // By now the first load has failed and the retry is in its 2 s wait, so this withdraws the wish
  // while no load is running.
  Ads()->HideBanner();
  Seconds(3);
  // The list also keeps banners that were destroyed: two from the first half and two from this
  // one.
  ASSERT_EQ(sim().Banners().size(), 4u);
  GameObject* hidden = Find("AdBanner");
  EXPECT_TRUE(hidden == nullptr || !hidden->ActiveInHierarchy());
  EXPECT_FALSE(Admob()->IsBannerShowing());
}

struct SizeCase {
  Zenk::Ads::BannerSize size;
  Ads::AdSize expected;
};

// Needs no world, since the mapping from configured size to SDK size is a static function.
class BannerSizeTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(BannerSizeTest, EachConfiguredSizeGivesItsSdkSize) {
  EXPECT_EQ(AdsAdmob::GetAdsize(GetParam().size), GetParam().expected);
}

// MediumRectangle_300x250 deliberately expects the smart banner and not a rectangle; the other
// four sizes map to their namesakes.
INSTANTIATE_TEST_SUITE_P(
    Sizes, BannerSizeTest,
    ::testing::Values(
        SizeCase{Zenk::Ads::BannerSize::SmartBanner, Ads::AdSize::SmartBanner()},
        SizeCase{Zenk::Ads::BannerSize::Banner_320x50, Ads::AdSize::Banner()},
        SizeCase{Zenk::Ads::BannerSize::MediumRectangle_300x250, Ads::AdSize::SmartBanner()},
        SizeCase{Zenk::Ads::BannerSize::IABBanner_468x60, Ads::AdSize::IABBanner()},
        SizeCase{Zenk::Ads::BannerSize::Leaderboard_728x90, Ads::AdSize::Leaderboard()}));

class MediumRectangleAdsTest : public AdsTest {
  std::string ConfigJson() override {
    // autoShowBanner is left out here and the banner still appears without ShowBanner, so the
    // setting is on by default.
    return R"({"UseTestID": true, "BannerSize": "MediumRectangle_300x250",
               "showBannerOnBottom": false})";
  }
};

TEST_F(MediumRectangleAdsTest, TheAutoShownBannerIsTheSmartBannerAtTheTop) {
  StartAndLoad();
  ASSERT_EQ(sim().Banners().size(), 1u);
  EXPECT_EQ(sim().Banners()[0].size, Ads::AdSize::SmartBanner());
  EXPECT_EQ(sim().Banners()[0].position, Ads::AdPosition::Top);
  EXPECT_EQ(sim().Banners()[0].unitId, Zenk::Ads::TestIds::kBannerIos);
  GameObject* strip = Find("AdBanner");
  ASSERT_NE(strip, nullptr);
  EXPECT_TRUE(strip->ActiveInHierarchy());
}

TEST_F(AdsTest, LoadsWaitForConnectivity) {
  // Set before the facade starts, so that its very first requests already find no connection.
  Network::SetReachabilityOverride(NetworkReachability::NotReachable);
  Ads();
  Seconds(30);
  EXPECT_TRUE(sim().Loads().empty());
  EXPECT_TRUE(
      log.Has(LogLevel::Error, "[Ads.Admob.Interstitial] Request: Waiting for internet..."));
  EXPECT_TRUE(
      log.Has(LogLevel::Error, "[Ads.Admob.RewardedVideo] Request: Waiting for internet..."));
  Network::SetReachabilityOverride(NetworkReachability::ReachableViaCarrierDataNetwork);
  // The waiting requests look at the connection each frame, so one frame after it returns both
  // loads have started, with no back-off delay.
  Frames(1);
  EXPECT_EQ(sim().LoadCount(AdKind::Interstitial), 1);
  EXPECT_EQ(sim().LoadCount(AdKind::Rewarded), 1);
  Seconds(1);
  EXPECT_TRUE(Ads()->HasInters());
}

TEST_F(AdsTest, ASecondFacadeRemovesItsOwnObject) {
  AdsManager* first = Ads();
  auto* other = GameObject::Create("Other");
  other->AddComponent<AdsManager>();
  // The second component finds an instance already registered and takes its whole object away, not
  // just itself.
  Frames(1);
  EXPECT_EQ(Find("Other"), nullptr);
  EXPECT_EQ(AdsManager::Instance(), first);
  // The duplicate gave up before it reached the network layer, so that was not started twice.
  EXPECT_FALSE(log.Has(LogLevel::Error, "[Ads.Admob.] Initialize multiple times!"));
}

TEST_F(AdsTest, WithoutTheNetworkLayerEveryShowEndsAtOnce) {
  // A facade built with useAdmob off, as a scene could set it before it wakes.
  Resources::AddTemplate(
      "NoAdmob", [](GameObject& root) { root.AddComponent<AdsManager>()->useAdmob = false; });
  // This has to come before the first Instance() call, which would otherwise create a facade with
  // the default settings.
  Instantiate(*Resources::LoadTemplate("NoAdmob"));
  AdsManager* ads = AdsManager::Instance();
  ASSERT_FALSE(ads->useAdmob);
  Seconds(2);
  EXPECT_EQ(ads->Admob(), nullptr);
  EXPECT_TRUE(sim().Loads().empty());
  EXPECT_FALSE(ads->HasInters());
  EXPECT_FALSE(ads->HasRewardVideo());
  int inter = 0, success = 0, closed = 0;
  ads->ShowInterstitial([&] { ++inter; });
  ads->ShowRewardVideo([&] { ++success; }, [&] { ++closed; });
  EXPECT_EQ(inter, 1);
  // Without the layer a rewarded show ends as closed and not as earned, the reverse of block mode.
  EXPECT_EQ(success, 0);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(ads->GetBannerHeight(), 0);
}

struct BadConfigCase {
  const char* name;
  // Null and an empty or broken text are different cases: null registers no asset, the others
  // register one that cannot be used.
  const char* json;  // null: no asset at all
};

class BadConfigTest : public AdsTest, public ::testing::WithParamInterface<BadConfigCase> {
  std::string ConfigJson() override { return GetParam().json ? GetParam().json : ""; }
  void SetUp() override {
    // Calls the base of AdsTest directly, because AdsTest::SetUp would register a config asset
    // even in the case that needs none.
    TestSupport::UiWorldTest::SetUp();
    Network::SetReachabilityOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
    if (GetParam().json) Resources::AddJson("AdmobConfig", GetParam().json);
  }
};

TEST_P(BadConfigTest, AMissingOrDamagedConfigLoadsNoAdAndTheGamePlaysOn) {
  AdsManager* ads = Ads();
  Seconds(5);
  EXPECT_EQ(log.Count(LogLevel::Error) >= 1, true);
  const auto errors = log.Texts(LogLevel::Error);
  // A damaged config is reported with the same message as a missing one, and exactly once although
  // several calls follow.
  EXPECT_EQ(std::count(errors.begin(), errors.end(),
                       "[Ads] AdmobConfig file not found at Resources/AdmobConfig"),
            1);
  EXPECT_TRUE(sim().Loads().empty());
  // Without a usable config the SDK is not even started, so no load could be waiting for it.
  EXPECT_FALSE(sim().InitializeCalled());
  EXPECT_FALSE(ads->HasInters());
  int done = 0, closed = 0;
  ads->ShowInterstitial([&] { ++done; });
  // A null success callback is accepted: with no ad to show, only the closed callback runs.
  ads->ShowRewardVideo(nullptr, [&] { ++closed; });
  ads->ShowBanner();
  EXPECT_EQ(done, 1);
  EXPECT_EQ(closed, 1);
  // Gives a banner request time to start, so the empty list shows that ShowBanner was ignored and
  // not merely slow.
  Seconds(1);
  EXPECT_TRUE(sim().Banners().empty());
}

// Two cases are not readable as a config at all, and two are valid JSON with a wrong value: a
// string where a switch is expected, and a number where the other configs give the name of a size.
// The last argument turns each case's name into the test's suffix, so the names must be unique.
INSTANTIATE_TEST_SUITE_P(Configs, BadConfigTest,
                         ::testing::Values(BadConfigCase{"missing", nullptr},
                                           BadConfigCase{"not_json", "{ not json"},
                                           BadConfigCase{"wrong_type", R"({"EnableLog": "yes"})"},
                                           BadConfigCase{"bad_size", R"({"BannerSize": 9})"}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
