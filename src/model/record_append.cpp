#include "model/record_append.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <optional>

#include "model/change_log.hpp"
#include "model/data_directory.hpp"
#include "model/file_io.hpp"
#include "model/index_file.hpp"
#include "model/index_stamp.hpp"
#include "model/journal_file.hpp"
#include "model/record_write.hpp"
#include "system/failure.hpp"
#include "system/unique_descriptor.hpp"

namespace kelto::model {
namespace {

constexpr const char* kOperation = "AppendRecords";
// A journal is one short text, but for a slot line (about 180 bytes) per
// record written over in place, which may be every record.
constexpr std::size_t kJournalLimit = 256 + static_cast<std::size_t>(kMaxRecords) * 180;

struct Journal {
  std::int64_t namesLength;  // names.dat before the append
  bool indexAnnounced;       // false: names.ndx stays as it was, so cannot tell the change made
  std::uint64_t indexSize;   // the names.ndx that files the new records
  std::uint64_t indexSum;
  std::vector<CutRecordWrite> rewritten;  // the records written over, as they were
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
  Journal journal{namesLength, true, 0, kChecksumStart, {}};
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
  char text[256];
  if (j.indexAnnounced)
    std::snprintf(text, sizeof text, "keltoadr append\nnames %" PRId64 "\nindex %" PRIu64 " %016" PRIx64 "\n",
                  j.namesLength, j.indexSize, j.indexSum);
  else
    std::snprintf(text, sizeof text, "keltoadr append\nnames %" PRId64 "\nindex none\n", j.namesLength);
  std::string journal = text;
  for (const CutRecordWrite& slot : j.rewritten)
    journal += "slot " + std::to_string(slot.Slot) + " " + JournalHex(slot.Old) + "\n";
  return journal + "end\n";
}

// The index line of a journal, the rest of it after it; false for another.
bool ParseIndexLine(std::string_view& rest, Journal& j) {
  constexpr std::string_view kNone = "index none\n";
  j.indexAnnounced = !rest.starts_with(kNone);
  if (!j.indexAnnounced) {
    rest.remove_prefix(kNone.size());
    return true;
  }
  int used = 0;
  if (std::sscanf(std::string(rest.substr(0, 64)).c_str(), "index %" SCNu64 " %" SCNx64 "\n%n", &j.indexSize,
                  &j.indexSum, &used) != 2 ||
      used == 0)
    return false;
  rest.remove_prefix(static_cast<std::size_t>(used));
  return true;
}

// Nothing for a journal cut off while it was written (no "end" line): the
// append had not begun then.
std::optional<Journal> ParseJournal(const std::string& text) {
  Journal j{};
  int used = 0;
  if (std::sscanf(text.c_str(), "keltoadr append\nnames %" SCNd64 "\n%n", &j.namesLength, &used) != 1 || used == 0 ||
      j.namesLength < 0)
    return std::nullopt;
  std::string_view rest = std::string_view(text).substr(static_cast<std::size_t>(used));
  if (!ParseIndexLine(rest, j)) return std::nullopt;
  constexpr std::size_t kSlotLine = 200;  // "slot", a number and the hex of a record
  for (std::string_view line; rest.starts_with("slot ");) {
    line = rest.substr(0, std::min(rest.find('\n'), kSlotLine));
    CutRecordWrite slot;
    char old[2 * kRecordSize + 1] = {};
    int end = 0;
    if (std::sscanf(std::string(line).c_str(), "slot %d %164[0-9a-f]%n", &slot.Slot, old, &end) != 2 ||
        static_cast<std::size_t>(end) != line.size() || slot.Slot < 1 || !FromJournalHex(old, slot.Old))
      return std::nullopt;
    j.rewritten.push_back(slot);
    rest.remove_prefix(std::min(line.size() + 1, rest.size()));
  }
  if (rest != "end\n") return std::nullopt;
  return j;
}

enum class Found { Nothing, NotBegun, Made, CutOff };

struct JournalState {
  Found found = Found::Nothing;
  Journal journal{};
};

JournalState Inspect() {
  std::optional<std::string> text = ReadDataFile(kJournalFile, kJournalLimit, kOperation);
  if (!text) return {};
  std::optional<Journal> journal = ParseJournal(*text);
  if (!journal) return {Found::NotBegun};
  if (!journal->indexAnnounced) return {Found::CutOff, std::move(*journal)};
  std::optional<std::string> index = ReadDataFile(kIndexFile, journal->indexSize, kOperation);
  bool made = index && index->size() == journal->indexSize && Checksum(*index) == journal->indexSum;
  return {made ? Found::Made : Found::CutOff, std::move(*journal)};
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

// names.dat as the journal found it: cut back, each record written over
// put back.
void Undo(const Journal& journal) {
  CutNamesBack(journal.namesLength);
  if (journal.rewritten.empty()) return;
  NamesFile names = NamesFile::Open();
  for (const CutRecordWrite& slot : journal.rewritten)
    if (slot.Slot <= names.RecordCount() && names.Bytes(slot.Slot) != slot.Old) names.Overwrite(slot.Slot, slot.Old);
}

// index with an entry for each key, numbered on from its last record, and
// each rewritten record given its new key, in order; the keys are let go
// before the index is sorted.
Index WithNewEntries(const Index& index, std::deque<KeyField> keys, std::span<const RecordRewrite> rewrites) {
  Index result(index);
  result.reserve(index.size() + keys.size());
  auto recordNo = static_cast<std::int16_t>(index.size());
  for (const KeyField& key : keys) result.push_back(MakeEntry(key, ++recordNo));
  std::deque<KeyField>().swap(keys);
  for (const RecordRewrite& rewrite : rewrites)
    if (rewrite.Key)
      for (IndexEntry& entry : result)
        if (entry.RecordNo == rewrite.Slot) entry.Key = *rewrite.Key;
  SortIndex(result);
  return result;
}

}  // namespace

void NewRecords::Add(const AddressRecord& record, std::string_view key) {
  records_.push_back(EncodeRecord(record));
  keys_.emplace_back(key);
}

void AppendRecords(DatabaseFiles& db, NewRecords added, const std::function<void()>& beforeIndex,
                   std::span<const RecordRewrite> rewrites) {
  if (added.Empty() && rewrites.empty()) return;
  const std::int16_t count = db.RecordCount();
  if (added.Size() > static_cast<std::size_t>(kMaxRecords - count)) throw sys::Failure("Bad record number", kOperation);
  const bool appends = !added.Empty();
  Index index = WithNewEntries(db.Index, added.TakeKeys(), rewrites);
  const std::int64_t namesLength = static_cast<std::int64_t>(count) * static_cast<std::int64_t>(kRecordSize);
  Journal journal = JournalFor(namesLength, index);
  // An index the same as the one on file would take a cut-off change for a
  // made one: then only the journal's removal makes it.
  journal.indexAnnounced = appends || index != db.Index;
  for (const RecordRewrite& rewrite : rewrites)
    journal.rewritten.push_back({rewrite.Slot, db.Names.Bytes(rewrite.Slot)});
  WriteJournal(journal);
  try {
    for (const RecordRewrite& rewrite : rewrites)
      db.Names.Overwrite(rewrite.Slot, NamesFile::Encoded(rewrite.Slot, rewrite.Record));
    db.Names.Append(added.TakeRecords());
    if (beforeIndex) beforeIndex();
    db.Log = SaveIndexFileStamped(index);
    if (!journal.indexAnnounced) RemoveJournal();
  } catch (const sys::Failure&) {
    db.Log.reset();  // a log started for the index this change would have made
    try {
      Undo(journal);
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
  if (state.found == Found::CutOff) Undo(state.journal);
  RemoveJournal();
}

std::int16_t RecordsBeforeCutAppend() {
  JournalState state = Inspect();
  if (state.found != Found::CutOff) return kMaxRecords;
  return static_cast<std::int16_t>(
      std::min<std::int64_t>(state.journal.namesLength / static_cast<std::int64_t>(kRecordSize), kMaxRecords));
}

std::vector<CutRecordWrite> RecordsRewrittenByCutAppend() {
  JournalState state = Inspect();
  if (state.found != Found::CutOff) return {};
  return state.journal.rewritten;
}

}  // namespace kelto::model
