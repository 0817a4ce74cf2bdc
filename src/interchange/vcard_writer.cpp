/*
 * Writes people as vCard text into one string. Each line with data is put together in LineWriter's
 * buffer between Start and End, then folded into the output; the fixed lines are short enough to
 * be appended directly with their own line ends.
 */
#include "interchange/vcard_writer.hpp"

#include "interchange/vcard_folding.hpp"
#include "text/from_cp437.hpp"

namespace kelto::interchange {
namespace {

// cp437 appended to line as UTF-8 with , ; \ escaped.
void AppendEscaped(std::string& line, std::string_view cp437) {
  // Code page 437 has one byte per character, so each can be checked and converted alone.
  for (char c : cp437) {
    if (c == ',' || c == ';' || c == '\\') line.push_back('\\');
    text::AppendCp437AsUtf8(line, std::string_view(&c, 1));
  }
}

// One content line built from its parts in line (a buffer kept between
// lines), then folded into out.
class LineWriter {
 public:
  explicit LineWriter(std::string& out) : out_(out) {}
  LineWriter& Start(std::string_view name) {
    line_.assign(name);
    return *this;
  }
  LineWriter& Text(std::string_view plain) {
    line_.append(plain);
    return *this;
  }
  LineWriter& Escaped(std::string_view cp437) {
    AppendEscaped(line_, cp437);
    return *this;
  }
  // Nothing reaches the output before this call, and the next Start discards what was not ended.
  void End() { AppendFoldedLine(out_, line_); }

 private:
  std::string& out_;
  std::string line_;
};

}  // namespace

std::string WriteVcard(const std::vector<Person>& people) {
  std::string out;
  // Only a starting size: longer cards make the string grow.
  out.reserve(people.size() * 160);
  LineWriter line(out);
  for (const Person& p : people) {
    out += "BEGIN:VCARD\r\nVERSION:3.0\r\n";
    // Separators go through Text, since Escaped would turn them into data.
    line.Start("N:").Escaped(p.LastName).Text(";").Escaped(p.FirstName).Text(";;;").End();
    line.Start("FN:").Escaped(p.FirstName);
    if (!p.FirstName.empty() && !p.LastName.empty()) line.Text(" ");
    line.Escaped(p.LastName).End();
    if (!p.Street.empty() || !p.CityStateZip.empty()) {
      // Seven components, with the street third and the city field fourth.
      line.Start("ADR:;;").Escaped(p.Street).Text(";").Escaped(p.CityStateZip).Text(";;;").End();
    }
    out += "END:VCARD\r\n";
  }
  return out;
}

}  // namespace kelto::interchange
