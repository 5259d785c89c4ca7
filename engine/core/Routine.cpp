#include "engine/core/Routine.h"

#include <fmt/format.h>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Engine {

struct RoutineScheduler::Run {
  uint64_t id = 0;
  Behaviour* host = nullptr;  // valid while !done: destroying a host stops its runs first
  Ref<Behaviour> hostRef;
  std::vector<Routine::Handle> stack;  // outermost first; owned here
  Wait wait;
  int64_t yieldFrame = 0;
  uint64_t yieldStamp = 0;
  double target = 0;
  bool done = false;     // finished, stopped or failed
  bool running = false;  // inside Advance: its frames must not be freed
};

namespace {
// Fixed-step time adds up in binary fractions; half a microsecond of slack keeps a one-second
// wait from slipping a frame.
constexpr double kTimeSlack = 5e-7;
}  // namespace

RoutineScheduler::RoutineScheduler() = default;

RoutineScheduler::~RoutineScheduler() {
  for (auto& run : runs_) {
    for (auto h : run->stack) h.destroy();
  }
}

RoutineHandle RoutineScheduler::Start(Behaviour* host, Routine routine) {
  if (!routine.Valid()) return {};
  if (!host || !host->gameObject()->ActiveInHierarchy()) {
    Log::Error(
        fmt::format("Coroutine couldn't be started because the game object '{}' is inactive!",
                    host ? host->Name() : std::string("?")));
    return {};
  }
  auto run = std::make_unique<Run>();
  run->id = ++nextId_;
  run->host = host;
  run->hostRef = host;
  run->stack.push_back(routine.Release());
  Run& r = *run;
  runs_.push_back(std::move(run));
  ++host->routineCount_;
  const RoutineHandle handle{r.id};
  Advance(r);
  const bool finished = r.done;
  if (passDepth_ == 0) Compact();  // may free r
  return finished ? RoutineHandle{} : handle;
}

void RoutineScheduler::Finish(Run& run) {
  if (run.done) return;
  run.done = true;
  if (Behaviour* host = run.hostRef.Get()) --host->routineCount_;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (!handle) return;
  for (auto& run : runs_) {
    if (run->id == handle.id) Finish(*run);
  }
}

void RoutineScheduler::StopAll(Behaviour* host) {
  if (!host || host->routineCount_ == 0) return;
  for (auto& run : runs_) {
    if (!run->done && run->host == host) Finish(*run);
  }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  for (const auto& run : runs_) {
    if (run->id == handle.id) return !run->done;
  }
  return false;
}

size_t RoutineScheduler::Count() const {
  size_t n = 0;
  for (const auto& run : runs_) n += run->done ? 0 : 1;
  return n;
}

void RoutineScheduler::Advance(Run& run) {
  run.running = true;
  while (!run.done) {
    Routine::Handle h = run.stack.back();
    h.resume();
    if (run.done) break;  // the routine stopped itself or its host
    auto& promise = h.promise();
    if (promise.error) {
      std::string what;
      try {
        std::rethrow_exception(promise.error);
      } catch (...) {
        what = CurrentExceptionText();
      }
      Log::Error(fmt::format("Exception in a routine of {} on '{}': {}", run.host->TypeName(),
                             run.host->Name(), what));
      Finish(run);
      break;
    }
    if (h.done()) {
      h.destroy();
      run.stack.pop_back();
      if (run.stack.empty()) {
        Finish(run);
        break;
      }
      continue;  // the nested routine ended: its parent goes on at once
    }
    if (promise.child) {
      run.stack.push_back(std::exchange(promise.child, nullptr));
      continue;  // a nested routine runs up to its first wait at once
    }
    run.wait = std::move(promise.wait);
    run.yieldFrame = Time::FrameCount();
    run.yieldStamp = stamp_;
    if (run.wait.kind == Wait::Kind::Seconds) run.target = Time::Now() + run.wait.seconds;
    if (run.wait.kind == Wait::Kind::SecondsRealtime)
      run.target = Time::UnscaledNow() + run.wait.seconds;
    break;
  }
  run.running = false;
}

bool RoutineScheduler::Ready(Run& run) const {
  const int64_t frame = Time::FrameCount();
  if (frame <= run.yieldFrame) return false;
  if (run.host->gameObject()->DestroyPending()) return false;  // like its Update: doomed hosts rest
  switch (run.wait.kind) {
    case Wait::Kind::NextFrame: return true;
    case Wait::Kind::Frames: return frame >= run.yieldFrame + std::max(run.wait.frames, 1);
    case Wait::Kind::Seconds: return Time::Now() + kTimeSlack >= run.target;
    case Wait::Kind::SecondsRealtime: return Time::UnscaledNow() + kTimeSlack >= run.target;
    case Wait::Kind::Until: return !run.wait.condition || run.wait.condition();
    case Wait::Kind::EndOfFrame: return false;
  }
  return false;
}

void RoutineScheduler::ResumeFrame() {
  ++stamp_;
  ++passDepth_;
  const size_t n = runs_.size();  // routines started during the pass wait for the next one
  for (size_t i = 0; i < n; ++i) {
    Run& run = *runs_[i];
    if (!run.done && run.wait.kind != Wait::Kind::EndOfFrame && Ready(run)) Advance(run);
  }
  --passDepth_;
  Compact();
}

void RoutineScheduler::ResumeEndOfFrame() {
  ++stamp_;
  ++passDepth_;
  const size_t n = runs_.size();
  for (size_t i = 0; i < n; ++i) {
    Run& run = *runs_[i];
    if (!run.done && run.wait.kind == Wait::Kind::EndOfFrame && run.yieldStamp < stamp_)
      Advance(run);
  }
  --passDepth_;
  Compact();
}

void RoutineScheduler::Compact() {
  if (passDepth_ > 0) return;
  // Move the finished runs out first: freeing a frame runs destructors of its locals, which may
  // start or stop routines.
  std::vector<std::unique_ptr<Run>> finished;
  for (auto& run : runs_) {
    if (run->done && !run->running) finished.push_back(std::move(run));
  }
  if (finished.empty()) return;
  std::erase_if(runs_, [](const std::unique_ptr<Run>& r) { return r == nullptr; });
  for (auto& run : finished) {
    for (auto it = run->stack.rbegin(); it != run->stack.rend(); ++it) it->destroy();
    run->stack.clear();
  }
}

}  // namespace Engine
