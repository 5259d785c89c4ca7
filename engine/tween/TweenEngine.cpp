// [SECTION] Pool and handles
// [SECTION] Making tweens and sequences
// [SECTION] The frame step
// [SECTION] Timeline: Goto, Render, sequences
// [SECTION] Killing
#include "engine/tween/TweenEngine.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Engine {

namespace {
// Serials are unique for the whole run, so a handle can never match a reused slot, even one of
// a later world.
uint64_t g_nextSerial = 0;
// Float steps summed over a second fall a hair short of it now and then; a loop that ends
// within this much counts as ended.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

// =============================================================================================
// [SECTION] Pool and handles
// =============================================================================================

TweenEngine::TweenEngine(World& world) {
  world.AddSystem(
      Phase::Animate, [this] { Update(); }, SystemOrder::kTweens);
}

TweenEngine::~TweenEngine() = default;

TweenEngine* TweenEngine::Current() {
  World* world = World::TryGet();
  return world ? &world->GetService<TweenEngine>() : nullptr;
}

void TweenEngine::Reserve(int tweens) {
  active_.reserve(static_cast<size_t>(std::max(tweens, 0)));
  free_.reserve(static_cast<size_t>(std::max(tweens, 0)));
  while (slots_.size() < static_cast<size_t>(std::max(tweens, 0))) {
    Slot& s = slots_.emplace_back();
    s.index = static_cast<uint32_t>(slots_.size() - 1);
    free_.push_back(s.index);
  }
}

TweenEngine::Slot* TweenEngine::Find(const Tween& t) {
  if (t.serial_ == 0 || t.index_ >= slots_.size()) return nullptr;
  Slot& s = slots_[t.index_];
  return s.serial == t.serial_ ? &s : nullptr;
}

const TweenEngine::Slot* TweenEngine::Find(const Tween& t) const {
  return const_cast<TweenEngine*>(this)->Find(t);
}

TweenEngine::Slot& TweenEngine::Allocate(Kind kind) {
  Slot* s;
  if (!free_.empty()) {
    s = &slots_[free_.back()];
    free_.pop_back();
  } else {
    s = &slots_.emplace_back();
    s->index = static_cast<uint32_t>(slots_.size() - 1);
  }
  s->serial = ++g_nextSerial;
  s->kind = kind;
  s->ease = kind == Kind::Sequence ? Ease::Linear : Ease::Unset;
  s->createdFrame = Time::FrameCount();
  active_.push_back(s);
  return *s;
}

void TweenEngine::Release(Slot& s) {
  for (Item& item : s.items) {
    if (item.child) Release(*item.child);
  }
  s.items.clear();  // keeps its capacity for the next sequence
  s.serial = 0;
  s.killed = s.paused = s.started = s.complete = false;
  s.ignoreTimeScale = s.hasTarget = false;
  s.parent = nullptr;
  s.target.Reset();
  s.duration = s.delay = s.position = s.lastStart = s.seqPos = 0;
  s.loops = 1;
  s.completedLoops = 0;
  s.loopType = LoopType::Restart;
  s.overshoot = Easing::kBackOvershoot;
  s.period = 0;
  s.curve = nullptr;
  s.value.reset();
  s.onStart = s.onUpdate = s.onStepComplete = s.onComplete = s.onKill = nullptr;
  free_.push_back(s.index);
}

std::string TweenEngine::Describe(const Slot& s) const {
  const char* kind = s.kind == Kind::Sequence   ? "sequence"
                     : s.kind == Kind::Callback ? "delayed call"
                                                : "tween";
  std::string target = "no target";
  if (s.hasTarget) {
    Object* t = s.target.Get();
    if (!t) {
      target = "a destroyed target";
    } else if (auto* go = dynamic_cast<GameObject*>(t)) {
      target = fmt::format("target '{}'", go->Path());
    } else if (auto* c = dynamic_cast<Component*>(t)) {
      target = fmt::format("target {} on '{}'", c->TypeName(), c->gameObject()->Path());
    } else {
      target = "a target";
    }
  }
  return fmt::format("{} #{} ({})", kind, s.serial, target);
}

// =============================================================================================
// [SECTION] Making tweens and sequences
// =============================================================================================

Tween TweenEngine::NewTweener(Object* target, std::unique_ptr<TweenValue> value, float duration) {
  Slot& s = Allocate(Kind::Tweener);
  s.value = std::move(value);
  s.duration = std::max(duration, 0.0f);
  if (target) {
    s.target = Ref<Object>(target);
    s.hasTarget = true;
  }
  return HandleOf(s);
}

Sequence TweenEngine::NewSequence() {
  Slot& s = Allocate(Kind::Sequence);
  return Sequence(s.index, s.serial);
}

Tween TweenEngine::NewDelayedCall(float delay, std::function<void()> fn, bool ignoreTimeScale) {
  Slot& s = Allocate(Kind::Callback);
  s.duration = std::max(delay, 0.0f);
  s.onComplete = std::move(fn);
  s.ignoreTimeScale = ignoreTimeScale;
  return HandleOf(s);
}

bool TweenEngine::Adoptable(Slot& seq, const Tween& t, Slot** child) {
  if (!Alive(seq) || seq.kind != Kind::Sequence) return false;
  if (seq.started) {
    Log::Error(fmt::format("Cannot add to {}: it has already started", Describe(seq)));
    return false;
  }
  Slot* c = Find(t);
  if (!c || !Alive(*c)) {
    Log::Error(fmt::format("Cannot add a tween that is gone to {}", Describe(seq)));
    return false;
  }
  if (c == &seq || c->parent || c->started) {
    Log::Error(fmt::format("Cannot add {} to {}: it is already playing or in a sequence",
                           Describe(*c), Describe(seq)));
    return false;
  }
  if (c->loops < 0) {
    Log::Warning(
        fmt::format("{} loops endlessly; inside {} it plays once", Describe(*c), Describe(seq)));
    c->loops = 1;
  }
  c->parent = &seq;
  needsCompact_ = true;  // it leaves the roots
  *child = c;
  return true;
}

void TweenEngine::AddItem(Slot& seq, double start, Slot* child, std::function<void()> callback) {
  auto at = std::upper_bound(seq.items.begin(), seq.items.end(), start,
                             [](double t, const Item& item) { return t < item.start; });
  seq.items.insert(at, Item{start, child, std::move(callback), false});
  seq.lastStart = start;
  seq.duration = std::max(seq.duration, start + (child ? Span(*child) : 0.0));
}

double TweenEngine::Span(const Slot& s) const {
  return s.delay + s.duration * std::max(s.loops, 1);
}

// =============================================================================================
// [SECTION] The frame step
// =============================================================================================

void TweenEngine::Update() {
  updating_ = true;
  const int64_t frame = Time::FrameCount();
  const double dt = Time::DeltaTime();
  const double udt = Time::UnscaledDeltaTime();
  const size_t n = active_.size();  // tweens made during the walk wait for the next frame
  for (size_t i = 0; i < n; ++i) {
    Slot& s = *active_[i];
    if (s.killed || s.parent || s.paused || s.createdFrame == frame) continue;
    if (s.hasTarget && !s.target) {
      if (!settings_.safeMode) {
        Log::Warning(fmt::format("Dropped {}: its target was destroyed", Describe(s)));
      } else if (settings_.logBehaviour == TweenLogBehaviour::Verbose) {
        Log::Info(fmt::format("Dropped {}: its target was destroyed", Describe(s)));
      }
      Guard(s, [&] { Kill(s, false); });
      continue;
    }
    const double pos = s.position + (s.ignoreTimeScale ? udt : dt);
    // The common case, a playing tweener inside one loop, skips the timeline's bookkeeping.
    if (s.kind == Kind::Tweener && s.started && s.duration > 0 && pos >= s.delay) {
      const double t = pos - s.delay;
      if (std::floor(t / s.duration + kTimeEpsilon) == s.completedLoops) {
        s.position = pos;
        Guard(s, [&] {
          Render(s, s.completedLoops, std::max(0.0, t - s.completedLoops * s.duration));
          if (s.onUpdate && Alive(s)) Call(s, &Slot::onUpdate);
        });
        continue;
      }
    }
    Guard(s, [&] {
      Goto(s, pos);
      if (Alive(s) && s.complete) Kill(s, false);
    });
  }
  updating_ = false;
  if (!needsCompact_) return;
  needsCompact_ = false;
  std::erase_if(active_, [this](Slot* s) {
    if (s->killed && !s->parent) Release(*s);
    return s->serial == 0 || s->parent;
  });
}

// =============================================================================================
// [SECTION] Timeline: Goto, Render, sequences
// =============================================================================================

float TweenEngine::Eased(const Slot& s, float t) const {
  if (s.curve) return s.curve(std::clamp(t, 0.0f, 1.0f));
  return Easing::Evaluate(s.ease == Ease::Unset ? settings_.defaultEase : s.ease, t, s.overshoot,
                          s.period);
}

void TweenEngine::Call(Slot& s, std::function<void()> Slot::*which) {
  std::function<void()>& slotFn = s.*which;
  if (!slotFn) return;
  // Moved out while it runs: the callback may set a new one in its place.
  std::function<void()> fn = std::move(slotFn);
  slotFn = nullptr;
  const uint64_t serial = s.serial;
  struct Restore {
    Slot& s;
    std::function<void()> Slot::*which;
    std::function<void()>& fn;
    uint64_t serial;
    ~Restore() {
      if (s.serial == serial && !(s.*which)) s.*which = std::move(fn);
    }
  } restore{s, which, fn, serial};
  fn();
}

void TweenEngine::Goto(Slot& s, double pos) {
  s.position = pos;
  if (pos < s.delay) {
    if (s.started) {  // a sequence played back to before its start: show the start
      s.completedLoops = 0;
      s.complete = false;
      Render(s, 0, 0);
    }
    return;
  }
  if (!s.started) {
    s.started = true;
    if (s.value) s.value->Start();
    Call(s, &Slot::onStart);
    if (!Alive(s)) return;
  }
  const double t = pos - s.delay;
  const double d = s.duration;
  const bool endless = s.loops < 0;
  int reached;  // loops completed at t
  bool finished;
  if (d <= 0) {
    reached = endless ? 1 : s.loops;
    finished = true;
  } else {
    const double whole = std::floor(t / d + kTimeEpsilon);
    finished = !endless && whole >= s.loops;
    reached = finished ? s.loops : static_cast<int>(whole);
  }
  if (reached < s.completedLoops) {  // moved backwards (a sequence playing in reverse)
    s.completedLoops = reached;
    s.complete = false;
  }
  while (s.completedLoops < reached) {
    Render(s, s.completedLoops, d);  // the end of the loop being left
    if (!Alive(s)) return;
    const bool last = finished && s.completedLoops + 1 == reached;
    ++s.completedLoops;
    if (last) {
      Call(s, &Slot::onUpdate);
      if (!Alive(s)) return;
    }
    Call(s, &Slot::onStepComplete);
    if (!Alive(s) || last) break;
    if (s.kind == Kind::Sequence) RewindSequence(s);
  }
  if (!Alive(s)) return;
  if (finished) {
    if (!s.complete) {
      s.complete = true;
      Call(s, &Slot::onComplete);
    }
    return;
  }
  Render(s, s.completedLoops, std::max(0.0, t - s.completedLoops * d));
  if (Alive(s)) Call(s, &Slot::onUpdate);
}

void TweenEngine::Render(Slot& s, int loop, double local) {
  const bool backward = s.loopType == LoopType::Yoyo && loop % 2 == 1;
  const double d = s.duration;
  if (s.kind == Kind::Tweener) {
    if (!s.value) return;
    float t = d > 0 ? static_cast<float>(local / d) : 1.0f;
    if (backward) t = 1 - t;
    s.value->Apply(Eased(s, t), s.loopType == LoopType::Incremental ? loop : 0);
  } else if (s.kind == Kind::Sequence) {
    double p = backward ? d - local : local;
    if (d > 0 && (s.curve || s.ease != Ease::Linear)) p = d * Eased(s, static_cast<float>(p / d));
    WalkSequence(s, p);
  }
}

void TweenEngine::WalkSequence(Slot& s, double p) {
  const double from = s.seqPos;
  s.seqPos = p;
  if (p >= from) {
    // Forward, in start order: a tween that ends here leaves its end value for the next one to
    // start from, and the leftover of the step carries into it.
    for (size_t i = 0; i < s.items.size(); ++i) {
      if (s.items[i].start > p + kTimeEpsilon) break;
      if (!s.items[i].child) {
        if (s.items[i].done) continue;
        s.items[i].done = true;
        std::function<void()> fn = s.items[i].callback;  // the call may end the sequence
        if (fn) fn();
        if (!Alive(s)) return;
        continue;
      }
      Slot& c = *s.items[i].child;
      if (c.killed || (c.hasTarget && !c.target)) continue;  // a dead target is never touched
      const double local = std::min(p - s.items[i].start, Span(c));
      if (c.started && c.position == local) continue;
      Goto(c, std::max(local, 0.0));
      if (!Alive(s)) return;
    }
  } else {
    for (size_t i = s.items.size(); i-- > 0;) {
      Slot* c = s.items[i].child;
      if (!c || c->killed || !c->started || (c->hasTarget && !c->target)) continue;
      const double local = std::clamp(p - s.items[i].start, 0.0, Span(*c));
      if (c->position == local) continue;
      Goto(*c, local);
      if (!Alive(s)) return;
    }
  }
}

void TweenEngine::RewindSequence(Slot& s) {
  // Back to the start values, last first, so that a property two children share ends at the
  // first one's start.
  for (size_t i = s.items.size(); i-- > 0;) {
    Item& item = s.items[i];
    item.done = false;
    Slot* c = item.child;
    if (!c || c->killed || !c->started || (c->hasTarget && !c->target)) continue;
    Goto(*c, 0);
    if (!Alive(s)) return;
  }
  s.seqPos = 0;
}

// =============================================================================================
// [SECTION] Killing
// =============================================================================================

void TweenEngine::KillChildren(Slot& s) {
  for (Item& item : s.items) {
    if (!item.child) continue;
    item.child->killed = true;
    KillChildren(*item.child);
  }
}

void TweenEngine::Kill(Slot& s, bool complete) {
  if (!Alive(s)) return;
  if (complete && s.loops >= 0 && !s.complete) {
    Goto(s, Span(s));
    if (!Alive(s)) return;
  }
  s.killed = true;
  KillChildren(s);
  needsCompact_ = true;
  Call(s, &Slot::onKill);
}

int TweenEngine::KillTarget(const Object* target, bool complete) {
  if (!target) return 0;
  int count = 0;
  const size_t n = active_.size();
  for (size_t i = 0; i < n; ++i) {
    Slot& s = *active_[i];
    if (!Alive(s) || s.parent || !s.hasTarget || s.target.Get() != target) continue;
    Guard(s, [&] { Kill(s, complete); });
    ++count;
  }
  return count;
}

int TweenEngine::KillAll(bool complete) {
  int count = 0;
  const size_t n = active_.size();
  for (size_t i = 0; i < n; ++i) {
    Slot& s = *active_[i];
    if (!Alive(s) || s.parent) continue;
    Guard(s, [&] { Kill(s, complete); });
    ++count;
  }
  return count;
}

int TweenEngine::ActiveCount() const {
  int count = 0;
  for (const Slot* s : active_) count += (s->serial != 0 && !s->killed && !s->parent) ? 1 : 0;
  return count;
}
}  // namespace Engine
