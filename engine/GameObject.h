// A scene object: name, place in the tree, its own active flag, a transform and its components.
//
// Sections: tree and look-up, activation, components, transform.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {

class Component;
class GameObject;
class Scene;

// What an object is made of, read from its file the first time anything looks inside the object: a chapter's
// passages cost their name until one is shown. Shared by an object and its copies, so it never changes.
class DeferredContents {
 public:
  virtual ~DeferredContents() = default;
  // Fills `object` (detached from any scene while this runs) with its components and children. A broken record
  // is logged, naming its file and object, and leaves the object empty.
  virtual void Build(GameObject& object) const = 0;
};

struct Transform {
  Vec3 localPosition;
  Vec3 localScale{1, 1, 1};
  float localRotation = 0;  // degrees about the view axis; affects drawing only
};

class GameObject : public std::enable_shared_from_this<GameObject> {
 public:
  explicit GameObject(std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  // --- tree and look-up ---
  const std::string& name() const { return name_; }
  void SetName(std::string name);
  GameObject* parent() const { return parent_; }
  Scene* scene() const { return scene_; }
  size_t ChildCount() const {
    EnsureBuilt();
    return children_.size();
  }
  GameObject* Child(size_t index) const;  // null when out of range
  const std::vector<std::shared_ptr<GameObject>>& children() const {
    EnsureBuilt();
    return children_;
  }
  // The children active in the hierarchy, in child order: walks that skip inactive objects (the UI hit test)
  // cost what is shown, not what the tree holds.
  const std::vector<GameObject*>& activeChildren() const { return activeChildren_; }
  size_t SiblingIndex() const;
  // Direct child by name; the first match in child order. An object with many children (a chapter's passages)
  // answers from an index of its children's names, so a look-up costs the same however many it holds.
  GameObject* FindChild(std::string_view name) const;
  // The same by walking the children: the index's oracle in the tests.
  GameObject* FindChildByWalk(std::string_view name) const;
  // Descendant by "a/b/c" path below this object; inactive objects are found too.
  GameObject* Find(std::string_view path) const;
  // "Root/Child/Grandchild": names from the root of the tree down to this object.
  std::string Path() const;
  // Moves this object under `parent` (null: a root of the scene), keeping its local transform.
  void SetParent(GameObject* parent);
  bool IsDescendantOf(const GameObject* ancestor) const;

  // --- activation ---
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Runs the set-up and activation hooks (or the deactivation hooks) of every object whose active-in-hierarchy
  // state changes, depth-first, before it returns.
  void SetActive(bool active);
  bool IsDestroyed() const { return destroyPending_; }

  // --- components ---
  template <class T, class... Args>
  T* AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const;
  // The same by casting every component: the oracle of GetComponent's remembered answers in the tests.
  template <class T>
  T* GetComponentByCast() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  Component* GetComponentByTypeName(std::string_view typeName) const;
  const std::vector<std::unique_ptr<Component>>& components() const {
    EnsureBuilt();
    return components_;
  }
  Component* AddComponentInstance(std::unique_ptr<Component> component);

  // --- contents built when first needed ---
  // Looking inside (components, children, look-ups below it, activating it) builds an object whose contents
  // were deferred; its name, place, active flag and transform are known before.
  bool contentsBuilt() const { return deferred_ == nullptr; }
  void EnsureBuilt() const {
    if (deferred_) BuildDeferred();
  }
  const std::shared_ptr<const DeferredContents>& deferredContents() const { return deferred_; }

  // --- building copies and loaded files: the object is not in a scene yet, so no hooks run ---
  void SetActiveFlagForCopy(bool active) { activeSelf_ = active; }
  void ReserveForCopy(size_t components, size_t children) {
    components_.reserve(components);
    children_.reserve(children);
  }
  void AdoptComponentForCopy(std::unique_ptr<Component> component);
  void AdoptChildForCopy(std::shared_ptr<GameObject> child);
  // Drops a child and its subtree (a file's override of a copy); references to them read as null afterwards.
  void RemoveChildForCopy(GameObject& child);
  // Drops every component and child (a record that could not be built); the object is detached from any scene.
  void ClearContentsForCopy();
  // An empty object whose contents `contents` builds when first needed.
  void DeferContentsForCopy(std::shared_ptr<const DeferredContents> contents) { deferred_ = std::move(contents); }

  // --- transform ---
  Transform transform;
  Vec3 position() const;  // world position
  void SetPosition(Vec3 world);
  Vec3 lossyScale() const;

 private:
  friend class Scene;
  friend class Component;
  template <class T>
  static T* Cast(Component& c);
  void UpdateActiveInHierarchy(bool parentActive);
  void AttachToScene(Scene* scene);
  // Every change to children_ goes through these two, so activeChildren_ follows it.
  void AppendChild(std::shared_ptr<GameObject> child);
  std::shared_ptr<GameObject> EraseChild(GameObject& child);
  void NoteChildActivation(GameObject& child);
  void MarkSubtreeActiveOnce();  // this object and its parents: their subtree holds one that was active
  void ForgetChildNames() const { childNames_.clear(); }
  void BuildDeferred() const;

  std::string name_;
  GameObject* parent_ = nullptr;
  Scene* scene_ = nullptr;
  std::vector<std::shared_ptr<GameObject>> children_;
  std::vector<GameObject*> activeChildren_;  // ordered by childOrder_
  uint64_t childOrder_ = 0;                  // place among its siblings: children are only ever appended
  uint64_t nextChildOrder_ = 0;
  // Names to the first child of each name, built at the first look-up of an object with many children and
  // dropped when a child leaves or is renamed; the keys view the children's own names.
  mutable std::unordered_map<std::string_view, GameObject*> childNames_;
  std::vector<std::unique_ptr<Component>> components_;
  // Set until the contents are built: then cleared, before building, so that a look-up while building sees
  // what is there so far.
  mutable std::shared_ptr<const DeferredContents> deferred_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  // No object of its subtree was ever active in the hierarchy (an object moved in that was counts): none has
  // run a hook or started a sequence, so destroying it calls no OnDestroy there (most passages of a chapter
  // closed at its end).
  bool subtreeNeverActive_ = true;
  bool destroyPending_ = false;
};

}  // namespace engine

#include "engine/Component.h"
#include "engine/Registry.h"

namespace engine {

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
  const TypeInfo& type = Registry::Global().Ensure<T>();
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  static_cast<Component&>(*component).type_ = &type;  // a member of T might share the name
  return static_cast<T*>(AddComponentInstance(std::move(component)));
}

template <class T>
T* GameObject::Cast(Component& c) {
  const TypeInfo* type = c.type_;
  if (!type) return dynamic_cast<T*>(&c);
  for (const auto& [target, casts] : type->castsTo)
    if (target == &typeid(T)) return casts ? dynamic_cast<T*>(&c) : nullptr;
  T* typed = dynamic_cast<T*>(&c);
  type->castsTo.emplace_back(&typeid(T), typed != nullptr);
  return typed;
}

template <class T>
T* GameObject::GetComponent() const {
  EnsureBuilt();
  for (auto& c : components_)
    if (auto* typed = Cast<T>(*c)) return typed;
  return nullptr;
}

template <class T>
T* GameObject::GetComponentByCast() const {
  EnsureBuilt();
  for (auto& c : components_)
    if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
  return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  EnsureBuilt();
  if (auto* own = GetComponent<T>()) return own;
  for (auto& child : children_)
    if (auto* found = child->GetComponentInChildren<T>(includeInactive)) return found;
  return nullptr;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (auto* found = o->GetComponent<T>()) return found;
  return nullptr;
}

}  // namespace engine
