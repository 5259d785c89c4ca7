/*
 * Keeps the object tree and its order. An attached object is owned by one list, its parent's
 * children or its scene's roots, and a move transfers that ownership. An object with neither
 * parent nor scene is the root of a detached tree and has no such list, so methods that need the
 * list check for this first. Changes inside a scene are passed on to the World once the fields are
 * set.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Engine {
GameObject::GameObject(std::string name) : name_(std::move(name)) {}

// Members are destroyed in reverse order of declaration, so an object's components go before its
// children.
GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, GameObject* parent) {
  World& world = World::Get();
  return world.AttachTree(world.NewDetached(std::move(name)), parent, nullptr);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  // Owner and list entry are set before Refresh, because a hook run by it may call gameObject() or
  // GetComponent().
  c->owner_ = this;
  components_.push_back(std::move(component));
  if (scene_) World::Get().Refresh(c);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  if (scene_) World::Get().Propagate(this);
}

bool GameObject::DestroyPending() const {
  for (const GameObject* go = this; go; go = go->parent_) {
    if (go->destroyQueued_) return true;
  }
  return false;
}

bool GameObject::IsLive() const { return scene_ && scene_->IsLive(); }

Scene* GameObject::GetScene() const { return scene_; }

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // Walks up from the new parent: with A/B/C, moving A under C passes C and B, reaches A and is
  // refused.
  for (GameObject* p = parent; p; p = p->parent_) {
    if (p == this) {
      Log::Error(fmt::format("'{}' cannot become a child of itself or of its own child", name_));
      return;
    }
  }
  if (!parent_ && !scene_) {
    Log::Error(fmt::format("'{}' is a template being built and cannot be moved", name_));
    return;
  }
  // Read before relinking, since world values depend on the parent chain.
  const Vec3 position = transform_->Position();
  const Quat rotation = transform_->Rotation();
  const Vec3 scale = transform_->LossyScale();

  auto& from = parent_ ? parent_->children_ : scene_->roots_;
  auto it = from.begin() + static_cast<std::ptrdiff_t>(World::PlaceIn(from, this));
  // Taking ownership first leaves an empty pointer in the list, so the erase does not delete the
  // object.
  std::unique_ptr<GameObject> self = std::move(*it);
  from.erase(it);

  World& world = World::Get();
  world.TreeOrderChanged();
  if (parent) {
    parent_ = parent;
    World::Append(parent->children_, std::move(self));
    World::SetSceneRecursive(this, parent->scene_);
  } else {
    // scene_ is null here for a child in a detached tree; it then becomes a root of the target
    // scene.
    Scene* target = scene_ ? scene_ : &world.TargetScene();
    parent_ = nullptr;
    World::Append(target->roots_, std::move(self));
    World::SetSceneRecursive(this, target);
  }
  transform_->MarkDirty();
  if (worldPositionStays) {
    transform_->SetPosition(position);
    transform_->SetRotation(rotation);
    const Vec3 parentScale = parent ? parent->transform_->LossyScale() : Vec3(1, 1, 1);
    // A world scale of 6 under a parent scale of 2 gives 3 locally; a zero parent axis keeps the
    // world value instead of dividing by zero.
    auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : a; };
    transform_->SetLocalScale({safeDiv(scale.x, parentScale.x), safeDiv(scale.y, parentScale.y),
                               safeDiv(scale.z, parentScale.z)});
  }
  // Comes last, so that hooks see the final parent and pose.
  if (scene_) world.Propagate(this);
}

int GameObject::SiblingIndex() const {
  if (!parent_ && !scene_) return 0;
  const auto& list = parent_ ? parent_->children_ : scene_->roots_;
  const size_t at = World::PlaceIn(list, this);
  return at < list.size() ? static_cast<int>(at) : 0;
}

void GameObject::SetSiblingIndex(int index) {
  if (!parent_ && !scene_) return;
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  const int from = SiblingIndex();
  const int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  if (from < to) {
    // [A, B, C, D] from 1 to 3 becomes [A, C, D, B]; the other branch, from 3 to 1, gives [A, D,
    // B, C].
    std::rotate(list.begin() + from, list.begin() + from + 1, list.begin() + to + 1);
  } else if (to < from) {
    std::rotate(list.begin() + to, list.begin() + from, list.begin() + from + 1);
  }
  if (from != to) {
    // Siblings before the lower index did not move, so their numbers still hold.
    World::Renumber(list, static_cast<size_t>(std::min(from, to)));
    World::Get().TreeOrderChanged();
  }
}

void GameObject::SetAsLastSibling() {
  if (!parent_ && !scene_) return;
  const auto& list = parent_ ? parent_->children_ : scene_->roots_;
  SetSiblingIndex(static_cast<int>(list.size()) - 1);
}

GameObject* GameObject::FindDescendant(std::string_view name) {
  if (name_ == name) return this;
  for (const auto& child : children_) {
    if (GameObject* hit = child->FindDescendant(name)) return hit;
  }
  return nullptr;
}

std::string GameObject::Path() const {
  std::string path = name_;
  for (const GameObject* p = parent_; p; p = p->parent_) path = p->name_ + "/" + path;
  return path;
}

void Destroy(GameObject* object) {
  if (object) World::Get().RequestDestroy(object);
}

void Destroy(Component* component) {
  if (component) World::Get().RequestDestroy(component);
}

void DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  if (object->Parent()) {
    Log::Warning(
        fmt::format("DontDestroyOnLoad only works for root objects ('{}')", object->Name()));
    return;
  }
  World& world = World::Get();
  Scene* from = object->GetScene();
  Scene& to = world.PersistentScene();
  if (!from || from == &to) return;
  world.MoveRoot(object, to);
}

}  // namespace Engine
