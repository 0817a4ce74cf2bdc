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
void AddShownName(std::string& out, const ContactSearchParts& parts) {
  if (!parts.Texts[kFormatted].empty()) return AddField(out, parts.Texts[kFormatted]);
  const std::size_t at = out.size();
  for (std::size_t part = kPrefix; part <= kSuffix; ++part) {
    if (parts.Texts[part].empty()) continue;
    if (out.size() > at) out += ' ';
    AddField(out, parts.Texts[part]);
  }
  if (out.size() == at) AddField(out, parts.Texts[kOrganization]);
}

}  // namespace

// The first address's line is made whole; the others repeat its rest.
std::string QueryLinesOf(const ContactSearchParts& parts) {
  std::string lines;
  std::size_t restAt = 0;
  std::size_t restEnd = 0;
  for (std::string_view email : parts.Emails) {
    const bool first = restEnd == 0;
    AddField(lines, email);
    if (!first) {
      lines.append(lines, restAt, restEnd - restAt);
      continue;
    }
    restAt = lines.size();
    lines += '\t';
    AddShownName(lines, parts);
    lines += '\t';
    const std::string_view organization = parts.Texts[kOrganization];
    AddField(lines, organization.empty() ? parts.Texts[kNickname] : organization);
    lines += '\n';
    restEnd = lines.size();
  }
  return lines;
}

}  // namespace kelto::model
