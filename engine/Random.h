// Random integers. Seeded explicitly in headless runs so that every run is the same.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  explicit Random(uint64_t seed = std::random_device{}()) : generator_(seed) {}
  void Seed(uint64_t seed) { generator_.seed(seed); }
  // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  float Range(float minInclusive, float maxInclusive);

 private:
  std::mt19937_64 generator_;
};

}  // namespace engine
