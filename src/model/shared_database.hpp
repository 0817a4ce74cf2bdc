#pragma once
// Several keltoadr runs and batch commands on one names.dat and names.ndx.
// Each reads and changes the files only while it holds the lock
// (model/file_lock.hpp), and first brings its names.dat and index up to
// date when another process changed the files since it last saw them
// (model/change_stamp.hpp). Every change is made on that fresh index and
// published before the lock is let go: a single add, edit or delete as its
// lines in the change log (model/change_log.hpp), which the next holder
// replays on the index it has; anything else, and Quit, by writing
// names.ndx whole, which starts the log afresh. Neither file's format
// changes; names.ndx is written at Quit, after a rebuild and by a command
// that changes many records, as without the lock.

#include <functional>
#include <optional>

#include "model/change_log.hpp"
#include "model/file_lock.hpp"
#include "model/open_database.hpp"
#include "system/failure.hpp"

namespace kelto::model {

// The text a screen or a command shows when the lock could not be had.
inline constexpr const char* kBusyMessage = "The address file is busy, try again";

// The lock not had in time, as a Failure: what the batch commands report.
class DatabaseBusy : public sys::Failure {
 public:
  DatabaseBusy() : Failure(kBusyMessage, "LockDatabase") {}
};

// The lock held on fresh files, for as long as this object lives.
class HeldDatabase {
 public:
  // Takes the exclusive lock (waiting at most wait) and brings files up to
  // date: when they changed since files.Seen, or files never saw them,
  // names.dat is opened afresh and the index loaded; a names.ndx that cannot
  // be used is rebuilt (announce is called first, when given; a rebuild
  // that cannot be saved goes to the files' Unsaved), an import
  // cut off is finished or undone. That reading may write, so even a look
  // takes the lock exclusive: it is held for milliseconds. Nothing when the
  // lock was not had in time; a failure to read the files throws
  // kelto::sys::Failure, and the files are read again at the next hold.
  static std::optional<HeldDatabase> Hold(DatabaseFiles& files, const std::function<void()>& announce = {},
                                          std::chrono::milliseconds wait = kLockWait);

  DatabaseFiles& Files() { return *files_; }

  // Called before the first byte of a change is written: from here on
  // every other process reloads at its next hold, even when this one dies
  // before it publishes, so none goes on with an index that may no longer
  // tell the truth. Publish then writes names.ndx whole.
  void Changing();
  // The same for a change whose index operation is change (applied with
  // ApplyIndexChange once its records are written): its line is appended
  // to the change log and flushed first, when the files have a log that
  // can take it; otherwise as Changing().
  void Changing(const IndexChange& change);
  // The change made known to the others and the new state of the files
  // noted as seen: the change log's line that confirms the changes logged,
  // or, for any other change (or when the log cannot be written),
  // names.ndx replaced with the index (when there are records, as
  // SaveIndex does) and the log started afresh. An index that cannot be
  // saved is given back rather than thrown, and kept in the files' Unsaved
  // for the program to tell: the change is in names.dat already, and every
  // process rebuilds the index from it.
  std::optional<sys::Failure> Publish();

 private:
  HeldDatabase(DatabaseFiles& files, FileLock lock) : files_(&files), lock_(std::move(lock)) {}
  void Refresh(const std::function<void()>& announce);
  // Index and names.dat brought up to the lines others appended to the
  // log since this process last read it; false, with nothing changed, when
  // the files changed in any other way.
  bool CatchUp();
  bool ConfirmLogged();

  DatabaseFiles* files_;
  FileLock lock_;
  enum class Logging { Nothing, Logged, Whole } logging_ = Logging::Nothing;
  std::int64_t groupStart_ = 0;  // where this hold's lines begin in the log
};

// Start-up: OpenOrRebuild under the exclusive lock, and the files noted as
// seen. When the lock is busy, names.dat is opened alone with an empty
// index, and the first operation that holds the lock loads the index.
StartUp OpenShared(DatabaseFiles& files, const std::function<void()>& announce = {});

// Quit: SaveIndex on fresh files under the exclusive lock, which starts
// the change log afresh; an index that cannot be saved throws its Failure
// (and leaves no Unsaved). When the lock is busy nothing is written, and
// nothing is lost: every change was published when it was made. False
// then.
bool SaveShared(DatabaseFiles& files);

// For the batch commands, which report a Failure and end: the lock of mode
// for as long as the returned object lives; DatabaseBusy when it was not
// had in time. An import holds the exclusive lock from its last reading of
// the files to its last write, and calls CountChange before that write; an
// export or a labels run holds the shared lock while it reads, so that none
// ever sees half an import.
FileLock LockForCommand(LockMode mode);

// Runs work on fresh files under the lock, letting the lock go
// afterwards; false, with work not run, when the lock was not had in time.
bool WithDatabase(DatabaseFiles& files, const std::function<void(HeldDatabase&)>& work,
                  const std::function<void()>& announce = {});
// files brought up to date with what the files hold now, as before a
// search; false when the lock was not had in time.
bool LookAtDatabase(DatabaseFiles& files);

}  // namespace kelto::model
