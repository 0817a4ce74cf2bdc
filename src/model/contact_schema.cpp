#include "model/contact_schema.hpp"

namespace kelto::model {

namespace {

// Version 1: the whole contact. Child rows go with their contact (ON DELETE
// CASCADE), so replacing a contact is deleting its row and inserting anew.
constexpr const char* kVersion1 = R"sql(
CREATE TABLE contact (
  slot INTEGER PRIMARY KEY CHECK (slot BETWEEN 1 AND 32767),
  record BLOB NOT NULL CHECK (length(record) = 82),
  deleted INTEGER NOT NULL CHECK (deleted IN (0, 1)),
  prefix TEXT NOT NULL, given TEXT NOT NULL, additional TEXT NOT NULL,
  family TEXT NOT NULL, suffix TEXT NOT NULL, formatted TEXT NOT NULL,
  uid TEXT NOT NULL, nickname TEXT NOT NULL, organization TEXT NOT NULL,
  title TEXT NOT NULL, birthday TEXT NOT NULL, note TEXT NOT NULL);
CREATE INDEX contact_by_uid ON contact (uid) WHERE uid <> '';
CREATE TABLE address (
  slot INTEGER NOT NULL REFERENCES contact (slot) ON DELETE CASCADE,
  item INTEGER NOT NULL,
  locality TEXT NOT NULL, region TEXT NOT NULL, postal_code TEXT NOT NULL,
  country TEXT NOT NULL, country_code TEXT NOT NULL,
  PRIMARY KEY (slot, item)) WITHOUT ROWID;
CREATE TABLE street_line (
  slot INTEGER NOT NULL, item INTEGER NOT NULL, line INTEGER NOT NULL,
  text TEXT NOT NULL,
  PRIMARY KEY (slot, item, line),
  FOREIGN KEY (slot, item) REFERENCES address (slot, item) ON DELETE CASCADE) WITHOUT ROWID;
CREATE TABLE typed_value (
  slot INTEGER NOT NULL REFERENCES contact (slot) ON DELETE CASCADE,
  field TEXT NOT NULL CHECK (field IN ('tel', 'email', 'url')),
  item INTEGER NOT NULL, value TEXT NOT NULL,
  PRIMARY KEY (slot, field, item)) WITHOUT ROWID;
CREATE TABLE kind (
  slot INTEGER NOT NULL REFERENCES contact (slot) ON DELETE CASCADE,
  field TEXT NOT NULL CHECK (field IN ('adr', 'tel', 'email', 'url')),
  item INTEGER NOT NULL, position INTEGER NOT NULL, kind TEXT NOT NULL,
  PRIMARY KEY (slot, field, item, position)) WITHOUT ROWID;
CREATE TABLE other_property (
  slot INTEGER NOT NULL REFERENCES contact (slot) ON DELETE CASCADE,
  position INTEGER NOT NULL, line TEXT NOT NULL,
  PRIMARY KEY (slot, position)) WITHOUT ROWID;
CREATE TABLE names_stamp (
  only INTEGER PRIMARY KEY CHECK (only = 1),
  inode INTEGER NOT NULL, size INTEGER NOT NULL,
  modified_ns INTEGER NOT NULL, changed_ns INTEGER NOT NULL);
)sql";

constexpr const char* kSteps[] = {kVersion1};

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
