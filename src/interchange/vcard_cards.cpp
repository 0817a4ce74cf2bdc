#include "interchange/vcard_cards.hpp"

#include "interchange/read_result.hpp"
#include "text/ascii.hpp"

namespace kelto::interchange {

void ForEachVcardCard(std::string_view text, const VcardCardHandler& handler) {
  bool open = false, any = false, more = true;
  ForEachVcardProperty(text, [&](const VcardProperty& p) {
    // Asked of BEGIN and END alone, not of every value: it copies the value.
    auto isVcard = [&] { return text::AsciiUpper(text::Trim(p.value, text::kBlanksAndBreaks)) == "VCARD"; };
    if (p.name == "BEGIN" && isVcard()) {
      if (open) more = handler.finish();  // the one before had no END
      handler.begin(p.line);
      open = any = true;
    } else if (p.name == "END" && open && isVcard()) {
      more = handler.finish();
      open = false;
    } else if (open) {
      handler.property(p);
    }
    return more;
  });
  if (open && more) handler.finish();
  if (!any) throw ReadError(0, "no vCard in it (no BEGIN:VCARD line)");
}

}  // namespace kelto::interchange
