#include "model/shared_database.hpp"

#include <utility>

namespace kelto::model {

std::optional<HeldDatabase> HeldDatabase::Hold(DatabaseFiles& files, const std::function<void()>& announce,
                                               std::chrono::milliseconds wait) {
  std::optional<FileLock> lock = FileLock::Take(LockMode::Exclusive, wait);
  if (!lock) return std::nullopt;
  HeldDatabase held(files, std::move(*lock));
  held.Refresh(announce);
  return held;
}

void HeldDatabase::Refresh(const std::function<void()>& announce) {
  DatabaseFiles& files = *files_;
  if (files.Seen && *files.Seen == ReadChangeStamp()) return;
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
  CountChange();
  // Up to date with the count: a change that then fails before it is
  // written keeps the index as it was, which the files still match, so
  // this process has no cause to reload; the others reload all the same.
  files_->Seen = ReadChangeStamp();
}

std::optional<sys::Failure> HeldDatabase::Publish() {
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
