/*
 * Loads and shows three kinds of ad, each with its own request flag and retry counter. A Request
 * method picks a delay from the retry table and raises the flag, a DoRequest method starts the
 * load once there is a connection, and the load handlers lower the flag and set the counter for
 * the next try. SDK events, zero-delay steps and the callbacks that end a show go through one
 * queue that Update empties in order. Awake has to set the table and the config first; without a
 * config the Request methods do nothing.
 */
#include "game/services/AdsAdmob.h"

#include <fmt/format.h>

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/common/DelayCallMaster.h"
#include "game/common/InternetManager.h"

namespace Zenk::Ads {

using Engine::Bind;
namespace Sdk = Engine::Ads;

namespace {

Engine::Ref<AdsAdmob> g_instance;

/// The devices that always get test ads: the simulator, then the team's own devices.
const std::vector<std::string>& TestDevices() {
  static const std::vector<std::string> devices = {
      "SIMULATOR",
      "0D1C89BEE625C59DD3FEF10AA9EC75E7",
      "F1D664ACD46CD1DE265EDD213D42A1BD",
      "3492DEC6C4DF0AA5525F203A52E1903A",
      "B11607E8894D3D658C300E82B9A95FE5",
      "871837C7079905A5252D768DD7CE042C",
      "09B537DB504C5AB4C7CBE6C5476C2FE8",
      "5CC1A10083B0D2F7F0BFEC43640A26EA",
      "A03F49F32BA7BCE6F4AB1494D152716F",
      "D14027EEA2A741AEDC5D3170ECD4FC8B",
      "4E301E08CEA1CC552CC0E3C20EA5E854",
      "E137069AE1767DBFD58D1C98B284D21A",
      "1533F5ACB6C9D60CFA6BD4C220FF4788",
      "3DE264CA14637C969E211BAC78188134",
      "E01FE1694D85FDD36BFD0119D2E95055",
      "69956E64393AE7368A8FE1CCB9D92559",
      "1D6FB37662A269AC5EF46F9F7E8A666F",
      "5C7FD3F900D5B80F914ACB6FFA79E9A1",
      "8BB102DA469C5EDD8E2B29A9E328A73D",
  };
  return devices;
}

}  // namespace

// =============================================================================================
// [SECTION] Queue, delays, logging
// =============================================================================================

void AdsAdmob::CallbackQueue::Push(std::function<void()> action) {
  // Update stops at the first empty function it pops, so an empty action stored here would cut the
  // drain short. Dropping it also lets handlers pass on a callback that was never set or has
  // already been taken.
  if (!action) return;
  std::lock_guard lock(mutex_);
  actions_.push_back(std::move(action));
}

// The lock is released on return, so the action can call Push itself; the mutex is not recursive,
// and running the action under it would deadlock.
std::function<void()> AdsAdmob::CallbackQueue::Pop() {
  std::lock_guard lock(mutex_);
  if (actions_.empty()) return {};
  std::function<void()> action = std::move(actions_.front());
  actions_.pop_front();
  return action;
}

size_t AdsAdmob::CallbackQueue::Size() const {
  std::lock_guard lock(mutex_);
  return actions_.size();
}

template <class... Args>
std::function<void(Args...)> AdsAdmob::OnMain(void (AdsAdmob::*method)(Args...)) {
  // Holds the queue by shared pointer, so an SDK call that comes after the layer is destroyed
  // still has a live queue to append to.
  return [queue = safeCallback_, self = Engine::Ref<AdsAdmob>(this), method](Args... args) {
    // The arguments are captured by value: one passed by reference, such as the
    // InitializationStatus, is copied before the SDK's call returns and is still valid when Update
    // runs the action.
    queue->Push([self, method, args...] {
      if (AdsAdmob* layer = self.Get()) (layer->*method)(args...);
    });
  };
}

AdsAdmob* AdsAdmob::Instance() { return g_instance.Get(); }
void AdsAdmob::SetInstance(AdsAdmob* layer) { g_instance = layer; }

void AdsAdmob::Log(const std::string& adType, const std::string& msg) const {
  if (config_ && config_->EnableLog) Engine::Log::Info("[Ads.Admob." + adType + "] " + msg);
}

void AdsAdmob::LogError(const std::string& adType, const std::string& msg) const {
  Engine::Log::Error("[Ads.Admob." + adType + "] " + msg);
}

bool AdsAdmob::Blocked() const { return config_ && config_->IsBlockRequest(); }

bool AdsAdmob::IsInternetAvailable() {
  return Zenk::Common::InternetManager::IsInternetAvailable();
}

void AdsAdmob::SafeCallback(std::function<void()> action) {
  safeCallback_->Push(std::move(action));
}

// A zero delay does not run the action inline: it is queued, so the caller finishes first. A
// longer delay becomes a coroutine on this component. The exact comparison with 0 works because
// the delays are whole seconds from retryTimes_.
void AdsAdmob::DelayCallback(float delay, std::function<void()> action) {
  if (!action) return;
  if (delay == 0) {
    SafeCallback(std::move(action));
    return;
  }
  StartCoroutine(Zenk::Common::DelayCallMaster::WaitAndDoIE(delay, std::move(action), true));
}

void AdsAdmob::WaitInternet(std::function<void()> action) {
  if (!action) return;
  Zenk::Common::InternetManager::WaitInternet(this, std::move(action));
}

// Pops until the queue is empty, so an action that kept queuing itself again would stop the frame
// from ending. The catch sits inside the loop: one throwing callback is logged and the actions
// behind it still run.
void AdsAdmob::Update() {
  // Actions queued while this runs are run in the same frame.
  while (std::function<void()> action = safeCallback_->Pop()) {
    try {
      action();
    } catch (...) {
      Engine::Log::Error(
          fmt::format("[Ads.Admob.] a queued callback failed: {}", Engine::CurrentExceptionText()));
    }
  }
}

// =============================================================================================
// [SECTION] Start-up
// =============================================================================================

void AdsAdmob::Awake() {
  if (AdsAdmob* held = Instance(); held && held != this) {
    LogError("", "Initialize multiple times!");
    // Only this component goes: the object may carry the layer that is already running.
    Engine::Destroy(this);
    return;
  }
  SetInstance(this);
  if (!gameObject()->Parent()) Engine::DontDestroyOnLoad(gameObject());
  // Indexed by failures in a row: 0 gives no wait, 1 gives 2 s, 2 gives 5 s, and index 13, the
  // last, gives 600 s. It is filled before config_ is set, because the Request methods return
  // while config_ is null and so never index an empty table.
  retryTimes_ = {0, 2, 5, 10, 20, 60, 60, 120, 120, 240, 240, 400, 400, 600};
  config_ = AdmobConfig::Instance();
  if (!config_) return;  // the error is written; nothing is ever loaded

  Sdk::RequestConfiguration request;
  request.tagForChildDirectedTreatment = true;
  request.testDeviceIds = TestDevices();

  if (config_->UseRewardAd() && config_->RewardID().empty()) {
    LogError("RewardedVideo", "slot id was not config!");
  }
  if (config_->UseInterstitialAd() && config_->InterID().empty()) {
    LogError("Interstitial", "slot id was not config!");
  }
  if (config_->UseBannerAd() && config_->BannerID().empty()) {
    LogError("Banner", "slot id was not config!");
  }

  Engine::Log::Info("[Ads.Admob] SDK Initializing");
  Log("", fmt::format("Start Initializing: appID = {0}, useBanner={1}, useInterstitial={2}, "
                      "useRewardVideo={3}",
                      config_->AppID(), config_->useBannerAd, config_->useInterstitialAd,
                      config_->useRewardVideoAd));

  Sdk::AdNetwork& sdk = Sdk::Sdk();
  // The child-directed tag and the test devices are in place before any load: loads start from
  // queued actions or coroutines, after these settings are made.
  sdk.SetRequestConfiguration(request);
  sdk.Initialize(OnMain(&AdsAdmob::OnInitialized));
  sdk.SetiOSAppPauseOnBackground(true);
  started_ = true;
}

void AdsAdmob::OnDestroy() {
  // The check keeps an extra component, destroyed by Awake, from clearing the running layer's
  // registration.
  if (Instance() == this) SetInstance(nullptr);
  if (bannerView_) bannerView_->Destroy();
}

// An adapter that is not ready is logged and does not hold back the loads. The banner is requested
// here only if it shows by itself; otherwise ShowBanner requests it. config_ is not null, since
// Awake registers this handler after its null check.
void AdsAdmob::OnInitialized(const Sdk::InitializationStatus& status) {
  for (const Sdk::AdapterStatus& adapter : status) {
    if (adapter.ready) {
      Engine::Log::Info("[Ads.Admob] Adapter: " + adapter.name + " initialized.");
    } else {
      Engine::Log::Error("[Ads.Admob] Adapter: " + adapter.name + " not ready.");
    }
  }
  if (config_->AutoShowBanner()) RequestBanner();
  RequestRewardVideo();
  RequestInterstitial();
}

// =============================================================================================
// [SECTION] Scheduling loads
// =============================================================================================

void AdsAdmob::RequestBanner() {
  if (!config_ || Blocked() || !config_->UseBannerAd() || isRequestingBanner_) return;
  const int last = static_cast<int>(retryTimes_.size()) - 1;
  // The cap is written back, so the counter stays inside the table: a 14th failure in a row raises
  // it to 14, which becomes 13 again and waits 600 s.
  if (retryBanner_ > last) retryBanner_ = last;
  const int delay = retryTimes_[static_cast<size_t>(retryBanner_)];
  // Raised before the delay and kept up through the wait for a connection and the load itself, so
  // repeated calls in that time schedule nothing more.
  isRequestingBanner_ = true;
  Log("Banner", fmt::format("Will Request after {0}s, retry={1}", delay, retryBanner_));
  DelayCallback(static_cast<float>(delay), Bind(this, [](AdsAdmob* self) {
                  // The connection is checked when the delay ends, not when it is scheduled.
                  if (IsInternetAvailable()) {
                    self->DoRequestBanner();
                  } else {
                    self->LogError("Banner", "Request: Waiting for internet...");
                    self->WaitInternet(Bind(self, &AdsAdmob::DoRequestBanner));
                  }
                }));
}

// Works like RequestBanner with its own flag and counter, so failures of one kind do not lengthen
// the delays of another.
void AdsAdmob::RequestInterstitial() {
  if (!config_ || Blocked() || !config_->UseInterstitialAd() || isRequestingInter_) return;
  const int last = static_cast<int>(retryTimes_.size()) - 1;
  if (retryInters_ > last) retryInters_ = last;
  const int delay = retryTimes_[static_cast<size_t>(retryInters_)];
  isRequestingInter_ = true;
  Log("Interstitial", fmt::format("Will Request after {0}s, retry={1}", delay, retryInters_));
  DelayCallback(static_cast<float>(delay), Bind(this, [](AdsAdmob* self) {
                  if (IsInternetAvailable()) {
                    self->DoRequestInterstitial();
                  } else {
                    self->LogError("Interstitial", "Request: Waiting for internet...");
                    self->WaitInternet(Bind(self, &AdsAdmob::DoRequestInterstitial));
                  }
                }));
}

// Callers need not check for a pending load first: the flag test turns their extra calls into
// nothing.
void AdsAdmob::RequestRewardVideo() {
  if (!config_ || Blocked() || !config_->UseRewardAd() || isRequestingRewardVideo_) return;
  const int last = static_cast<int>(retryTimes_.size()) - 1;
  if (retryRewardItem_ > last) retryRewardItem_ = last;
  const int delay = retryTimes_[static_cast<size_t>(retryRewardItem_)];
  isRequestingRewardVideo_ = true;
  Log("RewardedVideo", fmt::format("Request after {0}s, retry={1}", delay, retryRewardItem_));
  DelayCallback(static_cast<float>(delay), Bind(this, [](AdsAdmob* self) {
                  if (IsInternetAvailable()) {
                    self->DoRequestReward();
                  } else {
                    self->LogError("RewardedVideo", "Request: Waiting for internet...");
                    self->WaitInternet(Bind(self, &AdsAdmob::DoRequestReward));
                  }
                }));
}

// =============================================================================================
// [SECTION] Banner
// =============================================================================================

Sdk::AdSize AdsAdmob::GetAdsize(BannerSize size) {
  switch (size) {
    case BannerSize::Banner_320x50: return Sdk::AdSize::Banner();
    case BannerSize::IABBanner_468x60: return Sdk::AdSize::IABBanner();
    case BannerSize::Leaderboard_728x90: return Sdk::AdSize::Leaderboard();
    case BannerSize::SmartBanner:
    case BannerSize::MediumRectangle_300x250: return Sdk::AdSize::SmartBanner();
  }
  return Sdk::AdSize::SmartBanner();
}

void AdsAdmob::DoRequestBanner() {
  Log("Banner", "Request starting...");
  // The wish to show the banner outlives the banner it replaces: a banner asked for (or shown)
  // whose load failed is shown when the retried one loads, even with autoShowBanner off.
  const bool wish = waitToShowBanner_ || isBannerShowing_;
  DestroyBanner();
  // With a banner on screen, isBannerShowing_ makes the wish true, DestroyBanner sets both flags
  // to false, and this line marks the new view as waiting, so OnBannerAdLoaded shows it. If
  // isBannerShowing_ were still true, ShowBanner would return at once.
  waitToShowBanner_ = wish;
  bannerView_ = Sdk::Sdk().CreateBanner(
      config_->BannerID(), GetAdsize(config_->BannerSize),
      config_->ShowBannerOnBottom() ? Sdk::AdPosition::Bottom : Sdk::AdPosition::Top);
  // Each handler names its banner: a late event of a banner already replaced is dropped.
  std::weak_ptr<Sdk::BannerView> weak = bannerView_;
  auto queue = safeCallback_;
  Engine::Ref<AdsAdmob> self(this);
  auto post = [queue, self, weak](auto call) {
    queue->Push([self, weak, call] {
      AdsAdmob* layer = self.Get();
      auto banner = weak.lock();
      // Compared when the action runs, on the main thread. The lock alone is not enough: another
      // holder may keep a replaced view alive, and its events would then pass.
      if (layer && banner && banner == layer->bannerView_) call(layer, banner);
    });
  };
  Sdk::BannerEvents events;
  events.loaded = [post] { post([](AdsAdmob* l, auto b) { l->OnBannerAdLoaded(b); }); };
  events.failedToLoad = [post](const Sdk::AdError& error) {
    post([error](AdsAdmob* l, auto b) { l->OnBannerAdFailedToLoad(b, error); });
  };
  events.impressionRecorded = [post] { post([](AdsAdmob* l, auto b) { l->OnBannerAdOpened(b); }); };
  // The handlers go in before LoadAd, so a result that arrives at once still finds them.
  bannerView_->SetEvents(std::move(events));
  bannerView_->LoadAd(CreateAdRequest());
}

void AdsAdmob::OnBannerAdLoaded(std::shared_ptr<Sdk::BannerView>) {
  Log("Banner", "OnAdLoaded.");
  retryBanner_ = 0;
  isRequestingBanner_ = false;
  if (config_->AutoShowBanner() || waitToShowBanner_) ShowBanner();
}

// The flag is lowered before RequestBanner, whose guard would otherwise return. The first failure
// takes retryBanner_ from 0 to 1 and waits 2 s, the second waits 5 s. Unlike the other kinds, the
// banner is retried whatever RequestOnLoadFailed says.
void AdsAdmob::OnBannerAdFailedToLoad(std::shared_ptr<Sdk::BannerView>, Sdk::AdError error) {
  LogError("Banner", "OnAdFailedToLoad: " + error.message + ".");
  isRequestingBanner_ = false;
  ++retryBanner_;
  RequestBanner();
}

void AdsAdmob::OnBannerAdOpened(std::shared_ptr<Sdk::BannerView>) {
  Log("Banner", "OnAdOpened...");
}

// A view counts here even while its ad is still loading. Without one, the call records the wish
// for OnBannerAdLoaded and asks for a load.
void AdsAdmob::ShowBanner() {
  if (isBannerShowing_) return;
  if (bannerView_) {
    waitToShowBanner_ = false;
    isBannerShowing_ = true;
    bannerView_->Show();
    Log("Banner", "Show Start.");
  } else {
    waitToShowBanner_ = true;
    RequestBanner();
  }
}

// Keeps the view, so a later ShowBanner needs no new load. With both flags down, a reload does not
// bring the banner back unless AutoShowBanner is on.
void AdsAdmob::HideBanner() {
  if (!bannerView_) return;
  waitToShowBanner_ = false;
  isBannerShowing_ = false;
  bannerView_->Hide();
}

void AdsAdmob::DestroyBanner() {
  if (!bannerView_) return;
  waitToShowBanner_ = false;
  isBannerShowing_ = false;
  bannerView_->Destroy();
  // Once the pointer is empty, events of the old view that are still queued fail the identity
  // check in DoRequestBanner and are dropped.
  bannerView_.reset();
}

float AdsAdmob::BannerHeight() const {
  return bannerView_ ? bannerView_->GetHeightInPixels() : 0.0f;
}

// =============================================================================================
// [SECTION] Interstitial
// =============================================================================================

void AdsAdmob::DoRequestInterstitial() {
  Log("Interstitial", "Request starting...");
  Sdk::Sdk().LoadInterstitial(config_->InterID(), CreateAdRequest(),
                              OnMain(&AdsAdmob::OnInterLoadDone));
}

// Handles three outcomes: an error, neither ad nor error, and an ad. Each path lowers
// isRequestingInter_, without which RequestInterstitial would return early from then on.
void AdsAdmob::OnInterLoadDone(std::shared_ptr<Sdk::InterstitialAd> ad,
                               std::optional<Sdk::AdError> error) {
  if (error) {
    OnInterFailedToLoad(*error);
    return;
  }
  if (!ad) {
    // Neither an ad nor an error: handled as a failed load, or the kind would never load again.
    Log("Interstitial", "Interstitial ad failed to load.");
    isRequestingInter_ = false;
    // With RequestOnLoadFailed off, the counter stays as it is and no retry is scheduled; the next
    // HasInter or ShowInterstitial call asks again.
    if (config_->RequestOnLoadFailed) {
      ++retryInters_;
      RequestInterstitial();
    }
    return;
  }
  Log("Interstitial", "Interstitial ad loaded.");
  inter_ = ad;
  OnInterLoaded();
  Sdk::FullScreenEvents events;
  events.opened = OnMain(&AdsAdmob::OnInterOpened);
  events.closed = OnMain(&AdsAdmob::OnInterFullScreenClosed);
  events.impressionRecorded = OnMain(&AdsAdmob::OnInterImpression);
  events.clicked = OnMain(&AdsAdmob::OnInterClicked);
  events.failed = OnMain(&AdsAdmob::OnInterFailedToShow);
  events.paid = OnMain(&AdsAdmob::OnInterPaid);
  ad->SetEvents(std::move(events));
}

void AdsAdmob::OnInterLoaded() {
  Log("Interstitial", "OnAdLoaded.");
  retryInters_ = 0;
  isRequestingInter_ = false;
}

void AdsAdmob::OnInterFailedToLoad(Sdk::AdError error) {
  LogError("Interstitial", "OnAdFailedToLoad: " + error.message + ".");
  isRequestingInter_ = false;
  if (config_->RequestOnLoadFailed) {
    // Raised before the request, which reads it to choose the delay: the first failure waits 2 s
    // and not 0.
    ++retryInters_;
    RequestInterstitial();
  }
}

void AdsAdmob::OnInterOpened() {
  Log("Interstitial", "Interstitial ad opening.");
  Log("Interstitial", "OnAdOpened...");
}

void AdsAdmob::OnInterFullScreenClosed() {
  Log("Interstitial", "Interstitial ad closed.");
  OnInterClosed();
}

// Sets the time scale to 1, whatever it was, before the caller's callback runs. That callback is
// queued ahead of the next load, so with the counter at 0 it runs before the load starts.
void AdsAdmob::OnInterClosed() {
  Engine::Time::SetTimeScale(1);
  Log("Interstitial", "OnAdClosed.");
  // Taken, not copied: one show ends in one callback even if the SDK reports twice.
  SafeCallback(std::exchange(onInterSuccess_, nullptr));
  RequestInterstitial();
}

void AdsAdmob::OnInterImpression() {
  Log("Interstitial", "Interstitial ad recorded an impression.");
  Log("Interstitial", "OnAdClosed.");
  // If this load is still pending when the ad closes, the request in OnInterClosed stops at the
  // isRequestingInter_ guard.
  RequestInterstitial();
}

void AdsAdmob::OnInterClicked() { Log("Interstitial", "Interstitial ad recorded a click."); }

// Ends the show as closing does, so a caller waiting for its callback can go on, but leaves the
// time scale alone.
void AdsAdmob::OnInterFailedToShow(Sdk::AdError error) {
  Log("Interstitial", "Interstitial ad failed to show with error: " + error.message);
  SafeCallback(std::exchange(onInterSuccess_, nullptr));
  RequestInterstitial();
}

void AdsAdmob::OnInterPaid(Sdk::AdValue value) {
  Log("Interstitial",
      fmt::format("{0} (currency: {1}, value: {2}", "Interstitial ad received a paid event.",
                  value.currencyCode, value.valueMicros));
}

// In block mode this is true with no ad held, so the result alone does not prove that inter_ is
// set. Polling it while no ad is ready still gives one load at a time, as isRequestingInter_ stops
// the rest.
bool AdsAdmob::HasInter() {
  if (Blocked()) return true;
  if (inter_ && inter_->CanShowAd()) return true;
  RequestInterstitial();
  return false;
}

void AdsAdmob::ShowInterstitial(std::function<void()> callback) {
  // Has to come before HasInter, which also returns true in block mode, when inter_ may be null
  // and must not be used.
  if (Blocked()) {
    if (callback) callback();
    return;
  }
  if (HasInter()) {
    onInterSuccess_ = std::move(callback);
    Log("Interstitial", "Show start..");
    inter_->Show();
  } else {
    Log("Interstitial", "Show failed: ad not ready. Invoke callback.");
    // Runs inside this call, not through the queue, so the caller must be ready for it before
    // ShowInterstitial returns.
    if (callback) callback();
    RequestInterstitial();
  }
}

void AdsAdmob::DestroyInter() {
  if (!inter_) return;
  inter_->Destroy();
  inter_.reset();
}

// =============================================================================================
// [SECTION] Rewarded video
// =============================================================================================

void AdsAdmob::DoRequestReward() {
  Log("RewardedVideo", "Request starting...");
  Sdk::Sdk().LoadRewarded(config_->RewardID(), CreateAdRequest(),
                          OnMain(&AdsAdmob::OnRewardLoadDone));
}

void AdsAdmob::OnRewardLoadDone(std::shared_ptr<Sdk::RewardedAd> ad,
                                std::optional<Sdk::AdError> error) {
  if (error) {
    Log("RewardedVideo", "Rewarded ad failed to load with error: " + error->message);
    OnRewardFailedToLoad(*error);
    return;
  }
  if (!ad) {
    Log("RewardedVideo", "Rewarded ad failed to load.");
    isRequestingRewardVideo_ = false;
    if (config_->RequestOnLoadFailed) {
      ++retryRewardItem_;
      RequestRewardVideo();
    }
    return;
  }
  Log("RewardedVideo", "Rewarded ad loaded.");
  OnRewardLoaded();
  // Stored after OnRewardLoaded, yet listeners still find the new ad: the event is only queued
  // there and is raised once this handler has returned.
  rewardVideo_ = ad;
  Sdk::FullScreenEvents events;
  events.opened = OnMain(&AdsAdmob::OnRewardOpened);
  events.closed = OnMain(&AdsAdmob::OnRewardFullScreenClosed);
  events.impressionRecorded = OnMain(&AdsAdmob::OnRewardImpression);
  events.clicked = OnMain(&AdsAdmob::OnRewardClicked);
  events.failed = OnMain(&AdsAdmob::OnRewardFailedToShow);
  events.paid = OnMain(&AdsAdmob::OnRewardPaid);
  ad->SetEvents(std::move(events));
}

void AdsAdmob::OnRewardLoaded() {
  Log("RewardedVideo", "OnAdLoaded.");
  retryRewardItem_ = 0;
  isRequestingRewardVideo_ = false;
  SafeCallback(Bind(this, [](AdsAdmob* self) { self->OnRewardAdLoaded.Invoke(); }));
}

void AdsAdmob::OnRewardFailedToLoad(Sdk::AdError error) {
  Engine::Log::Error("RewardedVideoOnAdFailedToLoad: " + error.message);
  isRequestingRewardVideo_ = false;
  if (config_->RequestOnLoadFailed) {
    ++retryRewardItem_;
    RequestRewardVideo();
  }
}

void AdsAdmob::OnRewardOpened() {
  Log("RewardedVideo", "Rewarded ad opening.");
  Log("RewardedVideo", "OnAdOpening...");
  Engine::Log::Info("Here OnRewardOpening");
}

void AdsAdmob::OnRewardFullScreenClosed() {
  Log("RewardedVideo", "Rewarded ad closed.");
  OnRewardClosed();
}

// Runs the close callback whether or not a reward was earned; the reward arrives separately
// through OnRewardGranted.
void AdsAdmob::OnRewardClosed() {
  Log("RewardedVideo", "OnAdClosed.");
  SafeCallback(std::exchange(onRewardClose_, nullptr));
  RequestRewardVideo();
  Engine::Log::Info("Here OnRewardClosed");
}

void AdsAdmob::OnRewardImpression() { Log("RewardedVideo", "Rewarded ad recorded an impression."); }

void AdsAdmob::OnRewardClicked() { Log("RewardedVideo", "Rewarded ad recorded a click."); }

// Only the close callback runs, so the caller learns that the show is over without being told of a
// reward.
void AdsAdmob::OnRewardFailedToShow(Sdk::AdError error) {
  LogError("RewardedVideo", "OnAdFailedToShow: " + error.message + ".");
  SafeCallback(std::exchange(onRewardClose_, nullptr));
  RequestRewardVideo();
  Engine::Log::Info("Here OnRewardFailedToShow");
  Log("RewardedVideo", "Rewarded ad failed to show with error: " + error.message);
}

void AdsAdmob::OnRewardPaid(Sdk::AdValue value) {
  Log("RewardedVideo",
      fmt::format("{0} (currency: {1}, value: {2}", "Rewarded ad received a paid event.",
                  value.currencyCode, value.valueMicros));
}

void AdsAdmob::OnRewardGranted(Sdk::Reward reward) {
  Log("RewardedVideo", fmt::format("Rewarded ad granted a reward: {}", reward.amount));
  OnRewardEarnedReward();
}

// The callback is taken out, so a second reward report for the same show grants nothing more.
// onRewardClose_ is left for the close event, so one show can run both callbacks.
void AdsAdmob::OnRewardEarnedReward() {
  Log("RewardedVideo", "OnEarnedReward successfully.");
  SafeCallback(std::exchange(onRewardSuccess_, nullptr));
  Engine::Log::Info("Here OnRewardEarnedReward");
}

bool AdsAdmob::HasRewardVideo() {
  if (Blocked()) return true;
  if (rewardVideo_ && rewardVideo_->CanShowAd()) return true;
  RequestRewardVideo();
  return false;
}

void AdsAdmob::ShowRewardVideo(std::function<void()> onSuccess, std::function<void()> onClosed) {
  // Tested before HasRewardVideo, which is true in block mode even when rewardVideo_ is null. The
  // reward is granted at once and onClosed is not called.
  if (Blocked()) {
    if (onSuccess) onSuccess();
    Engine::Log::Info("Here 1");
    return;
  }
  if (HasRewardVideo()) {
    onRewardSuccess_ = std::move(onSuccess);
    onRewardClose_ = std::move(onClosed);
    Log("RewardedVideo", "Show start...");
    rewardVideo_->Show(OnMain(&AdsAdmob::OnRewardGranted));
  } else {
    Log("RewardedVideo", "Show failed: ad not ready. Invoke onClosed callback.");
    // Without an ad, onSuccess is dropped and onClosed runs inside this call.
    if (onClosed) onClosed();
    RequestRewardVideo();
  }
}

}  // namespace Zenk::Ads
