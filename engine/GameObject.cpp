/*
 * Keeps the object tree and the state derived from it: which scene an object belongs to, whether
 * it is active in the hierarchy, a name index for large child lists and a sorted list of active
 * children. Changes to the tree go through AppendChild and EraseChild, which keep these lists in
 * step, while UpdateActiveInHierarchy carries activation down the tree and tells the scene.
 * Contents may be deferred, so lookups call EnsureBuilt before they touch children or components.
 * The ForCopy methods change the tree without running activation or component hooks.
 */
#include "engine/GameObject.h"

#include <algorithm>

#include "engine/Registry.h"
#include "engine/Scene.h"

namespace engine {

// Holds the object weakly, so a reference does not keep it alive.
ObjectRef::ObjectRef(GameObject* object) {
  if (object) object_ = object->weak_from_this();
}

// The temporary lock ends with this line, so the pointer is good only while something else owns
// the object.
GameObject* ObjectRef::raw_() const { return object_.lock().get(); }

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() {
  // Children go first, so every component is destroyed while its parents still exist.
  children_.clear();
  components_.clear();
}

GameObject* GameObject::Child(size_t index) const {
  EnsureBuilt();
  return index < children_.size() ? children_[index].get() : nullptr;
}

size_t GameObject::SiblingIndex() const {
  // An object with neither parent nor scene searches its own children, doesn't find itself and
  // gets 0.
  const auto& siblings = parent_ ? parent_->children_ : (scene_ ? scene_->roots() : children_);
  for (size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this) return i;
  return 0;
}

namespace {
// Below this a walk is as quick as hashing the name.
constexpr size_t kIndexedChildren = 16;
}  // namespace

void GameObject::SetName(std::string name) {
  // The parent's index would still list this child under its old name; it is built again on a
  // later lookup.
  if (parent_) parent_->ForgetChildNames();
  name_ = std::move(name);
}

GameObject* GameObject::FindChild(std::string_view name) const {
  EnsureBuilt();
  if (children_.size() < kIndexedChildren) return FindChildByWalk(name);
  // Built on the first lookup that needs it. try_emplace keeps the first of several children with
  // the same name, which is the answer the walk gives too.
  if (childNames_.empty()) {
    childNames_.reserve(children_.size());
    for (auto& child : children_) childNames_.try_emplace(child->name_, child.get());
  }
  auto found = childNames_.find(name);
  return found == childNames_.end() ? nullptr : found->second;
}

GameObject* GameObject::FindChildByWalk(std::string_view name) const {
  EnsureBuilt();
  for (auto& child : children_)
    if (child->name_ == name) return child.get();
  return nullptr;
}

GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* current = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    // Empty parts are skipped, so "a//b" means "a/b", and an empty path returns this object.
    if (!part.empty()) {
      current = current->FindChild(part);
      if (!current) return nullptr;
    }
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<GameObject*>(current);
}

std::string GameObject::Path() const {
  std::string path = name_;
  for (const GameObject* p = parent_; p; p = p->parent_) path = p->name_ + "/" + path;
  return path;
}

// An object counts as its own descendant.
bool GameObject::IsDescendantOf(const GameObject* ancestor) const {
  for (const GameObject* p = this; p; p = p->parent_)
    if (p == ancestor) return true;
  return false;
}

// The local transform isn't touched, so the world position may change with the new parent. A null
// parent makes the object a root of the scene it is in.
void GameObject::SetParent(GameObject* parent) {
  if (parent == parent_ || parent == this) return;
  if (parent && parent->IsDescendantOf(this)) return;  // would make a cycle
  // Keeps this object alive between leaving the old owner and joining the new one.
  std::shared_ptr<GameObject> self = shared_from_this();
  Scene* scene = parent ? parent->scene_ : scene_;
  // Leaving the active tree (or the scene itself): the deactivation hooks run in the scene being left.
  bool staysActive = parent ? parent->activeInHierarchy_ : scene_ != nullptr;
  if (activeInHierarchy_ && !staysActive) UpdateActiveInHierarchy(false);
  if (parent_) {
    parent_->EraseChild(*this);
  } else if (scene_) {
    scene_->DetachRoot(this);
  }
  parent_ = parent;
  if (parent) {
    parent->AppendChild(self);
    AttachToScene(scene);
  } else if (scene) {
    scene->AttachRoot(self);
  }
  // Last, so that activation hooks see the new parent and scene already in place.
  UpdateActiveInHierarchy(parent ? parent->activeInHierarchy_ : scene_ != nullptr);
}

void GameObject::AttachToScene(Scene* scene) {
  if (scene_ != scene) {
    // Unindexed while scene_ still names the old scene, then indexed in the new one. A null scene
    // only takes the components out.
    if (scene_) scene_->UnindexComponents(*this);
    scene_ = scene;
    if (scene_)
      for (auto& c : components_) scene_->IndexComponent(*c);
  }
  // Goes on even if this object was already in the scene, since a child may not be.
  for (auto& child : children_) child->AttachToScene(scene);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  // Contents are built before the flag changes, even if an inactive parent keeps the object
  // inactive for now.
  if (active) EnsureBuilt();
  activeSelf_ = active;
  UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : scene_ != nullptr);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
  bool now = parentActive && activeSelf_ && scene_ != nullptr;
  // With no change here the children have nothing to follow, so the walk stops.
  if (now == activeInHierarchy_) return;
  if (now) EnsureBuilt();
  // Set before the hooks run, so a hook that reads or switches this object meets the new state.
  activeInHierarchy_ = now;
  if (now) MarkSubtreeActiveOnce();
  if (parent_) parent_->NoteChildActivation(*this);
  if (now)
    scene_->OnObjectActivated(*this);
  else
    scene_->OnObjectDeactivated(*this);
  // Hooks may have switched this object again, or changed the children: follow the state as it is now.
  auto children = children_;
  // The loop runs over a copy that shares ownership, so a hook can remove a child without
  // destroying it mid-loop; a child that has moved to another parent is skipped.
  for (auto& child : children)
    if (child->parent_ == this) child->UpdateActiveInHierarchy(activeInHierarchy_);
}

// The component has its owner and its place in the list and the scene's index before its hooks are
// called.
Component* GameObject::AddComponentInstance(std::unique_ptr<Component> component) {
  EnsureBuilt();
  Component* raw = component.get();
  raw->owner_ = this;
  components_.push_back(std::move(component));
  if (scene_) {
    scene_->IndexComponent(*raw);
    scene_->AddComponentHooks(*raw);
  }
  return raw;
}

// Indexes the component as AddComponentInstance does, but leaves out its hooks.
void GameObject::AdoptComponentForCopy(std::unique_ptr<Component> component) {
  component->owner_ = this;
  if (scene_) scene_->IndexComponent(*component);
  components_.push_back(std::move(component));
}

void GameObject::AdoptChildForCopy(std::shared_ptr<GameObject> child) {
  child->parent_ = this;
  if (child->scene_ != scene_) child->AttachToScene(scene_);
  AppendChild(std::move(child));
}

void GameObject::RemoveChildForCopy(GameObject& child) {
  EnsureBuilt();
  std::shared_ptr<GameObject> removed = EraseChild(child);  // keeps it alive until it is out of the tree
  if (!removed) return;
  removed->parent_ = nullptr;
  // Takes the components of the whole removed subtree out of the scene's index.
  if (removed->scene_) removed->AttachToScene(nullptr);
}

void GameObject::ClearContentsForCopy() {
  children_.clear();
  // This list and the name index hold plain pointers to the children, so they have to be emptied
  // along with them.
  activeChildren_.clear();
  ForgetChildNames();
  components_.clear();
}

void GameObject::BuildDeferred() const {
  // Taken out of the field before building starts, so that the same contents are not built a
  // second time from within Build.
  std::shared_ptr<const DeferredContents> contents = std::move(deferred_);
  deferred_ = nullptr;
  auto& self = const_cast<GameObject&>(*this);
  // Built detached, so that nothing half-made is indexed; the scene then takes the whole at once.
  Scene* scene = scene_;
  self.scene_ = nullptr;
  contents->Build(self);
  if (scene) self.AttachToScene(scene);
}

void GameObject::AppendChild(std::shared_ptr<GameObject> child) {
  // The number only rises, so it sorts children in sibling order even after some have been
  // removed.
  child->childOrder_ = nextChildOrder_++;
  GameObject& added = *child;
  // A child whose subtree was active at some time takes that mark to its new ancestors.
  if (!added.subtreeNeverActive_) MarkSubtreeActiveOnce();
  // The last child: an earlier one of the same name stays the first match.
  if (!childNames_.empty()) childNames_.try_emplace(added.name_, &added);
  children_.push_back(std::move(child));
  if (added.activeInHierarchy_) NoteChildActivation(added);
}

// Hands ownership to the caller, or null if the object isn't a child here. The child's parent_ and
// scene_ are left for the caller to update.
std::shared_ptr<GameObject> GameObject::EraseChild(GameObject& child) {
  auto it =
      std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == &child; });
  if (it == children_.end()) return nullptr;
  std::shared_ptr<GameObject> removed = std::move(*it);
  children_.erase(it);
  std::erase(activeChildren_, &child);
  ForgetChildNames();
  return removed;
}

void GameObject::MarkSubtreeActiveOnce() {
  // Stops at the first object already marked, relying on its ancestors being marked as well.
  for (GameObject* o = this; o && o->subtreeNeverActive_; o = o->parent_) o->subtreeNeverActive_ = false;
}

// Keeps activeChildren_ sorted by childOrder_: with 1 and 7 listed, activating child 4 puts it
// between them. Calling it again without a change does nothing.
void GameObject::NoteChildActivation(GameObject& child) {
  auto before = [](const GameObject* a, uint64_t order) { return a->childOrder_ < order; };
  auto it = std::lower_bound(activeChildren_.begin(), activeChildren_.end(), child.childOrder_, before);
  bool listed = it != activeChildren_.end() && *it == &child;
  if (child.activeInHierarchy_ && !listed)
    activeChildren_.insert(it, &child);
  else if (!child.activeInHierarchy_ && listed)
    activeChildren_.erase(it);
}

// Compares the exact type name and returns the first match; base types don't count.
Component* GameObject::GetComponentByTypeName(std::string_view typeName) const {
  EnsureBuilt();
  for (auto& c : components_)
    if (c->typeName() == typeName) return c.get();
  return nullptr;
}

Vec3 GameObject::position() const {
  Vec3 p = transform.localPosition;
  // Each step scales, then shifts, into the next parent's space: local x 2 under a parent at 10
  // with scale 3 gives 10 + 2 * 3 = 16. Rotation plays no part.
  for (const GameObject* o = parent_; o; o = o->parent_) p = o->transform.localPosition + p * o->transform.localScale;
  return p;
}

Vec3 GameObject::lossyScale() const {
  Vec3 s = transform.localScale;
  for (const GameObject* o = parent_; o; o = o->parent_) s = s * o->transform.localScale;
  return s;
}

// The inverse of position(): world x 16 under a parent at 10 with scale 3 stores (16 - 10) / 3 =
// 2.
void GameObject::SetPosition(Vec3 world) {
  if (!parent_) {
    transform.localPosition = world;
    return;
  }
  Vec3 origin = parent_->position();
  Vec3 scale = parent_->lossyScale();
  // On an axis with scale 0 every local value lands on the parent's origin, so 0 is stored instead
  // of dividing by zero.
  auto divide = [](float a, float b) { return b == 0 ? 0 : a / b; };
  Vec3 d = world - origin;
  transform.localPosition = {divide(d.x, scale.x), divide(d.y, scale.y), divide(d.z, scale.z)};
}

}  // namespace engine
