/*
 * Computes a rectangle on demand from anchors, pivot and size delta, with the transform's local
 * position as the only stored place. The anchor, pivot and size setters refuse non-finite input,
 * then go through ChangeLayout, which restores the anchored position and hands the old rect to the
 * children so they can keep theirs. Rects are not cached: rect() climbs through the parents'
 * RectTransforms on each call.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <typeinfo>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace Engine {
namespace {

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Logs and returns false for NaN or infinity, leaving the layout as it was; once stored, such a
// value would spread into local positions here and in the children.
bool Accept(const RectTransform& rt, Vec2 v, const char* what) {
  if (Finite(v)) return true;
  Log::Error(
      fmt::format("'{}': {} ({}, {}) refused; it must be finite", rt.Name(), what, v.x, v.y));
  return false;
}

}  // namespace

RectTransform* RectTransform::Of(const GameObject* object) {
  // The class is final, so comparing the exact type is enough and much cheaper than a cast;
  // raycasts and drawing ask this for every object of a canvas.
  const auto& comps = object->Components();
  // Starts at 1 because slot 0 holds the Transform.
  for (size_t i = 1; i < comps.size(); ++i) {
    Component& c = *comps[i];
    if (typeid(c) == typeid(RectTransform)) return static_cast<RectTransform*>(&c);
  }
  return nullptr;
}

const RectTransform::Parts& RectTransform::UiParts() const {
  const auto& comps = gameObject()->Components();
  const std::uint64_t lastId = comps.back()->InstanceId();
  // Removing one component and adding another leaves the count equal but changes the last id, so
  // both are compared.
  if (partsCount_ != comps.size() || partsLastId_ != lastId) {
    parts_ = Parts{};
    for (const auto& c : comps) {
      if (!parts_.graphic) parts_.graphic = dynamic_cast<Graphic*>(c.get());
      if (!parts_.group) parts_.group = dynamic_cast<CanvasGroup*>(c.get());
    }
    partsCount_ = comps.size();
    partsLastId_ = lastId;
  }
  return parts_;
}

RectTransform* RectTransform::ParentRectTransform() const {
  GameObject* parent = gameObject()->Parent();
  return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::ParentRect() const {
  const RectTransform* parent = ParentRectTransform();
  return parent ? parent->rect() : Rect{};
}

Rect RectTransform::RectIn(Rect parentRect) const {
  // With a parent 800 wide, anchors 0.25 to 0.75 and a size delta of -100, the width is 400 - 100
  // = 300; pivot 0.5 then puts the left edge at -150.
  const Vec2 size = parentRect.Size() * (anchorMax_ - anchorMin_) + sizeDelta_;
  const Vec2 clamped(std::max(0.0f, size.x), std::max(0.0f, size.y));
  return Rect{-pivot_.x * clamped.x, -pivot_.y * clamped.y, clamped.x, clamped.y};
}

Rect RectTransform::rect() const { return RectIn(ParentRect()); }

Vec2 RectTransform::AnchorReference(Rect parentRect) const {
  // The pivot picks a point between the anchors: for anchors 0.25 to 0.75 and pivot 0.5 it is the
  // parent's middle. With equal anchors the pivot has no effect here.
  const Vec2 fraction = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
  return parentRect.Min() + parentRect.Size() * fraction;
}

Vec2 RectTransform::AnchoredPosition() const {
  return Vec2(transform()->LocalPosition()) - AnchorReference(ParentRect());
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
  if (!Accept(*this, v, "anchored position")) return;
  const Vec2 p = AnchorReference(ParentRect()) + v;
  const Vec3 local = transform()->LocalPosition();
  transform()->SetLocalPosition(Vec3(p.x, p.y, local.z));
}

// Runs `change` between two measurements. The anchored position and the old rect must be read
// first, since both are derived from the fields that `change` overwrites; afterwards the local
// position is rebuilt from the new reference point plus the saved offset.
template <class F>
void RectTransform::ChangeLayout(F&& change) {
  const Rect parent = ParentRect();
  const Vec2 anchored = AnchoredPosition();
  const Rect before = RectIn(parent);
  change();
  const Vec2 p = AnchorReference(parent) + anchored;
  const Vec3 local = transform()->LocalPosition();
  if (p != Vec2(local)) transform()->SetLocalPosition(Vec3(p.x, p.y, local.z));
  RefreshChildren(before);
}

// Walks down the tree and stops at a child without a RectTransform or where a rect came out
// unchanged. At each call this object's fields and its parent's rect are already new, so the old
// rect can only come from the caller.
void RectTransform::RefreshChildren(Rect before) {
  const Rect now = rect();
  if (now == before) return;
  GameObject* go = gameObject();
  for (size_t i = 0; i < go->ChildCount(); ++i) {
    RectTransform* child = go->Child(i)->GetComponent<RectTransform>();
    if (!child) continue;
    const Vec2 anchored =
        Vec2(child->transform()->LocalPosition()) - child->AnchorReference(before);
    // The child's own anchors and size delta have not changed, so its former rect can still be
    // worked out from the parent's former one.
    const Rect childBefore = child->RectIn(before);
    const Vec2 p = child->AnchorReference(now) + anchored;
    const Vec3 local = child->transform()->LocalPosition();
    if (p != Vec2(local)) child->transform()->SetLocalPosition(Vec3(p.x, p.y, local.z));
    child->RefreshChildren(childBefore);
  }
}

void RectTransform::SetAnchorMin(Vec2 v) {
  if (Accept(*this, v, "anchor min")) ChangeLayout([&] { anchorMin_ = v; });
}
void RectTransform::SetAnchorMax(Vec2 v) {
  if (Accept(*this, v, "anchor max")) ChangeLayout([&] { anchorMax_ = v; });
}
void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  if (Accept(*this, min, "anchor min") && Accept(*this, max, "anchor max")) {
    ChangeLayout([&] {
      anchorMin_ = min;
      anchorMax_ = max;
    });
  }
}
void RectTransform::SetSizeDelta(Vec2 v) {
  if (Accept(*this, v, "size delta")) ChangeLayout([&] { sizeDelta_ = v; });
}
void RectTransform::SetPivot(Vec2 v) {
  if (Accept(*this, v, "pivot")) ChangeLayout([&] { pivot_ = v; });
}

void RectTransform::SetPivotKeepPlace(Vec2 v) {
  if (!Accept(*this, v, "pivot")) return;
  // The new pivot's point of the current rect becomes the object's origin; the rect, drawn
  // around the pivot, then covers the same place in the world, however the object is turned.
  const Rect r = rect();
  // Going from pivot 0.5 to 0 on a rect 100 wide gives an offset of -50, the left edge in local
  // space.
  const Vec2 offset = (v - pivot_) * r.Size();
  // Taken before SetPivot, which may move the transform and would shift the point this offset
  // refers to.
  const Vec3 world = transform()->TransformPoint(Vec3(offset, 0.0f));
  SetPivot(v);
  transform()->SetPosition(world);
}

std::array<Vec3, 4> RectTransform::WorldCorners() const {
  const Rect r = rect();
  const Mat4& m = transform()->LocalToWorld();
  auto at = [&](float x, float y) { return Vec3(m * Vec4(x, y, 0.0f, 1.0f)); };
  return {at(r.x, r.y), at(r.XMax(), r.y), at(r.XMax(), r.YMax()), at(r.x, r.YMax())};
}

bool RectTransform::WorldToLocalPoint(Vec3 world, Vec2& local) const {
  const Mat4& m = transform()->LocalToWorld();
  // Solve world = m * (x, y, 0, 1) in the plane of the rect along its normal.
  const Vec3 ax(m[0]), ay(m[1]), origin(m[3]);
  // The normal's squared length is zero when the axes are parallel or one is scaled to nothing,
  // and then no unique x and y exist. Otherwise the cross products below isolate one coordinate
  // each, and any distance of the point along the normal drops out.
  const Vec3 n = glm::cross(ax, ay);
  const float nn = glm::dot(n, n);
  if (!(nn > 1e-12f)) return false;
  const Vec3 d = world - origin;
  local.x = glm::dot(glm::cross(d, ay), n) / nn;
  local.y = glm::dot(glm::cross(ax, d), n) / nn;
  return std::isfinite(local.x) && std::isfinite(local.y);
}

}  // namespace Engine
