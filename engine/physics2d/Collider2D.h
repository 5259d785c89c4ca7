// Collider2D: the base of the 2D trigger colliders. A collider takes part in contacts while it
// is enabled, its object is active and neither is being destroyed. Contacts are found once per
// frame in the Physics phase (SystemOrder::kTriggers) from each object's world transform
// (position and scale in x/y, rotation about z) for every pair in which at least one collider
// is a trigger; colliders on the same object never touch each other.
//
// When two colliders begin to overlap, both are told: first every enabled component on each
// object that implements TriggerListener2D (OnTriggerEnter2D), then the collider's own
// triggerEnter event, the lower instance id's side first. When they separate, both get
// OnTriggerExit2D / triggerExit, so a later overlap enters again. A collider that is disabled
// (or whose object goes inactive or is destroyed) drops its contacts silently, without an exit;
// enabled again while still overlapping, it enters again.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Math.h"
#include "engine/physics2d/Shape2D.h"

namespace Engine {

class Collider2D : public Component {
 public:
  bool IsTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger) { isTrigger_ = trigger; }
  /// Centre of the shape in the object's local space.
  Vec2 Offset() const { return offset_; }
  void SetOffset(Vec2 offset) { offset_ = offset; }

  /// Enabled, on an active object, and not being destroyed.
  bool TakesPart() const;
  /// The shape in world space, from the transform as it is now.
  virtual Shape2D WorldShape() const = 0;
  /// True when this collider's and `other`'s world shapes overlap now (or touch).
  bool OverlapsWith(const Collider2D& other) const;

  /// Another collider began to overlap this one. Listeners may do anything, including
  /// disabling colliders and destroying objects.
  Event<Collider2D&> triggerEnter;
  /// A collider that overlapped this one no longer does.
  Event<Collider2D&> triggerExit;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool isTrigger_ = true;
  Vec2 offset_{0, 0};
};

/// Implemented by components that want to hear about their object's trigger contacts.
class TriggerListener2D {
 public:
  virtual ~TriggerListener2D() = default;
  /// `other` began to overlap a collider of this object. `other` is valid for the call only.
  virtual void OnTriggerEnter2D(Collider2D& other) { (void)other; }
  /// `other` stopped overlapping a collider of this object.
  virtual void OnTriggerExit2D(Collider2D& other) { (void)other; }
};

}  // namespace Engine
