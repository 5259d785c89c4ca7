/*
 * Keeps a key-sorted list of trigger contacts and reports how it changes from step to step. Step
 * filters the previous contacts, has FindPairs build the current ones, merges the two lists into
 * exits, enters and kept pairs, then sends the exits and enters through Dispatch, which calls Tell
 * for each side. Listeners may disable or destroy colliders on the way, so references are checked
 * again between calls and the result is filtered before it is stored.
 */
#include "engine/physics2d/Physics2D.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Engine {

namespace {

// Tells `self`'s object that `other` entered (or left): its listening components, then the
// collider's event. Each call is checked again, since an earlier one may have changed anything.
void Tell(Collider2D& self, Collider2D& other, bool enter) {
  // Listeners are gathered before the first call, because a callback may add or remove components
  // and so disturb a loop over Components().
  std::vector<Ref<Component>> listeners;
  for (const auto& c : self.gameObject()->Components()) {
    if (dynamic_cast<TriggerListener2D*>(c.get())) listeners.emplace_back(c.get());
  }
  for (const Ref<Component>& ref : listeners) {
    Component* c = ref.Get();
    // Once self drops out, its remaining listeners are skipped too, not just components that were
    // disabled or destroyed.
    if (!c || !c->IsActiveAndEnabled() || !self.TakesPart()) continue;
    // Caught for each listener, so that one that throws does not keep the others, or the rest of
    // the step, from running.
    try {
      auto* listener = dynamic_cast<TriggerListener2D*>(c);
      if (enter) {
        listener->OnTriggerEnter2D(other);
      } else {
        listener->OnTriggerExit2D(other);
      }
    } catch (...) {
      Log::Error(fmt::format("Exception in {}.{} on '{}': {}", c->TypeName(),
                             enter ? "OnTriggerEnter2D" : "OnTriggerExit2D", c->Name(),
                             CurrentExceptionText()));
    }
  }
  if (!self.TakesPart()) return;
  try {
    (enter ? self.triggerEnter : self.triggerExit).Invoke(other);
  } catch (...) {
    Log::Error(fmt::format("Exception in a trigger {} listener of '{}': {}",
                           enter ? "enter" : "exit", self.Name(), CurrentExceptionText()));
  }
}

}  // namespace

Physics2D::Physics2D(World& world) {
  world.AddSystem(
      Phase::Physics, [this] { Step(); }, SystemOrder::kTriggers);
}

Physics2D& Physics2D::Get() { return World::Get().GetService<Physics2D>(); }

void Physics2D::Add(Collider2D* collider) { colliders_.emplace_back(collider); }

void Physics2D::Remove(Collider2D* collider) {
  // Also sweeps out references that have become empty.
  std::erase_if(colliders_, [collider](const Ref<Collider2D>& c) { return !c || c == collider; });
  // Dropped at once, so that enabling it again before the next step still counts as an enter.
  const uint64_t id = collider->InstanceId();
  std::erase_if(contacts_, [id](const Contact& c) { return c.idA == id || c.idB == id; });
}

size_t Physics2D::ColliderCount() const {
  return static_cast<size_t>(
      std::count_if(colliders_.begin(), colliders_.end(),
                    [](const Ref<Collider2D>& c) { return c && c->TakesPart(); }));
}

bool Physics2D::InContact(const Collider2D& a, const Collider2D& b) const {
  // Contacts are stored with the lower id first, so the ids are put in that order: 9 and 4 are
  // looked up as (4, 9). The binary search relies on contacts_ being sorted by key.
  const uint64_t ia = a.InstanceId(), ib = b.InstanceId();
  return std::binary_search(contacts_.begin(), contacts_.end(),
                            Contact{std::min(ia, ib), std::max(ia, ib), {}, {}},
                            [](const Contact& x, const Contact& y) { return x.Key() < y.Key(); });
}

void Physics2D::FindPairs(std::vector<Contact>& out) {
  entries_.clear();
  // Empty references go first, so the loop below can use each pointer without a null check.
  std::erase_if(colliders_, [](const Ref<Collider2D>& c) { return !c; });
  for (const Ref<Collider2D>& ref : colliders_) {
    Collider2D* c = ref.Get();
    if (c->TakesPart()) entries_.push_back(Entry{c, c->WorldShape()});
  }
  // Sort and sweep along x: a pair can overlap only if their x spans do.
  std::sort(entries_.begin(), entries_.end(),
            [](const Entry& a, const Entry& b) { return a.shape.bounds.x < b.shape.bounds.x; });
  for (size_t i = 0; i < entries_.size(); ++i) {
    const Entry& a = entries_[i];
    const float xMax = a.shape.bounds.XMax();
    // Entries are sorted by left edge, so the first one that starts beyond xMax ends the search
    // for this entry. If a spans 0 to 2, a shape starting at 2 is still tested, since touching
    // counts, but one starting at 2.5 stops the loop.
    for (size_t j = i + 1; j < entries_.size() && entries_[j].shape.bounds.x <= xMax; ++j) {
      const Entry& b = entries_[j];
      if (!a.collider->IsTrigger() && !b.collider->IsTrigger()) continue;
      if (a.collider->gameObject() == b.collider->gameObject()) continue;
      // The exact shape test comes last, after the cheaper rejections.
      if (!Overlaps(a.shape, b.shape)) continue;
      Collider2D* lo = a.collider;
      Collider2D* hi = b.collider;
      // Ordering by id gives a pair the same key whichever collider lies further left, so it can
      // be matched across steps.
      if (hi->InstanceId() < lo->InstanceId()) std::swap(lo, hi);
      out.push_back(Contact{lo->InstanceId(), hi->InstanceId(), lo, hi});
    }
  }
  // The sweep emits pairs in x order, but the merge in Step and the search in InContact need key
  // order.
  std::sort(out.begin(), out.end(),
            [](const Contact& x, const Contact& y) { return x.Key() < y.Key(); });
}

bool Physics2D::Dispatch(Contact& contact, bool enter) {
  Collider2D* a = contact.a.Get();
  Collider2D* b = contact.b.Get();
  if (!a || !b) return false;
  if (a->TakesPart()) Tell(*a, *b, enter);
  // Checked only now, since listeners on the first side may have disabled or destroyed this
  // collider.
  if (b->TakesPart()) Tell(*b, *a, enter);
  return a->TakesPart() && b->TakesPart();
}

void Physics2D::Step() {
  // Contacts of colliders that dropped out go silently.
  std::vector<Contact> previous = std::move(contacts_);
  // A moved-from vector has an unspecified value, so it is emptied explicitly.
  contacts_.clear();
  // Must run before the merge; otherwise these pairs would be missing from the current list and be
  // reported as exits.
  std::erase_if(previous, [](const Contact& c) {
    return !c.a || !c.b || !c.a->TakesPart() || !c.b->TakesPart();
  });
  std::vector<Contact> current;
  FindPairs(current);

  std::vector<Contact> exits, enters, kept;
  auto p = previous.begin();
  auto c = current.begin();
  // Walks both sorted lists together. Previous keys (1,2), (3,4) and current keys (1,2), (2,5)
  // give: (1,2) kept, (2,5) entered, (3,4) exited.
  while (p != previous.end() || c != current.end()) {
    if (c == current.end() || (p != previous.end() && p->Key() < c->Key())) {
      exits.push_back(*p++);
    } else if (p == previous.end() || c->Key() < p->Key()) {
      enters.push_back(*c++);
    } else {
      kept.push_back(*c++);
      ++p;
    }
  }
  for (Contact& contact : exits) Dispatch(contact, false);
  for (Contact& contact : enters) {
    // A pair that loses a side while its enter is being reported is not stored, so it can enter
    // again later.
    if (Dispatch(contact, true)) kept.push_back(contact);
  }
  // Whoever a listener disabled or destroyed meanwhile is out of the contacts.
  std::erase_if(kept, [](const Contact& k) {
    return !k.a || !k.b || !k.a->TakesPart() || !k.b->TakesPart();
  });
  // New contacts were appended behind the kept ones, so key order has to be restored before
  // storing.
  std::sort(kept.begin(), kept.end(),
            [](const Contact& x, const Contact& y) { return x.Key() < y.Key(); });
  contacts_ = std::move(kept);
}

}  // namespace Engine
