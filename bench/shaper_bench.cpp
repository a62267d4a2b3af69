// Arabic shaping cost per call, as the story import pays it: a few thousand story lines (Arabic sentences
// with a Latin name, 40 to 200 characters) and short speaker names, with both option sets the import uses.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "localisation/ArabicShaper.h"

namespace {

// Used by both MakeLines and MakeNames, so one iteration of any benchmark here shapes 4000 texts.
constexpr int kTexts = 4000;

const char* const kArabicWords[] = {
    "\u0645\u0631\u062D\u0628\u0627",        // hello
    "\u0642\u0627\u0644\u062A",              // she said
    "\u0627\u0644\u0633\u0644\u0627\u0645",  // the peace (lam-alef)
    "\u0639\u0644\u064A\u0643\u0645",        // upon you
    "\u0643\u064E\u062A\u064E\u0628\u064E",  // wrote, with fathas
    "\u0627\u0644\u0644\u064A\u0644\u0629",  // tonight
    "\u0623\u0646\u0627",                    // I
    "\u0644\u0627",                          // no
    "\u0633\u0639\u064A\u062F\u0629",        // happy
    "\u062C\u062F\u0627\u064B",              // very, with tanween
    "\u0627\u0644\u0628\u062D\u0631",        // the sea
    "\u0647\u0644",                          // is it
    "\u062A\u0631\u064A\u062F\u064A\u0646",  // you want
    "\u0627\u0644\u0639\u0634\u0627\u0621",  // dinner
    "\u0645\u0639\u064A",                    // with me
    "\u0644\u0650\u0623\u0646\u0651\u064E",  // because, with kasra and shadda
};
const char* const kLatinNames[] = {"Emily", "Logan", "Aya", "Noah", "Marrow Bay", "Dr. Reyes"};
const char* const kPunctuation[] = {"\u060C", ".", "!", "\u061F", ":", "..."};

// The fixed seed gives the same lines on every run, so results can be compared. The standard
// leaves the algorithm of uniform_int_distribution open, so another standard library may build
// other lines from the same seed.
std::vector<std::string> MakeLines() {
  std::mt19937 random(20240611);
  // Takes the table by reference to array; passed by value it would decay to a pointer and
  // std::size would not compile.
  const auto pick = [&random](const auto& table) {
    return table[std::uniform_int_distribution<std::size_t>(0, std::size(table) - 1)(random)];
  };
  std::vector<std::string> lines;
  lines.reserve(kTexts);
  for (int index = 0; index < kTexts; ++index) {
    // The length is checked only between pieces, so the last piece may carry a line a little past
    // its target.
    const std::size_t targetCodePoints = std::uniform_int_distribution<std::size_t>(40, 200)(random);
    std::string line;
    std::size_t codePoints = 0;
    // Position of the Latin name. A short line can end before it and then has none: six pieces of
    // six code points, each with its space, already count 42, so with a target of 40 a name at
    // position 6 is not reached.
    const std::size_t nameAt = std::uniform_int_distribution<std::size_t>(0, 6)(random);
    for (std::size_t word = 0; codePoints < targetCodePoints; ++word) {
      std::string piece = word == nameAt ? pick(kLatinNames) : pick(kArabicWords);
      // Each draw moves the one generator on, so adding, dropping or reordering draws changes
      // every later line and makes earlier results incomparable.
      if (random() % 7 == 0) piece += " " + std::to_string(random() % 100);
      if (random() % 5 == 0) piece += pick(kPunctuation);
      if (!line.empty()) line += ' ';
      line += piece;
      // Counts code points by skipping UTF-8 continuation bytes, which look like 10xxxxxx. U+0645
      // is D9 85: D9 & C0 is C0 and counts, 85 & C0 is 80 and does not.
      for (const char byte : piece) codePoints += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
      ++codePoints;
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

// One word, or two in about a third of the names. The generator is separate from the one in
// MakeLines, so changes there leave the names as they are.
std::vector<std::string> MakeNames() {
  std::mt19937 random(7);
  std::vector<std::string> names;
  names.reserve(kTexts);
  for (int index = 0; index < kTexts; ++index) {
    std::string name = kArabicWords[random() % std::size(kArabicWords)];
    if (random() % 3 == 0) name += std::string(" ") + kArabicWords[random() % std::size(kArabicWords)];
    names.push_back(std::move(name));
  }
  return names;
}

// Built on the first call and then shared. The benchmarks call it for an argument of ShapeAll, so
// the building stays outside the timed loop.
const std::vector<std::string>& Lines() {
  static const std::vector<std::string> lines = MakeLines();
  return lines;
}

const std::vector<std::string>& Names() {
  static const std::vector<std::string> names = MakeNames();
  return names;
}

// Every field keeps the default ShapeOptions declares; changing a default there changes what the
// two benchmarks using this measure.
constexpr localisation::ShapeOptions kRightToLeft{};
// Designated initialisers must stay in the order in which ShapeOptions declares its fields.
constexpr localisation::ShapeOptions kPlainLine{
    .rightToLeft = true, .hideDiacritics = true, .easternArabicDigits = true};

// Per-iteration time is for the whole set; items/s is shaped texts per second.
void ShapeAll(benchmark::State& state, const std::vector<std::string>& texts,
              localisation::ShapeOptions options) {
  // Summed before timing starts. These are UTF-8 bytes going in, so the byte rate says nothing
  // about the size of the shaped result.
  std::int64_t bytes = 0;
  for (const std::string& text : texts) bytes += static_cast<std::int64_t>(text.size());
  for (auto _ : state) {
    // DoNotOptimize keeps the compiler from dropping a call whose result is unused. Freeing the
    // returned value is part of the measured time.
    for (const std::string& text : texts) benchmark::DoNotOptimize(localisation::ShapeArabic(text, options));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
  state.SetBytesProcessed(state.iterations() * bytes);
}

void BM_ShapeLines(benchmark::State& state) { ShapeAll(state, Lines(), kRightToLeft); }
void BM_ShapeLinesPlain(benchmark::State& state) { ShapeAll(state, Lines(), kPlainLine); }
void BM_ShapeNames(benchmark::State& state) { ShapeAll(state, Names(), kRightToLeft); }
void BM_ShapeNamesPlain(benchmark::State& state) { ShapeAll(state, Names(), kPlainLine); }

BENCHMARK(BM_ShapeLines)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShapeLinesPlain)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShapeNames)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShapeNamesPlain)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
