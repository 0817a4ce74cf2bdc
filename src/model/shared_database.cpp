#include "model/shared_database.hpp"

#include <utility>

#include "model/data_directory.hpp"
#include "model/journal_file.hpp"

namespace kelto::model {

std::optional<HeldDatabase> HeldDatabase::Hold(DatabaseFiles& files, const std::function<void()>& announce,
                                               std::chrono::milliseconds wait) {
  std::optional<FileLock> lock = FileLock::Take(LockMode::Exclusive, wait);
  if (!lock) return std::nullopt;
  HeldDatabase held(files, std::move(*lock));
  held.Refresh(announce);
  return held;
}

bool HeldDatabase::CatchUp() {
  DatabaseFiles& files = *files_;
  // A journal left by a change cut off is undone by the full open.
  if (!files.Log || !files.Seen || DataFileExists(kJournalFile)) return false;
  if (!files.Seen->SameIndexFile(ReadChangeStamp())) return false;
  std::optional<ChangeLines> lines = ReadChangeLinesAfter(*files.Log);
  if (!lines || lines->Torn || !lines->Pending.empty() || !lines->LastMade) return false;
  NamesFile names = NamesFile::Open();
  if (FileStampOf(names.Stat()) != *lines->LastMade) return false;  // names.dat written by other means too
  Index index = files.Index;
  for (const IndexChange& change : lines->Made)
    if (!ApplyIndexChange(index, change)) return false;
  if (index.size() != static_cast<std::size_t>(names.RecordCount())) return false;
  files.Names = std::move(names);
  files.Index = std::move(index);
  files.Log->End = lines->End;
  return true;
}

void HeldDatabase::Refresh(const std::function<void()>& announce) {
  DatabaseFiles& files = *files_;
  if (files.Seen && *files.Seen == ReadChangeStamp()) return;
  if (CatchUp()) {
    files.Seen = ReadChangeStamp();
    return;
  }
  files.Seen.reset();  // until the files have been read whole
  if (!OpenUnlessIndexMissing(files)) {
    // Another process died half-way through a change, or names.ndx was
    // damaged: the index is built from the records, as at start-up.
    Changing();
    // An index that cannot be saved is kept in memory, as at start-up,
    // and told.
    files.Unsaved = RebuildIndex(files, announce);
  }
  files.Seen = ReadChangeStamp();
}

void HeldDatabase::Changing() {
  logging_ = Logging::Whole;
  CountChange();
  // Up to date with the count: a change that then fails before it is
  // written keeps the index as it was, which the files still match, so
  // this process has no cause to reload; the others reload all the same.
  files_->Seen = ReadChangeStamp();
}

void HeldDatabase::Changing(const IndexChange& change) {
  DatabaseFiles& files = *files_;
  const bool room = files.Log && files.Log->End < files.Log->Limit;
  if (logging_ == Logging::Whole || !room) return Changing();
  CountChange();
  if (logging_ == Logging::Nothing) groupStart_ = files.Log->End;
  try {
    AppendIndexChange(*files.Log, change);
    logging_ = Logging::Logged;
  } catch (const sys::Failure&) {
    logging_ = Logging::Whole;  // names.ndx written whole tells the change instead
  }
  files.Seen = ReadChangeStamp();
}

// The logged changes confirmed; false when the log could not take it.
bool HeldDatabase::ConfirmLogged() {
  DatabaseFiles& files = *files_;
  try {
    AppendChangeMade(*files.Log, groupStart_, FileStampOf(files.Names.Stat()));
  } catch (const sys::Failure&) {
    return false;
  }
  logging_ = Logging::Nothing;
  files.Seen = ReadChangeStamp();
  files.Unsaved.reset();
  return true;
}

std::optional<sys::Failure> HeldDatabase::Publish() {
  if (logging_ == Logging::Logged && files_->Log && ConfirmLogged()) return std::nullopt;
  logging_ = Logging::Nothing;
  std::optional<sys::Failure> unsaved;
  try {
    SaveIndex(*files_);
  } catch (const sys::Failure& failure) {
    unsaved = failure;
  }
  files_->Seen = ReadChangeStamp();
  files_->Unsaved = unsaved;
  return unsaved;
}

StartUp OpenShared(DatabaseFiles& files, const std::function<void()>& announce) {
  files = DatabaseFiles{};
  std::optional<FileLock> lock = FileLock::Take(LockMode::Exclusive);
  if (!lock) {
    files.Names = NamesFile::Open();
    return {Opened::Loaded, std::nullopt};
  }
  StartUp opened{Opened::Loaded, std::nullopt};
  if (!OpenUnlessIndexMissing(files)) {
    opened = {Opened::Rebuilt, RebuildIndex(files, [&] {
                CountChange();  // the rebuild writes names.ndx
                if (announce) announce();
              })};
  }
  files.Seen = ReadChangeStamp();
  return opened;
}

bool SaveShared(DatabaseFiles& files) {
  return WithDatabase(files, [](HeldDatabase& held) {
    if (held.Files().RecordCount() <= 0) return;  // SaveIndex would leave names.ndx as it is
    held.Changing();
    if (std::optional<sys::Failure> unsaved = held.Publish()) {
      held.Files().Unsaved.reset();  // told by the caller, which catches it
      throw *unsaved;
    }
  });
}

FileLock LockForCommand(LockMode mode) {
  std::optional<FileLock> lock = FileLock::Take(mode);
  if (!lock) throw DatabaseBusy();
  return std::move(*lock);
}

bool WithDatabase(DatabaseFiles& files, const std::function<void(HeldDatabase&)>& work,
                  const std::function<void()>& announce) {
  std::optional<HeldDatabase> held = HeldDatabase::Hold(files, announce);
  if (!held) return false;
  work(*held);
  return true;
}

bool LookAtDatabase(DatabaseFiles& files) {
  return WithDatabase(files, [](HeldDatabase&) {});
}

}  // namespace kelto::model
