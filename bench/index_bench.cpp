// The index at the database's full size: 32767 entries.

#include <benchmark/benchmark.h>

#include <algorithm>

#include "model/index_file.hpp"
#include "model/index.hpp"
#include "model/index_resort.hpp"
#include "tools/sample_database.hpp"

namespace kelto::model {
namespace {

constexpr int kFull = 32767;

// A sorted index of count live entries from the sample generator.
Index SortedIndex(int count) {
  auto records = sample::Records({.records = count, .seed = 7, .deletedPercent = 0});
  return sample::IndexOf(records);
}

// InsertKey of one new key into a sorted index of kFull - 1 entries, and the
// placing that follows it, for a key that belongs at the front, the back or the
// middle.
void InsertAndSort(benchmark::State& state, const std::string& key) {
  const Index base = SortedIndex(kFull - 1);
  for (auto _ : state) {
    state.PauseTiming();
    Index index = base;
    state.ResumeTiming();
    InsertKey(index, key, 0);
    benchmark::DoNotOptimize(index.data());
  }
}
void BM_InsertKeyFront(benchmark::State& state) { InsertAndSort(state, "AAAAA, AARON"); }
void BM_InsertKeyBack(benchmark::State& state) { InsertAndSort(state, "ZZZZZ, ZACK"); }
void BM_InsertKeyMiddle(benchmark::State& state) { InsertAndSort(state, "MILLER, MAX"); }
BENCHMARK(BM_InsertKeyFront)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsertKeyBack)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsertKeyMiddle)->Unit(benchmark::kMillisecond);

// An edit's new key for the entry in the middle, placed: by the whole sort
// as before, or by placing that one entry.
void RekeyMiddle(benchmark::State& state, void (*place)(Index&, std::size_t)) {
  const Index base = SortedIndex(kFull);
  for (auto _ : state) {
    state.PauseTiming();
    Index index = base;
    index[index.size() / 2].Key = "AAAAA, AARON";
    state.ResumeTiming();
    place(index, index.size() / 2);
    benchmark::DoNotOptimize(index.data());
  }
}
void BM_EditThenSortIndex(benchmark::State& state) {
  RekeyMiddle(state, [](Index& index, std::size_t) { SortIndex(index); });
}
void BM_EditThenSortChanged(benchmark::State& state) {
  RekeyMiddle(state, [](Index& index, std::size_t at) { SortChanged(index, at); });
}
BENCHMARK(BM_EditThenSortIndex)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditThenSortChanged)->Unit(benchmark::kMillisecond);

void SortFrom(benchmark::State& state, const Index& start) {
  for (auto _ : state) {
    state.PauseTiming();
    Index index = start;
    state.ResumeTiming();
    SortIndex(index);
    benchmark::DoNotOptimize(index.data());
  }
}

// As a rebuild meets the records: in the order of names.dat.
void BM_SortIndexRandom(benchmark::State& state) {
  auto records = sample::Records({.records = kFull, .seed = 7});
  Index index;
  for (const auto& r : records) index.push_back(MakeEntry(TrimmedKey(r.LastName, r.FirstName), r.RecordNo));
  SortFrom(state, index);
}
BENCHMARK(BM_SortIndexRandom)->Unit(benchmark::kMillisecond);

void BM_SortIndexReverse(benchmark::State& state) {
  Index index = SortedIndex(kFull);
  std::reverse(index.begin(), index.end());
  SortFrom(state, index);
}
BENCHMARK(BM_SortIndexReverse)->Unit(benchmark::kMillisecond);

void BM_FindKey(benchmark::State& state) {
  const Index index = SortedIndex(kFull);
  std::vector<std::string> keys;
  for (std::size_t i = 0; i < index.size(); i += 97) keys.emplace_back(KeyText(index[i]));
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(FindKey(index, keys[i++ % keys.size()]));
}
BENCHMARK(BM_FindKey);

void BM_FindDeletedSlotNoneDeleted(benchmark::State& state) {
  Index index = SortedIndex(kFull);
  for (auto _ : state) benchmark::DoNotOptimize(FindDeletedSlot(index, "NEW, KEY"));
}
BENCHMARK(BM_FindDeletedSlotNoneDeleted)->Unit(benchmark::kMicrosecond);

void BM_FormatIndexFile(benchmark::State& state) {
  const Index index = SortedIndex(kFull);
  for (auto _ : state) benchmark::DoNotOptimize(FormatIndexFile(index));
}
BENCHMARK(BM_FormatIndexFile)->Unit(benchmark::kMillisecond);

void BM_ParseIndexFile(benchmark::State& state) {
  const std::string text = FormatIndexFile(SortedIndex(kFull));
  for (auto _ : state) benchmark::DoNotOptimize(ParseIndexFile(text, kFull));
}
BENCHMARK(BM_ParseIndexFile)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelto::model
