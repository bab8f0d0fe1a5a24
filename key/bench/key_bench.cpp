// Speed of the key parser: a typical key text (one site paragraph and a singer's note), and a
// text of 1 MB made of such paragraphs, to show the time stays linear in the length.
#include <string>

#include <benchmark/benchmark.h>

#include "key/key_format.h"
#include "key/key_parser.h"

namespace tonvia {
namespace {

const Text kTypical =
    "《半城烟火》 原唱：叶青禾 基调：降B大调 男生建议降两个半音（1=G），女生原调。"
    "副歌部分音域较高，注意换气。Live版 key of G，伴奏 F#m。";

Text LongText() {
  Text text;
  while (text.size() < (1 << 20)) text += kTypical + "\r\n";
  return text;
}

void BM_FindKeysTypical(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(FindKeys(kTypical));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kTypical.size()));
}
BENCHMARK(BM_FindKeysTypical)->Unit(benchmark::kMicrosecond);

void BM_ShiftBlockTypical(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ShiftBlock(kTypical, -2));
}
BENCHMARK(BM_ShiftBlockTypical)->Unit(benchmark::kMicrosecond);

void BM_FindKeysOneMegabyte(benchmark::State& state) {
  static const Text text = LongText();
  for (auto _ : state) benchmark::DoNotOptimize(FindKeys(text));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_FindKeysOneMegabyte)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tonvia

BENCHMARK_MAIN();
