/*
 * Renders groups of probable duplicates twice, as text to read and as JSON. Both forms walk the
 * groups in the order given and use each member as an index into the candidates, so the groups
 * must have been found over those same vectors in the same order. Nothing is sorted or filtered
 * here.
 */
#include "keltoadr/batch/duplicates_output.hpp"

#include "interchange/contact_text.hpp"
#include "keltoadr/batch/contact_choice.hpp"
#include "keltoadr/batch/json_text.hpp"

namespace kelto::keltoadr::batch {
namespace {

// Two reasons read "text (value); text (value)"; a group without reasons gives an empty string.
std::string Reasons(const model::DuplicateGroup& group) {
  std::string line;
  for (const model::DuplicateReason& reason : group.Reasons) {
    if (!line.empty()) line += "; ";
    line += std::string(model::RuleText(reason.Rule)) + " (" + reason.Value + ")";
  }
  return line;
}

}  // namespace

std::string DuplicatesText(const std::vector<model::DuplicateGroup>& groups, const Candidates& people) {
  std::string out;
  for (std::size_t g = 0; g < groups.size(); ++g) {
    if (g) out += "\n";
    out += std::to_string(g + 1) + ". " + Reasons(groups[g]) + "\n";
    for (std::size_t member : groups[g].Members) {
      const model::AddressRecord& record = people.Records[member];
      out += "   #" + std::to_string(record.RecordNo) + "  " + ShownRecord(record) + "\n";
    }
  }
  return out;
}

std::string DuplicatesJson(const std::vector<model::DuplicateGroup>& groups, const Candidates& people) {
  std::string out = "[";
  for (std::size_t g = 0; g < groups.size(); ++g) {
    // The separator goes before each group but the first, so no comma trails the last one.
    out += g ? ",\n " : "\n ";
    out += "{\"reasons\": [";
    const std::vector<model::DuplicateReason>& reasons = groups[g].Reasons;
    for (std::size_t r = 0; r < reasons.size(); ++r)
      out += std::string(r ? ", " : "") + "{\"rule\": " + JsonString(model::RuleName(reasons[r].Rule)) +
             ", \"text\": " + JsonString(model::RuleText(reasons[r].Rule)) +
             ", \"value\": " + JsonString(reasons[r].Value) + "}";
    out += "], \"contacts\": [";
    const std::vector<std::size_t>& members = groups[g].Members;
    for (std::size_t m = 0; m < members.size(); ++m) {
      const model::AddressRecord& record = people.Records[members[m]];
      out += std::string(m ? ", " : "") + "{\"slot\": " + std::to_string(record.RecordNo) +
             ", \"name\": " + JsonString(interchange::DisplayName(people.Contacts[members[m]])) +
             ", \"record\": " + JsonString(ShownRecord(record)) + "}";
    }
    out += "]}";
  }
  // With no groups the result is "[]" on one line; otherwise the closing bracket gets a line of
  // its own.
  return out + (groups.empty() ? "]\n" : "\n]\n");
}

}  // namespace kelto::keltoadr::batch
