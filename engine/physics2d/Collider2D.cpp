/*
 * Registers a collider with Physics2D while it is enabled and answers direct overlap queries.
 */
#include "engine/physics2d/Collider2D.h"

#include "engine/core/GameObject.h"
#include "engine/physics2d/Physics2D.h"

namespace Engine {

bool Collider2D::TakesPart() const {
  return Alive() && IsActiveAndEnabled() && !gameObject()->DestroyPending();
}

bool Collider2D::OverlapsWith(const Collider2D& other) const {
  // Uses the transforms as they are now, whereas Physics2D::InContact reflects the last step.
  return Overlaps(WorldShape(), other.WorldShape());
}

void Collider2D::OnEnable() { Physics2D::Get().Add(this); }

void Collider2D::OnDisable() { Physics2D::Get().Remove(this); }

}  // namespace Engine
