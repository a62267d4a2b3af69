// Names for parameterised cases that describe themselves in `what`: its words joined by '_' in test names
// ("Suite.Test/a_tap_on_the_label"), so ctest lists a case by what it is, not by an index or its bytes. Give
// each case type a one-line PrintTo beside it (`*out << c.what;`), so a failure names the case too.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

template <class Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  std::string name;
  bool gap = false;
  for (const char* p = info.param.what; *p; ++p) {
    if (!std::isalnum(static_cast<unsigned char>(*p))) {
      gap = !name.empty();
      continue;
    }
    if (gap) name += '_';
    gap = false;
    name += *p;
  }
  return name;
}
