/*
 * Writes, reads back and acts on the undo file of an import. The text is a fixed first line, the
 * record count, then three values for each merged slot, and the formatter and the parser must keep
 * the same order. Settling loads the file, compares it with the names file, puts contacts back if
 * the import is not there, and removes the file last.
 */
#include "model/import_undo.hpp"

#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>

#include "model/data_directory.hpp"
#include "model/file_io.hpp"
#include "model/journal_file.hpp"
#include "model/length_values.hpp"
#include "model/record_contact.hpp"
#include "model/whole_file.hpp"
#include "system/failure.hpp"

namespace kelto::model {
namespace {

constexpr std::string_view kFirstLine = "keltoadr import undo 1\n";
constexpr const char* kOperation = "ImportUndo";

std::optional<ImportUndo> LoadImportUndo() {
  std::ifstream in(DataFilePath(kImportUndoFile), std::ios::binary);
  if (!in) return std::nullopt;
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::optional<ImportUndo> undo = ParseImportUndo(text);
  // Text that does not parse is an error, not the same as no file: treating it as absent would
  // silently skip the putting back.
  if (!undo) throw sys::Failure(std::string(kImportUndoFile) + " is not an undo file of this keltoadr", kOperation);
  return undo;
}

}  // namespace

std::string FormatImportUndo(const ImportUndo& undo) {
  std::string out(kFirstLine);
  PutValue(out, std::to_string(undo.RecordsAfter));
  for (const MergedSlot& slot : undo.Slots) {
    PutValue(out, std::to_string(slot.Slot));
    PutStoredContact(out, slot.Before);
    PutValue(out, std::string_view(slot.After.data(), slot.After.size()));
  }
  return out;
}

std::optional<ImportUndo> ParseImportUndo(std::string_view text) {
  if (!text.starts_with(kFirstLine)) return std::nullopt;
  ValueReader reader(text.substr(kFirstLine.size()));
  ImportUndo undo;
  undo.RecordsAfter = reader.TakeNumber();
  // A failed read ends the loop too; the half-read slot it may have added is dropped with the
  // whole result below.
  while (reader.Ok() && !reader.AtEnd()) {
    MergedSlot slot;
    slot.Slot = reader.TakeNumber();
    slot.Before = reader.TakeStoredContact();
    slot.After = reader.TakeRecord();
    undo.Slots.push_back(std::move(slot));
  }
  if (!reader.Ok()) return std::nullopt;
  return undo;
}

void SaveImportUndo(const ImportUndo& undo) {
  const std::string text = FormatImportUndo(undo);
  ReplaceWholeFile(
      kImportUndoFile, 0644, [&](int fd) { WriteAt(fd, text, 0, kOperation, kImportUndoFile); }, kOperation);
  // The directory is flushed as well, so that the file's entry is on disk before the caller goes
  // on to write.
  SyncDataDirectory(kOperation);
}

void RemoveImportUndo() {
  // A file already gone counts as removed, so a repeated removal does no harm.
  if (::unlink(DataFilePath(kImportUndoFile).c_str()) != 0 && errno != ENOENT)
    ThrowFileFailure(kImportUndoFile, errno, kOperation);
  SyncDataDirectory(kOperation);
}

bool ImportMade(const ImportUndo& undo, const NamesFile& names) {
  // With RecordsAfter 120 and 100 records on file the import was not made, and no slot needs
  // comparing.
  if (!names.IsOpen() || names.RecordCount() != undo.RecordsAfter) return false;
  for (const MergedSlot& slot : undo.Slots)
    if (names.Bytes(slot.Slot) != slot.After) return false;
  return true;
}

MergedSlot SlotToPutBack(ContactStore& store, const NamesFile& names, int slot, const RecordBytes& after) {
  std::optional<StoredContact> now = store.Get(slot);
  if (!now) {
    // The store has no contact for this slot, so one is built from the record, with the bytes and
    // deleted mark the file holds now.
    const AddressRecord record = names.Read(slot);
    now = StoredContact{ContactFromRecord(record), names.Bytes(slot), IsDeleted(record)};
  }
  return {slot, std::move(*now), after};
}

int SettleImportUndo(ContactStore& store, const NamesFile& names) {
  const std::optional<ImportUndo> undo = LoadImportUndo();
  if (!undo) return 0;
  int putBack = 0;
  if (!ImportMade(*undo, names)) {
    StoreTransaction transaction(store);
    for (const MergedSlot& slot : undo->Slots) {
      // A slot already as before is neither written nor counted: of three slots with one
      // unchanged, the result is 2.
      if (store.Get(slot.Slot) == slot.Before) continue;  // the import's transaction never committed
      transaction.Put(slot.Slot, slot.Before.Person, slot.Before.Record);
      ++putBack;
    }
    transaction.Commit();
  }
  // Only after the commit: if the file went first, a kill between the two would lose the old
  // contacts. A kill after the commit just makes the next settling find nothing to change.
  RemoveImportUndo();
  return putBack;
}

void SettleAfterFailedWrite(ContactStore& store) {
  try {
    // While a journal remains, the names file is not yet recovered and cannot show whether the
    // import was made.
    if (!DataFileExists(kJournalFile)) SettleImportUndo(store, NamesFile::Open());
  } catch (const sys::Failure&) {
  }
}

}  // namespace kelto::model
