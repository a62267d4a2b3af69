// A class's name for one field of a shared-state block of the current engine (engine/SharedState.h):
//
//   struct RunState { int score = 0; };
//   class Player { public: static constexpr engine::SharedField<&RunState::score> score{}; };
//
// holds nothing itself; every use reaches the field in the block of the engine that runs now, so the class
// keeps its own name for the value (`Player::score -= cost`) while the engine owns it. It reads
// and writes like the field: assignment and compound assignment, conversion to the field's type, comparison,
// and what the field's type offers for references, optional texts and delegates (`->`, `*`, `get()`, a test
// for presence, a call). `ref()` is the field itself, for anything else.
#pragma once

#include <concepts>
#include <type_traits>
#include <utility>

#include "engine/Engine.h"

namespace engine {

// What each forwarded operation needs of the field's type.
namespace shared_field {
template <class T>
concept Testable = std::is_class_v<T> && std::constructible_from<bool, T&>;
template <class T>
concept Dereferenceable = requires(T& field) {
  *field;
};
template <class T>
concept Arrow = std::is_pointer_v<T> || requires(T& field) {
  field.operator->();
};
template <class T>
concept Reference = requires(T& field) {
  field.get();
};
template <class U, class T>
concept AssignableTo = requires(T& field, U&& value) {
  field = std::forward<U>(value);
};
template <class U, class T>
concept AddableTo = requires(T& field, U&& value) {
  field += std::forward<U>(value);
};
template <class U, class T>
concept SubtractableFrom = requires(T& field, U&& value) {
  field -= std::forward<U>(value);
};
}  // namespace shared_field

template <auto Field>
class SharedField;

template <class Block, class T, T Block::*Field>
class SharedField<Field> {
 public:
  // The field in the current engine's block; throws std::logic_error when no engine runs.
  static T& ref() { return Engine::Get().shared<Block>().*Field; }

  operator T&() const { return ref(); }

  template <shared_field::AssignableTo<T> U>
  T& operator=(U&& value) const {
    return ref() = std::forward<U>(value);
  }
  template <shared_field::AddableTo<T> U>
  T& operator+=(U&& value) const {
    return ref() += std::forward<U>(value);
  }
  template <shared_field::SubtractableFrom<T> U>
  T& operator-=(U&& value) const {
    return ref() -= std::forward<U>(value);
  }

  friend bool operator==(const SharedField&, const T& value) requires std::equality_comparable<T> {
    return ref() == value;
  }

  // Numbers, flags and pointers test through the conversion above; only class types need their own test.
  explicit operator bool() const requires shared_field::Testable<T> { return static_cast<bool>(ref()); }
  decltype(auto) operator*() const requires shared_field::Dereferenceable<T> { return *ref(); }
  // The field, on which `->` goes on: to the component of a reference, the text of an optional text.
  T& operator->() const requires shared_field::Arrow<T> { return ref(); }
  decltype(auto) get() const requires shared_field::Reference<T> { return ref().get(); }
  template <class... Args>
  requires std::invocable<T&, Args...>
  decltype(auto) operator()(Args&&... args) const { return ref()(std::forward<Args>(args)...); }
};

}  // namespace engine
