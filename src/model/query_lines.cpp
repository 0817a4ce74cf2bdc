#include "model/query_lines.hpp"

#include <algorithm>

namespace kelto::model {
namespace {

// The places of ContactSearchParts::Texts.
enum Text : std::size_t { kPrefix, kGiven, kAdditional, kFamily, kSuffix, kFormatted, kNickname, kOrganization };

void AddField(std::string& out, std::string_view value) {
  const std::size_t at = out.size();
  out += value;
  std::replace_if(
      out.begin() + static_cast<std::ptrdiff_t>(at), out.end(),
      [](char ch) { return ch == '\t' || ch == '\n' || ch == '\r'; }, ' ');
}

// The formatted name, else the name's parts joined, else the organisation:
// the name a card shows.
std::string ShownName(const ContactSearchParts& parts) {
  if (!parts.Texts[kFormatted].empty()) return std::string(parts.Texts[kFormatted]);
  std::string name;
  for (std::size_t part = kPrefix; part <= kSuffix; ++part) {
    if (parts.Texts[part].empty()) continue;
    if (!name.empty()) name += ' ';
    name += parts.Texts[part];
  }
  return name.empty() ? std::string(parts.Texts[kOrganization]) : name;
}

}  // namespace

std::string QueryLinesOf(const ContactSearchParts& parts) {
  if (parts.Emails.empty()) return {};
  std::string rest = "\t";
  AddField(rest, ShownName(parts));
  rest += '\t';
  const std::string_view organization = parts.Texts[kOrganization];
  AddField(rest, organization.empty() ? parts.Texts[kNickname] : organization);
  rest += '\n';
  std::string lines;
  for (std::string_view email : parts.Emails) {
    AddField(lines, email);
    lines += rest;
  }
  return lines;
}

}  // namespace kelto::model
