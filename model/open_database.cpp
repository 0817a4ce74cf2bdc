#include "model/open_database.hpp"

#include <optional>
#include <utility>
#include <vector>

#include "model/record_append.hpp"
#include "model/record_key.hpp"
#include "text/background_task.hpp"

namespace kelto::addr {

namespace {

// Every entry must hold a key its record can have: the squeezed key of an
// add, the trimmed key of an edit or a rebuild, or, for a deleted record
// only, the deleted key. A crash between a record write and the next save
// leaves an index that fails this: after an add or a delete the deleted
// marks disagree (the next add would write over a live record), after an
// edit the record would stay filed under its old name for good.
// RecordNo values are known to be 1..RecordCount, each once, here.
bool EntriesAgree(const Index& index, const NamesFile& names) {
  // Each record's position in the index. The records come in file order,
  // their entries in key order: each look-up lands somewhere else in an
  // index larger than the nearer caches, so the entry a few records ahead
  // is fetched while this one is checked, or the waits for memory would
  // cost more than the check itself.
  constexpr std::size_t kAhead = 16;
  std::vector<std::uint16_t> byRecord(index.size() + 1 + kAhead, 0);
  for (std::size_t at = 0; at < index.size(); ++at)
    byRecord[static_cast<std::size_t>(index[at].RecordNo)] = static_cast<std::uint16_t>(at);
  auto agreeFrom = [&](int first, int last) {
    bool agree = true;
    names.Scan(first, last, [&](int n, const RecordBytes& bytes) {
      if (!agree) return;
      const auto no = static_cast<std::size_t>(n);
      const KeyField& ahead = index[byRecord[no + kAhead]].Key;
      __builtin_prefetch(ahead.data());
      __builtin_prefetch(ahead.data() + kKeyWidth - 1);  // a key may span two cache lines
      agree = KeyFitsRecord(index[byRecord[no]].Key, bytes);
    });
    return agree;
  };
  // The start-up waits on this check: a large file is checked in two
  // halves at once.
  const int count = names.RecordCount();
  const int half = count / 2;
  BackgroundTask<bool> upper([&] { return agreeFrom(half + 1, count); }, count >= kThreadedLoadFrom);
  const bool lower = agreeFrom(1, half);
  return upper.Get() && lower;
}

}  // namespace

Index BuildIndex(const NamesFile& names) {
  Index index;
  index.reserve(static_cast<std::size_t>(names.RecordCount()));
  names.Scan([&](int n, const RecordBytes& bytes) {
    auto [last, first] = NamesOf(bytes);
    index.push_back(MakeEntry(TrimmedKey(last, first), static_cast<std::int16_t>(n)));
  });
  SortIndex(index);
  return index;
}

void OpenDatabase(DatabaseFiles& db) {
  RecoverAppend();
  db.Names = NamesFile::Open();
  db.Index = Index{};  // its memory too: a rebuild opens again with the old index in hand
  if (db.Names.RecordCount() > 0) LoadIndex(db);
}

void LoadIndex(DatabaseFiles& db) {
  std::optional<ParsedIndex> parsed = ReadIndexFile(db.Names.RecordCount());
  if (!parsed) throw MissingIndex("File not found", "LoadIndex");
  if (!parsed->Problem.empty()) throw MissingIndex(parsed->Problem, "LoadIndex");
  if (!EntriesAgree(parsed->Entries, db.Names))
    throw MissingIndex("Index disagrees with records", "LoadIndex");
  db.Index = std::move(parsed->Entries);
}

std::optional<Failure> RebuildIndex(DatabaseFiles& db, const std::function<void()>& announce) {
  db.Names.Close();
  if (announce) announce();
  db.Names = NamesFile::Open();
  db.Index = BuildIndex(db.Names);
  // names.dat holds every record, so an index that cannot be saved (a
  // directory that cannot be written, a full disk) costs only the next
  // start another rebuild: the program goes on with it in memory.
  std::optional<Failure> unsaved;
  try {
    SaveIndex(db);
  } catch (const Failure& failure) {
    unsaved = failure;
  }
  db.Names.Close();
  // Reopened as at start-up, keeping the index just built rather than
  // reading names.ndx back: a name holding a line feed has no one-line
  // form, so reading it back would fail this rebuild, whose failures are
  // final, and the program could never start. Such a names.ndx is simply
  // rebuilt again at the next start.
  Index built = std::move(db.Index);
  db.Names = NamesFile::Open();
  if (db.Names.RecordCount() == static_cast<std::int16_t>(built.size())) {
    db.Index = std::move(built);
  } else {
    OpenDatabase(db);  // names.dat changed meanwhile: load as at start-up
  }
  return unsaved;
}

bool OpenUnlessIndexMissing(DatabaseFiles& db) {
  try {
    OpenDatabase(db);
    return true;
  } catch (const MissingIndex&) {
    return false;
  }
}

StartUp OpenOrRebuild(DatabaseFiles& db, const std::function<void()>& announce) {
  if (OpenUnlessIndexMissing(db)) return {Opened::Loaded, std::nullopt};
  return {Opened::Rebuilt, RebuildIndex(db, announce)};
}

void SaveIndex(const DatabaseFiles& db) {
  if (db.RecordCount() <= 0) return;
  ReplaceIndexFile(db.Index);
}

}  // namespace kelto::addr
