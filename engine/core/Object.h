// Object is the base of game objects and components: an instance id, and a generational handle
// in the table of live objects (engine/core/Handle.h). Ref<T> is the weak reference every other
// holder uses: the handle and a pointer, which it gives only while the handle answers, so a
// tween, a delayed call or a listener that outlives its object finds nothing instead of freed
// memory. Bind() wraps a callback so that it does nothing once its object is gone.
#pragma once

#include <cassert>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/Handle.h"

namespace Engine {

class Object;

namespace detail {
/// The table of live objects (the main thread's). Made on first use and never freed, so that a
/// Ref read even during the program's exit finds a table.
inline HandleTable<Object*>& Objects() {
  static auto* table = new HandleTable<Object*>();
  return *table;
}

/// Makes the calling thread the one that runs the world (the World does this when made).
void SetMainThread();
/// True on the thread that runs the world, or before any world has run.
bool OnMainThread();
}  // namespace detail

/// Objects live and die on the main thread, so only the main thread may ask a Ref for its
/// target: another thread could find it alive and use it while the main thread frees it. Code
/// on other threads (SDK callbacks, decoders) may carry a Ref but posts to the main thread to
/// read it. Checked in debug builds.
#ifdef NDEBUG
#define TJ_ASSERT_MAIN_THREAD() ((void)0)
#else
#define TJ_ASSERT_MAIN_THREAD() \
  assert(::Engine::detail::OnMainThread() && "a Ref is read off the main thread; post it there")
#endif

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  /// Unique for the whole run, never reused; it grows with every object made (drawing and
  /// contact orders use it as the object's age).
  uint64_t InstanceId() const { return instanceId_; }
  /// The object's handle in the table of live objects: it answers (Find) until the object is
  /// destroyed and never again. Its Value() is the automation front end's "id".
  Handle Id() const { return id_; }

  /// True until the object is destroyed (after its OnDestroy).
  bool Alive() const { return Find(id_) == this; }

  /// The live object of a handle, or null once it has been destroyed. Main thread only.
  static Object* Find(Handle id) {
    TJ_ASSERT_MAIN_THREAD();
    Object** found = detail::Objects().Get(id);
    return found ? *found : nullptr;
  }

 protected:
  /// Makes every Ref to this object read as null. Called once the object is destroyed.
  void Invalidate();

 private:
  template <class T>
  friend class Ref;
  friend class World;
  uint64_t instanceId_;
  Handle id_;
};

/// A weak reference to an Object (or a class derived from it).
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) {  // NOLINT(google-explicit-constructor): a Ref is made from a pointer freely
    TJ_ASSERT_MAIN_THREAD();
    if (target) {
      id_ = static_cast<const Object*>(target)->id_;
      ptr_ = target;
    }
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.Get()) {}

  /// The target, or null once it has been destroyed (or when the Ref is empty). Main thread
  /// only.
  T* Get() const { return Object::Find(id_) ? ptr_ : nullptr; }
  /// The handle of the target (answering or not); no handle for an empty Ref.
  Handle Id() const { return id_; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }

  void Reset() {
    id_ = {};
    ptr_ = nullptr;
  }

  /// Same target (two nulls compare equal, whatever they once pointed at).
  bool operator==(const Ref& other) const { return Get() == other.Get(); }
  bool operator==(const T* other) const { return Get() == other; }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }

 private:
  Handle id_;
  T* ptr_ = nullptr;
};

/// A callable that calls `fn` with the target (as `fn(target, args...)`, so member function
/// pointers work too) while the target lives, and does nothing once it has been destroyed.
template <class T, class F>
auto Bind(T* target, F fn) {
  return [ref = Ref<T>(target), fn = std::move(fn)](auto&&... args) {
    if (T* t = ref.Get()) std::invoke(fn, t, std::forward<decltype(args)>(args)...);
  };
}

}  // namespace Engine
