/*
 * Reads a card as exactly one contact and uses that reading to tell whether a contact still
 * matches its card.
 */
#include "keltoadr/batch/single_card.hpp"

#include <vector>

#include "interchange/read_result.hpp"
#include "interchange/vcard_contact_reader.hpp"
#include "model/three_way_merge.hpp"

namespace kelto::keltoadr::batch {

std::optional<model::Contact> ParseCard(const std::string& text) {
  // Everyone read is collected, so that a second contact is noticed and the text refused.
  std::vector<model::Contact> people;
  try {
    interchange::ReadVcardContacts(text, [&](interchange::ReadContact&& read) {
      people.push_back(std::move(read.contact));
      return true;
    });
  } catch (const interchange::ReadError&) {
    return std::nullopt;
  }
  if (people.size() != 1) return std::nullopt;
  return std::move(people.front());
}

bool Unchanged(const model::Contact& person, const std::string& card) {
  const std::optional<model::Contact> base = ParseCard(card);
  // A card that does not parse as one contact counts as changed.
  return base && *base == model::WithoutLostValues(person);
}

}  // namespace kelto::keltoadr::batch
