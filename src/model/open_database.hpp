#pragma once
// Moving the database between its files and memory: OpenOrRebuild at
// start-up (OpenDatabase, LoadIndex, and RebuildIndex where the index cannot
// be used), SaveIndex at Quit.
//
// A names.ndx that cannot be used is signalled by MissingIndex, a Failure
// of its own type thrown by LoadIndex (and so by OpenDatabase). OpenOrRebuild
// catches it at start-up and rebuilds; any other Failure there, and any
// Failure of the rebuild itself, reaches its caller. MissingIndex covers the
// file that does not exist ("File not found") and every file that cannot be
// trusted:
// too few lines, a line that does not parse, a record number outside 1 to
// RecordCount or one that appears twice, and an entry whose key is none
// its record can have (squeezed, trimmed, or for a deleted record the
// deleted key): a crash between a record write and the next save leaves
// such an index, whose deleted marks then disagree (the next add would
// write over a live record) or which files an edited record under its old
// name. A names.ndx that exists but cannot be read (no permission, an
// I/O error) is a plain Failure: the index then holds RecordCount blank
// entries, whose record number 0 no later load accepts.

#include <cstdint>
#include <functional>
#include <optional>

#include "model/change_log.hpp"
#include "model/change_stamp.hpp"
#include "model/index.hpp"
#include "model/index_file.hpp"
#include "model/names_file.hpp"
#include "system/failure.hpp"

namespace kelto::model {

class MissingIndex : public sys::Failure {
 public:
  using Failure::Failure;
};

// What the four operations work on: names.dat, open from OpenDatabase to
// Quit, and the index of its slots.
struct DatabaseFiles {
  NamesFile Names;
  model::Index Index;
  // The files as they were when Names and Index last agreed with them;
  // nothing until then (model/shared_database.hpp keeps it).
  std::optional<ChangeStamp> Seen;
  // How far Index has read names.log (model/change_log.hpp), whose
  // changes it holds; nothing when changes cannot be appended to it (no
  // log, or one a change was cut off in), and names.ndx is written whole.
  std::optional<ChangeLogPosition> Log;
  // Why the last save of names.ndx made under the lock failed, until the
  // program has told it (model/shared_database.hpp sets it).
  std::optional<sys::Failure> Unsaved;
  // How many contacts the last change brought up to a names.dat written
  // behind the store's back, until the program has told it
  // (model/record_changes.hpp sets it).
  int ContactsBroughtUp = 0;

  // One index entry per slot of names.dat, deleted ones included.
  std::int16_t RecordCount() const { return static_cast<std::int16_t>(Index.size()); }
};

// How a load came to trust names.ndx: no records, so nothing to load; the
// stamp saved with it (model/index_stamp.hpp) proved it current; or every
// entry was checked against its record.
enum class IndexTrust { NoRecords, Stamp, FullCheck };

// Under the exclusive lock: undoes a record write that was cut off, or
// finishes or undoes such an append of records (see model/record_write.hpp,
// model/record_append.hpp), removes the new files of saves that were killed
// (RemoveReplacementLeftovers), opens (or creates) names.dat and, when it holds
// records, loads the index. Throws MissingIndex when names.ndx has to be
// rebuilt.
IndexTrust OpenDatabase(DatabaseFiles& db);
// OpenDatabase, false where it throws MissingIndex: names.ndx has to be
// rebuilt. Its other failures reach the caller.
bool OpenUnlessIndexMissing(DatabaseFiles& db);
// Index filled from names.ndx and the changes names.log holds for it; the
// file must be trusted before any of it is taken: parsed whole, and
// checked against names.dat unless its stamp proves it current (and the
// log's last confirmed change the names.dat it left). A change cut off
// (its lines after the last confirmed one, or a torn line) is taken when
// the index with it fits every record, left out when the index without it
// does; neither: MissingIndex.
IndexTrust LoadIndex(DatabaseFiles& db);
// Closes names.dat, calls announce (when given: the program shows its notice
// there, before the records are read); builds the index
// from the records themselves (trimmed keys, each record's own position as
// RecordNo), sorts and saves it, then reopens names.dat and keeps the index
// it built (names.ndx is not read back: a key holding a line feed cannot be).
// A save that fails is not fatal: the index stays in memory and the
// failure is returned, nothing when names.ndx was saved. Its other
// failures (names.dat) are final: the caller must not rebuild again.
std::optional<sys::Failure> RebuildIndex(DatabaseFiles& db, const std::function<void()>& announce = {});

// The index RebuildIndex builds: each record's trimmed key at its own
// position, sorted. Nothing is saved.
Index BuildIndex(const NamesFile& names);

enum class Opened { Loaded, Rebuilt };
struct StartUp {
  Opened how;
  std::optional<sys::Failure> indexUnsaved;  // why a rebuilt index could not be saved
};
// Start-up: OpenDatabase, and RebuildIndex (passing announce on) when it
// throws MissingIndex. Says which of the two it took. Any other Failure, a
// names.dat that cannot be opened or read, is final and reaches the caller.
StartUp OpenOrRebuild(DatabaseFiles& db, const std::function<void()>& announce = {});
// Replaces names.ndx with the index, its stamp and the change log, when
// there are records; with none an existing names.ndx is left as it is.
void SaveIndex(DatabaseFiles& db);

}  // namespace kelto::model
