#include "keltoadr/batch/contact_sheet.hpp"

#include <string_view>
#include <vector>

#include "interchange/contact_text.hpp"
#include "model/locality_line.hpp"
#include "model/postal_format.hpp"

namespace kelto::keltoadr::batch {
namespace {

constexpr std::size_t kLabelWidth = 18;  // "E-mail (home,pref)" and a blank

std::string WithKinds(std::string_view label, const std::vector<std::string>& kinds) {
  return kinds.empty() ? std::string(label) : std::string(label) + " (" + interchange::JoinedParts(kinds, ",") + ")";
}

// label, then each of lines under the one before, the label column blank;
// nothing when every line is empty.
void AppendPart(std::string& out, std::string_view label, const std::vector<std::string>& lines) {
  std::string_view shown = label;
  for (const std::string& line : lines) {
    if (line.empty()) continue;
    out.append(shown);
    out.append(kLabelWidth > shown.size() ? kLabelWidth - shown.size() : 1, ' ');
    out.append(line).append("\n");
    shown = "";
  }
}

// A text's lines, for a note of several.
std::vector<std::string> LinesOf(std::string_view text) {
  std::vector<std::string> lines;
  for (std::size_t from = 0; from <= text.size();) {
    std::size_t end = text.find('\n', from);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(from, end - from);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    from = end + 1;
  }
  return lines;
}

std::vector<std::string> AddressLines(const model::PostalAddress& a) {
  const model::CountryPostalFormat* country = model::FindCountryOf(a);
  std::string_view form = country ? country->LocalityLine : model::kUnknownCountryLocalityLine;
  std::vector<std::string> lines = a.StreetLines;
  lines.push_back(model::FormatLocalityLine(form, {a.Locality, a.Region, a.PostalCode}));
  lines.push_back(a.Country.empty() ? a.CountryCode : a.Country);
  return lines;
}

void AppendValues(std::string& out, std::string_view label, const std::vector<model::TypedValue>& values) {
  for (const model::TypedValue& v : values) AppendPart(out, WithKinds(label, v.Kinds), {v.Value});
}

}  // namespace

std::string ContactSheet(const model::Contact& c) {
  std::string out;
  AppendPart(out, "Name", {interchange::DisplayName(c)});
  // The family name alone too when it is not the name's last word, so that
  // "St John" reads as one name.
  AppendPart(out, "Family name", {c.Name.Family.find(' ') != std::string::npos ? c.Name.Family : ""});
  AppendPart(out, "Nickname", {c.Nickname});
  AppendPart(out, "Organisation", {c.Organization});
  AppendPart(out, "Title", {c.Title});
  for (const model::PostalAddress& a : c.Addresses) AppendPart(out, WithKinds("Address", a.Kinds), AddressLines(a));
  AppendValues(out, "Phone", c.Phones);
  AppendValues(out, "E-mail", c.Emails);
  AppendValues(out, "Web page", c.Urls);
  AppendPart(out, "Birthday", {c.Birthday});
  AppendPart(out, "Note", LinesOf(c.Note));
  AppendPart(out, "UID", {c.Uid});
  AppendPart(out, "Kept", c.OtherProperties);
  return out;
}

}  // namespace kelto::keltoadr::batch
