#include "model/open_database.hpp"

#include <sys/stat.h>

#include <optional>
#include <utility>

#include "model/change_log.hpp"
#include "model/index_check.hpp"
#include "model/index_stamp.hpp"
#include "model/record_append.hpp"
#include "model/record_key.hpp"
#include "model/record_write.hpp"
#include "model/whole_file.hpp"

namespace kelto::model {

Index BuildIndex(const NamesFile& names) {
  Index index;
  index.reserve(static_cast<std::size_t>(names.RecordCount()));
  names.Scan([&](int n, const RecordBytes& bytes) {
    auto [last, first] = NamesOf(bytes);
    index.push_back(MakeEntry(TrimmedKey(last, first), static_cast<std::int16_t>(n)));
  });
  SortIndex(index);
  return index;
}

IndexTrust OpenDatabase(DatabaseFiles& db) {
  // The record's journal first: RecoverAppend would take it for an append's.
  if (!RecoverRecordWrite()) RecoverAppend();
  // A save killed before its rename leaves its new file; under this lock no
  // save is under way.
  for (const char* replaced : {kIndexFile, kStampFile, kChangeLogFile}) RemoveReplacementLeftovers(replaced);
  db.Names = NamesFile::Open();
  db.Index = Index{};  // its memory too: a rebuild opens again with the old index in hand
  db.Log.reset();
  if (db.Names.RecordCount() <= 0) return IndexTrust::NoRecords;
  return LoadIndex(db);
}

namespace {

// The index of names.ndx with the confirmed changes of its log: trusted
// when the stamps prove both, checked in full otherwise; a change cut off
// taken or left out, whichever fits the records.
IndexTrust LoadWithLog(DatabaseFiles& db, Index base, const ChangeLog& log, const struct stat& indexSeen) {
  for (const IndexChange& change : log.Lines.Made)
    if (!ApplyIndexChange(base, change)) throw MissingIndex("Change log disagrees with names.ndx", "LoadIndex");
  const FileStamp names = FileStampOf(db.Names.Stat());
  const bool whole = log.Lines.Pending.empty() && !log.Lines.Torn;
  if (whole && base.size() == static_cast<std::size_t>(db.Names.RecordCount()) &&
      names == log.Lines.LastMade.value_or(log.Base.Names) && ReadIndexStamp() == log.Base &&
      FileStampOf(indexSeen) == log.Base.Index) {
    db.Index = std::move(base);
    db.Log = log.Position;
    return IndexTrust::Stamp;
  }
  Index cutOff = base;
  bool taken = true;
  for (const IndexChange& change : log.Lines.Pending) taken = taken && ApplyIndexChange(cutOff, change);
  for (Index* candidate : {taken && !log.Lines.Pending.empty() ? &cutOff : nullptr, &base}) {
    if (!candidate || candidate->size() != static_cast<std::size_t>(db.Names.RecordCount()) ||
        !IndexFitsRecords(*candidate, db.Names))
      continue;
    db.Index = std::move(*candidate);
    // A log with a change cut off in it takes no more: the next change
    // writes names.ndx whole and starts it afresh.
    if (whole) db.Log = log.Position;
    return IndexTrust::FullCheck;
  }
  throw MissingIndex("Index disagrees with records", "LoadIndex");
}

}  // namespace

IndexTrust LoadIndex(DatabaseFiles& db) {
  // Every entry must hold a key its record can have: the squeezed key of an
  // add, the trimmed key of an edit or a rebuild, or, for a deleted record
  // only, the deleted key. A crash between a record write and the next save
  // leaves an index that fails this: after an add or a delete the deleted
  // marks disagree (the next add would write over a live record), after an
  // edit the record would stay filed under its old name for good. The
  // stamp of the last save spares that check when neither file has been
  // touched since: then the index is the one that save wrote for them.
  db.Log.reset();
  const std::int16_t count = db.Names.RecordCount();
  std::optional<ChangeLog> log = ReadChangeLog();
  struct stat indexSeen {};
  std::optional<ParsedIndex> parsed = ReadIndexFile(log ? log->BaseRecords : count, &indexSeen);
  if (log && (!parsed || !parsed->Problem.empty() || FileStampOf(indexSeen) != log->Base.Index)) {
    const bool readShort = log->BaseRecords != count;
    log.reset();  // the log of another names.ndx
    if (parsed && readShort) parsed = ReadIndexFile(count, &indexSeen);
  }
  if (!parsed) throw MissingIndex("File not found", "LoadIndex");
  if (!parsed->Problem.empty()) throw MissingIndex(parsed->Problem, "LoadIndex");
  if (log) return LoadWithLog(db, std::move(parsed->Entries), *log, indexSeen);
  IndexTrust trust = IndexTrust::Stamp;
  if (!StampProvesCurrent(indexSeen, db.Names.Stat())) {
    if (!IndexFitsRecords(parsed->Entries, db.Names)) throw MissingIndex("Index disagrees with records", "LoadIndex");
    trust = IndexTrust::FullCheck;
  }
  db.Index = std::move(parsed->Entries);
  return trust;
}

std::optional<sys::Failure> RebuildIndex(DatabaseFiles& db, const std::function<void()>& announce) {
  db.Names.Close();
  if (announce) announce();
  db.Names = NamesFile::Open();
  db.Index = BuildIndex(db.Names);
  // names.dat holds every record, so an index that cannot be saved (a
  // directory that cannot be written, a full disk) costs only the next
  // start another rebuild: the program goes on with it in memory.
  std::optional<sys::Failure> unsaved;
  try {
    SaveIndex(db);
  } catch (const sys::Failure& failure) {
    unsaved = failure;
  }
  db.Names.Close();
  // Reopened as at start-up, keeping the index just built rather than
  // reading names.ndx back: a name holding a line feed has no one-line
  // form, so reading it back would fail this rebuild, whose failures are
  // final, and the program could never start. Such a names.ndx is simply
  // rebuilt again at the next start.
  Index built = std::move(db.Index);
  db.Names = NamesFile::Open();
  if (db.Names.RecordCount() == static_cast<std::int16_t>(built.size())) {
    db.Index = std::move(built);
  } else {
    OpenDatabase(db);  // names.dat changed meanwhile: load as at start-up
  }
  return unsaved;
}

bool OpenUnlessIndexMissing(DatabaseFiles& db) {
  try {
    OpenDatabase(db);
    return true;
  } catch (const MissingIndex&) {
    return false;
  }
}

StartUp OpenOrRebuild(DatabaseFiles& db, const std::function<void()>& announce) {
  if (OpenUnlessIndexMissing(db)) return {Opened::Loaded, std::nullopt};
  return {Opened::Rebuilt, RebuildIndex(db, announce)};
}

void SaveIndex(DatabaseFiles& db) {
  if (db.RecordCount() <= 0) return;
  db.Log.reset();  // until the log is started for the new names.ndx
  db.Log = SaveIndexFileStamped(db.Index);
}

}  // namespace kelto::model
