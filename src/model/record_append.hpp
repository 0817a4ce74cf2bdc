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
// on file is ever written over.

#include <cstdint>
#include <string>
#include <vector>

#include "model/journal_file.hpp"
#include "model/open_database.hpp"

namespace kelto::model {

struct NewRecord {
  AddressRecord Record;
  std::string Key;  // the key its index entry gets
};

// Appends added to db (opened by OpenDatabase, its index trusted) and
// files them under their keys, then sorts the index and saves it. On a
// Failure (more than kMaxRecords in all: "Bad record number", or a file
// operation's) db and its files are as they were, a partial last record
// of names.dat left out, and the Failure is thrown on.
void AppendRecords(DatabaseFiles& db, std::vector<NewRecord> added);

// Finishes or undoes an append that was cut off; nothing without a journal.
// OpenDatabase runs it before it opens names.dat.
void RecoverAppend();

// For a reader that writes nothing: how many records of names.dat belong to
// the database, kMaxRecords unless an append was cut off, whose records
// then do not count.
std::int16_t RecordsBeforeCutAppend();

}  // namespace kelto::model
