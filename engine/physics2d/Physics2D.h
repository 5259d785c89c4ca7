// Physics2D: the world's trigger contacts. Each frame (Phase::Physics, SystemOrder::kTriggers)
// it takes the colliders that take part, finds overlapping pairs with a sort-and-sweep over
// their bounds, compares them with the last frame's contacts and reports exits, then enters.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics2d/Collider2D.h"

namespace Engine {

class Physics2D : public Service {
 public:
  explicit Physics2D(World& world);

  /// The current world's trigger contacts.
  static Physics2D& Get();

  /// Runs the contact step now (the frame does this in the Physics phase).
  void Step();

  /// Pairs overlapping as of the last step.
  size_t ContactCount() const { return contacts_.size(); }
  /// True when the two colliders were in contact at the last step.
  bool InContact(const Collider2D& a, const Collider2D& b) const;
  /// Colliders that take part now.
  size_t ColliderCount() const;

 private:
  friend class Collider2D;
  struct Contact {
    uint64_t idA = 0, idB = 0;  // idA < idB
    Ref<Collider2D> a, b;
    auto Key() const { return std::make_pair(idA, idB); }
  };
  void Add(Collider2D* collider);
  void Remove(Collider2D* collider);
  void FindPairs(std::vector<Contact>& out);
  /// Tells both sides; false when a side dropped out on the way.
  bool Dispatch(Contact& contact, bool enter);

  std::vector<Ref<Collider2D>> colliders_;  // enabled ones, in the order they were enabled
  std::vector<Contact> contacts_;           // sorted by key
  struct Entry {
    Collider2D* collider;
    Shape2D shape;
  };
  std::vector<Entry> entries_;  // reused every step
};

}  // namespace Engine
