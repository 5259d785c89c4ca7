/*
 * Connects a UI panel to the engine's ScreenFitter. Awake finds the rectangle, gets or adds the
 * fitter and does the first Refresh; each Update then compares the screen's safe area with the
 * last one applied and refits only on a difference.
 */
#include "game/common/SafeArea.h"

#include <fmt/format.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Zenk::Common {

void SafeArea::Awake() {
  panel_ = Engine::RectTransform::Of(gameObject());
  if (!panel_) {
    Engine::Log::Error(
        fmt::format("SafeArea: cannot apply the safe area, the object has no UI rectangle: {}",
                    gameObject()->Name()));
    Engine::Destroy(gameObject());
    return;
  }
  Engine::ScreenFitter* fitter = GetComponent<Engine::ScreenFitter>();
  // Reuses a fitter already on the object, so two do not compete for the same rectangle.
  if (!fitter) fitter = gameObject()->AddComponent<Engine::ScreenFitter>();
  fitter->area = Engine::ScreenFitter::Area::SafeArea;
  fitter_ = fitter;
  Refresh();
}

Engine::Rect SafeArea::GetSafeArea() { return Engine::Screen::SafeArea(); }

void SafeArea::CopyFlags() {
  if (Engine::ScreenFitter* fitter = fitter_.Get()) {
    fitter->applyTop = applyTop;
    fitter->applyBottom = applyBot;
    fitter->applyRight = applyRight;
    fitter->applyLeft = applyLeft;
  }
}

void SafeArea::Refresh() {
  // Without a rectangle there is nothing to fit, and Awake has already asked for the object's
  // destruction.
  if (!panel_) return;
  CopyFlags();  // flags a builder set after Awake count from here on
  const Engine::Rect r = GetSafeArea();
  const Engine::Rect& last = lastSafeArea_;
  if (r.x != last.x || r.y != last.y || r.width != last.width || r.height != last.height) {
    ApplySafeArea(r);
  }
}

void SafeArea::ApplySafeArea(Engine::Rect rect) {
  // Remembered before fitting, so the next Refresh with the same rectangle does nothing more.
  lastSafeArea_ = rect;
  CopyFlags();
  if (Engine::ScreenFitter* fitter = fitter_.Get()) fitter->Fit();
}

}  // namespace Zenk::Common
