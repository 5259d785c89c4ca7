// AdsManager: the one entry point through which the game asks for ads (banner, interstitial,
// rewarded video). It applies the persisted remove-ads flag ("NO_ADS"), paces interstitials to
// one per `interval` seconds of game time and forwards the rest to the ad network layer. Every
// show request ends in its callback, so a caller that waits for it always goes on.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace Zenk::Ads {
class AdsAdmob;
}

class AdsManager : public Engine::Behaviour {
 public:
  static constexpr const char* RemoveAdsKey = "NO_ADS";

  /// Least game time between two interstitials, seconds.
  float interval = 20;
  /// Use the ad network layer; off: nothing is loaded or shown and every query says no ad.
  bool useAdmob = true;
  /// Reported in the start-up line only.
  bool useBackupNetwork = false;
  /// Set to 0 each time an interstitial starts.
  float countPlay = 0;

  /// The held facade; made (on a new object "AdsManager") when none is held.
  static AdsManager* Instance();
  static bool Initialized();

  /// Whether the key "NO_ADS" exists, whatever its value.
  bool IsRemovedAds() const;
  /// Stores 1 under "NO_ADS" and destroys the banner.
  void SetRemovedAds();
  /// Deletes "NO_ADS": banners and interstitials are offered again (the parents' corner).
  void ClearRemovedAds();
  /// Hangs the facade's object under `parent`.
  void Preload(Engine::Transform* parent);
  void Preload() {}

  bool HasInters();
  bool HasRewardVideo();
  void ShowBanner();
  void HideBanner();
  void DestroyBanner();
  /// The banner's height in pixels; 0 when ads are removed, off, or there is no banner.
  float GetBannerHeight();
  /// Shows an interstitial when one may be shown; `callback` runs when it closes, at once when
  /// none is shown.
  void ShowInterstitial(std::function<void()> callback = {});
  /// `onSuccess` when the reward is earned, `onClosed` when the ad closes or none is ready.
  void ShowRewardVideo(std::function<void()> onSuccess, std::function<void()> onClosed = {});
  void OnShowAdStart() { isAdShowing_ = true; }
  void OnShowAdFinished() { isAdShowing_ = false; }
  void OnRewardAvailable();

  /// Raised when a rewarded ad has finished loading.
  Engine::Event<> onRewardAvailable;

  float LastTimeInter() const { return lastTimeInter_; }
  int CountInter() const { return countInter_; }
  bool IsAdShowing() const { return isAdShowing_; }
  /// The network layer, null while `useAdmob` is off.
  Zenk::Ads::AdsAdmob* Admob() const { return admob_.Get(); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  float lastTimeInter_ = 0;
  int countInter_ = 0;
  bool isAdShowing_ = false;
  Engine::Ref<Zenk::Ads::AdsAdmob> admob_;
  Engine::EventHandle rewardHandle_;
};
