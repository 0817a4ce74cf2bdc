#include "model/contact_schema.hpp"

namespace kelto::model {

namespace {

// Version 1: the whole contact in one row. What is searched or compared
// has a column of its own (the slot, the record bytes, the deleted mark,
// the UID); the rest is always read together, so it is one packed value
// (model/contact_pack.hpp), which makes a contact one row to write instead
// of a row for each address, street line, phone, e-mail and kind.
constexpr const char* kVersion1 = R"sql(
CREATE TABLE names_stamp (
  only INTEGER PRIMARY KEY CHECK (only = 1),
  inode INTEGER NOT NULL, size INTEGER NOT NULL,
  modified_ns INTEGER NOT NULL, changed_ns INTEGER NOT NULL);
CREATE TABLE contact (
  slot INTEGER PRIMARY KEY CHECK (slot BETWEEN 1 AND 32767),
  record BLOB NOT NULL CHECK (length(record) = 82),
  deleted INTEGER NOT NULL CHECK (deleted IN (0, 1)),
  uid TEXT NOT NULL,
  packed BLOB NOT NULL);
CREATE INDEX contact_by_uid ON contact (uid) WHERE uid <> '';
)sql";

// Version 2: the state of the sync with one address book. Each card as the
// server and this store last agreed on it, by the contact's UID: where it
// is, its ETag then and its text then, the base of the next three-way
// merge. The collection's row holds its URL and the sync token, saved only
// once what it covers is applied.
constexpr const char* kVersion2 = R"sql(
CREATE TABLE sync_card (
  uid TEXT PRIMARY KEY,
  href TEXT NOT NULL UNIQUE,
  etag TEXT NOT NULL,
  card TEXT NOT NULL);
CREATE TABLE sync_collection (
  only INTEGER PRIMARY KEY CHECK (only = 1),
  url TEXT NOT NULL,
  token TEXT NOT NULL);
)sql";

// Version 3: the same for each vdir (a folder of one card a file) an export
// wrote or an import read, by the folder's real path: each card's file name
// and its text as last written or read there, the base of the next merge.
constexpr const char* kVersion3 = R"sql(
CREATE TABLE vdir_card (
  dir TEXT NOT NULL,
  uid TEXT NOT NULL,
  name TEXT NOT NULL,
  card TEXT NOT NULL,
  PRIMARY KEY (dir, uid));
)sql";

// Version 4: each live contact's words as a search folds them
// (model/contact_words.hpp), a few bytes beside its packed row, so that a
// search through every contact reads a third of the store, not all of it.
// Kept by the store's own writes of contacts; filled from the contacts at
// this step (model/contact_store.cpp), since folding is not SQL.
constexpr const char* kVersion4 = R"sql(
CREATE TABLE contact_words (
  slot INTEGER PRIMARY KEY,
  words BLOB NOT NULL);
)sql";

// Version 5: beside each contact's words, the bits of the first two bytes
// of every place a word of a search may begin there (model/contact_words.hpp),
// which the scan tests itself, without calling back, to pass over most
// contacts; and the lines keltoadr query prints of the contact
// (model/query_lines.hpp; none without an e-mail address), so that a query
// that finds thousands reads no contact. In the same row, not a table of
// their own: one insert a contact for an import, no seek a contact found,
// for a scan some 60 bytes a contact wider. Filled like the words.
constexpr const char* kVersion5 = R"sql(
DROP TABLE contact_words;
CREATE TABLE contact_words (
  slot INTEGER PRIMARY KEY,
  pairs INTEGER NOT NULL,
  words BLOB NOT NULL,
  lines BLOB NOT NULL);
)sql";

constexpr const char* kSteps[] = {kVersion1, kVersion2, kVersion3, kVersion4, kVersion5};

}  // namespace

std::span<const char* const> SchemaSteps() { return kSteps; }

// The busy timeout lets a second process wait for a change in progress (a
// change holds the store for milliseconds) instead of failing at once. A
// page cache of 512 KiB, not 2 MiB: an import's transaction of every
// contact spills to the file instead of holding its pages beside the
// records it appends.
const char* const kConnectionPragmas =
    "PRAGMA busy_timeout = 5000; PRAGMA journal_mode = DELETE; PRAGMA synchronous = FULL; "
    "PRAGMA foreign_keys = ON; PRAGMA cache_size = -512;";

}  // namespace kelto::model
