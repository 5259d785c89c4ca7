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
  // Only the entries added below are reversed. Allocate takes from the back: new indices 0, 1, 2
  // end up as 2, 1, 0, and 0 is handed out first.
  const size_t before = free_.size();
  while (size_ < static_cast<uint32_t>(std::max(tweens, 0))) free_.push_back(Grow().index);
  // The lowest first, so that tweens made one after another lie one after another.
  std::reverse(free_.begin() + static_cast<std::ptrdiff_t>(before), free_.end());
}

TweenEngine::Slot& TweenEngine::Grow() {
  // The mask test needs kBlockSize to be a power of two. Slots live in blocks of their own, so
  // pointers to them stay valid when the pool grows.
  if ((size_ & (kBlockSize - 1)) == 0) {
    hot_.push_back(std::make_unique<Slot[]>(kBlockSize));
    cold_.push_back(std::make_unique<Cold[]>(kBlockSize));
  }
  Slot& s = At(size_);
  s.index = size_++;
  return s;
}

TweenEngine::Slot* TweenEngine::Find(const Tween& t) {
  // Serial 0 means no tween: it is what an empty handle and a released slot hold, and Allocate
  // counts from 1.
  if (t.serial_ == 0 || t.index_ >= size_) return nullptr;
  Slot& s = At(t.index_);
  return ColdOf(s).serial == t.serial_ ? &s : nullptr;
}

const TweenEngine::Slot* TweenEngine::Find(const Tween& t) const {
  return const_cast<TweenEngine*>(this)->Find(t);
}

TweenEngine::Slot& TweenEngine::Allocate(Kind kind) {
  Slot* s;
  if (!free_.empty()) {
    s = &At(free_.back());
    free_.pop_back();
  } else {
    s = &Grow();
  }
  ColdOf(*s).serial = ++g_nextSerial;
  s->live = true;
  s->kind = kind;
  s->ease = kind == Kind::Sequence ? Ease::Linear : Ease::Unset;
  s->createdFrame = static_cast<uint32_t>(Time::FrameCount());
  active_.push_back(s);
  return *s;
}

void TweenEngine::Release(Slot& s) {
  Cold& c = ColdOf(s);
  // Nested tweens leave active_, so their sequence is the one place left that gives their slots
  // back.
  for (Item& item : c.items) {
    if (item.child) Release(*item.child);
  }
  c.items.clear();  // keeps its capacity for the next sequence
  c.serial = 0;
  s.live = s.killed = s.paused = s.started = s.complete = false;
  s.ignoreTimeScale = s.mayUpdate = s.curved = false;
  s.nested = false;
  s.target = {};
  s.duration = s.delay = s.position = c.lastStart = c.seqPos = 0;
  s.loops = 1;
  s.completedLoops = 0;
  s.loopType = LoopType::Restart;
  c.overshoot = Easing::kBackOvershoot;
  c.period = 0;
  c.curve = nullptr;
  s.value.reset();
  c.onStart = c.onUpdate = c.onStepComplete = c.onComplete = c.onKill = nullptr;
  free_.push_back(s.index);
}

std::string TweenEngine::Describe(const Slot& s) const {
  const char* kind = s.kind == Kind::Sequence   ? "sequence"
                     : s.kind == Kind::Callback ? "delayed call"
                                                : "tween";
  std::string target = "no target";
  if (s.HasTarget()) {
    Object* t = s.Target();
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
  return fmt::format("{} #{} ({})", kind, ColdOf(s).serial, target);
}

// =============================================================================================
// [SECTION] Making tweens and sequences
// =============================================================================================

Tween TweenEngine::NewTweener(Object* target, std::unique_ptr<TweenValue> value, float duration) {
  Slot& s = Allocate(Kind::Tweener);
  s.value = std::move(value);
  s.duration = std::max(duration, 0.0f);
  if (target) s.target = target->Id();
  return HandleOf(s);
}

Sequence TweenEngine::NewSequence() {
  Slot& s = Allocate(Kind::Sequence);
  return Sequence(s.index, ColdOf(s).serial);
}

Tween TweenEngine::NewDelayedCall(float delay, std::function<void()> fn, bool ignoreTimeScale) {
  Slot& s = Allocate(Kind::Callback);
  // The wait is the duration and the function is the completion callback, so Goto needs no special
  // case for a delayed call.
  s.duration = std::max(delay, 0.0f);
  ColdOf(s).onComplete = std::move(fn);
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
  if (c == &seq || c->nested || c->started) {
    Log::Error(fmt::format("Cannot add {} to {}: it is already playing or in a sequence",
                           Describe(*c), Describe(seq)));
    return false;
  }
  if (c->loops < 0) {
    Log::Warning(
        fmt::format("{} loops endlessly; inside {} it plays once", Describe(*c), Describe(seq)));
    c->loops = 1;
  }
  // Marked only after all the checks have passed. The caller must now add it as an item, since a
  // nested tween is dropped from active_ and would otherwise have no owner.
  c->nested = true;
  needsCompact_ = true;  // it leaves the roots
  *child = c;
  return true;
}

void TweenEngine::AddItem(Slot& seq, double start, Slot* child, std::function<void()> callback) {
  Cold& c = ColdOf(seq);
  // upper_bound puts the item after those with the same start, so items placed at one time run in
  // the order they were added.
  auto at = std::upper_bound(c.items.begin(), c.items.end(), start,
                             [](double t, const Item& item) { return t < item.start; });
  c.items.insert(at, Item{start, child, std::move(callback), false});
  c.lastStart = start;
  // The child's span is measured now; changing its delay or loops later does not lengthen the
  // sequence.
  seq.duration = std::max(seq.duration, start + (child ? Span(*child) : 0.0));
}

double TweenEngine::Span(const Slot& s) const {
  // The delay counts once: 0.5 plus three loops of 1 second is 3.5. An endless tween counts as one
  // play.
  return s.delay + s.duration * std::max(s.loops, 1);
}

// =============================================================================================
// [SECTION] The frame step
// =============================================================================================

void TweenEngine::Update() {
  updating_ = true;
  const auto frame = static_cast<uint32_t>(Time::FrameCount());
  const double dt = Time::DeltaTime();
  const double udt = Time::UnscaledDeltaTime();
  const size_t n = active_.size();  // tweens made during the walk wait for the next frame
  for (size_t i = 0; i < n; ++i) {
    Slot& s = *active_[i];
    if (s.killed || s.nested || s.paused || s.createdFrame == frame) continue;
    // Checked before anything is applied, since a value may hold a raw pointer to its target;
    // killing without completing keeps Apply from running.
    if (s.HasTarget() && !s.Target()) {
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
      // The same number of whole loops as before means no loop callback is due. With a duration of
      // 0.5 and one loop done, t = 0.7 gives 1 and stays here with 0.2 played; t = 1 gives 2 and
      // goes on to Goto.
      if (std::floor(t / s.duration + kTimeEpsilon) == s.completedLoops) {
        s.position = pos;
        Guard(s, [&] {
          Render(s, s.completedLoops, std::max(0.0, t - s.completedLoops * s.duration));
          if (s.mayUpdate && Alive(s)) Call(s, &Cold::onUpdate);
        });
        continue;
      }
    }
    Guard(s, [&] {
      Goto(s, pos);
      // Goto only marks the end; the root is retired here. The Alive test covers a callback that
      // has already killed it.
      if (Alive(s) && s.complete) Kill(s, false);
    });
  }
  updating_ = false;
  if (!needsCompact_) return;
  needsCompact_ = false;
  // Slots are given back here, after the walk, so references held during it stay good. A child
  // released by its sequence earlier in this pass is caught by the live test.
  std::erase_if(active_, [this](Slot* s) {
    if (s->killed && !s->nested) Release(*s);
    return !s->live || s->nested;
  });
}

// =============================================================================================
// [SECTION] Timeline: Goto, Render, sequences
// =============================================================================================

float TweenEngine::Eased(const Slot& s, float t) const {
  if (s.curved) {
    const EaseCurve& curve = ColdOf(s).curve;
    if (curve) return curve(std::clamp(t, 0.0f, 1.0f));
  }
  const Ease ease = s.ease == Ease::Unset ? settings_.defaultEase : s.ease;
  switch (ease) {  // only these read the shape, which lives with the cold fields
    case Ease::InBack:
    case Ease::OutBack:
    case Ease::InOutBack:
    case Ease::InElastic:
    case Ease::OutElastic:
    case Ease::InOutElastic: {
      const Cold& c = ColdOf(s);
      return Easing::Evaluate(ease, t, c.overshoot, c.period);
    }
    default: return Easing::Evaluate(ease, t);
  }
}

void TweenEngine::Call(Slot& s, std::function<void()> Cold::*which) {
  Cold& c = ColdOf(s);  // blocks never move, so this stays valid whatever the call makes
  std::function<void()>& slotFn = c.*which;
  if (!slotFn) return;
  // Moved out while it runs: the callback may set a new one in its place.
  std::function<void()> fn = std::move(slotFn);
  slotFn = nullptr;
  const uint64_t serial = c.serial;
  // Puts the callback back when the call returns or throws, as update and step callbacks run many
  // times, unless a new one was set or the serial shows that the slot has changed hands. While it
  // is out, a nested Call finds the field empty, so the callback does not re-enter itself.
  struct Restore {
    Cold& c;
    std::function<void()> Cold::*which;
    std::function<void()>& fn;
    uint64_t serial;
    ~Restore() {
      if (c.serial == serial && !(c.*which)) c.*which = std::move(fn);
    }
  } restore{c, which, fn, serial};
  fn();
}

// Moves a root or a child to an absolute position, delay included, running the callbacks of the
// loops it passes. It marks completion but leaves killing to others. Any callback may kill the
// tween, hence the repeated Alive tests.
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
    // The start value is taken before OnStart runs, and only once: later loops and rewinds reuse
    // it.
    if (s.value) s.value->Start();
    Call(s, &Cold::onStart);
    if (!Alive(s)) return;
  }
  const double t = pos - s.delay;
  const double d = s.duration;
  const int loops = s.loops;
  const bool endless = loops < 0;
  int reached;  // loops completed at t
  bool finished;
  if (d <= 0) {
    // With no length all loops are over at once; an endless tween has no count to reach, so it
    // does one loop and finishes.
    reached = endless ? 1 : loops;
    finished = true;
  } else {
    const double whole = std::floor(t / d + kTimeEpsilon);
    finished = !endless && whole >= loops;
    reached = finished ? loops : static_cast<int>(whole);
  }
  if (reached < s.completedLoops) {  // moved backwards (a sequence playing in reverse)
    s.completedLoops = reached;
    s.complete = false;
  }
  while (s.completedLoops < reached) {
    // A long step may pass several loops; each still shows its end and runs its step callback.
    Render(s, s.completedLoops, d);  // the end of the loop being left
    if (!Alive(s)) return;
    const bool last = finished && s.completedLoops + 1 == reached;
    ++s.completedLoops;
    if (last) {
      // The last loop returns before the update call at the bottom, so it is made here.
      Call(s, &Cold::onUpdate);
      if (!Alive(s)) return;
    }
    Call(s, &Cold::onStepComplete);
    if (!Alive(s) || last) break;
    if (s.kind == Kind::Sequence) RewindSequence(s);
  }
  if (!Alive(s)) return;
  if (finished) {
    if (!s.complete) {
      s.complete = true;
      Call(s, &Cold::onComplete);
    }
    return;
  }
  // The epsilon can count a loop as done a hair early, which makes the remainder slightly
  // negative.
  Render(s, s.completedLoops, std::max(0.0, t - s.completedLoops * d));
  if (s.mayUpdate && Alive(s)) Call(s, &Cold::onUpdate);
}

void TweenEngine::Render(Slot& s, int loop, double local) {
  const bool backward = s.loopType == LoopType::Yoyo && loop % 2 == 1;
  const double d = s.duration;
  if (s.kind == Kind::Tweener) {
    if (!s.value) return;
    float t = d > 0 ? static_cast<float>(local / d) : 1.0f;
    // Flipped before easing, so the way back retraces the same curve: with 0.5 of 2 seconds
    // played, an odd yoyo loop has progress 0.75.
    if (backward) t = 1 - t;
    s.value->Apply(Eased(s, t), s.loopType == LoopType::Incremental ? loop : 0);
  } else if (s.kind == Kind::Sequence) {
    double p = backward ? d - local : local;
    if (d > 0 && ((s.curved && ColdOf(s).curve) || s.ease != Ease::Linear)) {
      // Easing a sequence bends its own clock, so p may run backwards or leave 0..d; WalkSequence
      // limits each child to its span.
      p = d * Eased(s, static_cast<float>(p / d));
    }
    WalkSequence(s, p);
  }
}

void TweenEngine::WalkSequence(Slot& s, double p) {
  Cold& cold = ColdOf(s);  // its items never change once it has started
  const double from = cold.seqPos;
  cold.seqPos = p;
  if (p >= from) {
    // Forward, in start order: a tween that ends here leaves its end value for the next one to
    // start from, and the leftover of the step carries into it.
    for (size_t i = 0; i < cold.items.size(); ++i) {
      if (cold.items[i].start > p + kTimeEpsilon) break;
      if (!cold.items[i].child) {
        if (cold.items[i].done) continue;
        // Set before the call and cleared by RewindSequence, so a callback runs once per loop of
        // the sequence.
        cold.items[i].done = true;
        std::function<void()> fn = cold.items[i].callback;  // the call may end the sequence
        if (fn) fn();
        if (!Alive(s)) return;
        continue;
      }
      Slot& c = *cold.items[i].child;
      if (c.killed || (c.HasTarget() && !c.Target())) continue;  // a dead target is never touched
      // With two 1 second tweens in a row and p = 1.3, the first is taken to exactly 1 and the
      // second to 0.3.
      const double local = std::min(p - cold.items[i].start, Span(c));
      // A child not yet started must go through even at position 0, or its start value would not
      // be taken.
      if (c.started && c.position == local) continue;
      Goto(c, std::max(local, 0.0));
      if (!Alive(s)) return;
    }
  } else {
    // Backwards the later children go first, so of those sharing a property the earliest writes
    // last. Callback items are passed over in this direction.
    for (size_t i = cold.items.size(); i-- > 0;) {
      Slot* c = cold.items[i].child;
      if (!c || c->killed || !c->started || (c->HasTarget() && !c->Target())) continue;
      const double local = std::clamp(p - cold.items[i].start, 0.0, Span(*c));
      if (c->position == local) continue;
      Goto(*c, local);
      if (!Alive(s)) return;
    }
  }
}

void TweenEngine::RewindSequence(Slot& s) {
  Cold& cold = ColdOf(s);
  // Back to the start values, last first, so that a property two children share ends at the
  // first one's start.
  for (size_t i = cold.items.size(); i-- > 0;) {
    Item& item = cold.items[i];
    item.done = false;
    Slot* c = item.child;
    if (!c || c->killed || !c->started || (c->HasTarget() && !c->Target())) continue;
    // Children stay started and keep their start values. Position 0 clears the completed loops and
    // the complete flag of a child with a length, so its callbacks can run again in the next loop.
    Goto(*c, 0);
    if (!Alive(s)) return;
  }
  cold.seqPos = 0;
}

// =============================================================================================
// [SECTION] Killing
// =============================================================================================

void TweenEngine::KillChildren(Slot& s) {
  for (Item& item : ColdOf(s).items) {
    if (!item.child) continue;
    // Only marked: the slots go back to the pool when the root sequence is released.
    item.child->killed = true;
    KillChildren(*item.child);
  }
}

void TweenEngine::Kill(Slot& s, bool complete) {
  if (!Alive(s)) return;
  // A tween that has completed by itself is not played again. The full span includes the delay, so
  // Goto runs the callbacks of all loops still left.
  if (complete && s.loops >= 0 && !s.complete) {
    Goto(s, Span(s));
    if (!Alive(s)) return;
  }
  // Set before OnKill, so a callback that kills the tween again finds it gone and OnKill runs
  // once.
  s.killed = true;
  KillChildren(s);
  needsCompact_ = true;
  Call(s, &Cold::onKill);
}

int TweenEngine::KillTarget(const Object* target, bool complete) {
  if (!target) return 0;
  int count = 0;
  // The count is fixed first, so tweens made by the callbacks of this walk survive it.
  const size_t n = active_.size();
  for (size_t i = 0; i < n; ++i) {
    Slot& s = *active_[i];
    // Children are left to their sequence, so one with a matching target is neither killed nor
    // counted here.
    if (!Alive(s) || s.nested || !s.HasTarget() || s.Target() != target) continue;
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
    if (!Alive(s) || s.nested) continue;
    Guard(s, [&] { Kill(s, complete); });
    ++count;
  }
  return count;
}

int TweenEngine::ActiveCount() const {
  int count = 0;
  // A sequence counts as one, whatever it holds.
  for (const Slot* s : active_) count += (s->live && !s->killed && !s->nested) ? 1 : 0;
  return count;
}
}  // namespace Engine
