// Counts the heap allocations of a benchmark binary through its operator new (include this in
// exactly one file of the binary). A benchmark reads Allocations() before and after its timed
// loop and reports the difference per frame as "allocs/frame"; in a steady frame it must be 0.
//
// To find where they come from: TJ_ALLOC_STACKS=1 prints the call stack of every allocation
// made while a benchmark's timed loop runs (between AllocationWatch's making and its end);
// pipe through c++filt, or run the binary under gdb with a breakpoint on PrintAllocationStack.
#pragma once

#include <execinfo.h>  // Required for: backtrace, backtrace_symbols_fd
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

#include <benchmark/benchmark.h>

namespace AllocationCounter {

inline std::atomic<long long> g_count{0};
inline bool g_watching = false;
inline thread_local bool t_printing = false;

inline long long Allocations() { return g_count.load(std::memory_order_relaxed); }

[[gnu::noinline]] inline void PrintAllocationStack(std::size_t size) {
  if (t_printing) return;
  t_printing = true;
  std::fprintf(stderr, "--- allocation of %zu bytes in a timed frame\n", size);
  void* frames[32];
  const int n = backtrace(frames, 32);
  backtrace_symbols_fd(frames, n, STDERR_FILENO);
  t_printing = false;
}

inline void Count(std::size_t size) {
  g_count.fetch_add(1, std::memory_order_relaxed);
  if (g_watching) PrintAllocationStack(size);
}

/// Counts the allocations of a benchmark's timed loop; Report() puts them in its counters.
class AllocationWatch {
 public:
  AllocationWatch() : before_(Allocations()) {
    static const bool stacks = std::getenv("TJ_ALLOC_STACKS") != nullptr;
    g_watching = stacks;
  }
  ~AllocationWatch() { g_watching = false; }
  void Report(benchmark::State& state) {
    g_watching = false;
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(Allocations() - before_) /
                           static_cast<double>(state.iterations() > 0 ? state.iterations() : 1));
  }

 private:
  long long before_;
};

}  // namespace AllocationCounter

void* operator new(std::size_t size) {
  AllocationCounter::Count(size);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
// The nothrow forms too (the standard library's temporary buffers use them), so that every
// allocation of the binary meets the matching free below.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  AllocationCounter::Count(size);
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
  return operator new(size, tag);
}
// GCC sees malloc'd memory reach free through a delete and warns; that is the pairing here.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
