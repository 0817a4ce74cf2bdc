#include "model/record_write.hpp"

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "model/journal_file.hpp"
#include "model/names_file.hpp"
#include "system/failure.hpp"

namespace kelto::model {
namespace {

constexpr const char* kOperation = "WriteRecord";
constexpr std::string_view kHeading = "keltoadr record\n";
constexpr std::size_t kJournalLimit = 256;  // the heading, the slot and a record in hex
constexpr const char* kLaterRecovery = "; the next start finishes the recovery";

std::string FormatJournal(const CutRecordWrite& j) {
  return std::string(kHeading) + "slot " + std::to_string(j.Slot) + "\nold " + JournalHex(j.Old) + "\nend\n";
}

// Nothing for any other journal, and for one cut off while it was written
// (no "end" line): the record's write had not begun then, and RecoverAppend
// removes it.
std::optional<CutRecordWrite> ParseJournal(const std::string& text) {
  CutRecordWrite j;
  char old[2 * kRecordSize + 1] = {};
  int used = 0;
  if (!text.starts_with(kHeading) ||
      std::sscanf(text.c_str(), "keltoadr record\nslot %d\nold %164[0-9a-f]\nend\n%n", &j.Slot, old, &used) != 2 ||
      static_cast<std::size_t>(used) != text.size() || j.Slot < 1 || !FromJournalHex(old, j.Old)) {
    return std::nullopt;
  }
  return j;
}

// The journal removed where names.dat holds the old bytes it would restore:
// one that stays is only undone again, to no effect, at the next open.
void DropJournal() {
  try {
    RemoveJournalFile(kOperation);
  } catch (const sys::Failure&) {
  }
}

// The slot's old bytes back after a failed step: the step's failure is
// thrown on, told as one the next start mends when even this fails.
[[noreturn]] void Undo(NamesFile& names, const CutRecordWrite& journal, const sys::Failure& failure) {
  try {
    names.Overwrite(journal.Slot, journal.Old);
  } catch (const sys::Failure&) {
    throw sys::Failure(failure.Message() + kLaterRecovery, failure.Operation());
  }
  DropJournal();
  throw failure;
}

}  // namespace

void WriteRecord(NamesFile& names, int n, const AddressRecord& record) {
  if (n < 1 || n > names.RecordCount()) return names.Write(n, record);
  // A journal that a failed undo left holds old bytes not yet back in their
  // slot: they are put back before a new journal is written over them.
  RecoverRecordWrite();
  const CutRecordWrite journal{n, names.Bytes(n)};
  try {
    WriteJournalFile(FormatJournal(journal), kOperation);
  } catch (const sys::Failure&) {
    DropJournal();
    throw;
  }
  try {
    names.Overwrite(n, NamesFile::Encoded(n, record));
    RemoveJournalFile(kOperation);  // the moment the change is made
  } catch (const sys::Failure& failure) {
    Undo(names, journal, failure);
  }
}

std::optional<CutRecordWrite> RecordBeforeCutWrite() {
  std::optional<std::string> text = ReadDataFile(kJournalFile, kJournalLimit, kOperation);
  if (!text) return std::nullopt;
  return ParseJournal(*text);
}

bool RecoverRecordWrite() {
  std::optional<CutRecordWrite> journal = RecordBeforeCutWrite();
  if (!journal) return false;
  NamesFile names = NamesFile::Open();
  // A slot past the end was cut off by someone else: nothing to put back.
  if (journal->Slot <= names.RecordCount() && names.Bytes(journal->Slot) != journal->Old)
    names.Overwrite(journal->Slot, journal->Old);
  // Where it cannot be removed (a disk gone read-only) the database is
  // still read, and the next write's journal replaces it.
  DropJournal();
  return true;
}

}  // namespace kelto::model
