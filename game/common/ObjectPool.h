// ObjectPool: copies of a template handed out and taken back, never destroyed or reset by the
// pool. New copies live under the pool's home transform, and returned ones go back there.
#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"

namespace Zenk::Common {

class ObjectPool {
 public:
  ObjectPool(Engine::TemplateRef tpl, Engine::Transform* spawnerTrans);

  /// Raised with every object handed back.
  Engine::Event<Engine::GameObject*> OnObjRemoved;

  /// A free object (the first returned, or a new copy), now live. Its state is whatever it was
  /// when returned; the caller sets it up. Null only when there is no template or home.
  Engine::GameObject* GetObjInPool();
  /// Makes one copy of the template under the home and adds it to the free list.
  void InstantiateObj();
  /// Hands an object back: under the home again (keeping its world position). Objects that are
  /// not live are ignored, so a double return is harmless.
  void RemoveObj(Engine::GameObject* obj);
  void RemoveAllCurrentObj();
  /// The live objects, in the order handed out (destroyed ones read as null).
  const std::vector<Engine::Ref<Engine::GameObject>>& ListCurrent() const { return listCurrent_; }
  size_t AvailableCount() const { return listAvailable_.size(); }

 private:
  Engine::TemplateRef template_;
  Engine::Ref<Engine::Transform> spawnerTrans_;
  std::vector<Engine::Ref<Engine::GameObject>> listCurrent_;
  std::vector<Engine::Ref<Engine::GameObject>> listAvailable_;
};

}  // namespace Zenk::Common
