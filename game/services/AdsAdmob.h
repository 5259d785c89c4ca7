// AdsAdmob: the ad network layer between the ads facade (AdsManager) and the ads SDK. It starts
// the SDK for a child-directed app, keeps one banner, one interstitial and one rewarded ad
// loaded, schedules every load through a fixed back-off table, waits for connectivity before
// loading (InternetManager's shared wait), and hands everything the SDK reports to the main thread
// through a lock-guarded queue that is drained once per frame.
//
// Threads: the SDK may call back on any thread. Its handlers here only append to the queue; the
// layer's own work (flags, counters, loads, the time scale) and the game's callbacks run when
// the main thread drains it. The handlers hold the queue (shared) and a Ref to the layer, which
// is read only on the main thread, so a late event finds nothing instead of a freed layer.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/sdk/ads/Ads.h"
#include "game/services/AdmobConfig.h"
#include "game/services/BannerSize.h"

namespace Zenk::Ads {

class AdsAdmob : public Engine::Behaviour {
 public:
  /// Callbacks waiting for the main thread: appending and taking hold one lock; an action runs
  /// outside it.
  class CallbackQueue {
   public:
    void Push(std::function<void()> action);
    /// The front action, or an empty one when the queue is empty.
    std::function<void()> Pop();
    size_t Size() const;

   private:
    mutable std::mutex mutex_;
    std::deque<std::function<void()>> actions_;
  };

  /// The one layer (null when none lives).
  static AdsAdmob* Instance();
  static void SetInstance(AdsAdmob* layer);

  /// True in block mode, or when an interstitial is loaded and can be shown; otherwise
  /// schedules a load and is false.
  bool HasInter();
  /// The same for the rewarded ad.
  bool HasRewardVideo();
  /// The banner's height in pixels; 0 without a banner.
  float BannerHeight() const;
  void ShowBanner();
  void HideBanner();
  void DestroyBanner();
  /// Shows the interstitial; `callback` runs (on the main thread) when it has closed or could
  /// not show, at once when none is ready.
  void ShowInterstitial(std::function<void()> callback = {});
  /// Shows the rewarded ad: `onSuccess` when the reward is earned, `onClosed` when the ad closes
  /// or cannot show.
  void ShowRewardVideo(std::function<void()> onSuccess, std::function<void()> onClosed = {});
  /// Destroys and forgets the held interstitial.
  void DestroyInter();

  /// Raised on the main thread each time a rewarded ad has loaded.
  Engine::Event<> OnRewardAdLoaded;

  /// The SDK's size for a configured banner size.
  static Engine::Ads::AdSize GetAdsize(BannerSize size);
  /// Whether the network is reachable (by carrier data or local network): InternetManager's.
  static bool IsInternetAvailable();

  /// Delays in seconds of the next load after 0, 1, 2... failures in a row.
  const std::vector<int>& RetryTimes() const { return retryTimes_; }
  int RetryBanner() const { return retryBanner_; }
  int RetryInters() const { return retryInters_; }
  int RetryRewardItem() const { return retryRewardItem_; }
  bool IsRequestingBanner() const { return isRequestingBanner_; }
  bool IsRequestingInter() const { return isRequestingInter_; }
  bool IsRequestingRewardVideo() const { return isRequestingRewardVideo_; }
  bool IsBannerShowing() const { return isBannerShowing_; }
  bool WaitToShowBanner() const { return waitToShowBanner_; }
  const std::shared_ptr<Engine::Ads::InterstitialAd>& Inter() const { return inter_; }
  const std::shared_ptr<Engine::Ads::RewardedAd>& RewardVideo() const { return rewardVideo_; }
  const std::shared_ptr<Engine::Ads::BannerView>& Banner() const { return bannerView_; }
  /// Callbacks waiting for the next frame.
  size_t QueuedCallbacks() const { return safeCallback_->Size(); }

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Log(const std::string& adType, const std::string& msg) const;
  void LogError(const std::string& adType, const std::string& msg) const;
  bool Blocked() const;

  void OnInitialized(const Engine::Ads::InitializationStatus& status);
  void RequestBanner();
  void RequestInterstitial();
  void RequestRewardVideo();
  void DoRequestBanner();
  void DoRequestInterstitial();
  void DoRequestReward();
  Engine::Ads::AdRequest CreateAdRequest() const { return {}; }
  void SafeCallback(std::function<void()> action);
  void DelayCallback(float delay, std::function<void()> action);
  void WaitInternet(std::function<void()> action);
  /// Calls `method` on this layer on the main thread, whatever thread calls the result.
  template <class... Args>
  std::function<void(Args...)> OnMain(void (AdsAdmob::*method)(Args...));

  // Banner
  void OnBannerAdLoaded(std::shared_ptr<Engine::Ads::BannerView> banner);
  void OnBannerAdFailedToLoad(std::shared_ptr<Engine::Ads::BannerView> banner,
                              Engine::Ads::AdError error);
  void OnBannerAdOpened(std::shared_ptr<Engine::Ads::BannerView> banner);
  // Interstitial
  void OnInterLoadDone(std::shared_ptr<Engine::Ads::InterstitialAd> ad,
                       std::optional<Engine::Ads::AdError> error);
  void OnInterLoaded();
  void OnInterFailedToLoad(Engine::Ads::AdError error);
  void OnInterOpened();
  void OnInterFullScreenClosed();
  void OnInterClosed();
  void OnInterImpression();
  void OnInterClicked();
  void OnInterFailedToShow(Engine::Ads::AdError error);
  void OnInterPaid(Engine::Ads::AdValue value);
  // Rewarded
  void OnRewardLoadDone(std::shared_ptr<Engine::Ads::RewardedAd> ad,
                        std::optional<Engine::Ads::AdError> error);
  void OnRewardLoaded();
  void OnRewardFailedToLoad(Engine::Ads::AdError error);
  void OnRewardOpened();
  void OnRewardFullScreenClosed();
  void OnRewardClosed();
  void OnRewardImpression();
  void OnRewardClicked();
  void OnRewardFailedToShow(Engine::Ads::AdError error);
  void OnRewardPaid(Engine::Ads::AdValue value);
  void OnRewardGranted(Engine::Ads::Reward reward);
  void OnRewardEarnedReward();
  void OnRewardClick() {}

  std::shared_ptr<Engine::Ads::BannerView> bannerView_;
  std::shared_ptr<Engine::Ads::InterstitialAd> inter_;
  std::shared_ptr<Engine::Ads::RewardedAd> rewardVideo_;
  std::shared_ptr<Engine::Ads::RewardedAd> rewardInter_;  // never set
  std::shared_ptr<CallbackQueue> safeCallback_ = std::make_shared<CallbackQueue>();
  std::function<void()> onRewardSuccess_, onRewardInterSuccess_, onRewardInterFailed_,
      onRewardClose_, onInterSuccess_;
  bool isRequestingBanner_ = false, isRequestingInter_ = false, isRequestingRewardVideo_ = false,
       isRequestingRewardInter_ = false;
  bool waitToShowBanner_ = false;
  bool isBannerShowing_ = false;
  bool isRewardInterReady_ = false;  // never used
  std::vector<int> retryTimes_;
  int retryRewardItem_ = 0, retryInters_ = 0, retryBanner_ = 0, retryRewardInter_ = 0;
  AdmobConfig* config_ = nullptr;  // null: the asset is missing, and nothing is loaded
  bool started_ = false;
};

}  // namespace Zenk::Ads
