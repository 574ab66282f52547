// Reading a leaderboard page of 100 entries as the server sends it: the JSON page with quoted
// keys, and the same entries written with bare keys (each read by the record reader after its
// quotes are dropped).
#include <benchmark/benchmark.h>

#include <string>

#include "foundation/core/Format.h"
#include "services/leaderboards/LeaderboardRecords.h"

namespace {

using namespace glyphrun;

std::u16string Page(bool quoted) {
  std::u16string text = quoted ? u"{\"leaderboard_id\":\"rocky_plateau_5\",\"count\":100,\"entries\":["
                               : u"{\"leaderboard_id\":\"rocky_plateau_5\",\"count\":100,\"entries\":[";
  for (int i = 1; i <= 100; ++i) {
    if (i > 1) text += u",";
    const std::u16string n = ToText(i);
    text += quoted
                ? u"{\"player_id\":\"p" + n + u"\",\"player_name\":\"Hero " + n + u"\",\"rank\":" + n +
                      u",\"score\":" + ToText(300 + i) + u",\"time\":" + n + u",\"health\":3,\"damage\":40}"
                : u"\"{player_id:p" + n + u",player_name:Hero " + n + u",rank:" + n + u",score:" +
                      ToText(300 + i) + u"}\"";
  }
  return text + u"],\"is_last_page\":false}";
}

void BM_PageOfJsonEntries(benchmark::State& state) {
  const std::u16string text = Page(true);
  for (auto _ : state) benchmark::DoNotOptimize(LeaderboardEventGetResponseData::FromJson(text));
}
BENCHMARK(BM_PageOfJsonEntries);

void BM_PageOfBareEntries(benchmark::State& state) {
  const std::u16string text = Page(false);
  for (auto _ : state) benchmark::DoNotOptimize(LeaderboardEventGetResponseData::FromJson(text));
}
BENCHMARK(BM_PageOfBareEntries);

}  // namespace

BENCHMARK_MAIN();
