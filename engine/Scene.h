// The world of one running scene: its root objects, the lifecycle dispatch, per-frame work, timed calls,
// sequences and destruction at the end of the frame.
//
// Sections: objects and look-up, copies and destruction, lifecycle (internal), frame phases.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/GameObject.h"

namespace engine {

class Engine;
struct SequenceState;
struct TypeInfo;

class Scene {
 public:
  explicit Scene(Engine& engine, std::string name = "Scene");
  ~Scene();
  Scene(const Scene&) = delete;

  Engine& engine() const { return engine_; }
  const std::string& name() const { return name_; }

  // --- objects and look-up ---
  // A new object, active, under `parent` or as a root. Its components' hooks run as they are added.
  GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
  const std::vector<std::shared_ptr<GameObject>>& roots() const { return roots_; }
  // "Root/Child/Leaf" from a root of the scene (inactive objects included).
  GameObject* FindPath(std::string_view path) const;
  // The first active object with this name anywhere in the scene, in tree order.
  GameObject* FindByName(std::string_view name) const;
  // The first component of type T on an active object (or on any object with includeInactive).
  template <class T>
  T* FindComponent(bool includeInactive = false) const;
  // The first component of the registered type in tree order (roots in order, each object's components before
  // its children's), inactive objects and disabled components included; null when there is none. An index by
  // type answers it, so no walk over the scene is needed.
  Component* FindComponentOfType(std::string_view typeName) const;
  Component* FindComponentOfType(const TypeInfo& type) const;

  // --- copies and destruction ---
  // Copies the subtree and its components; references between objects of the subtree point into the copy.
  // The copy is active when the original is active (its hooks run before this returns when its new parent is).
  GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);
  // Marks an object for destruction at the end of this frame. Until then it is still in the tree and found by
  // look-ups; it is deactivated and its hooks run at the end of the frame.
  void Destroy(GameObject* object);
  // Destroys at once; only for tearing a scene down and for objects outside any frame.
  void DestroyImmediate(GameObject* object);
  // Keeps a root object when the scene is replaced by another.
  void DontDestroyOnLoad(GameObject* object);
  std::vector<std::shared_ptr<GameObject>> TakePersistentObjects();
  void AdoptRoot(std::shared_ptr<GameObject> object);
  void ActivateRoot(GameObject& root);

  // --- frame phases (called by Engine::RunFrame) ---
  void RunStartPhase();
  void RunUpdatePhase();
  void RunTimedCalls(double now);
  void RunTimedSequences(double now);
  void RunEndOfFramePhase(uint64_t frame);
  void RunDestruction();

  size_t UpdateListSize() const;
  size_t PendingTimedCalls() const { return timedCalls_.size(); }

  // --- internal: used by GameObject and Component ---
  void OnObjectActivated(GameObject& object);
  void OnObjectDeactivated(GameObject& object);
  void ComponentBecameEnabled(Component& c);
  void ComponentBecameDisabled(Component& c);
  void AddComponentHooks(Component& c);
  void ScheduleCall(Component& c, std::string operation, double due);
  void CancelCalls(const Component& c, std::string_view operation, bool all);
  bool HasCall(const Component& c, std::string_view operation) const;
  void WaitEndOfFrame(SequenceState& s);
  void WaitSeconds(SequenceState& s, float seconds);
  void WaitCondition(SequenceState& s);
  void ResumeSequence(const std::shared_ptr<SequenceState>& s);
  void AttachRoot(std::shared_ptr<GameObject> object);
  std::shared_ptr<GameObject> DetachRoot(GameObject* object);
  // The index by type follows an object's components as the object joins or leaves the scene.
  void IndexComponent(Component& c);
  void UnindexComponents(const GameObject& object);

 private:
  struct TimedCall {
    double due;
    uint64_t order;
    std::weak_ptr<GameObject> owner;
    Component* component;
    std::string operation;
    bool cancelled = false;
  };

  struct StartEntry {
    std::weak_ptr<GameObject> owner;
    GameObject* object;
    Component* component;
  };

  void DestroyNow(GameObject* object);
  void CompactUpdateList();
  void CompactUpdateListIfMostlyHoles();
  void UnindexComponent(Component& c);
  void TearDownTree(GameObject& object);
  void CallOnDestroy(GameObject& object);

  Engine& engine_;
  std::string name_;
  std::vector<std::shared_ptr<GameObject>> roots_;
  std::vector<Component*> updateList_;
  size_t updateHoles_ = 0;
  bool updating_ = false;  // the update phase walks the list: no compaction under it
  std::vector<StartEntry> startQueue_;
  std::vector<TimedCall> timedCalls_;  // a min-heap on (due, order)
  uint64_t callOrder_ = 0;
  std::vector<std::shared_ptr<SequenceState>> timedWaits_;
  std::vector<std::shared_ptr<SequenceState>> endOfFrameWaits_;
  size_t endOfFrameSweepAt_ = 64;
  bool inEndOfFrame_ = false;
  uint64_t frame_ = 0;
  std::vector<std::weak_ptr<GameObject>> destroyQueue_;
  std::vector<std::weak_ptr<GameObject>> persistent_;
  std::unordered_map<const TypeInfo*, std::vector<Component*>> byType_;  // unordered; see FindComponentOfType
};

// A copy of the subtree outside any scene, with internal references re-pointed (see Scene::Instantiate).
std::shared_ptr<GameObject> CopyObjectTree(const GameObject& original);
// The same into `target`, an empty object detached from any scene, which keeps its name and place.
void CopyObjectTreeInto(const GameObject& original, GameObject& target);

template <class T>
T* Scene::FindComponent(bool includeInactive) const {
  for (auto& root : roots_)
    if (auto* found = root->GetComponentInChildren<T>(includeInactive)) return found;
  return nullptr;
}

// The scheduler's record of one running sequence.
struct SequenceState : std::enable_shared_from_this<SequenceState> {
  enum class Wait { None, EndOfFrame, Seconds, Condition };
  std::coroutine_handle<Sequence::promise_type> handle;
  Scene* scene = nullptr;
  Component* owner = nullptr;
  Wait wait = Wait::None;
  double due = 0;
  uint64_t endOfFrame = 0;
  std::function<bool()> condition;
  bool running = false;
  bool cancelled = false;
  bool finished = false;

  void Cancel();
  void DestroyFrame();
};

}  // namespace engine
