#pragma once
// Lengths as the label template library writes them: a number with an
// optional unit, "2.625in", "63.5mm", "0.5 cm", "12pt", "1pc", or with an
// exponent as some templates have it ("3.93386e-16pt"); a bare number is in
// points.

#include <optional>
#include <string_view>

namespace kelto::printout::sheets {

// In inches; nothing when text is not such a length.
std::optional<double> ParseTemplateLength(std::string_view text);

// A count of labels: digits only.
std::optional<int> ParseTemplateCount(std::string_view text);

}  // namespace kelto::printout::sheets
