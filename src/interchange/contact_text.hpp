#pragma once
// Small pieces every contact format shares: the escapes of a vCard text
// value, the name a kept column or key gets as a property, and kinds as
// the model holds them.

#include <string>
#include <string_view>
#include <vector>

#include "model/contact.hpp"

namespace kelto::interchange {

// \ , ; and line breaks escaped as vCard 3.0 and 4.0 text values have them.
std::string VcardEscaped(std::string_view text);

// A property line "X-NAME:value" for what a format calls label (a CSV
// column, an abook key, an LDIF attribute): label in upper case, every run
// of other characters than letters and digits one '-', "X-" put before it
// unless it has it; value escaped.
std::string ExtensionProperty(std::string_view label, std::string_view value);

// An extension property line's name and unescaped value, when it is one
// without parameters; false for any other line.
bool SplitExtensionProperty(std::string_view line, std::string& name, std::string& value);

// value's pieces between each separator, trimmed, empty ones left out.
std::vector<std::string> SplitList(std::string_view value, std::string_view separator);

// Kinds as the model holds them: lower case, each once, in order.
void AddKind(std::vector<std::string>& kinds, std::string_view kind);

// Whether text holds nothing but blanks and line breaks.
bool IsBlank(std::string_view text);

// parts joined by separator, the empty ones left out.
std::string JoinedParts(const std::vector<std::string>& parts, std::string_view separator);

// The name as one reads it: the formatted name, else the parts in order,
// else the organisation.
std::string DisplayName(const model::Contact& contact);

// An ISO 3166 alpha-2 code when country is written as one ("de", "DE").
std::string CountryCodeOf(std::string_view country);

}  // namespace kelto::interchange
