#include "engine/core/Object.h"

#include <atomic>
#include <thread>

namespace Engine {

namespace detail {
namespace {
std::atomic<std::thread::id> g_mainThread{};
}  // namespace

void SetMainThread() { g_mainThread.store(std::this_thread::get_id()); }

bool OnMainThread() {
  const std::thread::id main = g_mainThread.load(std::memory_order_relaxed);
  return main == std::thread::id() || main == std::this_thread::get_id();
}
}  // namespace detail

namespace {
uint64_t NextInstanceId() {
  static uint64_t next = 0;
  return ++next;
}
}  // namespace

Object::Object() : instanceId_(NextInstanceId()) {
  TJ_ASSERT_MAIN_THREAD();
  id_ = detail::Objects().Add(this);
}

Object::~Object() { Invalidate(); }

void Object::Invalidate() {
  TJ_ASSERT_MAIN_THREAD();
  detail::Objects().Remove(id_);  // every handle to it reads as gone from now on
}

}  // namespace Engine
