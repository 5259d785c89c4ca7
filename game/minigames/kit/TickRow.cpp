/*
 * Keeps a row of icons and the ticked state of each, apart from the tick images that show it. The
 * flags are set as soon as Tick is called, so completeness does not wait for the growing
 * animation. Loading new pictures clears both flags and images.
 */
#include "game/minigames/kit/TickRow.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace Game::Scripts::Kit {

void TickRow::Awake() {
  for (auto& tick : ticks) {
    if (tick) tick->transform()->SetLocalScale(Engine::Vec3(0, 0, 1));
  }
}

void TickRow::SetIcons(const std::vector<Engine::SpriteRef>& pictures) {
  if (pictures.size() > icons.size()) {
    Engine::Log::Error(fmt::format("TickRow: {} pictures for {} icons; the rest are left out",
                                   pictures.size(), icons.size()));
  }
  shown_ = static_cast<int>(std::min(pictures.size(), icons.size()));
  // Sized by the icons rather than the pictures, so each icon has a flag even when hidden.
  ticked_.assign(icons.size(), false);
  for (size_t k = 0; k < icons.size(); ++k) {
    if (Engine::Image* icon = icons[k].Get()) {
      const bool shown = k < pictures.size();
      icon->gameObject()->SetActive(shown);
      if (shown) icon->SetSprite(pictures[k]);
    }
    if (k < ticks.size() && ticks[k]) {
      // A tick of the last row may still be growing; it must not grow over the new one.
      Engine::Transform* tick = ticks[k]->transform();
      Engine::Tweens::Kill(tick);
      tick->SetLocalScale(Engine::Vec3(0, 0, 1));
    }
  }
}

// The initial -1 means no pictures were set, so three icons count as three; a 0 from an empty list
// stays 0.
int TickRow::Shown() const { return shown_ < 0 ? static_cast<int>(icons.size()) : shown_; }

void TickRow::Tick(int k) {
  if (k < 0 || k >= Shown()) {
    Engine::Log::Error(fmt::format("TickRow: no icon {} to tick (the row shows {})", k, Shown()));
    return;
  }
  // Needed when Tick comes before any SetIcons, while the flags are still empty.
  if (ticked_.size() < icons.size()) ticked_.resize(icons.size(), false);
  // Returning here keeps a repeated tick from restarting the growth.
  if (ticked_[static_cast<size_t>(k)]) return;
  ticked_[static_cast<size_t>(k)] = true;
  if (static_cast<size_t>(k) < ticks.size()) {
    if (Engine::Image* tick = ticks[static_cast<size_t>(k)].Get()) {
      Engine::TransformTweens::Scale(tick->transform(), Engine::Vec3(1), kGrowSeconds)
          .SetEase(Engine::Ease::OutBack);
    }
  }
}

int TickRow::IndexOf(const Engine::SpriteRef& picture) const {
  for (int k = 0; k < Shown(); ++k) {
    const Engine::Image* icon = icons[static_cast<size_t>(k)].Get();
    // A null picture matches nothing, and with repeated pictures the leftmost index is returned.
    if (icon && picture && icon->sprite() == picture) return k;
  }
  return -1;
}

bool TickRow::IsTicked(int k) const {
  return k >= 0 && k < Shown() && static_cast<size_t>(k) < ticked_.size() &&
         ticked_[static_cast<size_t>(k)];
}

int TickRow::TickedCount() const {
  int n = 0;
  for (int k = 0; k < Shown(); ++k) n += IsTicked(k);
  return n;
}

// An empty row does not count as complete, although 0 ticked equals 0 shown.
bool TickRow::IsComplete() const { return Shown() > 0 && TickedCount() == Shown(); }

}  // namespace Game::Scripts::Kit
