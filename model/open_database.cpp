#include "model/open_database.hpp"

#include <optional>
#include <utility>
#include <vector>

#include "model/record_append.hpp"

namespace kelto::addr {

namespace {

constexpr std::size_t kLastNameAt = kFirstNameWidth;

// The two name fields of a record in its disk form.
struct RecordNames {
  std::string_view last, first;
};

RecordNames NamesOf(const RecordBytes& bytes) {
  std::string_view record(bytes.data(), bytes.size());
  return {record.substr(kLastNameAt, kLastNameWidth), record.substr(0, kFirstNameWidth)};
}

// Every entry must hold a key its record can have: the squeezed key of an
// add, the trimmed key of an edit or a rebuild, or, for a deleted record
// only, the deleted key. A crash between a record write and the next save
// leaves an index that fails this: after an add or a delete the deleted
// marks disagree (the next add would write over a live record), after an
// edit the record would stay filed under its old name for good.
// RecordNo values are known to be 1..RecordCount, each once, here.
bool EntriesAgree(const Index& index, const NamesFile& names) {
  std::vector<const IndexEntry*> byRecord(index.size() + 1, nullptr);
  for (const IndexEntry& entry : index) byRecord[static_cast<std::size_t>(entry.RecordNo)] = &entry;
  bool agree = true;
  names.Scan([&](int n, const RecordBytes& bytes) {
    if (!agree) return;
    auto [last, first] = NamesOf(bytes);
    const KeyField& key = byRecord[static_cast<std::size_t>(n)]->Key;
    const bool deleted = last[0] == DeletedMark;
    agree = IsDeletedKey(key) == deleted &&
            (key == KeyField(TrimmedKey(last, first)) || key == KeyField(SqueezedKey(last, first)) ||
             (deleted && key == KeyField(DeletedKey(last, first))));
  });
  return agree;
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
  const std::int16_t count = db.Names.RecordCount();
  std::optional<ParsedIndex> parsed;
  try {
    parsed = ReadIndexFile(count);
  } catch (const Failure&) {
    // A names.ndx that is there but cannot be read leaves one blank entry
    // per record, whose record number 0 no later load accepts.
    db.Index.assign(static_cast<std::size_t>(count), IndexEntry{});
    throw;
  }
  if (!parsed) throw MissingIndex("File not found", "LoadIndex");
  if (!parsed->Problem.empty()) throw MissingIndex(parsed->Problem, "LoadIndex");
  if (!EntriesAgree(parsed->Entries, db.Names))
    throw MissingIndex("Index disagrees with records", "LoadIndex");
  db.Index = std::move(parsed->Entries);
}

void RebuildIndex(DatabaseFiles& db, const std::function<void()>& announce) {
  db.Names.Close();
  if (announce) announce();
  db.Names = NamesFile::Open();
  db.Index = BuildIndex(db.Names);
  SaveIndex(db);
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
}

Opened OpenOrRebuild(DatabaseFiles& db, const std::function<void()>& announce) {
  try {
    OpenDatabase(db);
    return Opened::Loaded;
  } catch (const MissingIndex&) {
    RebuildIndex(db, announce);
    return Opened::Rebuilt;
  }
}

void SaveIndex(const DatabaseFiles& db) {
  if (db.RecordCount() <= 0) return;
  ReplaceIndexFile(db.Index);
}

}  // namespace kelto::addr
