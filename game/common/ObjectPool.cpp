#include "game/common/ObjectPool.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace Zenk::Common {

using Engine::GameObject;

ObjectPool::ObjectPool(Engine::TemplateRef tpl, Engine::Transform* spawnerTrans)
    : template_(std::move(tpl)), spawnerTrans_(spawnerTrans) {}

GameObject* ObjectPool::GetObjInPool() {
  // A copy destroyed with its scene is not free any more: it is dropped, never handed out.
  std::erase_if(listAvailable_, [](const Engine::Ref<GameObject>& o) { return !o; });
  while (listAvailable_.empty()) {
    const size_t before = listAvailable_.size();
    InstantiateObj();
    if (listAvailable_.size() == before) return nullptr;  // nothing to copy, or no home
  }
  Engine::Ref<GameObject> obj = listAvailable_.front();
  listAvailable_.erase(listAvailable_.begin());
  listCurrent_.push_back(obj);
  return obj.Get();
}

void ObjectPool::InstantiateObj() {
  if (!template_ || !spawnerTrans_) {
    Engine::Log::Error("ObjectPool: no template or home to make a copy under");
    return;
  }
  listAvailable_.push_back(Engine::Instantiate(*template_, spawnerTrans_->gameObject()));
}

void ObjectPool::RemoveObj(GameObject* obj) {
  auto it = std::find_if(listCurrent_.begin(), listCurrent_.end(),
                         [obj](const Engine::Ref<GameObject>& o) { return obj && o == obj; });
  if (it == listCurrent_.end()) return;
  listCurrent_.erase(it);
  listAvailable_.push_back(obj);
  if (spawnerTrans_) obj->SetParent(spawnerTrans_->gameObject(), true);
  OnObjRemoved.Invoke(obj);
}

void ObjectPool::RemoveAllCurrentObj() {
  while (!listCurrent_.empty()) {
    GameObject* first = listCurrent_.front().Get();
    if (!first) {  // destroyed while handed out: nothing to take back
      listCurrent_.erase(listCurrent_.begin());
      continue;
    }
    RemoveObj(first);
  }
}

}  // namespace Zenk::Common
