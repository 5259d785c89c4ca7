// Graphic: the base of everything a canvas draws (Image, RawImage, Text, and UI renderers of
// other libraries). A graphic fills the rect of its object's RectTransform and is a raycast
// target unless told otherwise. A picture with extendEdges (scenery) goes on past its rect to
// the screen's edges.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/Drawable.h"

namespace Engine {

class RectTransform;

/// What a graphic draws with: its rect, where that rect lands on screen, and the alpha of the
/// canvas groups above it.
struct UiDrawContext {
  DrawContext& draw;
  Mat4 localToScreen;  ///< the object's local space to screen pixels
  Rect rect;           ///< the object's rect in its local space
  float groupAlpha = 1.0f;
  float referencePixelsPerUnit = 100.0f;  ///< of the canvas (for sprites' pixels per unit)

  Vec2 ToScreen(Vec2 local) const { return Vec2(localToScreen * Vec4(local, 0.0f, 1.0f)); }
  /// Screen corners of a local rect: bottom-left, bottom-right, top-right, top-left.
  std::array<Vec2, 4> Corners(Rect r) const {
    return {ToScreen({r.x, r.y}), ToScreen({r.XMax(), r.y}), ToScreen({r.XMax(), r.YMax()}),
            ToScreen({r.x, r.YMax()})};
  }
};

class Graphic : public Behaviour {
 public:
  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  /// A second colour multiplied in at drawing, for transitions (a button's tint), so that the
  /// colour stays free for game code and tweens.
  Color Tint() const { return tint_; }
  void SetTint(Color c) { tint_ = c; }

  /// Takes pointer events (see EventSystem).
  bool raycastTarget = true;
  /// Scenery: an Image (simple, not filled) or RawImage goes on past its rect to the screen's
  /// edges, its picture's outermost rows and columns stretched outwards (a flat colour simply
  /// goes on), and as a raycast target it takes taps out there too. For backgrounds drawn with
  /// a bleed round the reference screen: no window shape shows the clear colour beside them.
  bool extendEdges = false;

  RectTransform* rectTransform() const;
  /// The colour drawn: colour x tint, alpha times the groups' alpha.
  Color DrawColor(float groupAlpha) const;

  /// Adds this graphic's commands to the draw list.
  virtual void Populate(UiDrawContext& ctx) = 0;
  /// Whether a point of the rect (in local space) counts as a hit; by default all of it.
  virtual bool IsRaycastLocationValid(Vec2 local, Rect rect) const;

 private:
  Color color_ = Color::White();
  Color tint_ = Color::White();
};

/// Draws `texture`'s region `uvs` (bottom-left, bottom-right, top-right, top-left; null: a flat
/// colour) into the local `rect`, and with `extend` its edges stretched out to beyond the
/// screen's edges: eight more quads that show only the outermost texels, so the picture's
/// border colours go on without a seam.
void AddPicture(UiDrawContext& ctx, Rect rect, const std::array<Vec2, 4>& uvs,
                const TextureRef& texture, Color color, bool extend);

}  // namespace Engine
