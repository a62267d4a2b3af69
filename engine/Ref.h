// Weak references to scene objects and components. A reference reads as null once its object has been
// destroyed (at the end of the frame in which Destroy was called), so stale designed fields never dangle.
#pragma once

#include <memory>

namespace engine {

class GameObject;
class Component;

class ObjectRef {
 public:
  ObjectRef() = default;
  ObjectRef(std::nullptr_t) {}
  ObjectRef(GameObject* object);
  ObjectRef(const std::shared_ptr<GameObject>& object) : object_(object) {}

  GameObject* get() const { return object_.expired() ? nullptr : raw_(); }
  GameObject* operator->() const { return get(); }
  GameObject& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  friend bool operator==(const ObjectRef& a, const ObjectRef& b) { return a.get() == b.get(); }
  friend bool operator==(const ObjectRef& a, const GameObject* b) { return a.get() == b; }

 private:
  GameObject* raw_() const;
  std::weak_ptr<GameObject> object_;
};

std::weak_ptr<GameObject> OwnerOf(const Component* component);

// A component on some object; null when the object is gone.
template <class T>
class CompRef {
 public:
  CompRef() = default;
  CompRef(std::nullptr_t) {}
  CompRef(T* component) : component_(component) {
    if (component) owner_ = OwnerOf(component);
  }

  T* get() const { return owner_.expired() ? nullptr : component_; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  friend bool operator==(const CompRef& a, const CompRef& b) { return a.get() == b.get(); }
  friend bool operator==(const CompRef& a, const T* b) { return a.get() == b; }

 private:
  std::weak_ptr<GameObject> owner_;
  T* component_ = nullptr;
};

}  // namespace engine
