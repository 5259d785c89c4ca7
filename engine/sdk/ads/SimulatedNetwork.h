// The desktop ad network: no real ads and nothing sent anywhere. Initialisation and loads
// complete after configurable delays with a configurable fill rate; an interstitial or rewarded
// ad is a bright full-screen card ("AdCard") drawn above everything, whose close button
// ("AdCloseButton") appears after `closeButtonDelay`; a banner is a strip ("AdBanner") at the
// top or bottom edge of the screen.
//
// Timing is the engine's: every delay is counted in the engine's real (unscaled) time and is
// decided on the main thread, once per frame after the updates. What is due is then handed to
// the network's worker thread, which calls the SDK handlers while the main thread waits for it
// to finish. So handlers really run on another thread, and a headless run with a fixed step
// still sees every completion and event in the same frame each time.
//
// Tests script it: the outcome of each load, a failing show, closing the card, and events
// raised on any thread they like (RaiseNow).
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/sdk/ads/Ads.h"

namespace Engine {
class GameObject;
}

namespace Engine::Ads {

enum class AdKind { Banner, Interstitial, Rewarded };

/// How one scripted load ends.
struct LoadOutcome {
  enum class Kind { Fill, Fail, Nothing };
  Kind kind = Kind::Fill;
  std::string message;

  static LoadOutcome Fill() { return {Kind::Fill, {}}; }
  static LoadOutcome Fail(std::string message) { return {Kind::Fail, std::move(message)}; }
  /// The completion gets neither an ad nor an error.
  static LoadOutcome Nothing() { return {Kind::Nothing, {}}; }
};

/// The events a test can raise on a full-screen ad.
enum class FullScreenEvent { Opened, Closed, Failed, Impression, Clicked, Paid };

class SimulatedNetwork : public AdNetwork, public Service {
 public:
  struct Settings {
    double initializeDelay = 0.2;   ///< engine real seconds until initialisation completes
    double loadDelay = 0.5;         ///< engine real seconds until a load completes
    float fillRate = 1.0f;          ///< chance that an unscripted load is filled, 0 to 1
    double closeButtonDelay = 3.0;  ///< seconds until the card's close button shows (at most 5)
    double rewardAmount = 10;
    int64_t paidValueMicros = 1500;
    std::string currencyCode = "USD";
  };

  /// A load the network received.
  struct LoadRecord {
    AdKind kind;
    std::string unitId;
    int64_t frame;
  };
  struct BannerRecord {
    std::string unitId;
    AdSize size;
    AdPosition position;
  };

  explicit SimulatedNetwork(World& world);
  ~SimulatedNetwork() override;  // stops the worker; nothing is delivered afterwards

  Settings settings;

  // AdNetwork -------------------------------------------------------------------------------
  void SetRequestConfiguration(const RequestConfiguration& configuration) override;
  void Initialize(std::function<void(const InitializationStatus&)> done) override;
  void SetiOSAppPauseOnBackground(bool pause) override { iosPause_ = pause; }
  std::shared_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size,
                                           AdPosition position) override;
  void LoadInterstitial(const std::string& unitId, const AdRequest& request,
                        InterstitialLoadDone done) override;
  void LoadRewarded(const std::string& unitId, const AdRequest& request,
                    RewardedLoadDone done) override;

  // Scripting -------------------------------------------------------------------------------
  /// The next load of that kind ends this way (in the order scripted; then the fill rate).
  void ScriptLoad(AdKind kind, LoadOutcome outcome);
  /// The next show of that kind fails with this message.
  void FailNextShow(AdKind kind, std::string message);
  /// Closes the card on screen, as its close button does (after the reward, for a rewarded
  /// ad whose close button is showing). False when no card is up.
  bool CloseCard();
  /// Calls the ad's handler for `event` now, on the calling thread (any thread).
  static void RaiseNow(const std::shared_ptr<FullScreenAd>& ad, FullScreenEvent event,
                       const std::string& message = "");

  // What happened ----------------------------------------------------------------------------
  const RequestConfiguration& Configuration() const { return configuration_; }
  bool InitializeCalled() const { return initializeCalls_ > 0; }
  bool PauseOnBackground() const { return iosPause_; }
  const std::vector<LoadRecord>& Loads() const { return loads_; }
  int LoadCount(AdKind kind) const;
  const std::vector<BannerRecord>& Banners() const { return banners_; }
  /// The full-screen ad on screen, or null.
  std::shared_ptr<FullScreenAd> Showing() const;
  /// Handlers are called on this thread (valid once the worker started).
  std::thread::id WorkerThread() const { return worker_.get_id(); }

  // Used by the simulated ads and their views (main thread) -------------------------------
  struct ShowState;
  void BeginShow(std::shared_ptr<ShowState> state);
  void CloseButtonShown(uint64_t showId);
  void CardClicked(uint64_t showId);
  LoadOutcome NextBannerOutcome(const std::string& unitId);
  /// `delay` real seconds from now, at the frame's delivery point: runs `onMain` on the main
  /// thread (when given; false drops the delivery), then `deliver` on the worker.
  void Schedule(double delay, std::function<bool()> onMain, std::function<void()> deliver);

 private:
  struct Pending {
    double due;
    uint64_t order;
    std::function<bool()> onMain;  // main-thread part; false drops the delivery
    std::function<void()> deliver;
  };
  /// Records the load and says how it ends: the script first, else the fill rate.
  LoadOutcome NextOutcome(AdKind kind, const std::string& unitId);
  void DeliverDue();
  void RunOnWorker(std::vector<std::function<void()>> jobs);
  void WorkerLoop();

  RequestConfiguration configuration_;
  bool iosPause_ = false;
  int initializeCalls_ = 0;
  Rng rng_;
  std::map<AdKind, std::deque<LoadOutcome>> scripted_;
  std::map<AdKind, std::deque<std::string>> showFailures_;
  std::vector<LoadRecord> loads_;
  std::vector<BannerRecord> banners_;
  std::vector<Pending> pending_;
  uint64_t nextOrder_ = 0;
  uint64_t nextShowId_ = 0;
  std::shared_ptr<ShowState> showing_;
  Ref<GameObject> card_;

  // The worker: jobs handed over in a batch; the main thread waits until the batch is done.
  std::thread worker_;
  std::mutex workerMutex_;
  std::condition_variable workerWake_;
  std::condition_variable workerDone_;
  std::deque<std::function<void()>> jobs_;
  size_t unfinished_ = 0;
  bool stopping_ = false;
};

/// The world's simulated network.
SimulatedNetwork& Simulation();

}  // namespace Engine::Ads
