/*
 * Looks up the value of --format; an empty result means no option or an unknown name, and only the
 * latter sets problem, so callers must check it.
 */
#include "keltoadr/batch/format_option.hpp"

namespace kelto::keltoadr::batch {

std::optional<interchange::Format> FormatOption(const launch::Arguments& arguments, std::string& problem) {
  std::optional<std::string> value = arguments.Value("format");
  if (!value) return std::nullopt;
  std::optional<interchange::Format> format = interchange::FormatNamed(*value);
  if (!format) problem = "unknown format '" + *value + "' (csv, vcard or abook)";
  return format;
}

}  // namespace kelto::keltoadr::batch
