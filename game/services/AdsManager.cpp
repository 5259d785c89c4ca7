/*
 * Gives the game one entry point for ads and decides when one may show. It applies the remove-ads
 * preference to banners and interstitials, spaces interstitials by a time limit, and forwards the
 * rest to an AdsAdmob component that Awake adds to the same object. Show callbacks are wrapped so
 * that OnShowAdFinished follows them, except for an interstitial skipped because ads are removed.
 */
#include "game/services/AdsManager.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "game/services/AdmobConfig.h"
#include "game/services/AdsAdmob.h"

namespace {
Engine::Ref<AdsManager> instance;

float GameTime() { return static_cast<float>(Engine::Time::Now()); }
}  // namespace

// Creates the manager when none lives, so merely asking has that effect; Initialized tests without
// creating one.
AdsManager* AdsManager::Instance() {
  if (AdsManager* held = instance.Get()) return held;
  auto* go = Engine::GameObject::Create("AdsManager");
  AdsManager* manager = go->AddComponent<AdsManager>();
  instance = manager;
  return manager;
}

bool AdsManager::Initialized() { return instance.Get() != nullptr; }

void AdsManager::Awake() {
  if (AdsManager* held = instance.Get(); held && held != this) {
    Engine::Destroy(gameObject());
    return;
  }
  instance = this;
  if (!gameObject()->Parent()) Engine::DontDestroyOnLoad(gameObject());
  if (!useAdmob) return;
  const Zenk::Ads::AdmobConfig* config = Zenk::Ads::AdmobConfig::Instance();
  Engine::Log::Info(
      fmt::format("[Ads] Initializing ads: useBackupNetwork={}, EnableLog={}, UseTestID={}",
                  useBackupNetwork, config && config->EnableLog, config && config->UseTestID));
  admob_ = gameObject()->AddComponent<Zenk::Ads::AdsAdmob>();
  if (Zenk::Ads::AdsAdmob* admob = admob_.Get()) {
    rewardHandle_ = admob->OnRewardAdLoaded.Add(Engine::Bind(this, &AdsManager::OnRewardAvailable));
  }
}

void AdsManager::OnDestroy() {
  if (Zenk::Ads::AdsAdmob* admob = admob_.Get()) admob->OnRewardAdLoaded.Remove(rewardHandle_);
  if (instance.Get() == this) instance.Reset();
}

// Only the key's presence counts, not its value, which is why ClearRemovedAds deletes it.
bool AdsManager::IsRemovedAds() const { return Engine::Prefs::HasKey(RemoveAdsKey); }

void AdsManager::SetRemovedAds() {
  Engine::Prefs::SetInt(RemoveAdsKey, 1);
  DestroyBanner();
}

void AdsManager::ClearRemovedAds() { Engine::Prefs::DeleteKey(RemoveAdsKey); }

void AdsManager::Preload(Engine::Transform* parent) {
  if (parent) gameObject()->SetParent(parent->gameObject());
}

bool AdsManager::HasInters() {
  if (IsRemovedAds()) return false;
  // lastTimeInter_ holds the time after which the next interstitial may show: with interval 30 and
  // a show at 100 it is 130, and 130 itself is still refused. Testing it before the layer means
  // this method requests no load during the wait.
  if (!(GameTime() > lastTimeInter_)) return false;
  if (!useAdmob) return false;
  Zenk::Ads::AdsAdmob* admob = admob_.Get();
  return admob && admob->HasInter();
}

bool AdsManager::HasRewardVideo() {
  Zenk::Ads::AdsAdmob* admob = admob_.Get();
  return useAdmob && admob && admob->HasRewardVideo();
}

void AdsManager::ShowBanner() {
  if (IsRemovedAds() || !useAdmob) return;
  if (Zenk::Ads::AdsAdmob* admob = admob_.Get()) admob->ShowBanner();
}

void AdsManager::HideBanner() {
  if (IsRemovedAds() || !useAdmob) return;
  if (Zenk::Ads::AdsAdmob* admob = admob_.Get()) admob->HideBanner();
}

// Does not test IsRemovedAds: SetRemovedAds writes the key first and then calls this, and such a
// test would leave the banner up.
void AdsManager::DestroyBanner() {
  if (!useAdmob) return;
  if (Zenk::Ads::AdsAdmob* admob = admob_.Get()) admob->DestroyBanner();
}

float AdsManager::GetBannerHeight() {
  if (IsRemovedAds() || !useAdmob) return 0;
  Zenk::Ads::AdsAdmob* admob = admob_.Get();
  return admob ? admob->BannerHeight() : 0.0f;
}

void AdsManager::ShowInterstitial(std::function<void()> callback) {
  if (IsRemovedAds()) {
    lastTimeInter_ = GameTime() + interval;
    if (callback) callback();
    return;
  }
  isAdShowing_ = true;
  // Through a Ref: the ad may close after this facade is gone.
  std::function<void()> extended = [callback, self = Engine::Ref<AdsManager>(this)] {
    if (callback) callback();
    if (AdsManager* manager = self.Get()) manager->OnShowAdFinished();
  };
  // HasInters must be asked before lastTimeInter_ moves forward, or it would refuse this show. A
  // true result also means admob_ is alive for the call below.
  if (useAdmob && HasInters()) {
    countPlay = 0;
    ++countInter_;
    lastTimeInter_ = GameTime() + interval;
    admob_->ShowInterstitial(std::move(extended));
  } else {
    extended();
  }
}

void AdsManager::ShowRewardVideo(std::function<void()> onSuccess, std::function<void()> onClosed) {
  isAdShowing_ = true;
  // Both callbacks get this wrapper, so OnShowAdFinished can run twice for one ad: after the
  // reward and after the close.
  auto extend = [self = Engine::Ref<AdsManager>(this)](std::function<void()> action) {
    return [action = std::move(action), self] {
      if (action) action();
      if (AdsManager* manager = self.Get()) manager->OnShowAdFinished();
    };
  };
  std::function<void()> success = extend(std::move(onSuccess));
  std::function<void()> closed = extend(std::move(onClosed));
  Zenk::Ads::AdsAdmob* admob = admob_.Get();
  if (useAdmob && admob && admob->HasRewardVideo()) {
    admob->ShowRewardVideo(std::move(success), std::move(closed));
  } else {
    closed();
  }
}

void AdsManager::OnRewardAvailable() {
  if (!onRewardAvailable.Empty()) onRewardAvailable.Invoke();
}
