// The database files and the user's operations at full size, 32767 records.
// The operations run in a directory on /dev/shm where the flush to disk
// costs nothing; BM_FlushOneRecord measures that flush on its own, on the
// disk of the current directory.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "keltoadr/add_record.hpp"
#include "model/names_file.hpp"
#include "keltoadr/edit_delete.hpp"
#include "keltoadr/search.hpp"
#include "model/open_database.hpp"
#include "model/record_changes.hpp"
#include "model/record_write.hpp"
#include "model/shared_database.hpp"
#include "model/store_agreement.hpp"
#include "console/console.hpp"
#include "console/scripted_backend.hpp"
#include "bench/full_database.hpp"
#include "tools/sample_database.hpp"

namespace kelto::model {
namespace {

// A full database opened as start-up opens it, with the console bound to a
// scripted backend for the operations' screens.
struct OpenedDatabase {
  OpenedDatabase() { OpenDatabase(db.Files); }
  FullDatabase full;
  console::ScriptedBackend backend;
  console::ConsoleBinding binding{backend.Parts(), "bench"};
  keltoadr::Database db;
};

// The load at start: with the stamp a save leaves (Arg 1), names.ndx is
// parsed alone; without it (Arg 0, a names.ndx from elsewhere) every
// entry is also checked against its record.
void BM_OpenDatabase(benchmark::State& state) {
  FullDatabase full;
  if (state.range(0) != 0) {
    DatabaseFiles saved;
    OpenDatabase(saved);
    SaveIndex(saved);
  }
  for (auto _ : state) {
    DatabaseFiles db;
    OpenDatabase(db);
    benchmark::DoNotOptimize(db.Index.data());
  }
}
BENCHMARK(BM_OpenDatabase)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_SaveIndex(benchmark::State& state) {
  FullDatabase full;
  DatabaseFiles db;
  OpenDatabase(db);
  for (auto _ : state) SaveIndex(db);
}
BENCHMARK(BM_SaveIndex)->Unit(benchmark::kMillisecond);

void BM_RebuildIndex(benchmark::State& state) {
  FullDatabase full("/dev/shm", false);
  console::ScriptedBackend backend;
  console::ConsoleBinding binding(backend.Parts(), "bench");
  for (auto _ : state) {
    DatabaseFiles db;
    RebuildIndex(db);
    benchmark::DoNotOptimize(db.Index.data());
  }
}
BENCHMARK(BM_RebuildIndex)->Unit(benchmark::kMillisecond);

// One add typed through the record form into a full-size index with a free
// slot (every generated database has deleted records).
void BM_AddRecord(benchmark::State& state) {
  OpenedDatabase o;
  int n = 0;
  for (auto _ : state) {
    o.backend.Type("Bench<Enter>Person" + std::to_string(n++) + "<Enter>1 Main St<Enter>Salem OR<Enter>Y");
    keltoadr::AddRecord(o.db);
  }
}
BENCHMARK(BM_AddRecord)->Unit(benchmark::kMillisecond)->Iterations(200);

// A search whose name matches nothing scans the whole index, shows the
// not-on-file notice and asks again (Esc then leaves); one that matches
// every entry lists its first page of fifteen.
void Search(benchmark::State& state, const std::string& keys) {
  OpenedDatabase o;
  for (auto _ : state) {
    o.backend.Type(keys);
    benchmark::DoNotOptimize(keltoadr::SearchRecords(o.db));
  }
}
void BM_SearchMatchingNothing(benchmark::State& state) { Search(state, "QQQ<Enter>x<Esc>"); }
void BM_SearchFirstPageOfAll(benchmark::State& state) { Search(state, "<Enter><Esc>"); }
void BM_SearchEveryPageOfAll(benchmark::State& state) {
  Search(state, "<Enter>" + std::string(32767 / 15 + 1, 'N') + "x<Esc>");
}
BENCHMARK(BM_SearchMatchingNothing)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchFirstPageOfAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchEveryPageOfAll)->Unit(benchmark::kMillisecond);

// One edit and one delete of a record chosen by a search (the search's
// cost included), with their sort of the full index.
void BM_EditRecord(benchmark::State& state) {
  OpenedDatabase o;
  for (auto _ : state) {
    o.backend.Type("M<Enter><Enter><Down>X<Enter><Enter><Enter>");
    if (auto chosen = keltoadr::SearchRecords(o.db)) keltoadr::EditRecord(o.db, *chosen);
  }
}
BENCHMARK(BM_EditRecord)->Unit(benchmark::kMillisecond);

void BM_DeleteRecord(benchmark::State& state) {
  OpenedDatabase o;
  for (auto _ : state) {
    o.backend.Type("W<Enter><Enter>Y");
    if (auto chosen = keltoadr::SearchRecords(o.db)) keltoadr::DeleteRecord(o.db, *chosen);
  }
}
BENCHMARK(BM_DeleteRecord)->Unit(benchmark::kMillisecond)->Iterations(200);

// What a run pays when another user changed the files since it last
// looked: names.ndx read again under the lock, before its next search or
// change, with the stamp the other user's save left.
void BM_ReloadAfterAnotherUsersChange(benchmark::State& state) {
  FullDatabase full;
  DatabaseFiles db;
  OpenShared(db);
  SaveShared(db);  // as the other user's change leaves the files
  for (auto _ : state) {
    CountChange();  // as another user's change does first
    LookAtDatabase(db);
    benchmark::DoNotOptimize(db.Index.data());
  }
}
BENCHMARK(BM_ReloadAfterAnotherUsersChange)->Unit(benchmark::kMillisecond);

// What every add, edit and delete pays on top: the record on disk.
void BM_FlushOneRecord(benchmark::State& state) {
  FullDatabase full(std::filesystem::current_path().string(), false);
  NamesFile names = NamesFile::Open();
  AddressRecord record = names.Read(1);
  for (auto _ : state) names.Write(1, record);
}
BENCHMARK(BM_FlushOneRecord)->Unit(benchmark::kMillisecond)->Iterations(50);

// An edit of one record (its street, so that its key stays) at 1000 and
// 32767 records, on the disk of the current directory, every flush
// included: lock, record write, sort, names.ndx saved; with the second
// argument 1, a contact store beside names.dat, which the edit updates in
// the same operation.
void BM_EditOnDisk(benchmark::State& state) {
  FullDatabase full(std::filesystem::current_path().string(), true, static_cast<int>(state.range(0)));
  if (state.range(1) != 0) MakeStoreFromNames(NamesFile::Open());
  DatabaseFiles db;
  OpenShared(db);
  AddressRecord seen = db.Names.Read(1);
  AddressRecord edited = seen;
  edited.Street[0] = edited.Street[0] == 'X' ? 'Y' : 'X';
  for (auto _ : state) {
    EditShared(db, seen, edited);
    std::swap(seen, edited);
  }
}
BENCHMARK(BM_EditOnDisk)
    ->ArgsProduct({{1000, kFull}, {0, 1}})
    ->ArgNames({"records", "store"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(50);

// The record's write through its journal alone, on the same disk: beside
// BM_FlushOneRecord, what the journal adds (its write, flush and removal).
void BM_JournaledRecordWrite(benchmark::State& state) {
  const auto records = static_cast<int>(state.range(0));
  FullDatabase full(std::filesystem::current_path().string(), false, records);
  NamesFile names = NamesFile::Open();
  const AddressRecord record = names.Read(records / 2);
  for (auto _ : state) WriteRecord(names, records / 2, record);
}
BENCHMARK(BM_JournaledRecordWrite)->Arg(1000)->Arg(kFull)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace
}  // namespace kelto::model
