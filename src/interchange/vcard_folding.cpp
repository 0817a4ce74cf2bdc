/*
 * Folds a content line, moving each cut back to where a UTF-8 character starts.
 */
#include "interchange/vcard_folding.hpp"

namespace kelto::interchange {
namespace {

constexpr std::size_t kMaxLine = 75;

bool StartsCharacter(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }

}  // namespace

void AppendFoldedLine(std::string& out, std::string_view line) {
  std::size_t room = kMaxLine;
  while (line.size() > room) {
    std::size_t cut = room;
    while (cut > 0 && !StartsCharacter(line[cut])) --cut;
    out.append(line.substr(0, cut));
    out += "\r\n ";
    line.remove_prefix(cut);
    // The leading blank counts towards the limit: 200 ASCII octets become pieces of 75, 74 and 51.
    room = kMaxLine - 1;
  }
  out.append(line);
  out += "\r\n";
}

}  // namespace kelto::interchange
