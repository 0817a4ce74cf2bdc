#include "model/record_append.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <optional>

#include "model/data_directory.hpp"
#include "model/file_io.hpp"
#include "model/index_file.hpp"
#include "model/index_stamp.hpp"
#include "model/journal_file.hpp"
#include "system/failure.hpp"
#include "system/unique_descriptor.hpp"

namespace kelto::model {
namespace {

constexpr const char* kOperation = "AppendRecords";
constexpr std::size_t kJournalLimit = 256;  // a journal is one short text

struct Journal {
  std::int64_t namesLength;  // names.dat before the append
  std::uint64_t indexSize;   // the names.ndx that files the new records
  std::uint64_t indexSum;
};

// FNV-1a, 64 bits: enough to tell the new names.ndx from the old one.
// Carried on from sum, so that a text can be summed a piece at a time.
constexpr std::uint64_t kChecksumStart = 0xcbf29ce484222325u;
std::uint64_t Checksum(std::string_view bytes, std::uint64_t sum = kChecksumStart) {
  for (char c : bytes) sum = (sum ^ static_cast<unsigned char>(c)) * 0x100000001b3u;
  return sum;
}

// The journal of an append to names.dat of namesLength, announcing the
// names.ndx that index makes, summed a line at a time: a full index's text
// is 1.3 MB that the append would otherwise hold beside its records.
Journal JournalFor(std::int64_t namesLength, const Index& index) {
  Journal journal{namesLength, 0, kChecksumStart};
  std::string line;
  for (const IndexEntry& entry : index) {
    line.clear();
    AppendIndexLine(line, entry);
    journal.indexSize += line.size();
    journal.indexSum = Checksum(line, journal.indexSum);
  }
  return journal;
}

std::string FormatJournal(const Journal& j) {
  char text[kJournalLimit];
  std::snprintf(text, sizeof text, "keltoadr append\nnames %" PRId64 "\nindex %" PRIu64 " %016" PRIx64 "\nend\n",
                j.namesLength, j.indexSize, j.indexSum);
  return text;
}

// Nothing for a journal cut off while it was written (no "end" line): the
// append had not begun then.
std::optional<Journal> ParseJournal(const std::string& text) {
  Journal j{};
  int used = 0;
  if (std::sscanf(text.c_str(), "keltoadr append\nnames %" SCNd64 "\nindex %" SCNu64 " %" SCNx64 "\nend\n%n",
                  &j.namesLength, &j.indexSize, &j.indexSum, &used) != 3 ||
      static_cast<std::size_t>(used) != text.size() || j.namesLength < 0) {
    return std::nullopt;
  }
  return j;
}

enum class Found { Nothing, NotBegun, Made, CutOff };

struct JournalState {
  Found found = Found::Nothing;
  std::int64_t namesLength = 0;
};

JournalState Inspect() {
  std::optional<std::string> text = ReadDataFile(kJournalFile, kJournalLimit, kOperation);
  if (!text) return {};
  std::optional<Journal> journal = ParseJournal(*text);
  if (!journal) return {Found::NotBegun};
  std::optional<std::string> index = ReadDataFile(kIndexFile, journal->indexSize, kOperation);
  bool made = index && index->size() == journal->indexSize && Checksum(*index) == journal->indexSum;
  return {made ? Found::Made : Found::CutOff, journal->namesLength};
}

void WriteJournal(const Journal& journal) { WriteJournalFile(FormatJournal(journal), kOperation); }

void RemoveJournal() { RemoveJournalFile(kOperation); }

// names.dat cut back to length when it is longer, and flushed.
void CutNamesBack(std::int64_t length) {
  sys::UniqueDescriptor file = OpenDataFile(kNamesFile, O_WRONLY, kOperation);
  if (!file) return;
  struct stat st {};
  if (fstat(file.Get(), &st) != 0) ThrowFileFailure(errno, kOperation);
  if (st.st_size <= length) return;
  if (ftruncate(file.Get(), static_cast<off_t>(length)) != 0 || fdatasync(file.Get()) != 0)
    ThrowFileFailure(errno, kOperation);
}

// index with an entry for each key, numbered on from its last record, in
// order; the keys are let go before the index is sorted.
Index WithNewEntries(const Index& index, std::deque<KeyField> keys) {
  Index result(index);
  result.reserve(index.size() + keys.size());
  auto recordNo = static_cast<std::int16_t>(index.size());
  for (const KeyField& key : keys) result.push_back(MakeEntry(key, ++recordNo));
  std::deque<KeyField>().swap(keys);
  SortIndex(result);
  return result;
}

}  // namespace

void NewRecords::Add(const AddressRecord& record, std::string_view key) {
  records_.push_back(EncodeRecord(record));
  keys_.emplace_back(key);
}

void AppendRecords(DatabaseFiles& db, NewRecords added, const std::function<void()>& beforeIndex) {
  if (added.Empty()) return;
  const std::int16_t count = db.RecordCount();
  if (added.Size() > static_cast<std::size_t>(kMaxRecords - count)) throw sys::Failure("Bad record number", kOperation);
  Index index = WithNewEntries(db.Index, added.TakeKeys());
  const std::int64_t namesLength = static_cast<std::int64_t>(count) * static_cast<std::int64_t>(kRecordSize);
  WriteJournal(JournalFor(namesLength, index));
  try {
    db.Names.Append(added.TakeRecords());
    if (beforeIndex) beforeIndex();
    SaveIndexFileStamped(index);
  } catch (const sys::Failure&) {
    try {
      CutNamesBack(namesLength);
      RemoveJournal();
      db.Names = NamesFile::Open();
    } catch (const sys::Failure&) {
      // The journal stays: the next open undoes the append.
    }
    throw;
  }
  db.Index = std::move(index);
  try {
    RemoveJournal();
  } catch (const sys::Failure&) {
    // The change is made; the next open knows it by names.ndx and removes
    // the journal then.
  }
}

void RecoverAppend() {
  JournalState state = Inspect();
  if (state.found == Found::Nothing) return;
  if (state.found == Found::CutOff) CutNamesBack(state.namesLength);
  RemoveJournal();
}

std::int16_t RecordsBeforeCutAppend() {
  JournalState state = Inspect();
  if (state.found != Found::CutOff) return kMaxRecords;
  return static_cast<std::int16_t>(
      std::min<std::int64_t>(state.namesLength / static_cast<std::int64_t>(kRecordSize), kMaxRecords));
}

}  // namespace kelto::model
