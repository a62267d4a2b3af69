/*
 * Connects coroutines to the scene that schedules them: awaitables pass the sequence's state to
 * the scene, and handles cancel through that state. A frame belongs to its Sequence until Release,
 * and afterwards to the SequenceState.
 */
#include "engine/Sequence.h"

#include <exception>

#include "engine/Engine.h"
#include "engine/Scene.h"

namespace engine {

void Sequence::promise_type::unhandled_exception() noexcept {
  // A failing sequence ends; the game goes on, as with any failing step of a frame.
  std::string what = "unknown error";
  // Rethrown only to read its message; returning normally lets the coroutine go on to its final
  // suspend point.
  try {
    throw;
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  if (Engine* e = Engine::TryGet()) e->log.Write("Sequence failed: " + what);
}

Sequence& Sequence::operator=(Sequence&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = other.handle_;
    other.handle_ = nullptr;
  }
  return *this;
}

Sequence::~Sequence() {
  if (handle_) handle_.destroy();
}

void WaitForEndOfFrame::await_suspend(std::coroutine_handle<Sequence::promise_type> h) const {
  SequenceState* s = h.promise().state;
  s->scene->WaitEndOfFrame(*s);
}

void WaitForSeconds::await_suspend(std::coroutine_handle<Sequence::promise_type> h) const {
  SequenceState* s = h.promise().state;
  s->scene->WaitSeconds(*s, seconds);
}

void WaitUntil::await_suspend(std::coroutine_handle<Sequence::promise_type> h) const {
  SequenceState* s = h.promise().state;
  s->condition = condition;
  s->scene->WaitCondition(*s);
}

bool SequenceHandle::Running() const {
  auto s = state_.lock();
  return s && !s->finished;
}

void SequenceHandle::Stop() {
  if (auto s = state_.lock()) s->Cancel();
}

void SequenceState::Cancel() {
  if (finished) return;
  // A coroutine's frame must not be destroyed while it executes, as when a sequence stops itself.
  if (running) {
    cancelled = true;  // ended by the scheduler as soon as it suspends
    return;
  }
  DestroyFrame();
}

void SequenceState::DestroyFrame() {
  if (finished) return;
  // Set before the frame is destroyed, so a destructor of one of its locals that stops this
  // sequence again returns at once.
  finished = true;
  condition = nullptr;
  if (handle) handle.destroy();
  handle = nullptr;
}

}  // namespace engine
