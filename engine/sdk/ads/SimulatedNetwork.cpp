/*
 * Plays the part of an ad SDK inside the engine: requests become timed entries in a pending list,
 * and handler calls come back from a worker thread. Schedule fills the list, and DeliverDue, run
 * once per frame, runs the main-thread halves of due entries, then hands the rest to the worker as
 * one batch and blocks until it is done. Loads settle their outcome when requested and report it
 * later. A loaded full-screen ad passes through BeginShow into `showing_`, which holds one show at
 * a time until CloseCard empties it; calls about a card are matched to that show by id.
 */
#include "engine/sdk/ads/SimulatedNetwork.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/sdk/ads/AdViews.h"

namespace Engine::Ads {

namespace {
constexpr double kDueSlack = 1e-9;   // a delay of exactly n frames ends in the n-th frame
constexpr int kDeliveryOrder = 400;  // Animate: after tweens, skeletons, particles and video
}  // namespace

AdNetwork& Sdk() { return Simulation(); }
SimulatedNetwork& Simulation() { return World::Get().GetService<SimulatedNetwork>(); }

// =============================================================================================
// [SECTION] The simulated ads
// =============================================================================================

struct SimulatedNetwork::ShowState {
  // Stays 0 until BeginShow accepts the show; accepted shows count from 1, so 0 matches none of
  // them.
  uint64_t id = 0;
  AdKind kind = AdKind::Interstitial;
  std::shared_ptr<FullScreenAd> ad;  // kept alive while it shows, as a mobile SDK does
  std::function<void(const Reward&)> earned;
  bool rewardGiven = false;
};

namespace {

/// Calls one handler of a full-screen ad, on whatever thread runs this.
void Raise(const std::shared_ptr<FullScreenAd>& ad, FullScreenEvent event,
           const std::string& message, const AdValue& value = {}) {
  if (!ad) return;
  // A local copy of the handlers, so a handler that replaces the ad's handlers does not destroy
  // the one being run.
  const FullScreenEvents events = ad->Events();
  switch (event) {
    case FullScreenEvent::Opened:
      if (events.opened) events.opened();
      break;
    case FullScreenEvent::Closed:
      if (events.closed) events.closed();
      break;
    case FullScreenEvent::Failed:
      if (events.failed) events.failed(AdError{message});
      break;
    case FullScreenEvent::Impression:
      if (events.impressionRecorded) events.impressionRecorded();
      break;
    case FullScreenEvent::Clicked:
      if (events.clicked) events.clicked();
      break;
    case FullScreenEvent::Paid:
      if (events.paid) events.paid(value);
      break;
  }
}

// Makes an ad good for one show. Instances must be owned by a shared_ptr, because BeginShow calls
// shared_from_this, which throws otherwise.
template <class Base>
class SimulatedFullScreen : public Base,
                            public std::enable_shared_from_this<SimulatedFullScreen<Base>> {
 public:
  explicit SimulatedFullScreen(AdKind kind) : kind_(kind) {}
  bool CanShowAd() const override { return !used_ && !destroyed_; }
  // Blocks later shows only; a card already on screen stays up until CloseCard.
  void Destroy() override { destroyed_ = true; }

 protected:
  void BeginShow(std::function<void(const Reward&)> earned) {
    auto self = this->shared_from_this();
    if (!CanShowAd()) {
      const std::string why =
          destroyed_ ? "The ad was destroyed." : "The ad has already been shown.";
      // The refusal goes through the queue even with no delay, so the failed handler runs on the
      // worker and not inside the caller's Show.
      Simulation().Schedule(0, nullptr, [self, why] { Raise(self, FullScreenEvent::Failed, why); });
      return;
    }
    // Set before the network decides, so an ad refused there (a scripted failure, or another ad on
    // screen) is used up as well and cannot be shown again.
    used_ = true;
    auto state = std::make_shared<SimulatedNetwork::ShowState>();
    state->kind = kind_;
    state->ad = self;
    state->earned = std::move(earned);
    Simulation().BeginShow(std::move(state));
  }

 private:
  AdKind kind_;
  bool used_ = false;
  bool destroyed_ = false;
};

class SimulatedInterstitial final : public SimulatedFullScreen<InterstitialAd> {
 public:
  SimulatedInterstitial() : SimulatedFullScreen(AdKind::Interstitial) {}
  void Show() override { BeginShow(nullptr); }
};

class SimulatedRewarded final : public SimulatedFullScreen<RewardedAd> {
 public:
  SimulatedRewarded() : SimulatedFullScreen(AdKind::Rewarded) {}
  void Show(std::function<void(const Reward&)> earned) override { BeginShow(std::move(earned)); }
};

// The strip is on screen only while the banner is both loaded and shown, and LoadAd and Show may
// come in either order. Scheduled work holds weak pointers, so a pending load does not keep a
// dropped banner alive.
class SimulatedBanner final : public BannerView,
                              public std::enable_shared_from_this<SimulatedBanner> {
 public:
  SimulatedBanner(std::string unitId, AdSize size, AdPosition position)
      : unitId_(std::move(unitId)), size_(size), position_(position) {}
  ~SimulatedBanner() override { DestroyStrip(); }

  void LoadAd(const AdRequest&) override {
    if (destroyed_) return;
    SimulatedNetwork& network = Simulation();
    // Drawn at the request, not at completion, so scripted outcomes are used up in the order of
    // the LoadAd calls.
    const LoadOutcome outcome = network.NextBannerOutcome(unitId_);
    std::weak_ptr<SimulatedBanner> weak = weak_from_this();
    // Numbers the loads so that only the latest counts: if a second LoadAd raises this to 2 while
    // the first is pending, the first finds 1 != 2 and is dropped without any event.
    const uint64_t attempt = ++attempt_;
    network.Schedule(
        network.settings.loadDelay,
        [weak, outcome, attempt] {
          auto self = weak.lock();
          if (!self || self->destroyed_ || attempt != self->attempt_) return false;
          if (outcome.kind == LoadOutcome::Kind::Fill) {
            // Not cleared by a later load that fails, so a banner already filled stays visible.
            self->loaded_ = true;
            self->Refresh();
          }
          // For Nothing the delivery is dropped, so neither `loaded` nor `failedToLoad` is called.
          return outcome.kind != LoadOutcome::Kind::Nothing;
        },
        [weak, outcome] {
          // Locked again because the banner may have gone since the main-thread half ran, for
          // example released by an earlier job of the same batch.
          auto self = weak.lock();
          if (!self) return;
          const BannerEvents events = self->Events();
          if (outcome.kind == LoadOutcome::Kind::Fill) {
            if (events.loaded) events.loaded();
          } else if (events.failedToLoad) {
            events.failedToLoad(AdError{outcome.message});
          }
        });
  }
  void Show() override {
    shown_ = true;
    Refresh();
  }
  void Hide() override {
    shown_ = false;
    Refresh();
  }
  void Destroy() override {
    destroyed_ = true;
    DestroyStrip();
  }
  // Needs neither a load nor a strip: a height of 50 at a density of 2 gives 100 pixels.
  float GetHeightInPixels() const override {
    return static_cast<float>(size_.height) * BannerDensity();
  }

 private:
  // Brings the strip in line with the flags after each change. The strip is built the first time
  // the banner is visible; after that, hiding and showing only switch it off and on.
  void Refresh() {
    if (destroyed_) return;
    const bool visible = loaded_ && shown_;
    if (visible && !strip_) strip_ = BuildBannerStrip(size_, position_);
    if (GameObject* strip = strip_.Get()) strip->SetActive(visible);
    // One impression per banner object, however often it is hidden, shown or reloaded.
    if (visible && !impression_) {
      impression_ = true;
      std::weak_ptr<SimulatedBanner> weak = weak_from_this();
      Simulation().Schedule(0, nullptr, [weak] {
        if (auto self = weak.lock()) {
          const BannerEvents events = self->Events();
          if (events.impressionRecorded) events.impressionRecorded();
        }
      });
    }
  }
  void DestroyStrip() {
    // The destructor also comes here, and a holder of the shared_ptr may release the banner after
    // the world is gone.
    if (World::TryGet() == nullptr) return;
    if (GameObject* strip = strip_.Get()) Engine::Destroy(strip);
    strip_.Reset();
  }

  std::string unitId_;
  AdSize size_;
  AdPosition position_;
  bool loaded_ = false, shown_ = false, destroyed_ = false, impression_ = false;
  uint64_t attempt_ = 0;
  Ref<GameObject> strip_;
};

}  // namespace

// =============================================================================================
// [SECTION] The network
// =============================================================================================

SimulatedNetwork::SimulatedNetwork(World& world) : rng_(world.Config().seed ^ 0xAD5u) {
  // An entry with no delay goes out in the same frame if it was queued before this point,
  // otherwise in the next one.
  world.AddSystem(
      Phase::Animate, [this] { DeliverDue(); }, kDeliveryOrder);
}

SimulatedNetwork::~SimulatedNetwork() {
  {
    // The lock must be released before the join: the worker needs it to see `stopping_`, and
    // holding it would deadlock. Queued jobs are discarded, but one already running finishes
    // first.
    std::lock_guard lock(workerMutex_);
    stopping_ = true;
    jobs_.clear();
  }
  workerWake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void SimulatedNetwork::SetRequestConfiguration(const RequestConfiguration& configuration) {
  configuration_ = configuration;
}

void SimulatedNetwork::Initialize(std::function<void(const InitializationStatus&)> done) {
  ++initializeCalls_;
  Schedule(settings.initializeDelay, nullptr, [done = std::move(done)] {
    if (done) done({AdapterStatus{"Engine.Ads.SimulatedNetwork", true}});
  });
}

// Logs the request before anything else, so failed and scripted loads count too. A scripted
// outcome wins even over an empty unit id.
LoadOutcome SimulatedNetwork::NextOutcome(AdKind kind, const std::string& unitId) {
  loads_.push_back(LoadRecord{kind, unitId, Time::FrameCount()});
  auto& queue = scripted_[kind];
  if (!queue.empty()) {
    LoadOutcome outcome = std::move(queue.front());
    queue.pop_front();
    return outcome;
  }
  if (unitId.empty()) return LoadOutcome::Fail("Invalid ad unit id: the id is empty");
  // Rolled even when the fill rate makes it irrelevant, so changing the rate does not shift the
  // later rolls of a seeded run. At a rate of 0.25 a roll of 0.2 fills and 0.25 does not.
  const float roll = rng_.Value();
  if (settings.fillRate >= 1.0f || roll < settings.fillRate) return LoadOutcome::Fill();
  return LoadOutcome::Fail("No fill.");
}

LoadOutcome SimulatedNetwork::NextBannerOutcome(const std::string& unitId) {
  return NextOutcome(AdKind::Banner, unitId);
}

std::shared_ptr<BannerView> SimulatedNetwork::CreateBanner(const std::string& unitId, AdSize size,
                                                           AdPosition position) {
  banners_.push_back(BannerRecord{unitId, size, position});
  return std::make_shared<SimulatedBanner>(unitId, size, position);
}

void SimulatedNetwork::LoadInterstitial(const std::string& unitId, const AdRequest&,
                                        InterstitialLoadDone done) {
  const LoadOutcome outcome = NextOutcome(AdKind::Interstitial, unitId);
  // Unlike a banner load, Nothing still calls `done`, with neither an ad nor an error. The ad
  // object is created on the worker, and its card is built only when it is shown.
  Schedule(settings.loadDelay, nullptr, [outcome, done = std::move(done)] {
    if (!done) return;
    switch (outcome.kind) {
      case LoadOutcome::Kind::Fill:
        done(std::make_shared<SimulatedInterstitial>(), std::nullopt);
        break;
      case LoadOutcome::Kind::Fail: done(nullptr, AdError{outcome.message}); break;
      case LoadOutcome::Kind::Nothing: done(nullptr, std::nullopt); break;
    }
  });
}

void SimulatedNetwork::LoadRewarded(const std::string& unitId, const AdRequest&,
                                    RewardedLoadDone done) {
  const LoadOutcome outcome = NextOutcome(AdKind::Rewarded, unitId);
  Schedule(settings.loadDelay, nullptr, [outcome, done = std::move(done)] {
    if (!done) return;
    switch (outcome.kind) {
      case LoadOutcome::Kind::Fill:
        done(std::make_shared<SimulatedRewarded>(), std::nullopt);
        break;
      case LoadOutcome::Kind::Fail: done(nullptr, AdError{outcome.message}); break;
      case LoadOutcome::Kind::Nothing: done(nullptr, std::nullopt); break;
    }
  });
}

void SimulatedNetwork::ScriptLoad(AdKind kind, LoadOutcome outcome) {
  scripted_[kind].push_back(std::move(outcome));
}

// Used up by the next show that reaches the network; an ad refused as destroyed or already shown
// leaves it queued.
void SimulatedNetwork::FailNextShow(AdKind kind, std::string message) {
  showFailures_[kind].push_back(std::move(message));
}

int SimulatedNetwork::LoadCount(AdKind kind) const {
  return static_cast<int>(std::count_if(loads_.begin(), loads_.end(),
                                        [kind](const LoadRecord& r) { return r.kind == kind; }));
}

// Goes round the queue and the worker and changes no state: raising Closed leaves the card up, and
// Paid carries a value of 0 instead of the one in the settings.
void SimulatedNetwork::RaiseNow(const std::shared_ptr<FullScreenAd>& ad, FullScreenEvent event,
                                const std::string& message) {
  Raise(ad, event, message, AdValue{0, "USD"});
}

// =============================================================================================
// [SECTION] Showing a card
// =============================================================================================

void SimulatedNetwork::BeginShow(std::shared_ptr<ShowState> state) {
  std::shared_ptr<FullScreenAd> ad = state->ad;
  auto& failures = showFailures_[state->kind];
  std::string failure;
  // A scripted failure is taken first, even when another ad on screen would have refused the show
  // anyway.
  if (!failures.empty()) {
    failure = std::move(failures.front());
    failures.pop_front();
  } else if (showing_) {
    failure = "Another full-screen ad is showing.";
  }
  if (!failure.empty()) {
    Schedule(0, nullptr, [ad, failure] { Raise(ad, FullScreenEvent::Failed, failure); });
    return;
  }
  state->id = ++nextShowId_;
  showing_ = state;
  card_ = BuildAdCard(state->id, state->kind == AdKind::Rewarded, settings.closeButtonDelay);
  const AdValue value{settings.paidValueMicros, settings.currencyCode};
  // One job for all three, so they arrive in this order with no other handler call from the queue
  // between them.
  Schedule(0, nullptr, [ad, value] {
    Raise(ad, FullScreenEvent::Opened, "");
    Raise(ad, FullScreenEvent::Impression, "");
    Raise(ad, FullScreenEvent::Paid, "", value);
  });
}

// The reward is earned when the close button appears, not on closing, and once per show. If
// CloseCard comes first, `showing_` is empty or holds another id, and nothing is earned.
void SimulatedNetwork::CloseButtonShown(uint64_t showId) {
  if (!showing_ || showing_->id != showId || showing_->rewardGiven) return;
  if (showing_->kind != AdKind::Rewarded) return;
  showing_->rewardGiven = true;
  const Reward reward{"coins", settings.rewardAmount};
  Schedule(0, nullptr, [earned = showing_->earned, reward] {
    if (earned) earned(reward);
  });
}

void SimulatedNetwork::CardClicked(uint64_t showId) {
  if (!showing_ || showing_->id != showId) return;
  std::shared_ptr<FullScreenAd> ad = showing_->ad;
  Schedule(0, nullptr, [ad] { Raise(ad, FullScreenEvent::Clicked, ""); });
}

std::shared_ptr<FullScreenAd> SimulatedNetwork::Showing() const {
  return showing_ ? showing_->ad : nullptr;
}

bool SimulatedNetwork::CloseCard() {
  if (!showing_) return false;
  // The slot is emptied before Closed is queued, so the closed handler can already start another
  // show. The local state keeps the ad alive until the job holds it.
  std::shared_ptr<ShowState> state = std::move(showing_);
  showing_.reset();
  if (GameObject* card = card_.Get()) Engine::Destroy(card);
  card_.Reset();
  Schedule(0, nullptr, [ad = state->ad] { Raise(ad, FullScreenEvent::Closed, ""); });
  return true;
}

// =============================================================================================
// [SECTION] Delivery
// =============================================================================================

void SimulatedNetwork::Schedule(double delay, std::function<bool()> onMain,
                                std::function<void()> deliver) {
  // A negative delay counts as zero. The order number settles ties between entries due at the same
  // moment.
  pending_.push_back(Pending{Time::UnscaledNow() + std::max(0.0, delay), nextOrder_++,
                             std::move(onMain), std::move(deliver)});
}

void SimulatedNetwork::DeliverDue() {
  if (pending_.empty()) return;
  // Absorbs rounding in summed frame times: for an entry due at 0.5, a clock at 0.4999999999
  // becomes 0.5000000009 and delivers now instead of a frame late.
  const double now = Time::UnscaledNow() + kDueSlack;
  std::vector<Pending> due;
  std::vector<Pending> later;
  // Due entries are split off before any callback runs, because a callback may call Schedule and
  // grow `pending_`. What it adds waits for the next frame, even with no delay: a banner's
  // impression follows its `loaded` event this way.
  for (Pending& p : pending_) (p.due <= now ? due : later).push_back(std::move(p));
  pending_ = std::move(later);
  // Due time first, then the order of scheduling, which std::sort alone would not keep for equal
  // times. A reward queued just before a close in the same frame is thus delivered before Closed.
  std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
  std::vector<std::function<void()>> jobs;
  for (Pending& p : due) {
    // All main-thread halves of the batch run before the worker gets its first job.
    if (p.onMain && !p.onMain()) continue;
    if (p.deliver) jobs.push_back(std::move(p.deliver));
  }
  if (!jobs.empty()) RunOnWorker(std::move(jobs));
}

// Starts the worker with the first batch and returns when the batch is done. A handler must not
// wait for the main thread, which is blocked here meanwhile.
void SimulatedNetwork::RunOnWorker(std::vector<std::function<void()>> jobs) {
  std::unique_lock lock(workerMutex_);
  if (stopping_) return;
  if (!worker_.joinable()) worker_ = std::thread([this] { WorkerLoop(); });
  for (auto& job : jobs) jobs_.push_back(std::move(job));
  // Counts queued and running jobs together; an empty `jobs_` would not do as the sign of
  // completion, since a job leaves the queue before it runs.
  unfinished_ += jobs.size();
  workerWake_.notify_one();
  // The main thread waits for its batch, so every handler has run before the frame goes on.
  workerDone_.wait(lock, [this] { return unfinished_ == 0 || stopping_; });
}

void SimulatedNetwork::WorkerLoop() {
  std::unique_lock lock(workerMutex_);
  while (true) {
    workerWake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    // Checked before taking a job, so nothing still queued runs once shutdown begins.
    if (stopping_) return;
    std::function<void()> job = std::move(jobs_.front());
    jobs_.pop_front();
    lock.unlock();
    // An exception leaving the thread function would end the process. Caught here, it still lets
    // the count below go down, which the main thread is waiting for.
    try {
      job();
    } catch (...) {
      Log::Error(fmt::format("Ads: an ad handler failed: {}", CurrentExceptionText()));
    }
    // Comes before the count goes down, so destructors triggered by the last reference to an ad
    // run while the main thread is still waiting.
    job = nullptr;  // whatever it held goes here, off the lock
    lock.lock();
    if (--unfinished_ == 0) workerDone_.notify_all();
  }
}

}  // namespace Engine::Ads
