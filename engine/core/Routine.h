// Routines: C++20 coroutines that wait across frames, hosted by a Behaviour.
//
//   Routine Blink(Behaviour* self) {            // arguments by value: the routine outlives
//     for (int i = 0; i < 3; ++i) {              // the call that made it
//       co_yield Wait::Seconds(0.5);
//       ...
//     }
//     co_yield OtherRoutine();                   // runs it to its end, then goes on
//   }
//   host->StartCoroutine(Blink(host));
//
// A routine starts lazily: nothing runs until a host starts it, which runs it up to its first
// wait within the call. A wait never ends in the frame step that began it: next-frame, frame
// count, seconds and condition waits resume after the frame's updates (from the next frame on);
// an end-of-frame wait resumes at the end of the frame it was made in, after drawing.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

class Behaviour;

/// What a routine waits for; made by the static functions.
struct Wait {
  enum class Kind { NextFrame, Frames, Seconds, SecondsRealtime, EndOfFrame, Until };

  static Wait NextFrame() { return Make(Kind::NextFrame); }
  /// Waits `frames` frames (one at least).
  static Wait Frames(int frames) { return Make(Kind::Frames, 0, frames); }
  /// Waits in the game's scaled time.
  static Wait Seconds(double seconds) { return Make(Kind::Seconds, seconds); }
  /// Waits in real time, unaffected by the time scale.
  static Wait SecondsRealtime(double seconds) { return Make(Kind::SecondsRealtime, seconds); }
  static Wait EndOfFrame() { return Make(Kind::EndOfFrame); }
  /// Waits until the condition holds, checked once per frame after the updates.
  static Wait Until(std::function<bool()> condition) {
    Wait w = Make(Kind::Until);
    w.condition = std::move(condition);
    return w;
  }
  /// Waits while the condition holds.
  static Wait While(std::function<bool()> condition) {
    return Until([c = std::move(condition)] { return !c(); });
  }

  Kind kind = Kind::NextFrame;
  double seconds = 0;
  int frames = 0;
  std::function<bool()> condition;

 private:
  static Wait Make(Kind kind, double seconds = 0, int frames = 0) {
    Wait w;
    w.kind = kind;
    w.seconds = seconds;
    w.frames = frames;
    return w;
  }
};

/// Identifies one running routine; the null handle is "none".
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

class Routine {
 public:
  struct promise_type {
    Wait wait;
    std::coroutine_handle<promise_type> child;  // set when the routine yields another routine
    std::exception_ptr error;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    std::suspend_always yield_value(Wait w) {
      wait = std::move(w);
      return {};
    }
    std::suspend_always yield_value(Routine nested) {
      child = nested.Release();
      return {};
    }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(other.Release()) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = other.Release();
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool Valid() const { return static_cast<bool>(handle_); }
  Handle Release() { return std::exchange(handle_, nullptr); }

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = nullptr;
  }
  Handle handle_;
};

/// Runs every routine of the world. Owned by the world; used through Behaviour.
class RoutineScheduler {
 public:
  RoutineScheduler();
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  RoutineHandle Start(Behaviour* host, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAll(Behaviour* host);
  bool IsRunning(RoutineHandle handle) const;

  /// Resumes the waits that end after the frame's updates.
  void ResumeFrame();
  /// Resumes the end-of-frame waits.
  void ResumeEndOfFrame();
  /// Frees the coroutine frames of stopped and finished routines.
  void Compact();

  size_t Count() const;

 private:
  struct Run;
  void Advance(Run& run);
  bool Ready(Run& run) const;
  void Finish(Run& run);

  std::vector<std::unique_ptr<Run>> runs_;
  uint64_t nextId_ = 0;
  uint64_t stamp_ = 0;  // advances at the start of every pass
  int passDepth_ = 0;
};

}  // namespace Engine
