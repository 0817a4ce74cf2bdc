/*
 * Turns an abook file into calls on a handler: begin at a person's header line, key for the lines
 * below it, and finish at the next header or the end of the text, when the person is complete.
 */
#include "interchange/abook_sections.hpp"

#include "interchange/input_text.hpp"
#include "interchange/read_result.hpp"
#include "text/ascii.hpp"

namespace kelto::interchange {

void ForEachAbookSection(std::string_view text, const AbookSectionHandler& handler) {
  bool person = false;  // the section being read is a person's
  bool anySection = false, more = true;
  ForEachLine(text, [&](const Line& line) {
    std::string_view t = text::Trim(line.text, text::kBlanksAndBreaks);
    if (t.empty() || t[0] == '#') return true;
    if (t.front() == '[' && t.back() == ']') {
      if (person) more = handler.finish();
      anySection = true;
      person = text::AsciiLower(t) != "[format]";
      if (person) handler.begin(line.number);
      return more;
    }
    // The first '=' splits the line, so a value may hold more of them: "url=a?b=c" gives the value
    // "a?b=c".
    std::size_t eq = t.find('=');
    if (person && eq != std::string_view::npos) {
      handler.key(text::AsciiLower(text::Trim(t.substr(0, eq), text::kBlanksAndBreaks)), t.substr(eq + 1));
    }
    return true;
  });
  // No header follows the last person, so it is finished here, unless an earlier finish has asked
  // to stop.
  if (person && more) handler.finish();
  if (!anySection) throw ReadError(0, "no abook sections in it (no [format] or [0] line)");
}

}  // namespace kelto::interchange
