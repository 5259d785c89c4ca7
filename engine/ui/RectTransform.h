// RectTransform: the rectangle layout of a UI object, kept next to its Transform.
//
// Why a component of its own instead of a Transform subclass: every object's Transform is made
// by the world before any component, and game code, tweens and the core all hold that one
// Transform. A RectTransform beside it keeps the core unchanged and GetComponent<Transform>()
// and transform() working everywhere, while the layout stays a thin view of the Transform: the
// anchored position is read from and written to the transform's local position, so moving the
// object in world space (SetPosition, reparenting with the world position kept, a position
// tween) moves its anchored position too, and there is no second copy to fall out of step.
//
// Layout, in the parent's rect (a parent without a RectTransform counts as an empty rect at its
// origin):
//   anchor rect  = parent rect scaled by anchorMin .. anchorMax
//   size         = anchor rect size + sizeDelta            (never below 0)
//   local x, y   = the point at `pivot` of the anchor rect + anchoredPosition
//   rect()       = the size placed so that the pivot sits at the local origin
// When a rect changes size or pivot, its children keep their anchored positions.
#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace Engine {

class CanvasGroup;
class Graphic;

class RectTransform final : public Component {
 public:
  /// The UI parts of this object, looked up once and again only when its components change.
  struct Parts {
    Graphic* graphic = nullptr;
    CanvasGroup* group = nullptr;
  };
  const Parts& UiParts() const;
  /// The RectTransform of an object, or null (quick when it is the first after the Transform).
  static RectTransform* Of(const GameObject* object);

  Vec2 AnchorMin() const { return anchorMin_; }
  Vec2 AnchorMax() const { return anchorMax_; }
  void SetAnchorMin(Vec2 v);
  void SetAnchorMax(Vec2 v);
  void SetAnchors(Vec2 min, Vec2 max);
  Vec2 Pivot() const { return pivot_; }
  /// Moves the pivot and keeps the anchored position: the rect shifts around the new pivot.
  void SetPivot(Vec2 v);
  /// Moves the pivot and keeps the rect where it is on screen (the anchored position follows).
  void SetPivotKeepPlace(Vec2 v);
  Vec2 SizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vec2 v);
  /// The pivot's offset from the anchor reference point, in the parent's local units.
  Vec2 AnchoredPosition() const;
  void SetAnchoredPosition(Vec2 v);

  /// The rect in this object's local space (the pivot at the origin).
  Rect rect() const;
  /// The rect this layout gives inside a parent rect.
  Rect RectIn(Rect parentRect) const;
  /// The parent's rect (empty at the origin when the parent has no RectTransform).
  Rect ParentRect() const;
  RectTransform* ParentRectTransform() const;
  /// The rect's corners in world space: bottom-left, bottom-right, top-right, top-left.
  std::array<Vec3, 4> WorldCorners() const;

  /// The local point (in this rect's space) under a world point seen along this object's
  /// facing; false when the rect is seen edge-on.
  bool WorldToLocalPoint(Vec3 world, Vec2& local) const;

 private:
  Vec2 AnchorReference(Rect parentRect) const;
  /// Keeps children's anchored positions after this rect changed from `before`.
  void RefreshChildren(Rect before);
  template <class F>
  void ChangeLayout(F&& change);

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 sizeDelta_{100.0f, 100.0f};
  // The parts cache is keyed by the component count and the newest component's instance id,
  // which is never reused: any add or removal changes one of them.
  mutable Parts parts_;
  mutable size_t partsCount_ = 0;
  mutable std::uint64_t partsLastId_ = 0;
};

}  // namespace Engine
