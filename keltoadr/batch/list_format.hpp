#pragma once
// What keltoadr list writes: the chosen fields of each contact as aligned
// text, TSV, CSV (with a header row) or JSON objects, or the whole contacts
// as vCards. The JSON objects' keys and types are those of keltoadr(1)
// and stay as they are: a new field is a new key, never a changed one.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "keltoadr/batch/live_contacts.hpp"

namespace kelto::keltoadr::batch {

enum class ListFormat { Text, Tsv, Csv, Json, Vcard };

// "text", "tsv", "csv", "json", "vcard".
std::optional<ListFormat> ListFormatNamed(std::string_view name);

// The fields by the names --fields takes, in the order of the JSON keys.
std::string ListFieldNames(std::string_view separator);

// The fields "name,emails" names, as positions in that order; nothing when
// one of them is unknown or none is named.
std::optional<std::vector<std::size_t>> ListFieldsNamed(std::string_view names);

// Those a format writes when --fields does not say: every one for JSON, the
// name, e-mail addresses and phones for the others.
std::vector<std::size_t> DefaultListFields(ListFormat format);

// found's contacts in format, UTF-8.
std::string WriteList(ListFormat format, const std::vector<std::size_t>& fields, const LiveContacts& found);

}  // namespace kelto::keltoadr::batch
