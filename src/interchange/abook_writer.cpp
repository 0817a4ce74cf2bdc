/*
 * Builds the whole file as one string, converting the values from code page 437 to UTF-8 on the
 * way.
 */
#include "interchange/abook_writer.hpp"

#include "text/from_cp437.hpp"

namespace kelto::interchange {
namespace {

void AppendKey(std::string& out, std::string_view key, std::string_view cp437) {
  if (cp437.empty()) return;
  out += key;
  out += '=';
  text::AppendCp437AsUtf8(out, cp437);
  out += '\n';
}

}  // namespace

std::string WriteAbook(const std::vector<Person>& people) {
  // version: the file format of abook 0.6.1, which this is.
  std::string out = "# abook addressbook file\n\n[format]\nprogram=keltoadr\nversion=0.6.1\n\n\n";
  // 96 bytes a person is an estimate that saves reallocations; longer records still fit, as the
  // string grows.
  out.reserve(out.size() + people.size() * 96);
  std::string name;
  for (std::size_t i = 0; i < people.size(); ++i) {
    const Person& p = people[i];
    name = p.FirstName;
    // The blank goes in only between two names, so a person with just a last name gets no leading
    // blank.
    if (!name.empty() && !p.LastName.empty()) name += ' ';
    name += p.LastName;
    out += '[';
    // The number is the place in people, so a person whose fields are all empty still takes a
    // section and the numbering has no gaps.
    out += std::to_string(i);
    out += "]\n";
    AppendKey(out, "name", name);
    AppendKey(out, "address", p.Street);
    AppendKey(out, "city", p.CityStateZip);
    out += '\n';
  }
  return out;
}

}  // namespace kelto::interchange
