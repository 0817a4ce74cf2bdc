#pragma once
// The address file formats, told from an option or from a file's content,
// read from bytes and written to bytes.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "interchange/person.hpp"
#include "interchange/read_result.hpp"

namespace kelto::interchange {

enum class Format { Csv, Vcard, Abook };

// "csv", "vcard", "abook".
std::optional<Format> FormatNamed(std::string_view name);
std::string_view FormatName(Format format);

// From content (UTF-8): vCard when the first line that is not blank is
// BEGIN:VCARD, abook when it is [format] (comment lines before it left
// aside), else CSV.
Format DetectFormat(std::string_view text);

// A file's bytes as people, in the given format or the one its content
// shows. Throws ReadError for a file that cannot be read as addresses:
// empty, binary, a quote left open, no vCard, no abook section.
ReadResult ReadAddresses(std::string_view bytes, std::optional<Format> format = std::nullopt);

// The same, each person handed to sink as soon as it is read, so that a
// large file's people need not all be held; bytes are taken, not copied.
// Whether the file was read as Windows-1252.
bool ReadAddressesInto(std::string bytes, std::optional<Format> format, const PersonSink& sink);

// The people of text already decoded (DecodeInput) to sink, for a reader
// that reads one text more than once; ReadError as ReadAddresses.
void ReadTextInto(std::string_view utf8, std::optional<Format> format, const PersonSink& sink);

// people (code page 437) as a file in format, UTF-8.
std::string WriteAddresses(Format format, const std::vector<Person>& people);

}  // namespace kelto::interchange
