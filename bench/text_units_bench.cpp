// Micro-benchmarks of the editor's text units on a line of 100 KB: laying it
// out in rows of 80 columns (what a key near the start of a long answer
// costs the layout), and stepping back over it unit by unit (Backspace),
// each beside the walk that the former rule made, one wcwidth(3) a
// character in C.UTF-8: the least a rule of widths can cost. And the check
// that the dialogue makes of every name it writes at a terminal, beside a
// bare search of the same bytes for a control character.
//
// Two lines: ASCII words, as a pasted title holds them, and mixed text of
// accented Latin, combining accents, CJK, Devanagari with its conjuncts,
// Cyrillic and emoji sequences, where every unit asks utf8proc.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <clocale>
#include <cstddef>
#include <cwchar>
#include <string>
#include <string_view>

#include "console/editor/line_layout.h"
#include "console/editor/text_units.h"
#include "console/shown_text.h"

namespace {

constexpr std::size_t kLineLength = std::size_t{100} * 1024;

std::wstring repeated(std::wstring_view words) {
  std::wstring line;
  while (line.size() < kLineLength) line += words;
  line.resize(kLineLength);
  return line;
}

const std::wstring& lineOf(int kind) {
  static const std::wstring kAscii =
      repeated(L"Harbor Night Fields Amber Silent River Garden Road ");
  static const std::wstring kMixed = repeated(
      L"Caf\u00E9 e\u0301t\u00E9 \u7269\u8A9E \u0915\u094D\u0937\u093F "
      L"\u041D\u043E\u0447\u044C \U0001F468\u200D\U0001F469\u200D\U0001F467 "
      L"\U0001F1EB\U0001F1F7 \U0001F44D\U0001F3FD ");
  return kind == 0 ? kAscii : kMixed;
}

void setLabel(benchmark::State& state) {
  state.SetLabel(state.range(0) == 0 ? "ascii" : "mixed");
}

void benchLayOutLine(benchmark::State& state) {
  const std::wstring& line = lineOf(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    LineLayout layout;
    layout.update(L"Enter Movie Name: ", line, 4, 80, 0, 0);
    benchmark::DoNotOptimize(layout.rowCount());
  }
  setLabel(state);
}
BENCHMARK(benchLayOutLine)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The former rule's core: one wcwidth a character, nothing joined.
void benchWcwidthWalk(benchmark::State& state) {
  std::setlocale(LC_CTYPE, "C.UTF-8");
  const std::wstring& line = lineOf(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    int columns = 0;
    for (const wchar_t c : line) columns += std::max(0, ::wcwidth(c));
    benchmark::DoNotOptimize(columns);
  }
  setLabel(state);
}
BENCHMARK(benchWcwidthWalk)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Back over the whole line, one unit at a time.
void benchUnitsBack(benchmark::State& state) {
  const std::wstring& line = lineOf(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::size_t at = line.size();
    while (at > 0) at = unitStartBefore(line, at);
    benchmark::DoNotOptimize(at);
  }
  setLabel(state);
}
BENCHMARK(benchUnitsBack)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The same line as UTF-8, as the dialogue holds a name.
std::string utf8Of(const std::wstring& line) {
  std::setlocale(LC_CTYPE, "C.UTF-8");
  std::string bytes(line.size() * 4 + 1, '\0');
  std::mbstate_t shift{};
  const wchar_t* from = line.c_str();
  bytes.resize(std::wcsrtombs(bytes.data(), &from, bytes.size(), &shift));
  return bytes;
}

void benchNeedsVisibleForms(benchmark::State& state) {
  const std::string text = utf8Of(lineOf(static_cast<int>(state.range(0))));
  for (auto _ : state) benchmark::DoNotOptimize(needsVisibleForms(text));
  setLabel(state);
}
BENCHMARK(benchNeedsVisibleForms)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);

// The floor: one look at every byte for a control character.
void benchControlSearch(benchmark::State& state) {
  const std::string text = utf8Of(lineOf(static_cast<int>(state.range(0))));
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::any_of(text.begin(), text.end(), [](char c) {
      return static_cast<unsigned char>(c) < 0x20;
    }));
  }
  setLabel(state);
}
BENCHMARK(benchControlSearch)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
