#include "engine/Scene.h"

#include <algorithm>
#include <utility>

#include "engine/Engine.h"
#include "engine/Registry.h"

namespace engine {

namespace {

bool CallLater(const auto& a, const auto& b) {
  return a.due != b.due ? a.due > b.due : a.order > b.order;  // min-heap order for std::push_heap
}

constexpr double kTimeEpsilon = 1e-7;

}  // namespace

Scene::Scene(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {}

Scene::~Scene() {
  // Tear down without running hooks into a half-destroyed scene: end sequences, then drop the objects.
  for (auto& root : roots_) TearDownTree(*root);
  roots_.clear();
}

void Scene::TearDownTree(GameObject& object) {
  for (auto& c : object.components_) {
    for (auto& s : c->sequences_) s->Cancel();
    c->sequences_.clear();
  }
  for (auto& child : object.children_) TearDownTree(*child);
}

// --- objects and look-up ---

GameObject* Scene::CreateObject(std::string name, GameObject* parent) {
  auto object = std::make_shared<GameObject>(std::move(name));
  if (parent) {
    object->parent_ = parent;
    parent->AppendChild(object);
    object->AttachToScene(this);
    object->UpdateActiveInHierarchy(parent->activeInHierarchy_);
  } else {
    AttachRoot(object);
    object->UpdateActiveInHierarchy(true);
  }
  return object.get();
}

void Scene::AttachRoot(std::shared_ptr<GameObject> object) {
  object->parent_ = nullptr;
  object->AttachToScene(this);
  roots_.push_back(std::move(object));
}

namespace {
void CollectComponents(const GameObject& object, std::vector<Component*>& out) {
  for (auto& c : object.components()) out.push_back(c.get());
  for (auto& child : object.children()) CollectComponents(*child, out);
}
}  // namespace

void Scene::AdoptRoot(std::shared_ptr<GameObject> object) {
  GameObject* raw = object.get();
  Scene* from = raw->scene_;  // still the scene it was taken from (TakePersistentObjects)
  AttachRoot(std::move(object));
  if (from && from != this) {
    // A kept object goes on as it was: no hooks, but its per-frame work, pending Start, timed calls and
    // sequences now belong to this scene.
    std::vector<Component*> moved;
    CollectComponents(*raw, moved);
    auto isMoved = [&](const Component* c) {
      return std::find(moved.begin(), moved.end(), c) != moved.end();
    };
    for (Component* c : moved) {
      if (c->liveEnabled_ && c->wantsUpdate_ && c->updateSlot_ < 0) {
        c->updateSlot_ = static_cast<int>(updateList_.size());
        updateList_.push_back(c);
      }
      if (c->liveEnabled_ && !c->started_ && !c->startQueued_) {
        c->startQueued_ = true;
        startQueue_.push_back({c->owner_->weak_from_this(), c->owner_, c});
      }
      for (auto& sequence : c->sequences_) sequence->scene = this;
    }
    std::vector<TimedCall> calls;
    for (auto& call : from->timedCalls_)
      if (!call.cancelled && isMoved(call.component)) calls.push_back(call);
    std::erase_if(from->timedCalls_, [&](const TimedCall& call) { return isMoved(call.component); });
    auto later = [](auto& a, auto& b) { return CallLater(a, b); };
    std::make_heap(from->timedCalls_.begin(), from->timedCalls_.end(), later);
    std::sort(calls.begin(), calls.end(), [&](auto& a, auto& b) { return later(b, a); });
    for (auto& call : calls) ScheduleCall(*call.component, std::move(call.operation), call.due);
    auto moveWaits = [&](std::vector<std::shared_ptr<SequenceState>>& source,
                         std::vector<std::shared_ptr<SequenceState>>& target) {
      for (auto& s : source)
        if (!s->finished && isMoved(s->owner)) target.push_back(s);
      std::erase_if(source, [&](auto& s) { return isMoved(s->owner); });
    };
    moveWaits(from->timedWaits_, timedWaits_);
    moveWaits(from->endOfFrameWaits_, endOfFrameWaits_);
  }
  raw->UpdateActiveInHierarchy(true);
}

void Scene::ActivateRoot(GameObject& root) { root.UpdateActiveInHierarchy(true); }

std::shared_ptr<GameObject> Scene::DetachRoot(GameObject* object) {
  for (auto it = roots_.begin(); it != roots_.end(); ++it) {
    if (it->get() == object) {
      auto kept = *it;
      roots_.erase(it);
      return kept;
    }
  }
  return nullptr;
}

GameObject* Scene::FindPath(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view rootName = path.substr(0, slash);
  for (auto& root : roots_) {
    if (root->name() != rootName) continue;
    if (slash == std::string_view::npos) return root.get();
    if (GameObject* found = root->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

namespace {
GameObject* FindActiveByName(const GameObject& object, std::string_view name) {
  if (!object.activeInHierarchy()) return nullptr;
  if (object.name() == name) return const_cast<GameObject*>(&object);
  for (auto& child : object.children())
    if (GameObject* found = FindActiveByName(*child, name)) return found;
  return nullptr;
}
}  // namespace

GameObject* Scene::FindByName(std::string_view name) const {
  for (auto& root : roots_)
    if (GameObject* found = FindActiveByName(*root, name)) return found;
  return nullptr;
}

void Scene::IndexComponent(Component& c) {
  if (c.typeIndexSlot_ >= 0) return;
  std::vector<Component*>& sameType = byType_[&c.type()];
  c.typeIndexSlot_ = static_cast<int>(sameType.size());
  sameType.push_back(&c);
}

void Scene::UnindexComponent(Component& c) {
  if (c.typeIndexSlot_ < 0) return;
  auto found = byType_.find(&c.type());
  const auto slot = static_cast<size_t>(c.typeIndexSlot_);
  c.typeIndexSlot_ = -1;
  if (found == byType_.end() || slot >= found->second.size() || found->second[slot] != &c) return;
  // The list keeps no order, so the last one fills the gap.
  std::vector<Component*>& sameType = found->second;
  sameType[slot] = sameType.back();
  sameType[slot]->typeIndexSlot_ = static_cast<int>(slot);
  sameType.pop_back();
}

void Scene::UnindexComponents(const GameObject& object) {
  // Not built means nothing indexed: leaving the scene builds nothing.
  for (auto& c : object.components_) UnindexComponent(*c);
}

namespace {

size_t Depth(const GameObject* object) {
  size_t depth = 0;
  for (; object->parent(); object = object->parent()) ++depth;
  return depth;
}

// Whether `a` comes before `b` in a depth-first walk of the roots in which each object's components come
// before its children's: the order of a walk that stops at the first match.
bool WalkedBefore(const Component& a, const Component& b,
                  const std::vector<std::shared_ptr<GameObject>>& roots) {
  const GameObject* x = &a.gameObject();
  const GameObject* y = &b.gameObject();
  if (x == y) {
    for (auto& c : x->components())
      if (c.get() == &a || c.get() == &b) return c.get() == &a;
    return false;
  }
  size_t dx = Depth(x), dy = Depth(y);
  for (; dx > dy; --dx) x = x->parent();
  for (; dy > dx; --dy) y = y->parent();
  if (x == y) return &a.gameObject() == x;  // one owner is an ancestor of the other
  while (x->parent() != y->parent()) {
    x = x->parent();
    y = y->parent();
  }
  const auto& siblings = x->parent() ? x->parent()->children() : roots;
  for (auto& sibling : siblings)
    if (sibling.get() == x || sibling.get() == y) return sibling.get() == x;
  return false;
}

}  // namespace

Component* Scene::FindComponentOfType(std::string_view typeName) const {
  const TypeInfo* type = Registry::Global().Find(typeName);
  return type ? FindComponentOfType(*type) : nullptr;
}

Component* Scene::FindComponentOfType(const TypeInfo& type) const {
  auto found = byType_.find(&type);
  if (found == byType_.end() || found->second.empty()) return nullptr;
  // Nearly always one (the controllers); several are few enough to compare their places in the tree.
  Component* first = found->second.front();
  for (Component* c : found->second)
    if (c != first && WalkedBefore(*c, *first, roots_)) first = c;
  return first;
}

// --- copies and destruction ---

namespace {

// Originals to copies, as pairs in copy order: most copies are a few objects (a passage, a choice panel), for
// which a scan beats hashing; larger ones are sorted once and searched.
template <class T>
class CopyPairs {
 public:
  CopyPairs() { pairs_.reserve(kScanned / 2); }
  void Add(const T* original, T* copy) { pairs_.emplace_back(original, copy); }
  void Seal() {
    sorted_ = pairs_.size() > kScanned;
    if (sorted_) std::sort(pairs_.begin(), pairs_.end());
  }
  T* Map(T* original) const {
    if (sorted_) {
      auto it = std::lower_bound(pairs_.begin(), pairs_.end(), original,
                                 [](const auto& pair, const T* key) { return pair.first < key; });
      return it != pairs_.end() && it->first == original ? it->second : original;
    }
    for (const auto& [from, to] : pairs_)
      if (from == original) return to;
    return original;
  }

 private:
  static constexpr size_t kScanned = 32;
  std::vector<std::pair<const T*, T*>> pairs_;
  bool sorted_ = false;
};

class CopyMap : public RefVisitor {
 public:
  CopyPairs<GameObject> objects;
  CopyPairs<Component> components;
  GameObject* MapObject(GameObject* object) override { return objects.Map(object); }
  Component* MapComponent(Component* component) override { return components.Map(component); }
};

std::shared_ptr<GameObject> CloneTree(const GameObject& original, CopyMap& map);

// Everything of `original` but its name into `copy`, an empty object.
void CloneContents(const GameObject& original, GameObject& copy, CopyMap& map) {
  copy.SetActiveFlagForCopy(original.activeSelf());
  copy.transform = original.transform;
  map.objects.Add(&original, &copy);
  if (!original.contentsBuilt()) {
    // The copy is built from the same record when it is first needed, in its own place.
    copy.DeferContentsForCopy(original.deferredContents());
    return;
  }
  copy.ReserveForCopy(original.components().size(), original.ChildCount());
  for (auto& c : original.components()) {
    std::unique_ptr<Component> clone = c->type().clone(*c);
    map.components.Add(c.get(), clone.get());
    copy.AdoptComponentForCopy(std::move(clone));
  }
  for (auto& child : original.children()) copy.AdoptChildForCopy(CloneTree(*child, map));
}

std::shared_ptr<GameObject> CloneTree(const GameObject& original, CopyMap& map) {
  auto copy = std::make_shared<GameObject>(original.name());
  CloneContents(original, *copy, map);
  return copy;
}

void RemapTree(GameObject& object, CopyMap& map) {
  if (!object.contentsBuilt()) return;  // holds no references yet
  for (auto& c : object.components())
    for (const FieldInfo& f : c->type().fields)
      if (f.visitRefs) f.visitRefs(*c, map);
  for (auto& child : object.children()) RemapTree(*child, map);
}

}  // namespace

std::shared_ptr<GameObject> CopyObjectTree(const GameObject& original) {
  auto copy = std::make_shared<GameObject>(original.name());
  CopyObjectTreeInto(original, *copy);
  return copy;
}

void CopyObjectTreeInto(const GameObject& original, GameObject& target) {
  CopyMap map;
  CloneContents(original, target, map);
  map.objects.Seal();
  map.components.Seal();
  RemapTree(target, map);
}

GameObject* Scene::Instantiate(const GameObject& original, GameObject* parent) {
  std::shared_ptr<GameObject> copy = CopyObjectTree(original);
  GameObject* raw = copy.get();
  if (parent) {
    copy->parent_ = parent;
    parent->AppendChild(copy);
    copy->AttachToScene(this);
    copy->UpdateActiveInHierarchy(parent->activeInHierarchy_);
  } else {
    AttachRoot(copy);
    copy->UpdateActiveInHierarchy(true);
  }
  return raw;
}

void Scene::Destroy(GameObject* object) {
  if (!object || object->destroyPending_) return;
  object->destroyPending_ = true;
  destroyQueue_.push_back(object->weak_from_this());
}

void Scene::DestroyImmediate(GameObject* object) {
  if (object) DestroyNow(object);
}

void Scene::CallOnDestroy(GameObject& object) {
  if (object.subtreeNeverActive_) return;
  for (auto& child : object.children()) CallOnDestroy(*child);
  for (auto& c : object.components()) {
    c->StopAllSequences();
    if (c->awoken_ && !c->destroyed_) {
      c->destroyed_ = true;
      c->OnDestroy();
    }
  }
}

void Scene::DestroyNow(GameObject* object) {
  std::shared_ptr<GameObject> keep = object->shared_from_this();
  object->destroyPending_ = true;
  if (object->activeInHierarchy_) {
    object->activeSelf_ = false;
    object->UpdateActiveInHierarchy(false);
  }
  CallOnDestroy(*object);
  if (object->parent_) {
    object->parent_->EraseChild(*object);
    object->parent_ = nullptr;
  } else {
    DetachRoot(object);
  }
  object->AttachToScene(nullptr);
  std::erase_if(startQueue_, [&](const auto& entry) { return entry.owner.expired() || entry.object == object; });
}

void Scene::RunDestruction() {
  // Destroying may queue more destruction (OnDestroy hooks); run until none is left.
  while (!destroyQueue_.empty()) {
    auto queue = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& weak : queue)
      if (auto object = weak.lock()) DestroyNow(object.get());
  }
}

void Scene::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  while (object->parent_) object = object->parent_;
  persistent_.push_back(object->weak_from_this());
}

std::vector<std::shared_ptr<GameObject>> Scene::TakePersistentObjects() {
  std::vector<std::shared_ptr<GameObject>> kept;
  for (auto& weak : persistent_) {
    auto object = weak.lock();
    if (!object || object->destroyPending_) continue;
    if (auto root = DetachRoot(object.get())) {
      // Out of this scene's per-frame work at once; the rest moves when the next scene adopts it, which
      // finds this scene through the object's scene pointer.
      std::vector<Component*> components;
      CollectComponents(*root, components);
      for (Component* c : components) {
        UnindexComponent(*c);
        if (c->updateSlot_ >= 0) {
          updateList_[static_cast<size_t>(c->updateSlot_)] = nullptr;
          ++updateHoles_;
          c->updateSlot_ = -1;
        }
      }
      std::erase_if(startQueue_, [&](const StartEntry& entry) {
        return std::find(components.begin(), components.end(), entry.component) != components.end();
      });
      for (Component* c : components) c->startQueued_ = false;
      kept.push_back(root);
    }
  }
  persistent_.clear();
  return kept;
}

// --- lifecycle ---

void Scene::OnObjectActivated(GameObject& object) {
  // A passage shown for the first time is cold in memory: its components and children are fetched together
  // while the hooks run, not one by one as they are reached.
  for (auto& c : object.components_) __builtin_prefetch(c.get());
  for (auto& child : object.children_) __builtin_prefetch(child.get());
  // Indices, not iterators: a hook may add components to this object.
  for (size_t i = 0; i < object.components_.size(); ++i) {
    if (!object.activeInHierarchy_) return;  // a hook switched the object off again
    AddComponentHooks(*object.components_[i]);
  }
}

void Scene::AddComponentHooks(Component& c) {
  GameObject& object = *c.owner_;
  if (!object.activeInHierarchy_) return;
  if (!c.awoken_) {
    c.awoken_ = true;
    c.Awake();
  }
  if (c.enabled_ && object.activeInHierarchy_) ComponentBecameEnabled(c);
}

void Scene::ComponentBecameEnabled(Component& c) {
  if (c.liveEnabled_ || !c.owner_->activeInHierarchy_ || !c.enabled_) return;
  if (!c.awoken_) {
    c.awoken_ = true;
    c.Awake();
    if (c.liveEnabled_ || !c.owner_->activeInHierarchy_ || !c.enabled_) return;
  }
  c.liveEnabled_ = true;
  if (c.wantsUpdate_ && c.updateSlot_ < 0) {
    c.updateSlot_ = static_cast<int>(updateList_.size());
    updateList_.push_back(&c);
  }
  // Queued once: without frames (a headless script) a passage enabled again and again would add an entry each time.
  // A type with no Start and no Update has nothing to wait for (most of a passage's parts: rectangles, texts).
  if (!c.started_ && !c.startQueued_) {
    if (!c.wantsUpdate_ && c.type_ && !c.type_->hasStart) {
      c.started_ = true;
    } else {
      c.startQueued_ = true;
      startQueue_.push_back({c.owner_->weak_from_this(), c.owner_, &c});
    }
  }
  c.OnEnable();
}

void Scene::ComponentBecameDisabled(Component& c) {
  if (!c.liveEnabled_) return;
  c.liveEnabled_ = false;
  c.StopAllSequences();
  if (c.updateSlot_ >= 0) {
    updateList_[static_cast<size_t>(c.updateSlot_)] = nullptr;
    ++updateHoles_;
    c.updateSlot_ = -1;
    CompactUpdateListIfMostlyHoles();
  }
  c.OnDisable();
}

void Scene::OnObjectDeactivated(GameObject& object) {
  for (size_t i = 0; i < object.components_.size(); ++i) {
    if (object.activeInHierarchy_) return;  // a hook switched the object on again
    ComponentBecameDisabled(*object.components_[i]);
  }
}

// --- frame phases ---

void Scene::RunStartPhase() {
  auto queue = std::move(startQueue_);
  startQueue_.clear();
  for (auto& entry : queue) {
    if (entry.owner.expired()) continue;
    Component& c = *entry.component;
    if (c.started_ || !c.liveEnabled_) {
      if (!c.started_) startQueue_.push_back(entry);  // waits for its next activation
      else c.startQueued_ = false;
      continue;
    }
    c.startQueued_ = false;
    c.started_ = true;
    c.Start();
  }
}

void Scene::RunUpdatePhase() {
  // Components added during this phase get their first Update in the next frame, after their Start.
  size_t count = updateList_.size();
  updating_ = true;
  for (size_t i = 0; i < count; ++i) {
    Component* c = updateList_[i];
    if (c && c->started_) c->Update();
  }
  updating_ = false;
  if (updateHoles_ > 0) CompactUpdateList();
}

void Scene::CompactUpdateList() {
  size_t kept = 0;
  for (Component* c : updateList_) {
    if (!c) continue;
    c->updateSlot_ = static_cast<int>(kept);
    updateList_[kept++] = c;
  }
  updateList_.resize(kept);
  updateHoles_ = 0;
}

void Scene::CompactUpdateListIfMostlyHoles() {
  // Frames compact the list; without them (a headless script) it would grow by every component ever enabled.
  // Halving keeps the cost per switch constant, and the update phase's walk is never disturbed.
  if (!updating_ && updateHoles_ >= 64 && updateHoles_ * 2 > updateList_.size()) CompactUpdateList();
}

size_t Scene::UpdateListSize() const { return updateList_.size() - updateHoles_; }

void Scene::ScheduleCall(Component& c, std::string operation, double due) {
  timedCalls_.push_back({due, callOrder_++, c.owner_->weak_from_this(), &c, std::move(operation)});
  std::push_heap(timedCalls_.begin(), timedCalls_.end(), [](auto& a, auto& b) { return CallLater(a, b); });
}

void Scene::CancelCalls(const Component& c, std::string_view operation, bool all) {
  for (auto& call : timedCalls_)
    if (call.component == &c && (all || call.operation == operation)) call.cancelled = true;
}

bool Scene::HasCall(const Component& c, std::string_view operation) const {
  for (auto& call : timedCalls_)
    if (!call.cancelled && call.component == &c && call.operation == operation && !call.owner.expired()) return true;
  return false;
}

void Scene::RunTimedCalls(double now) {
  auto later = [](auto& a, auto& b) { return CallLater(a, b); };
  // Calls scheduled during this phase wait for the next frame: a call that schedules itself again with no
  // delay must not hold the frame forever.
  const uint64_t scheduledBefore = callOrder_;
  std::vector<TimedCall> nextFrame;
  while (!timedCalls_.empty() && timedCalls_.front().due <= now + kTimeEpsilon) {
    std::pop_heap(timedCalls_.begin(), timedCalls_.end(), later);
    TimedCall call = std::move(timedCalls_.back());
    timedCalls_.pop_back();
    if (call.cancelled || call.owner.expired()) continue;
    if (call.order >= scheduledBefore) {
      nextFrame.push_back(std::move(call));
      continue;
    }
    if (const OperationInfo* op = call.component->type().FindOperation(call.operation)) {
      try {
        op->call(*call.component, Argument{});
      } catch (const std::exception& e) {
        engine_.log.Write("Invoke of " + call.operation + " failed: " + e.what());
      }
    }
  }
  for (TimedCall& call : nextFrame) {
    timedCalls_.push_back(std::move(call));
    std::push_heap(timedCalls_.begin(), timedCalls_.end(), later);
  }
}

void Scene::WaitEndOfFrame(SequenceState& s) {
  s.wait = SequenceState::Wait::EndOfFrame;
  s.endOfFrame = engine_.time.frameCount + (inEndOfFrame_ ? 1 : 0);
  // Without frames (a headless script) the waits of stopped sequences would pile up; swept when doubled.
  if (endOfFrameWaits_.size() >= endOfFrameSweepAt_) {
    std::erase_if(endOfFrameWaits_, [](const auto& wait) { return wait->finished; });
    endOfFrameSweepAt_ = std::max<size_t>(64, 2 * endOfFrameWaits_.size());
  }
  endOfFrameWaits_.push_back(s.shared_from_this());
}

void Scene::WaitSeconds(SequenceState& s, float seconds) {
  s.wait = SequenceState::Wait::Seconds;
  s.due = engine_.time.time + seconds;
  timedWaits_.push_back(s.shared_from_this());
}

void Scene::WaitCondition(SequenceState& s) {
  s.wait = SequenceState::Wait::Condition;
  timedWaits_.push_back(s.shared_from_this());
}

void Scene::ResumeSequence(const std::shared_ptr<SequenceState>& s) {
  if (s->finished || !s->handle) return;
  s->wait = SequenceState::Wait::None;
  s->running = true;
  s->handle.resume();
  s->running = false;
  if (s->cancelled || s->handle.done()) s->DestroyFrame();
}

void Scene::RunTimedSequences(double now) {
  auto waits = std::move(timedWaits_);
  timedWaits_.clear();
  for (auto& s : waits) {
    if (s->finished) continue;
    bool ready = s->wait == SequenceState::Wait::Seconds ? s->due <= now + kTimeEpsilon
                 : s->wait == SequenceState::Wait::Condition ? s->condition && s->condition()
                                                              : false;
    if (ready)
      ResumeSequence(s);
    else if (s->wait == SequenceState::Wait::Seconds || s->wait == SequenceState::Wait::Condition)
      timedWaits_.push_back(s);
  }
}

void Scene::RunEndOfFramePhase(uint64_t frame) {
  inEndOfFrame_ = true;
  auto waits = std::move(endOfFrameWaits_);
  endOfFrameWaits_.clear();
  for (auto& s : waits) {
    if (s->finished) continue;
    if (s->endOfFrame <= frame)
      ResumeSequence(s);
    else
      endOfFrameWaits_.push_back(s);
  }
  inEndOfFrame_ = false;
}

}  // namespace engine
