#pragma once
// Records appended to names.dat together with the index that files them, as
// one change: after a failure, a full disk or a kill at any moment the
// database either is as it was or holds all of them, names.dat and
// names.ndx agreeing, with no rebuild needed.
//
// How: a journal, names.jnl, is written and flushed first. It holds the
// length names.dat had and the size and checksum of the names.ndx that will
// file the new records. Then the records are appended in one write and
// flushed, and names.ndx is replaced (a temporary file renamed over it: the
// moment the change is made). Then the journal goes. A journal found later
// means the change was cut off: when names.ndx is the one it announces, the
// change was made and only the journal is removed; otherwise names.dat is
// cut back to its old length, which undoes it. Records are only appended,
// never put into deleted slots, so that undoing is a cut: no byte that was
// on file is ever written over, but for the records an import's merges
// write over in place within the same change, whose old bytes the journal
// holds and an undo puts back. When the change leaves names.ndx as it was
// (only records written over, their keys unchanged), names.ndx cannot tell
// it made: the journal says so, and its removal is the moment instead.

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "model/journal_file.hpp"
#include "model/open_database.hpp"
#include "model/record_write.hpp"

namespace kelto::model {

// Records on their way to names.dat, each held as it will be written: its
// 82 bytes and its 30-byte key, where four strings and a key string took
// half a kilobyte a record and an import of 32767 people held them twice.
// Held in small blocks, which take the place of the people an import lets
// go as it makes their records, where one large block would come on top.
class NewRecords {
 public:
  // record, its fields fitted, filed under key (cut to kKeyWidth); its
  // RecordNo is the one the append gives it.
  void Add(const AddressRecord& record, std::string_view key);
  std::size_t Size() const { return keys_.size(); }
  bool Empty() const { return keys_.empty(); }

  // Given up to the append, which lets each go as soon as it is done with.
  std::deque<KeyField> TakeKeys() { return std::exchange(keys_, {}); }
  std::deque<RecordBytes> TakeRecords() { return std::exchange(records_, {}); }

 private:
  std::deque<RecordBytes> records_;
  std::deque<KeyField> keys_;
};

// A record of names.dat written over in the same change as an append: its
// slot, its new record, and its new key when its index entry changes.
struct RecordRewrite {
  int Slot = 0;
  AddressRecord Record;
  std::optional<KeyField> Key;
};

// Appends added to db (opened by OpenDatabase, its index trusted) and
// files them under their keys, writes each of rewrites over its slot
// (first, and each slot once), then sorts the index and saves it.
// beforeIndex, when given, runs once the records are on disk and before
// names.ndx is replaced, while the journal would still undo the append (the
// import commits the contact store there). On a
// Failure (more than kMaxRecords in all: "Bad record number", or a file
// operation's) db and its files are as they were, a partial last record
// of names.dat left out, and the Failure is thrown on.
void AppendRecords(DatabaseFiles& db, NewRecords added, const std::function<void()>& beforeIndex = {},
                   std::span<const RecordRewrite> rewrites = {});

// Finishes or undoes an append that was cut off; nothing without a journal.
// OpenDatabase runs it before it opens names.dat.
void RecoverAppend();

// For a reader that writes nothing: how many records of names.dat belong to
// the database, kMaxRecords unless an append was cut off, whose records
// then do not count.
std::int16_t RecordsBeforeCutAppend();
// For the same reader: the records an append that was cut off wrote over,
// as they were before it (and will be again at the next open).
std::vector<CutRecordWrite> RecordsRewrittenByCutAppend();

}  // namespace kelto::model
