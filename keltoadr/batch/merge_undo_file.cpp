/*
 * Turns a finished merge into text, keeps that text as a file, and reads it back for the undo.
 * SaveMergeUndo goes through FormatMergeUndo, and LoadMergeUndo through ParseMergeUndo. The values
 * carry no names, so the writing and the reading side must keep to one order: the slots before,
 * the slots after, then both index texts.
 */
#include "keltoadr/batch/merge_undo_file.hpp"

#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>

#include "model/data_directory.hpp"
#include "model/file_io.hpp"
#include "model/length_values.hpp"
#include "model/whole_file.hpp"
#include "system/failure.hpp"

namespace kelto::keltoadr::batch {
namespace {

// Text that does not start with this line is refused, so a change of the layout below needs a new
// line here.
constexpr std::string_view kFirstLine = "keltoadr merge undo 1\n";

// Slot 12 goes out as the length 2 on its line, then 12 on the next.
void PutSlot(std::string& out, const SlotState& slot) {
  model::PutValue(out, std::to_string(slot.Slot));
  // The view is given its size, so zero bytes inside the record do not cut it short.
  model::PutValue(out, std::string_view(slot.Record.data(), slot.Record.size()));
  model::PutStoredContact(out, slot.Contact);
}

// Takes the values in the order PutSlot puts them.
SlotState TakeSlot(model::ValueReader& reader) {
  SlotState slot;
  slot.Slot = reader.TakeNumber();
  slot.Record = reader.TakeRecord();
  slot.Contact = reader.TakeStoredContact();
  return slot;
}

}  // namespace

std::string FormatMergeUndo(const MergeUndo& undo) {
  std::string out(kFirstLine);
  for (const SlotState& slot : undo.Before) PutSlot(out, slot);
  for (const SlotState& slot : undo.After) PutSlot(out, slot);
  model::PutValue(out, undo.IndexBefore);
  model::PutValue(out, undo.IndexAfter);
  return out;
}

std::optional<MergeUndo> ParseMergeUndo(std::string_view text) {
  if (!text.starts_with(kFirstLine)) return std::nullopt;
  model::ValueReader reader(text.substr(kFirstLine.size()));
  MergeUndo undo;
  for (SlotState& slot : undo.Before) slot = TakeSlot(reader);
  for (SlotState& slot : undo.After) slot = TakeSlot(reader);
  undo.IndexBefore = reader.Take();
  undo.IndexAfter = reader.Take();
  // The reader is asked once, after the last value: text that ran short and text with something
  // left over are both refused.
  if (!reader.Ok() || !reader.AtEnd()) return std::nullopt;
  return undo;
}

void SaveMergeUndo(const MergeUndo& undo) {
  const std::string text = FormatMergeUndo(undo);
  model::ReplaceWholeFile(
      kMergeUndoFile, 0644, [&](int fd) { model::WriteAt(fd, text, 0, "SaveMergeUndo", kMergeUndoFile); },
      "SaveMergeUndo");
}

std::optional<MergeUndo> LoadMergeUndo() {
  std::ifstream in(model::DataFilePath(kMergeUndoFile), std::ios::binary);
  if (!in) return std::nullopt;
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::optional<MergeUndo> undo = ParseMergeUndo(text);
  // A file that is there but does not parse is a failure, not the nothing that stands for no undo.
  if (!undo) throw sys::Failure(std::string(kMergeUndoFile) + " is not an undo file of this keltoadr", "LoadMergeUndo");
  return undo;
}

void RemoveMergeUndo() {
  // A file already gone counts as removed, so this can be called when there was no merge before.
  if (::unlink(model::DataFilePath(kMergeUndoFile).c_str()) != 0 && errno != ENOENT)
    throw sys::Failure(model::FileFailureMessage(errno), "RemoveMergeUndo");
}

}  // namespace kelto::keltoadr::batch
