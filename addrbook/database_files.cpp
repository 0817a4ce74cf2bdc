#include "addrbook/database_files.hpp"

#include <vector>

#include "addrbook/screen_helpers.hpp"
#include "console/console.hpp"

namespace kelto::addr {

namespace {

constexpr std::size_t kLastNameAt = kFirstNameWidth;

// Every entry must say deleted exactly when the record it points at is.
// RecordNo values are known to be 1..RecordCount here.
bool DeletedMarksAgree(const Index& index, const NamesFile& names) {
  std::vector<bool> deleted(index.size() + 1, false);
  names.Scan([&](int n, const RecordBytes& bytes) { deleted[static_cast<std::size_t>(n)] = bytes[kLastNameAt] == DeletedMark; });
  for (const IndexEntry& entry : index)
    if (IsDeletedKey(entry.Key) != deleted[static_cast<std::size_t>(entry.RecordNo)]) return false;
  return true;
}

// Each record's trimmed key at its own position.
Index IndexFromRecords(const NamesFile& names) {
  Index index;
  index.reserve(static_cast<std::size_t>(names.RecordCount()));
  names.Scan([&](int n, const RecordBytes& bytes) {
    std::string_view record(bytes.data(), bytes.size());
    index.push_back(MakeEntry(TrimmedKey(record.substr(kLastNameAt, kLastNameWidth), record.substr(0, kFirstNameWidth)),
                              static_cast<std::int16_t>(n)));
  });
  return index;
}

void ShowIndexingNotice() {
  ClearScreen();
  SetColor(15, 0);
  CenterText(12, "INDEXING DATABASE FILE");
  ShowNow();  // the user sees it while the records are read and sorted
}

}  // namespace

void OpenDatabase(DatabaseFiles& db) {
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
  if (!DeletedMarksAgree(parsed->Entries, db.Names))
    throw MissingIndex("Index disagrees with records", "LoadIndex");
  db.Index = std::move(parsed->Entries);
}

void RebuildIndex(DatabaseFiles& db) {
  db.Names.Close();
  ShowIndexingNotice();
  db.Names = NamesFile::Open();
  db.Index = IndexFromRecords(db.Names);
  SortIndex(db.Index);
  SaveIndex(db);
  db.Names.Close();
  OpenDatabase(db);
}

void SaveIndex(const DatabaseFiles& db) {
  if (db.RecordCount() <= 0) return;
  ReplaceIndexFile(db.Index);
}

}  // namespace kelto::addr
