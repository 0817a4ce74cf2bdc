#include "keltoadr/batch/merge_undo_file.hpp"

#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <fstream>
#include <iterator>

#include "model/contact_pack.hpp"
#include "model/data_directory.hpp"
#include "model/file_io.hpp"
#include "model/whole_file.hpp"
#include "system/failure.hpp"

namespace kelto::keltoadr::batch {
namespace {

constexpr std::string_view kFirstLine = "keltoadr merge undo 1\n";

void Put(std::string& out, std::string_view value) {
  out += std::to_string(value.size());
  out += '\n';
  out += value;
  out += '\n';
}

void PutSlot(std::string& out, const SlotState& slot) {
  Put(out, std::to_string(slot.Slot));
  Put(out, std::string_view(slot.Record.data(), slot.Record.size()));
  Put(out, model::PackContact(slot.Contact.Person));
  Put(out, std::string_view(slot.Contact.Record.data(), slot.Contact.Record.size()));
  Put(out, slot.Contact.Deleted ? "1" : "0");
}

// Reads the values back in the order they were put; any that is not
// there whole fails the reader.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}
  bool ok() const { return ok_; }

  std::string_view Take() {
    const std::size_t newline = text_.find('\n');
    std::size_t size = 0;
    if (!ok_ || newline == std::string_view::npos ||
        std::from_chars(text_.data(), text_.data() + newline, size).ptr != text_.data() + newline ||
        text_.size() - newline - 1 < size + 1 || text_[newline + 1 + size] != '\n') {
      ok_ = false;
      return {};
    }
    const std::string_view value = text_.substr(newline + 1, size);
    text_.remove_prefix(newline + size + 2);
    return value;
  }
  model::RecordBytes TakeRecord() {
    const std::string_view value = Take();
    model::RecordBytes bytes{};
    if (value.size() != bytes.size())
      ok_ = false;
    else
      std::copy(value.begin(), value.end(), bytes.begin());
    return bytes;
  }
  SlotState TakeSlot() {
    SlotState slot;
    const std::string_view number = Take();
    if (std::from_chars(number.data(), number.data() + number.size(), slot.Slot).ptr != number.data() + number.size())
      ok_ = false;
    slot.Record = TakeRecord();
    const std::string_view packed = Take();
    try {
      if (ok_) slot.Contact.Person = model::UnpackContact(packed);
    } catch (const std::invalid_argument&) {
      ok_ = false;
    }
    slot.Contact.Record = TakeRecord();
    slot.Contact.Deleted = Take() == "1";
    return slot;
  }
  bool AtEnd() const { return text_.empty(); }

 private:
  std::string_view text_;
  bool ok_ = true;
};

}  // namespace

std::string FormatMergeUndo(const MergeUndo& undo) {
  std::string out(kFirstLine);
  for (const SlotState& slot : undo.Before) PutSlot(out, slot);
  for (const SlotState& slot : undo.After) PutSlot(out, slot);
  Put(out, undo.IndexBefore);
  Put(out, undo.IndexAfter);
  return out;
}

std::optional<MergeUndo> ParseMergeUndo(std::string_view text) {
  if (!text.starts_with(kFirstLine)) return std::nullopt;
  Reader reader(text.substr(kFirstLine.size()));
  MergeUndo undo;
  for (SlotState& slot : undo.Before) slot = reader.TakeSlot();
  for (SlotState& slot : undo.After) slot = reader.TakeSlot();
  undo.IndexBefore = reader.Take();
  undo.IndexAfter = reader.Take();
  if (!reader.ok() || !reader.AtEnd()) return std::nullopt;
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
  if (!undo) throw sys::Failure(std::string(kMergeUndoFile) + " is not an undo file of this keltoadr", "LoadMergeUndo");
  return undo;
}

void RemoveMergeUndo() {
  if (::unlink(model::DataFilePath(kMergeUndoFile).c_str()) != 0 && errno != ENOENT)
    throw sys::Failure(model::FileFailureMessage(errno), "RemoveMergeUndo");
}

}  // namespace kelto::keltoadr::batch
