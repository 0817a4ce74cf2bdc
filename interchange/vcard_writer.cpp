/*
 * Writes people as vCard 3.0 text, one card after another. WriteVcard escapes and converts each
 * field first, joins the pieces with the format's own semicolons, and hands each finished property
 * to AppendFolded, which cuts it and ends it with CR LF. The order matters: escaping a joined line
 * would escape its separators too.
 */
#include "interchange/vcard_writer.hpp"

#include "text/from_cp437.hpp"

namespace kelto::interchange {
namespace {

constexpr std::size_t kMaxLine = 75;

std::string Escaped(const std::string& cp437) {
  std::string utf8;
  for (char c : cp437) {
    // Tested on the CP437 byte, before conversion: these three are ASCII there, so no byte of a
    // converted character is taken for one.
    if (c == ',' || c == ';' || c == '\\') utf8.push_back('\\');
    AppendCp437AsUtf8(utf8, std::string_view(&c, 1));
  }
  return utf8;
}

bool StartsCharacter(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }

// line, then CR LF; cut before 75 octets, never inside a character, each
// continuation starting with a blank.
void AppendFolded(std::string& out, std::string_view line) {
  std::size_t room = kMaxLine;
  while (line.size() > room) {
    std::size_t cut = room;
    while (cut > 0 && !StartsCharacter(line[cut])) --cut;
    out.append(line.substr(0, cut));
    out += "\r\n ";
    line.remove_prefix(cut);
    // The leading blank counts towards the 75 octets. A line of 150 ASCII letters becomes 75, then
    // a blank and 74, then a blank and 1.
    room = kMaxLine - 1;
  }
  out.append(line);
  out += "\r\n";
}

std::string FullName(const std::string& first, const std::string& last) {
  return first.empty() ? last : last.empty() ? first : first + " " + last;
}

}  // namespace

std::string WriteVcard(const std::vector<Person>& people) {
  std::string out;
  out.reserve(people.size() * 128);
  for (const Person& p : people) {
    out += "BEGIN:VCARD\r\nVERSION:3.0\r\n";
    std::string last = Escaped(p.LastName), first = Escaped(p.FirstName);
    AppendFolded(out, "N:" + last + ";" + first + ";;;");
    AppendFolded(out, "FN:" + FullName(first, last));
    if (!p.Street.empty() || !p.CityStateZip.empty()) {
      // The city, state and zip are one field here, so all of it goes in the locality place, and
      // region, postal code and country stay empty.
      AppendFolded(out, "ADR:;;" + Escaped(p.Street) + ";" + Escaped(p.CityStateZip) + ";;;");
    }
    out += "END:VCARD\r\n";
  }
  return out;
}

}  // namespace kelto::interchange
