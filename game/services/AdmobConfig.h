// AdmobConfig: the ad layer's settings, a data asset loaded by resource name ("AdmobConfig",
// content/resources/AdmobConfig.json). Field names in the JSON are the field names below; a
// missing field keeps its default, a field of the wrong type makes the asset unusable.
#pragma once

#include <string>

#include "engine/core/Json.h"
#include "game/services/BannerSize.h"

namespace Zenk::Ads {

class AdmobConfig {
 public:
  static constexpr const char* ResourcePath = "AdmobConfig";

  bool EnableLog = false;
  bool UseTestID = false;
  bool RequestOnLoadFailed = true;
  std::string appID_android;
  std::string appID_iOS;
  bool useBannerAd = true;
  std::string bannerID_android;
  std::string bannerID_iOS;
  Zenk::Ads::BannerSize BannerSize = Zenk::Ads::BannerSize::SmartBanner;
  bool autoShowBanner = true;
  bool showBannerOnBottom = true;
  bool useInterstitialAd = true;
  std::string inter_ID_android;
  std::string inter_ID_iOS;
  bool useRewardVideoAd = true;
  std::string reward_ID_android;
  std::string reward_ID_ios;
  bool useRewardInterAd = false;
  std::string rewardInter_ID_android;
  std::string rewardInter_ID_ios;
  bool isBlockRequest = false;

  /// The loaded asset; null (with one error line per run) when it is missing or damaged.
  static AdmobConfig* Instance();

  /// True on Android and in the Windows desktop build; elsewhere the iOS identifiers are used.
  static bool IsAndroid();
  std::string AppID_Android() const;
  std::string AppID_iOS() const;
  std::string AppID() const;
  /// Empty when the kind is switched off; the test identifier with UseTestID.
  std::string BannerID() const;
  std::string InterID() const;
  std::string RewardID() const;
  std::string RewardInterID() const;

  bool UseBannerAd() const { return useBannerAd; }
  bool UseInterstitialAd() const { return useInterstitialAd; }
  bool UseRewardAd() const { return useRewardVideoAd; }
  bool ShowBannerOnBottom() const { return showBannerOnBottom; }
  bool AutoShowBanner() const { return autoShowBanner; }
  bool IsBlockRequest() const { return isBlockRequest; }
  void SetIsBlockRequest(bool value) { isBlockRequest = value; }
  bool UseRewardInterAd() const { return useRewardInterAd; }
  void SetUseRewardInterAd(bool value) { useRewardInterAd = value; }

  friend void from_json(const Engine::Json& json, AdmobConfig& config);
};

/// The ad network's public test identifiers.
namespace TestIds {
inline constexpr const char* kAppAndroid = "ca-app-pub-3940256099942544~3347511713";
inline constexpr const char* kAppIos = "ca-app-pub-3940256099942544~1458002511";
inline constexpr const char* kBannerAndroid = "ca-app-pub-3940256099942544/6300978111";
inline constexpr const char* kBannerIos = "ca-app-pub-3940256099942544/2934735716";
inline constexpr const char* kInterAndroid = "ca-app-pub-3940256099942544/1033173712";
inline constexpr const char* kInterIos = "ca-app-pub-3940256099942544/4411468910";
inline constexpr const char* kRewardAndroid = "ca-app-pub-3940256099942544/5224354917";
inline constexpr const char* kRewardIos = "ca-app-pub-3940256099942544/1712485313";
inline constexpr const char* kRewardInterAndroid = "ca-app-pub-3940256099942544/5354046379";
inline constexpr const char* kRewardInterIos = "ca-app-pub-3940256099942544/6978759866";
}  // namespace TestIds

}  // namespace Zenk::Ads
