// The base of every behaviour attached to a scene object, and the promises each hook makes.
//
// Hook order (see docs/engine.md): when an object becomes active in the hierarchy, each of its components
// gets Awake (first time only) then OnEnable, object by object, parent before children, before SetActive
// returns. Start runs once, in the Start phase of the next frame, before the component's first Update.
// OnDisable runs when the object leaves the active hierarchy; OnDestroy when it is destroyed.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Argument.h"
#include "engine/Sequence.h"

namespace engine {

class GameObject;
class Engine;
struct TypeInfo;
struct SequenceState;
struct PointerEvent;

class Component {
 public:
  Component() = default;
  virtual ~Component();
  Component& operator=(const Component&) = delete;

  GameObject& gameObject() const { return *owner_; }
  Engine& engine() const;
  const TypeInfo& type() const { return type_ ? *type_ : LookUpType(); }
  const std::string& typeName() const;

  // A disabled component gets no Update and no pointer events; toggling runs OnEnable/OnDisable when the
  // object is active in the hierarchy.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  // Timed calls by operation name, resolved through the component registry when they fire. They survive
  // deactivation of the object and end with its destruction.
  void Invoke(std::string_view operation, float seconds);
  void CancelInvoke();
  void CancelInvoke(std::string_view operation);
  bool IsInvoking(std::string_view operation) const;

  // Starts a sequence owned by this component; its first step runs before this returns.
  SequenceHandle StartSequence(Sequence sequence);
  void StopAllSequences();

  bool HandlesPointerPublic() const { return HandlesPointer(); }

  // Calls a registered operation by name; false (and a log line) when there is none.
  bool Call(std::string_view operation, const Argument& argument = {});

 protected:
  Component(const Component& other) : enabled_(other.enabled_), wantsUpdate_(other.wantsUpdate_) {}

  // Set-up, once, the first time the object is active in the hierarchy. Designed fields are set and every
  // component of this object exists; other objects may not have run their Awake yet.
  virtual void Awake() {}
  // Each time the component becomes active and enabled. Runs right after Awake on the first activation.
  virtual void OnEnable() {}
  // Once, before the first Update, in the Start phase of the frame after activation. Every object that was
  // active when the scene loaded has run Awake by then.
  virtual void Start() {}
  // Per frame, only for components that asked for per-frame work with WantsUpdate().
  virtual void Update() {}
  // Each time the component stops being active and enabled. Its sequences have already ended.
  virtual void OnDisable() {}
  // Once, when the object is destroyed (at the end of the frame of the Destroy call).
  virtual void OnDestroy() {}

  // Pointer events, delivered to the topmost UI element under the pointer and its parents.
  virtual bool HandlesPointer() const { return false; }
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnEndDrag(const PointerEvent&) {}

  // Components with per-frame work call this in their constructor; others cost nothing per frame.
  void WantsUpdate() { wantsUpdate_ = true; }

 private:
  friend class GameObject;
  friend class Scene;
  friend class EventSystem;
  friend class Registry;
  const TypeInfo& LookUpType() const;  // for a component made outside the registry

  GameObject* owner_ = nullptr;
  mutable const TypeInfo* type_ = nullptr;  // set when made through the registry, else on first type()
  bool enabled_ = true;
  bool wantsUpdate_ = false;
  bool awoken_ = false;
  bool started_ = false;
  bool liveEnabled_ = false;  // OnEnable has run without a matching OnDisable
  bool startQueued_ = false;  // has an entry in its scene's start queue
  bool destroyed_ = false;
  int updateSlot_ = -1;
  int typeIndexSlot_ = -1;  // place in its scene's list of components of its type
  std::vector<std::shared_ptr<SequenceState>> sequences_;
  // Ended sequences are swept out when the list has doubled since the last sweep: a component that keeps
  // many running (a camera move started per line while no frame runs) does not pay for all of them each time.
  size_t sequenceSweepAt_ = 8;
};

}  // namespace engine
