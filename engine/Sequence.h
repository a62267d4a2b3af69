// Timed sequences: C++20 coroutines that wait for the end of a frame, for seconds of game time, or for a
// condition. A component starts one with StartSequence; its first step runs at once. It ends when it returns,
// when its object becomes inactive or when its object is destroyed.
#pragma once

#include <coroutine>
#include <functional>
#include <memory>

namespace engine {

struct SequenceState;

class Sequence {
 public:
  struct promise_type {
    Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;
    SequenceState* state = nullptr;
  };

  Sequence() = default;
  Sequence(Sequence&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
  Sequence& operator=(Sequence&& other) noexcept;
  Sequence(const Sequence&) = delete;
  ~Sequence();

  // Hands the coroutine over to the scheduler.
  std::coroutine_handle<promise_type> Release() {
    auto h = handle_;
    handle_ = nullptr;
    return h;
  }

 private:
  explicit Sequence(std::coroutine_handle<promise_type> h) : handle_(h) {}
  std::coroutine_handle<promise_type> handle_;
};

// Awaitables. They hold no per-wait state, so one object can be kept and reused by every sequence.
struct WaitForEndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Sequence::promise_type> h) const;
  void await_resume() const noexcept {}
};

struct WaitForSeconds {
  float seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Sequence::promise_type> h) const;
  void await_resume() const noexcept {}
};

// Resumes in the first frame (after Update) in which the condition holds; checked once per frame. Keep it in a
// named variable: g++ 12 destroys a temporary awaitable that holds a std::function twice.
struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const { return condition(); }
  void await_suspend(std::coroutine_handle<Sequence::promise_type> h) const;
  void await_resume() const noexcept {}
};

// A handle to a running sequence; lets its starter stop it or ask whether it still runs.
class SequenceHandle {
 public:
  SequenceHandle() = default;
  explicit SequenceHandle(std::weak_ptr<SequenceState> state) : state_(std::move(state)) {}
  bool Running() const;
  void Stop();

 private:
  std::weak_ptr<SequenceState> state_;
};

}  // namespace engine
