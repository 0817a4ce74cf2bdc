#pragma once
// The tables of the contact store (model/contact_store.hpp), contacts.db
// beside names.dat. Each contact is the row of its slot of names.dat (1 to
// 32767) with the 82 record bytes it was projected to and a deleted mark
// that follows the record's (kept until the slot is reused); its lists
// (addresses and their street lines, phones, e-mail addresses, URLs, the
// kinds of each, the properties kept verbatim) are rows of their own,
// numbered from 0 in their order. A single row holds names.dat's stamp as
// the store last saw the file.
//
// Journal: the rollback journal in DELETE mode, never WAL. The data
// directory may be a folder on a network file system, where WAL's shared
// memory index does not work across machines; a rollback journal needs only
// the file locks names.dat relies on too, and it exists only while a change
// is being written, so an idle folder holds the database file alone.
//
// PRAGMA user_version is the schema's version: a store made by an older
// build is brought up by the steps after its version, in order, and one made
// by a newer build than this is refused rather than misread.

#include <span>

namespace kelto::model {

inline constexpr const char* kContactStoreFile = "contacts.db";

// Step n (counted from 0) brings a store of version n to version n + 1.
std::span<const char* const> SchemaSteps();
inline int SchemaVersion() { return static_cast<int>(SchemaSteps().size()); }
// The version that brought the table of each contact's search words.
inline constexpr int kSearchWordsVersion = 4;
// The version that brought the words' pairs and the query's lines.
inline constexpr int kQueryLinesVersion = 5;

// The pragmas every connection sets when it opens.
extern const char* const kConnectionPragmas;

}  // namespace kelto::model
