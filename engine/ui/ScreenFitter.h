// ScreenFitter: keeps its object's rect on the real window, or on the window's safe area (the
// part free of notches and rounded corners), wherever the object sits under a root canvas.
// Edge furniture (a back button, a parents' button, a banner) goes inside one and anchors to its
// corners and edges, so it stays in the window's corner at any window shape while the rest of
// the screen is laid out in the centred reference frame.
//
// The root canvas fits its fitters at every layout (Canvas::UpdateLayout: before the event
// system's raycasts and before drawing), so a resized window never leaves a tap on a stale place.
// A fitter sets its own anchors, size and local position; its parent may be any UI object that
// is not turned about x or y.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace Engine {

class Canvas;

class ScreenFitter : public Behaviour {
 public:
  enum class Area {
    Screen,    ///< the whole window
    SafeArea,  ///< Screen::SafeArea()
  };

  ScreenFitter();
  ~ScreenFitter() override;

  Area area = Area::SafeArea;
  /// With Area::SafeArea, the edges that keep to the safe area; an edge whose flag is off keeps
  /// to the window's own edge (a banner strip that may run under the rounded corners).
  bool applyLeft = true;
  bool applyRight = true;
  bool applyTop = true;
  bool applyBottom = true;

  /// The area in screen pixels (bottom-left origin) that Fit puts the rect on now.
  Rect AreaPixels() const;

  /// Puts the rect on its area now (its root canvas does this at each layout).
  void Fit();

 protected:
  void OnEnable() override { Fit(); }
};

/// Fits every active fitter under the root canvas `canvas` (called by Canvas::UpdateLayout).
void FitScreenFitters(const Canvas& canvas);

}  // namespace Engine
