#pragma once
// names.jnl, the one journal of the database: an append's
// (model/record_append.hpp) or a record written in place
// (model/record_write.hpp), told apart by its first line. A change holds
// the exclusive lock, so at most one journal is ever in flight.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/address_record.hpp"

namespace kelto::model {

inline constexpr const char* kJournalFile = "names.jnl";

// The whole of a data file when it exists and is at most limit bytes long;
// nothing when it does not exist; "" when it is longer or no regular file.
std::optional<std::string> ReadDataFile(const char* name, std::uint64_t limit, const char* operation);

// names.jnl written with text and flushed, the directory too, so that it is
// on disk before the first byte of the change it guards.
void WriteJournalFile(std::string_view text, const char* operation);
// A record's bytes as a journal writes them, in hex, and read back: false
// unless text is exactly 2 * kRecordSize hex digits.
std::string JournalHex(const RecordBytes& bytes);
bool FromJournalHex(std::string_view text, RecordBytes& bytes);

// names.jnl removed (none is no failure), the removal flushed.
void RemoveJournalFile(const char* operation);

}  // namespace kelto::model
