/*
 * Fills the ad settings from JSON and answers which identifier applies to the current platform.
 * Instance loads the asset, from_json copies the keys that are present over the defaults, and the
 * ID methods choose between platforms and between test and configured values. The four ad-unit
 * getters share Pick, so the rule for a switched-off kind lives in one place.
 */
#include "game/services/AdmobConfig.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/common/LoadSource.h"

namespace Zenk::Ads {

namespace {

// Remembers, per run, that the missing asset was reported, so the line is written once.
struct ConfigReport : Engine::Service {
  explicit ConfigReport(Engine::World&) {}
  bool reported = false;
};

// An absent key leaves the field untouched, which is how defaults survive. A present key of the
// wrong type makes get throw.
template <class T>
void Read(const Engine::Json& json, const char* key, T& field) {
  if (auto it = json.find(key); it != json.end()) field = it->template get<T>();
}

}  // namespace

void from_json(const Engine::Json& json, AdmobConfig& c) {
  if (!json.is_object()) throw std::invalid_argument("AdmobConfig must be a JSON object");
  Read(json, "EnableLog", c.EnableLog);
  Read(json, "UseTestID", c.UseTestID);
  Read(json, "RequestOnLoadFailed", c.RequestOnLoadFailed);
  Read(json, "appID_android", c.appID_android);
  Read(json, "appID_iOS", c.appID_iOS);
  Read(json, "useBannerAd", c.useBannerAd);
  Read(json, "bannerID_android", c.bannerID_android);
  Read(json, "bannerID_iOS", c.bannerID_iOS);
  // Accepts either a number from 0 to 4 or a name. "MediumRectangle_300x250" is found at index 2
  // and gives value 2, so the order of kNames must match the enum's values. An unknown name leaves
  // -1 and is rejected below, as is a number such as 7.
  if (auto it = json.find("BannerSize"); it != json.end()) {
    static const char* const kNames[] = {"SmartBanner", "Banner_320x50", "MediumRectangle_300x250",
                                         "IABBanner_468x60", "Leaderboard_728x90"};
    int value = -1;
    if (it->is_number_integer()) {
      value = it->get<int>();
    } else {
      // A value that is neither an integer nor a string, such as 2.5, throws here.
      const std::string name = it->get<std::string>();
      for (int i = 0; i < 5; ++i) {
        if (name == kNames[i]) value = i;
      }
    }
    if (value < 0 || value > 4) throw std::invalid_argument("BannerSize is not a banner size");
    c.BannerSize = static_cast<Zenk::Ads::BannerSize>(value);
  }
  Read(json, "autoShowBanner", c.autoShowBanner);
  Read(json, "showBannerOnBottom", c.showBannerOnBottom);
  Read(json, "useInterstitialAd", c.useInterstitialAd);
  Read(json, "inter_ID_android", c.inter_ID_android);
  Read(json, "inter_ID_iOS", c.inter_ID_iOS);
  Read(json, "useRewardVideoAd", c.useRewardVideoAd);
  Read(json, "reward_ID_android", c.reward_ID_android);
  Read(json, "reward_ID_ios", c.reward_ID_ios);
  Read(json, "useRewardInterAd", c.useRewardInterAd);
  Read(json, "rewardInter_ID_android", c.rewardInter_ID_android);
  Read(json, "rewardInter_ID_ios", c.rewardInter_ID_ios);
  Read(json, "isBlockRequest", c.isBlockRequest);
}

// Callers must handle null, which is returned on each failed load; only the log line is limited to
// once, through a flag held in a World service.
AdmobConfig* AdmobConfig::Instance() {
  AdmobConfig* config = Zenk::Common::LoadSource::LoadObject<AdmobConfig>(ResourcePath);
  if (!config) {
    auto& report = Engine::World::Get().GetService<ConfigReport>();
    if (!report.reported) {
      report.reported = true;
      Engine::Log::Error("[Ads] AdmobConfig file not found at Resources/AdmobConfig");
    }
  }
  return config;
}

bool AdmobConfig::IsAndroid() {
#if defined(__ANDROID__) || defined(_WIN32)
  return true;
#else
  return false;
#endif
}

// Unlike the ad-unit getters, the app identifiers depend on no on/off switch, only on UseTestID.
std::string AdmobConfig::AppID_Android() const {
  return UseTestID ? TestIds::kAppAndroid : appID_android;
}
std::string AdmobConfig::AppID_iOS() const { return UseTestID ? TestIds::kAppIos : appID_iOS; }
std::string AdmobConfig::AppID() const { return IsAndroid() ? AppID_Android() : AppID_iOS(); }

namespace {
// The switch is tested first, so a kind that is off gives an empty string even with UseTestID set.
// An empty result can also mean that the configured identifier was never filled in. With the kind
// on and test off, a Windows build returns the android argument.
std::string Pick(bool on, bool test, const char* testAndroid, const char* testIos,
                 const std::string& android, const std::string& ios) {
  if (!on) return {};
  if (AdmobConfig::IsAndroid()) return test ? testAndroid : android;
  return test ? testIos : ios;
}
}  // namespace

std::string AdmobConfig::BannerID() const {
  return Pick(useBannerAd, UseTestID, TestIds::kBannerAndroid, TestIds::kBannerIos,
              bannerID_android, bannerID_iOS);
}
std::string AdmobConfig::InterID() const {
  return Pick(useInterstitialAd, UseTestID, TestIds::kInterAndroid, TestIds::kInterIos,
              inter_ID_android, inter_ID_iOS);
}
std::string AdmobConfig::RewardID() const {
  return Pick(useRewardVideoAd, UseTestID, TestIds::kRewardAndroid, TestIds::kRewardIos,
              reward_ID_android, reward_ID_ios);
}
// This kind is off by default, so the result is empty until the asset or SetUseRewardInterAd turns
// it on.
std::string AdmobConfig::RewardInterID() const {
  return Pick(useRewardInterAd, UseTestID, TestIds::kRewardInterAndroid, TestIds::kRewardInterIos,
              rewardInter_ID_android, rewardInter_ID_ios);
}

}  // namespace Zenk::Ads
