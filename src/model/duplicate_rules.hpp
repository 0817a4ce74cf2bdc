#pragma once
// When two contacts are probably one person: they share an e-mail address
// (case folded), a phone number (model/phone_key.hpp), or a name
// (model/name_fold.hpp's fold) and a postal code or first street line; or
// their names differ only in how they were written in Latin letters, by
// initials ("J. Smith") or by a short form ("Bob", "Robert") while a postal
// code, street or phone agrees. A name alone never makes two contacts one:
// two people of one name live at different addresses, and a suffix ("Jr.")
// that differs keeps father and son apart.
//
// Each contact is filed under the keys these rules give it, and contacts
// that share a key are joined (union-find), so the work grows with the
// number of contacts, not their pairs; only contacts of one family name at
// one place are compared with each other, for the similar names.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/contact.hpp"

namespace kelto::model {

enum class DuplicateRule {
  Email,
  Phone,
  NamePostalCode,
  NameStreet,
  SimilarNamePostalCode,
  SimilarNameStreet,
  SimilarNamePhone,
};

// The rule's name for a script ("email", "similar-name-phone").
std::string_view RuleName(DuplicateRule rule);
// The rule in words ("same e-mail address").
std::string_view RuleText(DuplicateRule rule);

struct DuplicateReason {
  DuplicateRule Rule;
  std::string Value;  // what agreed, as the first of them wrote it

  bool operator==(const DuplicateReason&) const = default;
};

struct DuplicateGroup {
  std::vector<std::size_t> Members;  // positions in the contacts, ascending
  std::vector<DuplicateReason> Reasons;
};

// The groups of two or more among people, by their first member; a phone
// without a country code is read in homeCountry's numbering
// (model::HomeCountry()).
std::vector<DuplicateGroup> FindDuplicates(std::span<const Contact> people, std::string_view homeCountry);

}  // namespace kelto::model
