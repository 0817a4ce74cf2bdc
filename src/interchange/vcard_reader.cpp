/*
 * Reduces each card to a person with one name and one address and hands it to the sink. Take only
 * collects candidates as the properties come; PersonOf chooses between them when the card ends,
 * because N, FN and ADR may stand in any order. The sink's answer travels back through Finish to
 * stop or continue the reading.
 */
#include "interchange/vcard_reader.hpp"

#include <algorithm>
#include <optional>
#include <tuple>

#include "interchange/input_text.hpp"
#include "interchange/person_builder.hpp"
#include "interchange/vcard_cards.hpp"
#include "interchange/vcard_properties.hpp"
#include "text/ascii.hpp"

namespace kelto::interchange {
namespace {

struct Card {
  int line = 0;
  // Empty optionals mean not seen yet, so a first N with no text in it still keeps a later N out.
  std::optional<std::vector<std::string>> n;
  std::optional<std::string> fn;
  std::optional<std::vector<std::string>> adr;
  bool adrPreferred = false;
};

bool Preferred(const VcardProperty& p) {
  return std::any_of(p.types.begin(), p.types.end(), [](const std::string& t) { return t == "HOME" || t == "PREF"; });
}

void Take(Card& card, const VcardProperty& p) {
  if (p.name == "N" && !card.n) card.n = VcardComponents(p.value);
  if (p.name == "FN" && !card.fn) card.fn = VcardText(p.value);
  // The first address is held until a preferred one replaces it, and that one stays: of WORK, HOME
  // and PREF in this order, HOME is kept.
  if (p.name == "ADR" && (!card.adr || (!card.adrPreferred && Preferred(p)))) {
    card.adr = VcardComponents(p.value);
    card.adrPreferred = Preferred(p);
  }
}

// The view points into parts, so it must be used while the card is unchanged.
std::string_view Component(const std::vector<std::string>& parts, std::size_t i) {
  return i < parts.size() ? std::string_view(parts[i]) : std::string_view();
}

Person PersonOf(const Card& card) {
  Person person;
  if (card.n) {
    person.LastName = Component(*card.n, 0);
    person.FirstName = Component(*card.n, 1);
  }
  // An N such as ";;;;" is present but names nobody, so FN is tried then too.
  if (text::Trim(person.LastName, text::kBlanksAndBreaks).empty() &&
      text::Trim(person.FirstName, text::kBlanksAndBreaks).empty() && card.fn) {
    std::tie(person.FirstName, person.LastName) = SplitFullName(*card.fn);
  }
  if (card.adr) {
    const auto& adr = *card.adr;
    std::string_view street = Component(adr, 2);
    person.Street = text::Trim(street, text::kBlanksAndBreaks).empty() ? Component(adr, 1) : street;
    person.CityStateZip = JoinWithBlanks({Component(adr, 3), Component(adr, 4), Component(adr, 5)});
  }
  return person;
}

// A card without a name still counts, so that it is reported skipped.
// Whether the sink wants more.
bool Finish(const Card& card, const PersonSink& sink) { return sink(BuildPerson(PersonOf(card), card.line)); }

}  // namespace

void ReadVcard(std::string_view text, const PersonSink& sink) {
  Card card;
  ForEachVcardCard(text, {[&](int line) {
                            card = Card{line, {}, {}, {}, false};
                          },
                          [&](const VcardProperty& p) { Take(card, p); }, [&] { return Finish(card, sink); }});
}

}  // namespace kelto::interchange
