// Whether two values of a designed field are written as the same text. The prefab writer copies the text of
// a component it has just written for the next one that equals it field by field (an imported chapter holds
// thousands of copies of the same template). Floats compare by their bits, since 0 and -0 are written apart;
// kinds without a comparison here (events, records) are never taken as equal.
#pragma once

#include <array>
#include <bit>
#include <concepts>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "engine/Math.h"

namespace engine {

namespace detail {
template <class M>
inline constexpr bool kIsList = false;
template <class X>
inline constexpr bool kIsList<std::vector<X>> = true;
template <class X, size_t N>
inline constexpr bool kIsList<std::array<X, N>> = true;
}  // namespace detail

template <class M, class Enable = void>
struct FieldTextEquality {
  static constexpr bool kKnown = false;
};

// Texts, numbers, truth values, pictures and sounds (the same asset), object and component references (the
// same object, so the same path). Lists compare by their entries below: their own == would accept entries
// that have none.
template <class M>
struct FieldTextEquality<
    M, std::enable_if_t<std::equality_comparable<M> && !std::floating_point<M> && !detail::kIsList<M>>> {
  static constexpr bool kKnown = true;
  static bool Same(const M& a, const M& b) { return a == b; }
};

template <>
struct FieldTextEquality<float> {
  static constexpr bool kKnown = true;
  static bool Same(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }
};

template <>
struct FieldTextEquality<Vec2> {
  static constexpr bool kKnown = true;
  static bool Same(const Vec2& a, const Vec2& b) {
    using F = FieldTextEquality<float>;
    return F::Same(a.x, b.x) && F::Same(a.y, b.y);
  }
};
template <>
struct FieldTextEquality<Vec3> {
  static constexpr bool kKnown = true;
  static bool Same(const Vec3& a, const Vec3& b) {
    using F = FieldTextEquality<float>;
    return F::Same(a.x, b.x) && F::Same(a.y, b.y) && F::Same(a.z, b.z);
  }
};
template <>
struct FieldTextEquality<Color> {
  static constexpr bool kKnown = true;
  static bool Same(const Color& a, const Color& b) {
    using F = FieldTextEquality<float>;
    return F::Same(a.r, b.r) && F::Same(a.g, b.g) && F::Same(a.b, b.b) && F::Same(a.a, b.a);
  }
};

template <class X>
struct FieldTextEquality<std::vector<X>> {
  static constexpr bool kKnown = FieldTextEquality<X>::kKnown;
  static bool Same(const std::vector<X>& a, const std::vector<X>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (!FieldTextEquality<X>::Same(a[i], b[i])) return false;
    return true;
  }
};

template <class X, size_t N>
struct FieldTextEquality<std::array<X, N>> {
  static constexpr bool kKnown = FieldTextEquality<X>::kKnown;
  static bool Same(const std::array<X, N>& a, const std::array<X, N>& b) {
    for (size_t i = 0; i < N; ++i)
      if (!FieldTextEquality<X>::Same(a[i], b[i])) return false;
    return true;
  }
};

template <class M>
concept FieldTextComparable = FieldTextEquality<M>::kKnown;

template <FieldTextComparable M>
bool SameFieldText(const M& a, const M& b) {
  return FieldTextEquality<M>::Same(a, b);
}

}  // namespace engine
