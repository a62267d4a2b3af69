/*
 * Carries out a component's enabling, timed calls, sequences and calls by name, leaving the
 * scheduling to its scene. Without an owner in a scene, the enabled flag still changes but no hook
 * is triggered and nothing is scheduled. Operation names are checked against the registered type
 * information, which is found by runtime type and then cached. The component shares ownership of
 * its sequence states, so it can cancel them when asked or when it is destroyed.
 */
#include "engine/Component.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/Scene.h"

namespace engine {

std::weak_ptr<GameObject> OwnerOf(const Component* component) {
  return component->gameObject().weak_from_this();
}

Component::~Component() {
  for (auto& s : sequences_) s->Cancel();
}

Engine& Component::engine() const { return Engine::Get(); }

const TypeInfo& Component::LookUpType() const {
  const TypeInfo* info = Registry::Global().Find(typeid(*this));
  if (!info) throw std::logic_error("component type is not registered");
  type_ = info;
  return *info;
}

const std::string& Component::typeName() const { return type().name; }

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (!owner_ || !owner_->scene()) return;
  if (enabled)
    owner_->scene()->ComponentBecameEnabled(*this);
  else
    owner_->scene()->ComponentBecameDisabled(*this);
}

void Component::Invoke(std::string_view operation, float seconds) {
  if (!owner_ || !owner_->scene()) return;
  if (!type().FindOperation(operation)) {
    engine().log.Write("Invoke: " + typeName() + " has no operation \"" + std::string(operation) + "\"");
    return;
  }
  // Due in game time, which timeScale slows or stops.
  owner_->scene()->ScheduleCall(*this, std::string(operation), engine().time.time + seconds);
}

void Component::CancelInvoke() {
  if (owner_ && owner_->scene()) owner_->scene()->CancelCalls(*this, {}, true);
}

void Component::CancelInvoke(std::string_view operation) {
  if (owner_ && owner_->scene()) owner_->scene()->CancelCalls(*this, operation, false);
}

bool Component::IsInvoking(std::string_view operation) const {
  return owner_ && owner_->scene() && owner_->scene()->HasCall(*this, operation);
}

SequenceHandle Component::StartSequence(Sequence sequence) {
  // From here this function owns the coroutine handle, so a refusal below has to destroy it.
  auto handle = sequence.Release();
  if (!handle) return {};
  if (!isActiveAndEnabled() || !owner_->scene()) {
    handle.destroy();
    engine().log.Write("Sequence couldn't be started because the object \"" + (owner_ ? owner_->name() : "") +
                       "\" is inactive");
    return {};
  }
  auto state = std::make_shared<SequenceState>();
  state->handle = handle;
  state->scene = owner_->scene();
  state->owner = this;
  handle.promise().state = state.get();
  if (sequences_.size() >= sequenceSweepAt_) {
    std::erase_if(sequences_, [](auto& s) { return s->finished; });
    // With 5 sequences left after a sweep the next one waits for 10 entries; with 3 left it waits
    // for 8.
    sequenceSweepAt_ = std::max<size_t>(8, 2 * sequences_.size());
  }
  // Listed before its first step runs, so a StopAllSequences call inside that step reaches this
  // sequence too.
  sequences_.push_back(state);
  owner_->scene()->ResumeSequence(state);
  return SequenceHandle(state);
}

void Component::StopAllSequences() {
  if (sequences_.empty()) return;
  // Moved out first, so that a sequence started during a Cancel goes into a fresh list and doesn't
  // disturb this loop.
  auto running = std::move(sequences_);
  sequences_.clear();
  for (auto& s : running) s->Cancel();
  // The list's room goes back for the next sequence (a typing line starts one each time it is shown).
  if (sequences_.empty()) {
    running.clear();
    sequences_.swap(running);
  }
}

bool Component::Call(std::string_view operation, const Argument& argument) {
  const OperationInfo* op = type().FindOperation(operation);
  if (!op) {
    engine().log.Write(typeName() + " has no operation \"" + std::string(operation) + "\"");
    return false;
  }
  op->call(*this, argument);
  return true;
}

}  // namespace engine
