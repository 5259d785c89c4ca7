/*
 * Forwards what a component needs from outside itself: its name and transform come from the owning
 * object, while enabling, list removal and coroutines go through the World, with the behaviour
 * passed along as the routines' host.
 */
#include "engine/core/Component.h"

#include <cxxabi.h>  // Required for: abi::__cxa_demangle

#include <cstdlib>
#include <map>
#include <typeindex>

#include "engine/core/World.h"

namespace Engine {

Component::~Component() {
  // The world forgets a component when it is destroyed; this covers one freed any other way.
  if (listSlot_[0] >= 0 || listSlot_[1] >= 0) {
    if (World* world = World::TryGet()) world->Unlist(this);
  }
}

Transform* Component::transform() const { return owner_->transform(); }

const std::string& Component::Name() const { return owner_->Name(); }

std::string Component::TypeName() const {
  static std::map<std::type_index, std::string> cache;  // main thread only
  // Component has virtual methods, so typeid of the dereferenced object gives the derived class,
  // not Component.
  const std::type_info& type = typeid(*this);
  auto it = cache.find(type);
  if (it != cache.end()) return it->second;
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : type.name();
  std::free(demangled);
  // "Engine::Transform" has its last "::" at 6, so the text from 8 on, "Transform", is kept.
  if (auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
  return cache.emplace(type, std::move(name)).first->second;
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // In a detached tree only the flag is stored, as no hooks run there.
  if (owner_->GetScene()) World::Get().Refresh(this);
}

RoutineHandle Behaviour::StartCoroutine(Routine routine) {
  return World::Get().Routines().Start(this, std::move(routine));
}

void Behaviour::StopCoroutine(RoutineHandle handle) { World::Get().Routines().Stop(handle); }

void Behaviour::StopAllCoroutines() { World::Get().Routines().StopAll(this); }

}  // namespace Engine
