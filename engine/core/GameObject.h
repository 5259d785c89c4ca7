// GameObject: a named node of a scene's object tree, owning its children and its components.
// Every object has a Transform as its first component.
//
// An object is live when it belongs to a loaded scene; hooks run only for live objects. A
// template's tree is built detached (not live) and becomes live when it is attached, so its
// builder can set every field before any Awake runs.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace Engine {

class Component;
class Scene;
class Transform;
class World;

class GameObject final : public Object {
 public:
  /// A new object: a child of `parent`, or a root of the scene being built (else the active
  /// scene) when `parent` is null. It is live exactly when its parent (or scene) is.
  static GameObject* Create(std::string name, GameObject* parent = nullptr);

  ~GameObject() override;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  Transform* transform() const { return transform_; }

  // Activation --------------------------------------------------------------------------------
  bool ActiveSelf() const { return activeSelf_; }
  /// Active itself and every parent, in a live scene.
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  /// True once Destroy was called on it or on a parent (it goes at the end of the frame).
  bool DestroyPending() const;
  /// Part of a loaded scene (not a template being built).
  bool IsLive() const;
  /// The scene the object is in; null while detached.
  Scene* GetScene() const;

  // Hierarchy ---------------------------------------------------------------------------------
  GameObject* Parent() const { return parent_; }
  size_t ChildCount() const { return children_.size(); }
  GameObject* Child(size_t index) const { return children_[index].get(); }
  /// Moves the object under `parent` (null: a root of its scene). With `worldPositionStays` the
  /// world position, rotation and scale are kept; otherwise the local values are.
  void SetParent(GameObject* parent, bool worldPositionStays = true);
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  /// The first object named `name`, depth first, this object included, inactive ones included.
  GameObject* FindDescendant(std::string_view name);
  /// The path of names from the root, joined by "/".
  std::string Path() const;

  // Components --------------------------------------------------------------------------------
  /// Adds a component. On an object active in a live scene its Awake and OnEnable run at once.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto component = std::unique_ptr<T>(new T(std::forward<Args>(args)...));
    T* raw = component.get();
    Attach(std::move(component));
    return raw;
  }
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  /// This object's or the first descendant's (depth first) component of type T.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  /// This object's or the nearest parent's component of type T.
  template <class T>
  T* GetComponentInParent() const;
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

 private:
  friend class World;
  friend class Scene;
  explicit GameObject(std::string name);
  void Attach(std::unique_ptr<Component> component);

  std::string name_;
  Transform* transform_ = nullptr;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyQueued_ = false;
  Scene* scene_ = nullptr;  // null while detached
  GameObject* parent_ = nullptr;
  // Rises along the parent's children (or the scene's roots): the update order compares it.
  // Taking a sibling out leaves gaps, so it is not the place itself (SiblingIndex() is).
  uint32_t siblingIndex_ = 0;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_) {
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_) {
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (const auto& child : children_) {
    if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy_) return out;
  for (T* t : GetComponents<T>()) out.push_back(t);
  for (const auto& child : children_) {
    for (T* t : child->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
  }
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const GameObject* go = this; go; go = go->parent_) {
    if (T* t = go->GetComponent<T>()) return t;
  }
  return nullptr;
}

/// Destroys the object (with its children and components) or the component at the end of the
/// frame, after OnDisable and OnDestroy. References to it read as null from then on.
void Destroy(GameObject* object);
void Destroy(Component* component);

/// Moves a root object to the persistent scene, which scene loads never unload.
void DontDestroyOnLoad(GameObject* object);

}  // namespace Engine
