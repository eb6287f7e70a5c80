// The conversions on the key path: every call that takes a vKey asks IsNumeric and, for a
// number, CLng; every caption parse upper-cases its mnemonic; late-bound calls fold names.
#include <benchmark/benchmark.h>

#include <string>

#include "qelvra10/platform/dispatch.h"
#include "qelvra10/platform/variant.h"

namespace {

void BM_IsNumericStringKey(benchmark::State& state) {
  const ole::Variant key(u"mnuFileOpen");
  for (auto _ : state) benchmark::DoNotOptimize(ole::IsNumeric(key));
}
BENCHMARK(BM_IsNumericStringKey);

void BM_CLngNumericString(benchmark::State& state) {
  const ole::Variant key(u" 1,234.5 ");
  for (auto _ : state) benchmark::DoNotOptimize(ole::CLng(key));
}
BENCHMARK(BM_CLngNumericString);

void BM_CLngDouble(benchmark::State& state) {
  const ole::Variant key(2.5);
  for (auto _ : state) benchmark::DoNotOptimize(ole::CLng(key));
}
BENCHMARK(BM_CLngDouble);

void BM_UCaseOneCharacter(benchmark::State& state) {
  const std::u16string c = u"o";
  for (auto _ : state) benchmark::DoNotOptimize(ole::UCase(c));
}
BENCHMARK(BM_UCaseOneCharacter);

void BM_CStrDouble(benchmark::State& state) {
  const ole::Variant v(1.0 / 3.0);
  for (auto _ : state) benchmark::DoNotOptimize(ole::CStr(v));
}
BENCHMARK(BM_CStrDouble);

void BM_FoldMemberName(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ole::FoldMemberName(u"ScaleMode"));
}
BENCHMARK(BM_FoldMemberName);

}  // namespace

BENCHMARK_MAIN();
