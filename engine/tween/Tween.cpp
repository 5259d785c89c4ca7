// The handles: every operation finds the slot in the current world's engine and does nothing
// when the tween is gone.
#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/tween/TweenEngine.h"

namespace Engine {

// A killed tween keeps its slot and serial until the engine's Update releases it, so Find can
// still return it and the flag must be tested too.
bool Tween::IsActive() const {
  TweenEngine* e = TweenEngine::Current();
  const TweenEngine::Slot* s = e ? e->Find(*this) : nullptr;
  return s && !s->killed;
}

// Also true while the delay is still running, since only the pause flag is looked at.
bool Tween::IsPlaying() const {
  TweenEngine* e = TweenEngine::Current();
  const TweenEngine::Slot* s = e ? e->Find(*this) : nullptr;
  return s && !s->killed && !s->paused;
}

bool Tween::IsStarted() const {
  TweenEngine* e = TweenEngine::Current();
  const TweenEngine::Slot* s = e ? e->Find(*this) : nullptr;
  return s && !s->killed && s->started;
}

bool Tween::IsNested() const {
  TweenEngine* e = TweenEngine::Current();
  const TweenEngine::Slot* s = e ? e->Find(*this) : nullptr;
  return s && !s->killed && s->nested;
}

// Applies `fn` to the live slot of this handle.
#define TJ_EDIT(body)                                  \
  TweenEngine* e = TweenEngine::Current();             \
  TweenEngine::Slot* s = e ? e->Find(*this) : nullptr; \
  if (s && !s->killed) {                               \
    body;                                              \
  }                                                    \
  return *this

// Eased looks at a custom curve first, so a named ease has to clear both the curve and its flag to
// take effect.
Tween Tween::SetEase(Ease ease, float overshoot, float period) const {
  TJ_EDIT(s->ease = ease; e->ColdOf(*s).overshoot = overshoot; e->ColdOf(*s).period = period;
          e->ColdOf(*s).curve = nullptr; s->curved = false);
}
// The flag is set before the curve is moved from. An empty curve clears it, which brings back the
// named ease still held in the slot.
Tween Tween::SetEase(EaseCurve curve) const {
  TJ_EDIT(s->curved = static_cast<bool>(curve); e->ColdOf(*s).curve = std::move(curve));
}
Tween Tween::SetDelay(float seconds) const { TJ_EDIT(s->delay = std::max(seconds, 0.0f)); }
// 0 becomes one play and anything below -1 becomes -1, so the engine meets only -1 or a positive
// count.
Tween Tween::SetLoops(int loops, LoopType type) const {
  TJ_EDIT(s->loops = loops == 0 ? 1 : std::max(loops, -1); s->loopType = type);
}
Tween Tween::SetIgnoreTimeScale(bool ignore) const { TJ_EDIT(s->ignoreTimeScale = ignore); }
Tween Tween::SetRelative(bool relative) const {
  TJ_EDIT(if (s->value) s->value->SetRelative(relative));
}
// The id is kept, not the pointer, so a destroyed object can be told from a live one. Null clears
// the target.
Tween Tween::SetTarget(Object* target) const {
  TJ_EDIT(s->target = target ? target->Id() : Handle{});
}
Tween Tween::OnStart(std::function<void()> fn) const {
  TJ_EDIT(e->ColdOf(*s).onStart = std::move(fn));
}
// mayUpdate lets the engine's per-frame path skip the cold fields of tweens that have no update
// callback.
Tween Tween::OnUpdate(std::function<void()> fn) const {
  TJ_EDIT(s->mayUpdate = true; e->ColdOf(*s).onUpdate = std::move(fn));
}
Tween Tween::OnStepComplete(std::function<void()> fn) const {
  TJ_EDIT(e->ColdOf(*s).onStepComplete = std::move(fn));
}
// A delayed call keeps its function in this same field, so setting OnComplete on one replaces what
// it was going to run.
Tween Tween::OnComplete(std::function<void()> fn) const {
  TJ_EDIT(e->ColdOf(*s).onComplete = std::move(fn));
}
Tween Tween::OnKill(std::function<void()> fn) const {
  TJ_EDIT(e->ColdOf(*s).onKill = std::move(fn));
}

// Update skips a paused root, so its position stands still. A child is moved by its sequence,
// which does not look at this flag.
void Tween::Pause() const {
  TweenEngine* e = TweenEngine::Current();
  if (TweenEngine::Slot* s = e ? e->Find(*this) : nullptr) s->paused = true;
}

void Tween::Play() const {
  TweenEngine* e = TweenEngine::Current();
  if (TweenEngine::Slot* s = e ? e->Find(*this) : nullptr) s->paused = false;
}

void Tween::Complete() const {
  TweenEngine* e = TweenEngine::Current();
  TweenEngine::Slot* s = e ? e->Find(*this) : nullptr;
  if (!s || s->killed || s->loops < 0) return;
  if (s->nested) {
    Log::Warning(
        fmt::format("{} is inside a sequence: complete the sequence instead", e->Describe(*s)));
    return;
  }
  e->Guard(*s, [&] { e->Kill(*s, true); });
}

// An endless tween is just ended, even with `complete`, as only finite loops are played out. The
// slot is marked here and released later by Update, so it stays in place when the tween's own
// callback calls this.
void Tween::Kill(bool complete) const {
  TweenEngine* e = TweenEngine::Current();
  TweenEngine::Slot* s = e ? e->Find(*this) : nullptr;
  if (!s || s->killed) return;
  if (s->nested) {
    Log::Warning(
        fmt::format("{} is inside a sequence: kill the sequence instead", e->Describe(*s)));
    return;
  }
  e->Guard(*s, [&] { e->Kill(*s, complete); });
}

float Tween::Duration(bool includeLoops) const {
  TweenEngine* e = TweenEngine::Current();
  const TweenEngine::Slot* s = e ? e->Find(*this) : nullptr;
  if (!s) return 0;
  if (!includeLoops) return static_cast<float>(s->duration);
  const int loops = s->loops;
  return loops < 0 ? -1.0f : static_cast<float>(s->duration * loops);
}

float Tween::Delay() const {
  TweenEngine* e = TweenEngine::Current();
  const TweenEngine::Slot* s = e ? e->Find(*this) : nullptr;
  return s ? static_cast<float>(s->delay) : 0.0f;
}

int Tween::Loops() const {
  TweenEngine* e = TweenEngine::Current();
  const TweenEngine::Slot* s = e ? e->Find(*this) : nullptr;
  return s ? s->loops : 0;
}

int Tween::CompletedLoops() const {
  TweenEngine* e = TweenEngine::Current();
  const TweenEngine::Slot* s = e ? e->Find(*this) : nullptr;
  return s ? s->completedLoops : 0;
}

// The position counts from the beginning of the delay: 0.7 with a delay of 0.5 is 0.2 played, and
// anything within the delay is 0.
float Tween::Elapsed() const {
  TweenEngine* e = TweenEngine::Current();
  const TweenEngine::Slot* s = e ? e->Find(*this) : nullptr;
  return s ? static_cast<float>(std::max(0.0, s->position - s->delay)) : 0.0f;
}

Object* Tween::Target() const {
  TweenEngine* e = TweenEngine::Current();
  const TweenEngine::Slot* s = e ? e->Find(*this) : nullptr;
  return s ? s->Target() : nullptr;
}

// Sequences -----------------------------------------------------------------------------------

#define TJ_SEQ(body)                                               \
  TweenEngine* e = TweenEngine::Current();                         \
  TweenEngine::Slot* s = e ? e->Find(*this) : nullptr;             \
  if (s && !s->killed && s->kind == TweenEngine::Kind::Sequence) { \
    body;                                                          \
  }                                                                \
  return *this

Sequence Sequence::Append(Tween t) const {
  TJ_SEQ(TweenEngine::Slot* c = nullptr;
         if (e->Adoptable(*s, t, &c)) e->AddItem(*s, s->duration, c, nullptr));
}

// After a 1 second tween and an appended 2 second one, the joined tween starts at 1, together with
// the second.
Sequence Sequence::Join(Tween t) const {
  TJ_SEQ(TweenEngine::Slot* c = nullptr;
         if (e->Adoptable(*s, t, &c)) e->AddItem(*s, e->ColdOf(*s).lastStart, c, nullptr));
}

Sequence Sequence::Insert(float atTime, Tween t) const {
  TJ_SEQ(TweenEngine::Slot* c = nullptr;
         if (e->Adoptable(*s, t, &c)) e->AddItem(*s, std::max(atTime, 0.0f), c, nullptr));
}

// No item is stored, only a longer duration. lastStart moves to the start of the gap, so a Join
// after it begins together with the interval.
Sequence Sequence::AppendInterval(float seconds) const {
  TJ_SEQ(if (!s->started) {
    e->ColdOf(*s).lastStart = s->duration;
    s->duration += std::max(seconds, 0.0f);
  });
}

Sequence Sequence::PrependInterval(float seconds) const {
  TJ_SEQ(if (!s->started) {
    const double by = std::max(seconds, 0.0f);
    // The same shift for every item keeps the list sorted by start, which WalkSequence relies on
    // to stop early.
    for (auto& item : e->ColdOf(*s).items) item.start += by;
    s->duration += by;
    e->ColdOf(*s).lastStart += by;
  });
}

Sequence Sequence::AppendCallback(std::function<void()> fn) const {
  TJ_SEQ(if (!s->started) e->AddItem(*s, s->duration, nullptr, std::move(fn)));
}

// A callback has no length, but one placed past the end still stretches the sequence to its time.
Sequence Sequence::InsertCallback(float atTime, std::function<void()> fn) const {
  TJ_SEQ(if (!s->started) e->AddItem(*s, std::max(atTime, 0.0f), nullptr, std::move(fn)));
}

}  // namespace Engine
