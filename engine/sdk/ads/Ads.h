// The ads SDK the game's ad layer talks to: a request configuration, initialisation, banners,
// interstitial and rewarded ads. It is shaped like a mobile ads SDK so that an Android build
// only needs a binding of these calls; on desktop the simulated network of
// engine/sdk/ads/SimulatedNetwork.h answers them.
//
// Threading: completions and ad events are called on the network's own thread, never on the
// main thread and never inside the call that caused them, as a mobile SDK may do. A handler
// must not touch game objects: it hands its work to the main thread (see AdsAdmob's queue).
// Every call into the SDK is made on the main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Engine::Ads {

struct AdError {
  std::string message;
};

/// A paid event's value: micro units of the currency (1,000,000 = one unit).
struct AdValue {
  int64_t valueMicros = 0;
  std::string currencyCode;
};

struct Reward {
  std::string type;
  double amount = 0;
};

/// One mediation adapter after initialisation.
struct AdapterStatus {
  std::string name;
  bool ready = false;
};
using InitializationStatus = std::vector<AdapterStatus>;

struct RequestConfiguration {
  bool tagForChildDirectedTreatment = false;
  std::vector<std::string> testDeviceIds;
};

/// What a load asks for (targeting would go here; the game sends none).
struct AdRequest {};

enum class AdPosition { Top, Bottom };

/// A banner size in density-independent pixels; a full-width size spans the screen.
struct AdSize {
  int width = 0;
  int height = 0;
  bool fullWidth = false;

  static AdSize Banner() { return {320, 50, false}; }
  static AdSize IABBanner() { return {468, 60, false}; }
  static AdSize Leaderboard() { return {728, 90, false}; }
  static AdSize MediumRectangle() { return {300, 250, false}; }
  /// The full-width banner of the screen's width (50 high).
  static AdSize SmartBanner() { return {0, 50, true}; }
  bool operator==(const AdSize&) const = default;
};

struct BannerEvents {
  std::function<void()> loaded;
  std::function<void(const AdError&)> failedToLoad;
  std::function<void()> impressionRecorded;
};

class BannerView {
 public:
  virtual ~BannerView() = default;
  /// Set before LoadAd; replaces the handlers (thread-safe).
  void SetEvents(BannerEvents events) {
    std::lock_guard lock(eventsMutex_);
    events_ = std::move(events);
  }
  virtual void LoadAd(const AdRequest& request) = 0;
  /// Shows the banner once it has loaded (at once when it has).
  virtual void Show() = 0;
  virtual void Hide() = 0;
  /// Removes the banner for good; later events of it are dropped.
  virtual void Destroy() = 0;
  virtual float GetHeightInPixels() const = 0;

 protected:
  BannerEvents Events() const {
    std::lock_guard lock(eventsMutex_);
    return events_;
  }

 private:
  mutable std::mutex eventsMutex_;
  BannerEvents events_;
};

struct FullScreenEvents {
  std::function<void()> opened;
  std::function<void()> closed;
  std::function<void(const AdError&)> failed;
  std::function<void()> impressionRecorded;
  std::function<void()> clicked;
  std::function<void(const AdValue&)> paid;
};

/// An interstitial or rewarded ad that has loaded; shown at most once.
class FullScreenAd {
 public:
  virtual ~FullScreenAd() = default;
  /// Replaces the handlers (thread-safe).
  void SetEvents(FullScreenEvents events) {
    std::lock_guard lock(eventsMutex_);
    events_ = std::move(events);
  }
  /// The handlers now (a copy; thread-safe).
  FullScreenEvents Events() const {
    std::lock_guard lock(eventsMutex_);
    return events_;
  }
  /// True while the ad has neither been shown nor destroyed.
  virtual bool CanShowAd() const = 0;
  virtual void Destroy() = 0;

 private:
  mutable std::mutex eventsMutex_;
  FullScreenEvents events_;
};

class InterstitialAd : public FullScreenAd {
 public:
  virtual void Show() = 0;
};

class RewardedAd : public FullScreenAd {
 public:
  /// Shows the ad; `earned` is called (on the network's thread) when the reward is earned.
  virtual void Show(std::function<void(const Reward&)> earned) = 0;
};

/// A load's completion: the ad, or an error, or (rarely, as mobile SDKs allow) neither.
using InterstitialLoadDone =
    std::function<void(std::shared_ptr<InterstitialAd>, std::optional<AdError>)>;
using RewardedLoadDone = std::function<void(std::shared_ptr<RewardedAd>, std::optional<AdError>)>;

class AdNetwork {
 public:
  virtual ~AdNetwork() = default;
  virtual void SetRequestConfiguration(const RequestConfiguration& configuration) = 0;
  /// Starts the SDK; `done` gets every adapter's name and readiness.
  virtual void Initialize(std::function<void(const InitializationStatus&)> done) = 0;
  /// iOS: pause the app while a full-screen ad shows. Other platforms ignore it.
  virtual void SetiOSAppPauseOnBackground(bool pause) = 0;
  virtual std::shared_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size,
                                                   AdPosition position) = 0;
  virtual void LoadInterstitial(const std::string& unitId, const AdRequest& request,
                                InterstitialLoadDone done) = 0;
  virtual void LoadRewarded(const std::string& unitId, const AdRequest& request,
                            RewardedLoadDone done) = 0;
};

/// The world's ad network (on desktop the simulated network).
AdNetwork& Sdk();

}  // namespace Engine::Ads
