#include "addrbook/database_files.hpp"

#include <vector>

#include "addrbook/screen_helpers.hpp"
#include "console/console.hpp"

namespace kelto::addr {

namespace {

// Every entry must say deleted exactly when the record it points at is.
// RecordNo values are known to be 1..records.size() here.
bool DeletedMarksAgree(const Index& index, const std::vector<AddressRecord>& records) {
  for (const IndexEntry& entry : index) {
    if (IsDeletedKey(entry.Key) != IsDeleted(records[static_cast<std::size_t>(entry.RecordNo - 1)])) return false;
  }
  return true;
}

Index IndexFromRecords(const std::vector<AddressRecord>& records) {
  Index index;
  index.reserve(records.size());
  for (const AddressRecord& record : records)
    index.push_back(MakeEntry(TrimmedKey(record.LastName, record.FirstName), record.RecordNo));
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
  db.Index.clear();
  if (db.Names.RecordCount() > 0) LoadIndex(db);
}

void LoadIndex(DatabaseFiles& db) {
  const std::int16_t count = db.Names.RecordCount();
  db.Index.assign(static_cast<std::size_t>(count), IndexEntry{});
  auto contents = ReadIndexFile();
  if (!contents) throw MissingIndex("File not found", "LoadIndex");
  ParsedIndex parsed = ParseIndexFile(*contents, count);
  if (!parsed.Problem.empty()) throw MissingIndex(parsed.Problem, "LoadIndex");
  if (!DeletedMarksAgree(parsed.Entries, db.Names.ReadAll()))
    throw MissingIndex("Index disagrees with records", "LoadIndex");
  db.Index = std::move(parsed.Entries);
}

void RebuildIndex(DatabaseFiles& db) {
  db.Names.Close();
  ShowIndexingNotice();
  db.Names = NamesFile::Open();
  db.Index = IndexFromRecords(db.Names.ReadAll());
  SortIndex(db.Index);
  SaveIndex(db);
  db.Names.Close();
  OpenDatabase(db);
}

void SaveIndex(const DatabaseFiles& db) {
  if (db.RecordCount() <= 0) return;
  ReplaceIndexFile(FormatIndexFile(db.Index));
}

}  // namespace kelto::addr
