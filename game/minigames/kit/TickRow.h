// TickRow: a row of pictures of what is to be found (the police game's five faces), each with a
// tick that grows over it once that one is found. The child sees at a glance how many are left.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace Game::Scripts::Kit {

class TickRow : public Engine::Behaviour {
 public:
  static constexpr float kGrowSeconds = 0.4f;

  // Scene data.
  /// The pictures, left to right.
  std::vector<Engine::Ref<Engine::Image>> icons;
  /// One tick per picture, over it; hidden (scale 0) until ticked.
  std::vector<Engine::Ref<Engine::Image>> ticks;

  /// Shows `pictures` in the icons, in order, and hides every tick. Icons beyond the pictures
  /// are hidden; pictures beyond the icons are logged and left out.
  void SetIcons(const std::vector<Engine::SpriteRef>& pictures);
  /// Grows the tick of icon `k` (once; a second tick of the same icon does nothing). An index
  /// outside the row is logged.
  void Tick(int k);
  /// The icon showing `picture` (-1: none).
  int IndexOf(const Engine::SpriteRef& picture) const;
  bool IsTicked(int k) const;
  int TickedCount() const;
  /// True when every shown icon has its tick.
  bool IsComplete() const;

 protected:
  void Awake() override;

 private:
  /// Icons in use: every icon until SetIcons says otherwise.
  int Shown() const;
  std::vector<bool> ticked_;
  int shown_ = -1;
};

}  // namespace Game::Scripts::Kit
