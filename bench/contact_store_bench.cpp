// The contact store at full size, 32767 contacts, in a directory on
// /dev/shm so the figures are the store's own work and not the disk's
// flushes: the store made from a generated names.dat in one transaction,
// and a start's open of the store with the read of one contact.

#include <benchmark/benchmark.h>
#include <filesystem>

#include "model/contact_schema.hpp"
#include "model/contact_store.hpp"
#include "model/store_agreement.hpp"
#include "bench/full_database.hpp"

namespace kelto::model {
namespace {

void BM_MakeStoreFromNames(benchmark::State& state) {
  FullDatabase full("/dev/shm", false);
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove(kContactStoreFile);
    state.ResumeTiming();
    benchmark::DoNotOptimize(MakeStoreFromNames(NamesFile::Open()));
  }
}
BENCHMARK(BM_MakeStoreFromNames)->Unit(benchmark::kMillisecond);

void BM_OpenStoreAndReadOneContact(benchmark::State& state) {
  FullDatabase full("/dev/shm", false);
  MakeStoreFromNames(NamesFile::Open());
  int slot = 1;
  for (auto _ : state) {
    std::optional<ContactStore> store = ContactStore::Open(StoreOpen::Existing);
    benchmark::DoNotOptimize(store->Get(slot));
    slot = slot % kFull + 7919;  // spread over the file
    if (slot > kFull) slot -= kFull;
  }
}
BENCHMARK(BM_OpenStoreAndReadOneContact)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kelto::model
