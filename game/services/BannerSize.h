// The banner sizes the ad config can ask for.
#pragma once

namespace Zenk::Ads {

enum class BannerSize {
  SmartBanner = 0,
  Banner_320x50 = 1,
  MediumRectangle_300x250 = 2,
  IABBanner_468x60 = 3,
  Leaderboard_728x90 = 4,
};

}  // namespace Zenk::Ads
