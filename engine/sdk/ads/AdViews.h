// What the simulated network puts on screen: the full-screen card of an interstitial or
// rewarded ad and the banner strip. Both are built in code on persistent overlay canvases that
// sort above every canvas of the game, in the game's art style, without words or real ad
// content. Main thread only.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/sdk/ads/Ads.h"

namespace Engine {
class GameObject;
}

namespace Engine::Ads {

/// Sorting order of the card's canvas; the banner's is just below it.
inline constexpr int kCardSortingOrder = 32000;

/// Screen pixels per density-independent pixel of a banner size (1 at least).
float BannerDensity();

/// The card "AdCard" with its close button "AdCloseButton" (200x200 reference pixels, hidden
/// until `closeButtonDelay` seconds of real time have passed).
Ref<GameObject> BuildAdCard(uint64_t showId, bool rewarded, double closeButtonDelay);

/// The banner strip "AdBanner" at the top or bottom edge, on its own canvas; returns the
/// canvas, inactive (the banner shows it).
Ref<GameObject> BuildBannerStrip(AdSize size, AdPosition position);

/// Sits on the card: shows the close button when its time has come.
class SimulatedAdCard : public Behaviour {
 public:
  uint64_t showId = 0;
  double shownAt = 0;  ///< engine real time
  double closeButtonDelay = 3;
  Ref<GameObject> closeButton;

 protected:
  void Update() override;
};

}  // namespace Engine::Ads
