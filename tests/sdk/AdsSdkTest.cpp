// The simulated ad network: completions on its worker thread at a fixed frame, scripted
// outcomes, the full-screen card with its close button, the banner strip; and reachability.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/Network.h"
#include "engine/sdk/ads/Ads.h"
#include "engine/sdk/ads/SimulatedNetwork.h"
#include "engine/ui/RectTransform.h"
#include "support/UiTestKit.h"

using namespace Engine;
using Engine::Ads::AdKind;
using Engine::Ads::LoadOutcome;

namespace {

// Shared by pointer between the test and the load callback, so the callback's copy keeps it alive
// until the completion has run. `done` is separate because a load may end with neither an ad nor
// an error.
struct LoadResult {
  bool done = false;
  bool gotAd = false;
  std::optional<std::string> error;
  std::thread::id thread;
};

class AdsSdkTest : public TestSupport::UiWorldTest {
 protected:
  Ads::SimulatedNetwork& sim() { return Ads::Simulation(); }

  // Queues one interstitial load and returns at once; the caller must let frames pass before it
  // reads the result. `out`, when given, is filled inside the same callback, so the variable
  // behind it has to live until the load ends.
  std::shared_ptr<LoadResult> LoadInter(std::shared_ptr<Ads::InterstitialAd>* out = nullptr) {
    auto result = std::make_shared<LoadResult>();
    sim().LoadInterstitial("unit", {}, [result, out](auto ad, std::optional<Ads::AdError> error) {
      result->done = true;
      result->gotAd = ad != nullptr;
      if (error) result->error = error->message;
      result->thread = std::this_thread::get_id();
      if (out) *out = ad;
    });
    return result;
  }

  GameObject* Find(const std::string& name) {
    GameObject* found = nullptr;
    // The first match in visiting order wins. Null means no such object exists, which the tests
    // use to prove that a card or a banner has gone.
    world().ForEachObject([&](GameObject& go) {
      if (!found && go.Name() == name) found = &go;
    });
    return found;
  }

  /// The rect of a UI object in screen pixels (the ad canvases are overlays: world = pixels).
  Rect ScreenRect(GameObject* go) {
    // Corners 0 and 2 are opposite, so their difference is the size: (100, 50) and (280, 230) give
    // a rect at (100, 50) that is 180 wide and 180 high.
    const auto corners = RectTransform::Of(go)->WorldCorners();
    return Rect{corners[0].x, corners[0].y, corners[2].x - corners[0].x,
                corners[2].y - corners[0].y};
  }
};

TEST_F(AdsSdkTest, ALoadEndsOnTheWorkerThreadInTheFrameItsDelayEnds) {
  sim().settings.loadDelay = 0.5;  // 30 frames
  auto result = LoadInter();
  // At 60 frames a second, 0.5 s is 30 frames. Checking after 29 and again after one more catches
  // a completion that is a frame early or late.
  Frames(29);
  EXPECT_FALSE(result->done);
  Frames(1);
  ASSERT_TRUE(result->done);
  EXPECT_TRUE(result->gotAd);
  // Being off the test's thread is not enough: the next check ties the callback to the network's
  // own worker.
  EXPECT_NE(result->thread, std::this_thread::get_id());
  EXPECT_EQ(result->thread, sim().WorkerThread());
  EXPECT_EQ(sim().LoadCount(AdKind::Interstitial), 1);
}

TEST_F(AdsSdkTest, ScriptedOutcomesComeFirstThenTheFillRate) {
  // Scripted outcomes are used up in request order: the first load takes the failure, the second
  // the empty result, and the two after them fall back to the fill rate.
  sim().ScriptLoad(AdKind::Interstitial, LoadOutcome::Fail("scripted failure"));
  sim().ScriptLoad(AdKind::Interstitial, LoadOutcome::Nothing());
  auto failed = LoadInter();
  auto nothing = LoadInter();
  // The rate changes from 0 to 1 between two requests with no frame in between, yet one fails and
  // the other fills. So the rate that counts is the one set when the load is requested, not when
  // it completes.
  sim().settings.fillRate = 0;
  auto unfilled = LoadInter();
  sim().settings.fillRate = 1;
  auto filled = LoadInter();
  Seconds(1);
  EXPECT_EQ(failed->error, "scripted failure");
  EXPECT_FALSE(failed->gotAd);
  EXPECT_TRUE(nothing->done);
  // An empty outcome calls back with a null ad and no error, a third case that a caller has to
  // handle besides success and failure.
  EXPECT_FALSE(nothing->gotAd || nothing->error);
  EXPECT_EQ(unfilled->error, "No fill.");
  EXPECT_TRUE(filled->gotAd);
}

TEST_F(AdsSdkTest, TheCardCoversEverythingAndItsCloseButtonShowsWithinFiveSeconds) {
  // A game button under the card must not get the touches.
  MakeImage("GameButton", Root(), {0, 0}, {1920, 1080});
  std::shared_ptr<Ads::InterstitialAd> ad;
  LoadInter(&ad);
  Seconds(1);
  ASSERT_TRUE(ad);
  // Atomic because the handlers may run on a different thread from the one that reads the counts.
  std::atomic<int> opened{0}, closed{0}, impressions{0}, paid{0};
  Ads::FullScreenEvents events;
  events.opened = [&] { ++opened; };
  events.closed = [&] { ++closed; };
  events.impressionRecorded = [&] { ++impressions; };
  events.paid = [&](const Ads::AdValue& v) { paid = static_cast<int>(v.valueMicros); };
  // The handlers have to be in place before Show, or the opening events would find nobody
  // listening.
  ad->SetEvents(events);
  ASSERT_TRUE(ad->CanShowAd());
  ad->Show();
  // Show spends the ad within the call itself, before the frame in which the opened event is
  // counted.
  EXPECT_FALSE(ad->CanShowAd());
  Frames(1);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(impressions, 1);
  EXPECT_EQ(paid, sim().settings.paidValueMicros);
  // The centre lands on the panel and a point near the corner on the shade around it, so neither
  // touch reaches the game button that fills the whole 1920 by 1080 screen.
  EXPECT_EQ(HitAt({960, 540}), "AdPanel");
  EXPECT_EQ(HitAt({40, 40}), "AdShade");

  GameObject* close = Find("AdCloseButton");
  ASSERT_NE(close, nullptr);
  // The button exists from the start but is inactive, so the wait below can hold on to one pointer
  // and watch its state.
  EXPECT_FALSE(close->ActiveInHierarchy());
  int frames = 0;
  // The limit of 300 frames is five seconds. It also ends the loop if the button never appears, so
  // that the test fails instead of hanging.
  while (!close->ActiveInHierarchy() && frames < 5 * 60) {
    Frames(1);
    ++frames;
  }
  EXPECT_TRUE(close->ActiveInHierarchy());
  EXPECT_LE(frames, 5 * 60);
  const Rect button = ScreenRect(close);
  EXPECT_GE(button.width, 180);
  EXPECT_GE(button.height, 180);

  Tap(button.Center());
  Frames(1);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(Find("AdCard"), nullptr);
  EXPECT_EQ(sim().Showing(), nullptr);
  // Touches reach the game again, so closing has removed the shade as well as the panel.
  EXPECT_EQ(HitAt({960, 540}), "GameButton");
}

TEST_F(AdsSdkTest, AFailedShowReportsItsMessageAndShowsNoCard) {
  std::shared_ptr<Ads::InterstitialAd> ad;
  LoadInter(&ad);
  Seconds(1);
  ASSERT_TRUE(ad);
  // The handler holds its own share of the string, so the message has somewhere to go for as long
  // as the handler exists.
  auto failure = std::make_shared<std::string>();
  Ads::FullScreenEvents events;
  events.failed = [failure](const Ads::AdError& e) { *failure = e.message; };
  ad->SetEvents(events);
  sim().FailNextShow(AdKind::Interstitial, "scripted show failure");
  ad->Show();
  Frames(1);
  EXPECT_EQ(*failure, "scripted show failure");
  EXPECT_EQ(Find("AdCard"), nullptr);
}

TEST_F(AdsSdkTest, ARewardedAdGrantsItsRewardWhenTheCloseButtonShows) {
  std::shared_ptr<Ads::RewardedAd> ad;
  sim().LoadRewarded("unit", {}, [&ad](auto loaded, auto) { ad = loaded; });
  Seconds(1);
  ASSERT_TRUE(ad);
  auto reward = std::make_shared<std::atomic<double>>(0);
  ad->Show([reward](const Ads::Reward& r) { reward->store(r.amount); });
  // Stops 0.1 s before the button is due, then moves to 0.1 s after it, so the reward is tied to
  // that moment and not to the opening of the card.
  Seconds(sim().settings.closeButtonDelay - 0.1);
  EXPECT_EQ(reward->load(), 0);
  Seconds(0.2);
  EXPECT_EQ(reward->load(), sim().settings.rewardAmount);
  // The reward arrived while the card was still up, so there is still a card to close here.
  EXPECT_TRUE(sim().CloseCard());
}

TEST_F(AdsSdkTest, EventsRaisedOnAnotherThreadReachTheHandlersThere) {
  std::shared_ptr<Ads::InterstitialAd> ad;
  LoadInter(&ad);
  Seconds(1);
  ASSERT_TRUE(ad);
  std::promise<std::thread::id> clicked;
  Ads::FullScreenEvents events;
  events.clicked = [&clicked] { clicked.set_value(std::this_thread::get_id()); };
  ad->SetEvents(events);
  std::thread other([ad] { Ads::SimulatedNetwork::RaiseNow(ad, Ads::FullScreenEvent::Clicked); });
  // Read before join, because a joined thread object no longer has the id of the thread it ran.
  const std::thread::id otherId = other.get_id();
  // The future blocks until the handler has run, so no frames are needed: RaiseNow calls it
  // directly on the raising thread.
  EXPECT_EQ(clicked.get_future().get(), otherId);
  other.join();
}

struct BannerCase {
  Ads::AdPosition position;
  Ads::AdSize size;
};

class BannerTest : public AdsSdkTest, public ::testing::WithParamInterface<BannerCase> {};

TEST_P(BannerTest, TheStripSitsAtItsEdgeOnceLoadedAndShown) {
  const BannerCase c = GetParam();
  auto banner = sim().CreateBanner("unit", c.size, c.position);
  std::atomic<int> loaded{0}, impressions{0};
  Ads::BannerEvents events;
  events.loaded = [&] { ++loaded; };
  events.impressionRecorded = [&] { ++impressions; };
  banner->SetEvents(events);
  // Load and Show are called back to back. Show on a banner that is not loaded yet draws nothing,
  // but it is remembered and takes effect when the load ends.
  banner->LoadAd({});
  banner->Show();
  EXPECT_EQ(Find("AdBanner"), nullptr);  // nothing before it has loaded
  Seconds(1);
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(impressions, 1);
  GameObject* strip = Find("AdBanner");
  ASSERT_NE(strip, nullptr);
  ASSERT_TRUE(strip->ActiveInHierarchy());
  const Rect r = ScreenRect(strip);
  EXPECT_FLOAT_EQ(r.height, banner->GetHeightInPixels());
  EXPECT_GT(r.height, 0);
  // Screen y grows upwards: a bottom strip starts at y 0, and a top strip ends at 1080.
  if (c.position == Ads::AdPosition::Bottom) {
    EXPECT_NEAR(r.y, 0, 0.01);
  } else {
    EXPECT_NEAR(r.YMax(), 1080, 0.01);
  }
  // A full-width strip spans all 1920 pixels; a fixed size is narrower and centred on x 960.
  if (c.size.fullWidth) {
    EXPECT_NEAR(r.width, 1920, 0.01);
  } else {
    EXPECT_NEAR(r.Center().x, 960, 0.01);
    EXPECT_LT(r.width, 1920);
  }
  // Hide and Show switch the same object off and on at once, without a frame in between. Destroy
  // is given a frame before the object is expected to be gone.
  banner->Hide();
  EXPECT_FALSE(strip->ActiveInHierarchy());
  banner->Show();
  EXPECT_TRUE(strip->ActiveInHierarchy());
  banner->Destroy();
  Frames(1);
  EXPECT_EQ(Find("AdBanner"), nullptr);
  // Hiding and showing again did not record a second impression.
  EXPECT_EQ(impressions, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, BannerTest,
    ::testing::Values(BannerCase{Ads::AdPosition::Bottom, Ads::AdSize::SmartBanner()},
                      BannerCase{Ads::AdPosition::Top, Ads::AdSize::SmartBanner()},
                      BannerCase{Ads::AdPosition::Bottom, Ads::AdSize::Leaderboard()}));

TEST_F(AdsSdkTest, ADestroyedBannerReportsNothingMore) {
  auto banner = sim().CreateBanner("unit", Ads::AdSize::Banner(), Ads::AdPosition::Bottom);
  std::atomic<int> calls{0};
  Ads::BannerEvents events;
  // Success and failure share one counter, so a report of either kind after Destroy would fail the
  // test.
  events.loaded = [&] { ++calls; };
  events.failedToLoad = [&](const Ads::AdError&) { ++calls; };
  banner->SetEvents(events);
  banner->LoadAd({});
  banner->Destroy();
  Seconds(1);
  EXPECT_EQ(calls, 0);
}

TEST_F(AdsSdkTest, TheWorldMayEndWithLoadsPendingAndACardUp) {
  std::shared_ptr<Ads::InterstitialAd> ad;
  LoadInter(&ad);
  Seconds(1);
  ASSERT_TRUE(ad);
  std::atomic<int> raised{0};
  Ads::FullScreenEvents events;
  events.closed = [&] { ++raised; };
  events.failed = [&](const Ads::AdError&) { ++raised; };
  ad->SetEvents(events);
  ad->Show();
  Frames(1);
  ASSERT_NE(Find("AdCard"), nullptr);
  // No frame runs after this request, so the load is certain to be still waiting when the world
  // ends.
  auto pending = LoadInter();
  EndWorld();  // stops the worker with the load queued and the card up
  // Nothing is delivered once the world is gone: no load result, no close of the card, and
  // the ad the game still holds is spent.
  EXPECT_FALSE(pending->done);
  EXPECT_EQ(raised, 0);
  EXPECT_FALSE(ad->CanShowAd());
}

// Reachability --------------------------------------------------------------------------------

class ReachabilityTest : public TestSupport::WorldTest {};

TEST_F(ReachabilityTest, AnOverrideWinsUntilCleared) {
  Network::SetReachabilityOverride(NetworkReachability::NotReachable);
  EXPECT_EQ(Network::InternetReachability(), NetworkReachability::NotReachable);
  Network::SetReachabilityOverride(NetworkReachability::ReachableViaCarrierDataNetwork);
  EXPECT_EQ(Network::InternetReachability(), NetworkReachability::ReachableViaCarrierDataNetwork);
  // An empty optional removes the override, which differs from NotReachable: that is itself an
  // override value.
  Network::SetReachabilityOverride(std::nullopt);
  // The platform answers again: headless, a local network.
  EXPECT_EQ(Network::InternetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
}

}  // namespace
