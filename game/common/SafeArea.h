// SafeArea: keeps a UI panel on the part of the screen the device declares safe (clear of
// notches and rounded corners), edge by edge as configured; an edge whose flag is off keeps to
// the window's own edge. The engine's ScreenFitter on the same object does the fitting, at every
// layout of its root canvas (before raycasts and before drawing), so the panel follows the safe
// area when it changes, a window resize included. The desktop's safe area is the whole window.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenFitter.h"

namespace Zenk::Common {

class SafeArea : public Engine::Behaviour {
 public:
  // Scene data: which edges follow the safe area.
  bool applyTop = true;
  bool applyBot = true;
  bool applyRight = true;
  bool applyLeft = true;

  /// Applies the safe area when it differs from the one last applied.
  void Refresh();
  /// The device's safe rectangle in screen pixels (bottom-left origin).
  static Engine::Rect GetSafeArea();
  /// Remembers `rect` and fits the panel to the safe area, with the edges as flagged.
  void ApplySafeArea(Engine::Rect rect);

  /// The panel's own rect (null on an object that has none, which removes itself).
  Engine::RectTransform* Panel() const { return panel_.Get(); }
  /// The safe rectangle last applied; all zeros before the first.
  Engine::Rect LastSafeArea() const { return lastSafeArea_; }
  Engine::ScreenFitter* Fitter() const { return fitter_.Get(); }

 protected:
  void Awake() override;
  void Update() override { Refresh(); }

 private:
  void CopyFlags();
  Engine::Ref<Engine::RectTransform> panel_;
  Engine::Ref<Engine::ScreenFitter> fitter_;
  Engine::Rect lastSafeArea_{0, 0, 0, 0};
};

}  // namespace Zenk::Common
