// [SECTION] World lifetime and the frame
// [SECTION] Lifecycle: activation, enabling, Start, Update
// [SECTION] Trees: attaching, finding
// [SECTION] Destruction
// [SECTION] Scenes and loading
#include "engine/core/World.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"

namespace Engine {
namespace {

// The one World alive, or null. The constructor aborts rather than replace it, so it never
// switches between two live worlds.
World* g_world = nullptr;

const char* HookName(int hook) {
  // Indexed by the numeric value of Hook, so the names must stay in the order of its enumerators.
  static const char* const kNames[] = {"Awake",      "OnEnable",  "Start",    "Update",
                                       "LateUpdate", "OnDisable", "OnDestroy"};
  return kNames[hook];
}

}  // namespace

// =============================================================================================
// [SECTION] World lifetime and the frame
// =============================================================================================

World::World(WorldConfig config)
    : config_(std::move(config)),
      rng_(config_.seed),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad")),
      active_(std::make_unique<Scene>("")) {
  if (g_world) {
    std::fprintf(stderr, "fatal: a second World was created while one exists\n");
    std::abort();
  }
  g_world = this;
  detail::SetMainThread();
  // Both scenes are live from the start, because Propagate activates objects only in a live scene.
  persistent_->live_ = true;
  active_->live_ = true;
  app.dataPath = config_.dataDir;
  app.screenWidth = config_.screenWidth;
  app.screenHeight = config_.screenHeight;
  app.safeArea =
      Rect{0, 0, static_cast<float>(config_.screenWidth), static_cast<float>(config_.screenHeight)};
  Log::SetFrame(0);
}

World::~World() {
  // Runs while the services still exist, so hooks and quit listeners can use them. It does nothing
  // if Shutdown was already called.
  Shutdown();
  // Services go last made first, while the world is still reachable from their destructors.
  while (!serviceOrder_.empty()) serviceOrder_.pop_back();
  services_.clear();
  g_world = nullptr;
}

World& World::Get() {
  if (!g_world) {
    std::fprintf(stderr, "fatal: the engine was used with no World alive\n");
    std::abort();
  }
  return *g_world;
}

World* World::TryGet() { return g_world; }

void World::Shutdown() {
  if (shutDown_) return;
  // Set before the listeners run, so a listener that calls Shutdown again returns at once.
  shutDown_ = true;
  try {
    app.quitting.Invoke();
  } catch (...) {
    Log::Error("Exception in a quit listener: " + CurrentExceptionText());
  }
  // Comes after the quit listeners, so preferences they change are part of the save.
  if (prefs.dirty) Prefs::Save();
  // Queued loads are dropped, not completed: an operation a caller still holds stays undone and
  // never raises Completed.
  loads_.clear();
  Unload(*active_);
  Unload(*persistent_);
  // Hooks run by the two unloads may have asked for more destruction, so the queues are drained
  // before anything is freed.
  FlushDestroys();
  routines_.Compact();
  graveyard_.clear();
  componentGraveyard_.clear();
  sceneGraveyard_.clear();
}

// The order is a contract for game code: Start comes before physics and the first Update, routines
// resume between Update and LateUpdate, and a scene activated by StepLoads is already there for
// Render. Objects it creates get their Start in the next frame.
void World::Step(double realSeconds) {
  clock.Advance(realSeconds);
  Log::SetFrame(clock.frameCount);
  RunSystems(Phase::Input);
  RunStarts();
  RunSystems(Phase::Physics);
  RunUpdates(Hook::Update);
  routines_.ResumeFrame();
  RunSystems(Phase::Animate);
  RunUpdates(Hook::LateUpdate);
  StepLoads();
  RunSystems(Phase::Render);
  routines_.ResumeEndOfFrame();
  // Destruction waits until here so pointers taken during the frame stay valid. Routine frames are
  // freed before the graveyards, so destructors of their locals run while the destroyed objects
  // still have memory.
  FlushDestroys();
  routines_.Compact();
  graveyard_.clear();
  componentGraveyard_.clear();
  sceneGraveyard_.clear();
}

void World::AddSystem(Phase phase, std::function<void()> fn, int order) {
  if (runningSystems_) {  // never reshuffle the list being walked; merged after the walk
    pendingSystems_.push_back({phase, System{order, std::move(fn)}});
    return;
  }
  auto& list = systems_[phase];
  // Upper bound puts a system after those of equal order, so ties run in the order they were
  // added. With orders 0, 10, 10 in the list, a new 10 goes last and a new 5 goes second.
  auto at = std::upper_bound(list.begin(), list.end(), order,
                             [](int o, const System& s) { return o < s.order; });
  list.insert(at, System{order, std::move(fn)});
}

void World::RunSystems(Phase phase) {
  auto it = systems_.find(phase);
  if (it != systems_.end()) {
    runningSystems_ = true;
    for (System& system : it->second) {
      try {
        system.fn();
      } catch (...) {
        Log::Error(fmt::format("Exception in an engine system: {}", CurrentExceptionText()));
      }
    }
    runningSystems_ = false;
  }
  // The walk is over, so AddSystem now inserts directly. A Physics system added during Input
  // therefore runs in the same frame, while another Input system waits for the next one.
  auto pending = std::move(pendingSystems_);
  pendingSystems_.clear();
  for (auto& [p, system] : pending) AddSystem(p, std::move(system.fn), system.order);
}

// =============================================================================================
// [SECTION] Lifecycle: activation, enabling, Start, Update
// =============================================================================================

void World::Call(Component* c, Hook hook) {
  // Exceptions end here, so one failing hook doesn't stop the others. The state flags set by the
  // callers stay as they are: a component whose Start throws still counts as started and gets its
  // updates.
  try {
    switch (hook) {
      case Hook::Awake: c->Awake(); break;
      case Hook::OnEnable: c->OnEnable(); break;
      case Hook::Start: c->Start(); break;
      case Hook::Update: c->Update(); break;
      case Hook::LateUpdate: c->LateUpdate(); break;
      case Hook::OnDisable: c->OnDisable(); break;
      case Hook::OnDestroy: c->OnDestroy(); break;
    }
  } catch (...) {
    Log::Error(fmt::format("Exception in {}.{} on '{}': {}", c->TypeName(),
                           HookName(static_cast<int>(hook)), c->Name(), CurrentExceptionText()));
  }
}

// Brings one component's hooks in line with its object's state. Idempotent: calling it again
// with nothing changed does nothing, so it is safe whatever a hook changed meanwhile.
void World::Refresh(Component* c) {
  GameObject* go = c->owner_;
  // Awake depends on the object alone, so a disabled component on an active object wakes too. The
  // flag is set before the call so that a hook leading back here can't run Awake twice.
  if (go->activeInHierarchy_ && !c->awoken_) {
    c->awoken_ = true;
    Call(c, Hook::Awake);
  }
  // Worked out after Awake, which may itself have disabled or destroyed the component.
  const bool wanted = c->enabled_ && go->activeInHierarchy_ && !c->destroyQueued_;
  if (wanted && !c->enabledState_) {
    // enabledState_ records which hook ran last, while enabled_ is what was asked for. Comparing
    // the two keeps OnEnable and OnDisable strictly alternating.
    c->enabledState_ = true;
    // A component that has not started goes to the start queue instead of the update lists;
    // RunStarts lists it afterwards, so no Update can come before Start.
    if (c->started_) {
      List(c);
    } else if (!c->startQueued_) {
      // Keeps a single queue entry however often the component is switched off and on before its
      // Start.
      c->startQueued_ = true;
      startQueue_.emplace_back(c);
    }
    Call(c, Hook::OnEnable);
  } else if (!wanted && c->enabledState_) {
    c->enabledState_ = false;
    // The slot is kept and only the gap flag is raised, so a component enabled again before the
    // next PrepareList keeps its place. Pending entries need no flag, as they are filtered when
    // they join.
    for (int h = 0; h < 2; ++h) {  // dropped before the next pass
      if (c->listSlot_[h] >= 0 && !c->listPending_[h]) updateLists_[h].gaps = true;
    }
    Call(c, Hook::OnDisable);
  }
  // Tests the object and not the component, so disabling just a behaviour leaves its routines
  // running here.
  if (!go->activeInHierarchy_) {
    if (auto* b = dynamic_cast<Behaviour*>(c)) routines_.StopAll(b);
  }
}

void World::Propagate(GameObject* go) {
  // An object without a scene, in a scene still being built, or queued for destruction counts as
  // inactive, whatever its own flag says.
  const bool live = go->scene_ && go->scene_->live_ && !go->destroyQueued_;
  const bool parentActive = go->parent_ ? go->parent_->activeInHierarchy_ : true;
  const bool now = live && go->activeSelf_ && parentActive;
  const bool changed = now != go->activeInHierarchy_;
  go->activeInHierarchy_ = now;
  // Components are refreshed even when the object's state did not change, which picks up newly
  // added ones. The loop goes by index and rereads the size because a hook may add more.
  for (size_t i = 0; i < go->components_.size(); ++i) Refresh(go->components_[i].get());
  // A child's state depends only on its parent's: an unchanged parent leaves the subtree as is.
  if (!changed) return;
  for (size_t i = 0; i < go->children_.size(); ++i) Propagate(go->children_[i].get());
}

void World::RunStarts() {
  // A Start may create or enable further components. They land in the emptied queue and start in
  // another round of this loop, still before this frame's physics.
  while (!startQueue_.empty()) {
    std::vector<Ref<Component>> batch;
    batch.swap(startQueue_);
    for (const Ref<Component>& ref : batch) {
      Component* c = ref.Get();
      if (!c) continue;
      // Cleared even if the component is skipped below, so enabling it later can queue it again.
      c->startQueued_ = false;
      if (c->started_ || !c->enabledState_ || c->owner_->DestroyPending()) continue;
      c->started_ = true;
      Call(c, Hook::Start);
      // Start may have disabled its own component, which then joins the lists when it is enabled
      // again.
      if (c->enabledState_) List(c);
    }
  }
}

// List 0 is for Update, list 1 for LateUpdate. A slot is an index into pending while listPending_
// is set and into items otherwise; -1 means not listed. New entries go only to pending, so a pass
// never sees its own list grow.
void World::List(Component* c) {
  for (int h = 0; h < 2; ++h) {
    if (c->lacksHook_[h] || c->listSlot_[h] >= 0) continue;
    UpdateList& list = updateLists_[h];
    c->listSlot_[h] = static_cast<int32_t>(list.pending.size());
    c->listPending_[h] = true;
    list.pending.push_back(c);
  }
}

// Clears the entry instead of erasing it, so the slots of other components and a pass in progress
// stay valid; PrepareList closes the gap. It must happen before the component is freed, since the
// lists hold plain pointers.
void World::Unlist(Component* c) {
  for (int h = 0; h < 2; ++h) {
    const int32_t slot = c->listSlot_[h];
    if (slot < 0) continue;
    UpdateList& list = updateLists_[h];
    (c->listPending_[h] ? list.pending : list.items)[static_cast<size_t>(slot)] = nullptr;
    c->listSlot_[h] = -1;
    c->listPending_[h] = false;
    list.gaps = true;
  }
}

// Numbers the siblings from `from` on, continuing after the one before it: if that one has 7, the
// next get 8, 9 and so on. The numbers must rise along the list but may have holes.
void World::Renumber(Siblings& list, size_t from) {
  uint32_t next = from > 0 && from <= list.size() ? list[from - 1]->siblingIndex_ + 1 : 0;
  if (from > 0 && next >= (1u << 31)) from = next = 0;  // rare: number the whole list again
  for (size_t i = from; i < list.size(); ++i) list[i]->siblingIndex_ = next++;
}

// Removing a sibling leaves a hole: 0, 1, 2 without the middle one is 0, 2, and the next object
// gets 3. Renumbering at 2^31 keeps the 32-bit index far from wrapping round.
void World::Append(Siblings& list, std::unique_ptr<GameObject> object) {
  if (!list.empty() && list.back()->siblingIndex_ >= (1u << 31)) Renumber(list);
  object->siblingIndex_ = list.empty() ? 0 : list.back()->siblingIndex_ + 1;
  list.push_back(std::move(object));
}

// Gives the object's index, or the list's size when it isn't there; callers must check for that.
size_t World::PlaceIn(const Siblings& list, const GameObject* object) {
  if (list.size() <= 32) {  // short lists: comparing pointers beats reading every sibling
    for (size_t i = 0; i < list.size(); ++i) {
      if (list[i].get() == object) return i;
    }
    return list.size();
  }
  // The sibling number only suggests a place; the pointer comparison decides, so an object from
  // another list is not mistaken for the one found.
  auto at = std::lower_bound(list.begin(), list.end(), object->siblingIndex_,
                             [](const auto& g, uint32_t i) { return g->siblingIndex_ < i; });
  if (at != list.end() && at->get() == object) return static_cast<size_t>(at - list.begin());
  for (size_t i = 0; i < list.size(); ++i) {  // not numbered in order: should not happen
    if (list[i].get() == object) return i;
  }
  return list.size();
}

// Tree order: the persistent scene first, then each scene depth first, an object's components
// (in their order) before its children.
bool World::TreeBefore(const Component* a, const Component* b) const {
  const GameObject* ga = a->owner_;
  const GameObject* gb = b->owner_;
  if (ga == gb) {
    for (const auto& c : ga->components_) {
      if (c.get() == a) return true;
      if (c.get() == b) return false;
    }
    return false;
  }
  const bool pa = ga->scene_ == persistent_.get();
  const bool pb = gb->scene_ == persistent_.get();
  if (pa != pb) return pa;
  auto depth = [](const GameObject* g) {
    int d = 0;
    for (; g->parent_; g = g->parent_) ++d;
    return d;
  };
  int da = depth(ga);
  int db = depth(gb);
  const GameObject* x = ga;
  const GameObject* y = gb;
  // Lifts the deeper object until both stand at the same depth. For depths 3 and 1, x climbs two
  // levels; if it arrives at y, then y is its ancestor and comes first.
  for (; da > db; --da) x = x->parent_;
  for (; db > da; --db) y = y->parent_;
  if (x == y) return x == ga;  // one holds the other: the holder comes first
  // Both climb in step until they are siblings, whose numbers decide. Roots share the null parent,
  // so the loop ends there at the latest.
  while (x->parent_ != y->parent_) {
    x = x->parent_;
    y = y->parent_;
  }
  return x->siblingIndex_ < y->siblingIndex_;
}

// Readies one update list for its pass: drops cleared and disabled entries, then brings in the
// pending ones in tree order. Afterwards each component's slot must equal its index in items,
// because Unlist writes through it.
void World::PrepareList(int h) {
  UpdateList& list = updateLists_[h];
  auto before = [this](const Component* a, const Component* b) { return TreeBefore(a, b); };
  auto renumber = [&](size_t from) {
    for (size_t i = from; i < list.items.size(); ++i) {
      list.items[i]->listSlot_[h] = static_cast<int32_t>(i);
    }
  };
  if (list.gaps) {
    list.gaps = false;
    // Compacts in place. The survivors keep their relative order, so no sorting is needed for this
    // step.
    size_t kept = 0;
    for (Component* c : list.items) {
      if (!c) continue;
      if (!c->enabledState_) {
        c->listSlot_[h] = -1;
        continue;
      }
      c->listSlot_[h] = static_cast<int32_t>(kept);
      list.items[kept++] = c;
    }
    list.items.resize(kept);
  }
  if (!list.pending.empty()) {
    size_t joined = 0;
    for (Component* c : list.pending) {
      if (!c) continue;
      c->listPending_[h] = false;
      c->listSlot_[h] = -1;
      // Checked again because the component may have been disabled since it was listed. One that
      // fails has its slot already reset to -1, so List can take it later.
      if (c->started_ && c->enabledState_ && !c->lacksHook_[h]) list.pending[joined++] = c;
    }
    list.pending.resize(joined);
    // Items are still in tree order here, so only the part from the first newcomer on is rebuilt.
    // With items A, C, E and pending B, D, A stays and C, E merges with B, D, giving A, B, C, D,
    // E.
    if (!list.resort && !list.pending.empty()) {
      std::sort(list.pending.begin(), list.pending.end(), before);
      const auto first =
          std::upper_bound(list.items.begin(), list.items.end(), list.pending.front(), before);
      const size_t from = static_cast<size_t>(first - list.items.begin());
      list.merged.clear();
      // Merged into a separate buffer because std::merge must not write over its own inputs.
      std::merge(first, list.items.end(), list.pending.begin(), list.pending.end(),
                 std::back_inserter(list.merged), before);
      list.items.resize(from);
      list.items.insert(list.items.end(), list.merged.begin(), list.merged.end());
      renumber(from);
    } else {
      list.items.insert(list.items.end(), list.pending.begin(), list.pending.end());
    }
    list.pending.clear();
  }
  // Once the tree order has changed, the old order can't be searched or merged into, so the
  // newcomers were simply appended and everything is sorted together.
  if (list.resort) {
    list.resort = false;
    std::sort(list.items.begin(), list.items.end(), before);
    renumber(0);
  }
}

void World::RunUpdates(Hook hook) {
  // Nothing is freed before the end of the frame, so the pointers stay valid; what a hook
  // disables or destroys meanwhile is skipped by the checks below, and what it enables waits
  // for the next pass.
  const int h = hook == Hook::Update ? 0 : 1;
  PrepareList(h);
  UpdateList& list = updateLists_[h];
  const size_t n = list.items.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = list.items[i];
    if (!c || !c->enabledState_ || c->destroyQueued_) continue;
    // A doomed parent is waiting in destroyObjects_ until the end of the frame.
    if (!destroyObjects_.empty() && c->owner_->DestroyPending()) continue;
    Call(c, hook);
    // Tested after the call, so a component gets at least one call before it is dropped for
    // lacking the hook. The slot is checked too, because the hook may have unlisted the component.
    if (c->lacksHook_[h] && c->listSlot_[h] >= 0 && !c->listPending_[h]) {
      list.items[static_cast<size_t>(c->listSlot_[h])] = nullptr;  // never again
      c->listSlot_[h] = -1;
      list.gaps = true;
    }
  }
}

// =============================================================================================
// [SECTION] Trees: attaching, finding
// =============================================================================================

std::unique_ptr<GameObject> World::NewDetached(std::string name) {
  // Makes an object with its Transform but no scene or parent. The Transform is the first
  // component, so it comes before the others in tree order. No hooks run until the object is
  // attached and propagated.
  auto go = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
  auto transform = std::unique_ptr<Transform>(new Transform());
  transform->owner_ = go.get();
  go->transform_ = transform.get();
  go->components_.push_back(std::move(transform));
  return go;
}

// Takes ownership of a detached tree. With a parent, the `scene` argument is ignored and the
// parent's scene is used. The scene must be set throughout the subtree before Propagate, which
// reads it to decide what may wake.
GameObject* World::AttachTree(std::unique_ptr<GameObject> root, GameObject* parent, Scene* scene) {
  GameObject* raw = root.get();
  if (parent) {
    raw->parent_ = parent;
    Append(parent->children_, std::move(root));
    SetSceneRecursive(raw, parent->scene_);
  } else {
    Scene* target = scene ? scene : &TargetScene();
    raw->parent_ = nullptr;
    Append(target->roots_, std::move(root));
    SetSceneRecursive(raw, target);
  }
  // World matrices cached while the tree was detached don't include the new parent.
  raw->transform_->MarkDirty();
  Propagate(raw);
  return raw;
}

void World::SetSceneRecursive(GameObject* go, Scene* scene) {
  go->scene_ = scene;
  for (const auto& child : go->children_) SetSceneRecursive(child.get(), scene);
}

void World::MoveRoot(GameObject* root, Scene& to) {
  Scene* from = root->scene_;
  // Only roots can move between scenes; a child or an object without a scene is left alone.
  if (!from || root->parent_) return;
  auto& list = from->roots_;
  const size_t at = PlaceIn(list, root);
  if (at < list.size()) {
    Append(to.roots_, std::move(list[at]));
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(at));
  }
  // The persistent scene updates first, so changing scenes changes the object's place in the
  // update order.
  TreeOrderChanged();
  SetSceneRecursive(root, &to);
  // The two scenes may differ in liveness: a root moved from a scene still being built to the
  // persistent one wakes at once.
  Propagate(root);
}

void World::ForEachObject(const std::function<void(GameObject&)>& fn, bool includeInactive) {
  struct Walker {
    const std::function<void(GameObject&)>& fn;
    bool includeInactive;
    void Visit(GameObject* go) {
      // Skips the whole subtree, as nothing below an inactive object can be active.
      if (!includeInactive && !go->ActiveInHierarchy()) return;
      fn(*go);
      for (size_t i = 0; i < go->ChildCount(); ++i) Visit(go->Child(i));
    }
  } walker{fn, includeInactive};
  for (Scene* scene : {persistent_.get(), active_.get()}) {
    for (size_t i = 0; i < scene->roots_.size(); ++i) walker.Visit(scene->roots_[i].get());
  }
}

// =============================================================================================
// [SECTION] Destruction
// =============================================================================================

void World::RequestDestroy(GameObject* go) {
  if (!go || !go->Alive() || go->destroyQueued_) return;
  // Having neither scene nor parent marks the root of a tree that isn't attached yet.
  if (!go->scene_ && !go->parent_) {
    Log::Warning(fmt::format("'{}' is a template being built and cannot be destroyed", go->Name()));
    return;
  }
  // Only marks and queues. FlushDestroys runs the hooks later, and the flag turns repeated
  // requests into no-ops.
  go->destroyQueued_ = true;
  destroyObjects_.emplace_back(go);
}

void World::RequestDestroy(Component* c) {
  if (!c || !c->Alive() || c->destroyQueued_) return;
  // The world uses an object's transform_ without a null check, so it must last as long as the
  // object.
  if (dynamic_cast<Transform*>(c)) {
    Log::Error(
        fmt::format("Can't destroy the Transform of '{}'; destroy the object instead", c->Name()));
    return;
  }
  c->destroyQueued_ = true;
  destroyComponents_.emplace_back(c);
}

void World::DestroyHooks(GameObject* go) {
  // First every OnDisable of the subtree, then every OnDestroy, each in tree order.
  struct Pass {
    World& world;
    void Disable(GameObject* g) {
      // Marked throughout the subtree before any OnDisable below runs, so a hook that triggers
      // Propagate can't switch the object on again.
      g->destroyQueued_ = true;
      g->activeInHierarchy_ = false;
      for (size_t i = 0; i < g->components_.size(); ++i) {
        Component* c = g->components_[i].get();
        if (auto* b = dynamic_cast<Behaviour*>(c)) world.routines_.StopAll(b);
        // OnDisable goes only to components whose OnEnable has run, and clearing the flag first
        // prevents a second call.
        if (c->enabledState_) {
          c->enabledState_ = false;
          world.Call(c, Hook::OnDisable);
        }
      }
      for (size_t i = 0; i < g->children_.size(); ++i) Disable(g->children_[i].get());
    }
    void Destroyed(GameObject* g) {
      for (size_t i = 0; i < g->components_.size(); ++i) {
        Component* c = g->components_[i].get();
        // A component that never woke gets no OnDestroy.
        if (c->awoken_) {
          c->awoken_ = false;
          world.Call(c, Hook::OnDestroy);
        }
      }
      for (size_t i = 0; i < g->children_.size(); ++i) Destroyed(g->children_[i].get());
    }
  } pass{*this};
  pass.Disable(go);
  pass.Destroyed(go);
}

// Unlike the hooks, this runs no game code: it ends the references to the whole subtree and takes
// its components out of the update lists.
void World::Invalidate(GameObject* go) {
  go->Invalidate();
  for (const auto& c : go->components_) {
    c->Invalidate();
    Unlist(c.get());
  }
  for (const auto& child : go->children_) Invalidate(child.get());
}

// Takes ownership of the object out of the list, or returns null if it isn't there. The remaining
// siblings keep their numbers, which still rise.
static std::unique_ptr<GameObject> TakeFrom(std::vector<std::unique_ptr<GameObject>>& list,
                                            GameObject* go) {
  const size_t at = World::PlaceIn(list, go);
  if (at >= list.size()) return nullptr;
  std::unique_ptr<GameObject> owned = std::move(list[at]);
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(at));
  return owned;
}

void World::DestroyNow(GameObject* go) {
  // Hooks come before Invalidate, so references to the object still resolve inside them. The
  // memory then goes to the graveyard and is not freed here.
  DestroyHooks(go);
  Invalidate(go);
  std::unique_ptr<GameObject> owned;
  if (go->parent_) {
    owned = TakeFrom(go->parent_->children_, go);
  } else if (go->scene_) {
    owned = TakeFrom(go->scene_->roots_, go);
  }
  go->parent_ = nullptr;
  if (owned) graveyard_.push_back(std::move(owned));
}

void World::FlushDestroys() {
  // Hooks may queue more destruction, so this repeats until both queues are empty. Swapping each
  // queue out first keeps the list being walked from changing.
  while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
    std::vector<Ref<GameObject>> objects;
    objects.swap(destroyObjects_);
    for (const Ref<GameObject>& ref : objects) {
      if (GameObject* go = ref.Get()) DestroyNow(go);  // null: went with a parent
    }
    std::vector<Ref<Component>> components;
    components.swap(destroyComponents_);
    for (const Ref<Component>& ref : components) {
      Component* c = ref.Get();
      // Null when the component went with its object in the loop above.
      if (!c) continue;
      if (auto* b = dynamic_cast<Behaviour*>(c)) routines_.StopAll(b);
      if (c->enabledState_) {
        c->enabledState_ = false;
        Call(c, Hook::OnDisable);
      }
      if (c->awoken_) {
        c->awoken_ = false;
        Call(c, Hook::OnDestroy);
      }
      c->Invalidate();
      Unlist(c);
      auto& list = c->owner_->components_;
      for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == c) {
          // Moved out before the erase, so the component lives on until the graveyard is cleared.
          componentGraveyard_.push_back(std::move(*it));
          list.erase(it);
          break;
        }
      }
    }
  }
}

// =============================================================================================
// [SECTION] Scenes and loading
// =============================================================================================

void World::RegisterScene(SceneDef def) {
  // Copied first because def is moved from in the next call. Registering a name again replaces its
  // definition.
  std::string name = def.name;
  sceneDefs_.insert_or_assign(std::move(name), std::move(def));
}

bool World::IsSceneRegistered(std::string_view name) const {
  return sceneDefs_.find(name) != sceneDefs_.end();
}

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(std::string_view name) {
  if (!IsSceneRegistered(name)) {
    Log::Error(fmt::format("Scene '{}' couldn't be loaded because it is not registered", name));
    return nullptr;
  }
  auto op = std::make_shared<AsyncOperation>(std::string(name));
  loads_.push_back(op);
  return op;
}

void World::StepLoads() {
  if (loads_.empty()) return;
  // Sharing ownership keeps the operation alive after it leaves the queue below, even if no caller
  // holds it.
  std::shared_ptr<AsyncOperation> op = loads_.front();
  // The lookup can't miss, since LoadSceneAsync queues only registered names.
  const SceneDef& def = sceneDefs_.find(op->sceneName_)->second;
  if (!op->started_) {
    op->started_ = true;
    // A copy, so names added for this load don't pile up in the definition.
    std::vector<std::string> names = def.preload;
    if (auto more = preloadOf_.find(op->sceneName_); more != preloadOf_.end() && more->second) {
      try {
        for (std::string& name : more->second()) names.push_back(std::move(name));
      } catch (...) {
        Log::Error(fmt::format("The preload list of scene '{}' failed: {}", op->sceneName_,
                               CurrentExceptionText()));
      }
    }
    if (preloader_ && !names.empty()) op->job_ = preloader_(names);
  }
  // Without a job the load counts as finished, so the scene activates in the same step it was
  // started.
  float done = 1.0f;
  if (op->job_) {
    try {
      done = std::clamp(op->job_->Poll(), 0.0f, 1.0f);
    } catch (...) {
      Log::Error(
          fmt::format("Preloading scene '{}' failed: {}", op->sceneName_, CurrentExceptionText()));
      // A failed preload counts as done: the scene still activates instead of blocking the queue.
      done = 1.0f;
    }
  }
  // A job at 0.5 shows as 0.45; the last tenth is added by Activate.
  op->progress_ = 0.9f * done;
  if (done < 1.0f) return;
  // Removed before activation, so a load requested by the new scene's hooks joins the queue behind
  // those already waiting.
  loads_.erase(loads_.begin());
  Activate(*op);
}

void World::Unload(Scene& scene) {
  // Hooks run root by root, in order, while the roots are still in the scene; the roots then
  // leave together (taking them one by one from the front made unloading quadratic). A hook
  // may add roots or move one away; what was not seen goes in the next round.
  std::vector<GameObject*> seen;
  // If a hook of root A adds root C while A and B are unloading, this round removes A and B and
  // the next one handles C.
  while (!scene.roots_.empty()) {
    seen.clear();
    for (size_t i = 0; i < scene.roots_.size(); ++i) seen.push_back(scene.roots_[i].get());
    for (GameObject* root : seen) {
      if (root->scene_ != &scene || root->parent_) continue;  // moved away by a hook
      DestroyHooks(root);
      Invalidate(root);
    }
    // Sorted by address only to allow the binary search below; the hooks have already run in root
    // order.
    std::sort(seen.begin(), seen.end());
    auto& roots = scene.roots_;
    auto kept = std::stable_partition(roots.begin(), roots.end(), [&](const auto& root) {
      return !std::binary_search(seen.begin(), seen.end(), root.get());
    });
    for (auto it = kept; it != roots.end(); ++it) graveyard_.push_back(std::move(*it));
    roots.erase(kept, roots.end());
  }
}

void World::Activate(AsyncOperation& op) {
  const SceneDef& def = sceneDefs_.find(op.sceneName_)->second;
  Unload(*active_);
  active_->live_ = false;
  // The old scene object is kept until the end of the frame, so references to it stay valid that
  // long.
  sceneGraveyard_.push_back(std::move(active_));
  active_ = std::make_unique<Scene>(def.name);
  Scene* scene = active_.get();
  building_ = scene;
  try {
    // If the builder throws, the roots it had made so far stay and are activated all the same.
    if (def.build) def.build(*scene);
  } catch (...) {
    Log::Error(
        fmt::format("Exception while building scene '{}': {}", def.name, CurrentExceptionText()));
  }
  building_ = nullptr;
  // Until now Propagate held everything in this scene inactive, so no hook could run on a
  // half-built tree.
  scene->live_ = true;
  // Wake the roots the builder made. A root may leave the list while it wakes (made persistent),
  // so walk a copy; roots made while waking wake as they are made.
  std::vector<Ref<GameObject>> built;
  built.reserve(scene->roots_.size());
  for (const auto& root : scene->roots_) built.emplace_back(root.get());
  for (const Ref<GameObject>& root : built) {
    // Null when a root was destroyed while an earlier one woke.
    if (GameObject* go = root.Get()) Propagate(go);
  }
  op.progress_ = 1.0f;
  // Set before the events, so listeners already see the operation as done. SceneLoaded is raised
  // before the operation's own Completed.
  op.done_ = true;
  sceneLoaded_.Invoke(*scene);
  op.completed_.Invoke();
}

}  // namespace Engine
