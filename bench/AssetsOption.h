// The benchmarks that read the game's assets: the folder comes from --assets=DIR, else HEARTLINE_ASSETS, else the
// source tree's; every other argument is Google Benchmark's.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace bench {

inline int RunWithAssetsFolder(int argc, char** argv, std::string& assetsFolder) {
  const char* fromEnvironment = std::getenv("HEARTLINE_ASSETS");
  assetsFolder = fromEnvironment && *fromEnvironment ? fromEnvironment : HEARTLINE_SOURCE_DIR "/assets";
  std::vector<char*> rest;
  for (int i = 0; i < argc; ++i) {
    if (std::strncmp(argv[i], "--assets=", 9) == 0)
      assetsFolder = argv[i] + 9;
    else
      rest.push_back(argv[i]);
  }
  int count = static_cast<int>(rest.size());
  benchmark::Initialize(&count, rest.data());
  if (benchmark::ReportUnrecognizedArguments(count, rest.data())) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench
