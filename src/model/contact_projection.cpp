/*
 * Builds a record from a contact, with a note of what each field lost. Text is trimmed, converted
 * to code page 437 and only then measured and fitted, so widths count converted bytes. Converted
 * only ever sets its flags, which lets several parts share one FieldLoss; Fitted assigns Cut and
 * NothingShown afresh, so it runs once for a field, after the conversions.
 */
#include "model/contact_projection.hpp"

#include <string>
#include <string_view>
#include <vector>

#include "model/locality_line.hpp"
#include "model/postal_format.hpp"
#include "text/ascii.hpp"
#include "text/to_cp437.hpp"

namespace kelto::model {
namespace {

std::string_view Trimmed(std::string_view s) { return text::Trim(s, text::kBlanksAndBreaks); }

// A part of the contact in code page 437, with what the conversion changed
// told into loss.
std::string Converted(std::string_view utf8, std::size_t room, FieldLoss& loss) {
  text::Cp437Text converted = text::Utf8ToCp437(Trimmed(utf8), room);
  for (const text::Cp437Change& change : converted.changes) {
    (change.kind == text::Cp437Change::Kind::Dropped ? loss.Dropped : loss.Transliterated) = true;
  }
  // Trimmed again, since a character left out at an end can leave a blank there.
  return std::string(Trimmed(converted.text));
}

// The field's text fitted to width, noting a cut and a text that came to
// nothing.
std::string Fitted(std::string text, std::string_view source, std::size_t width, FieldLoss& loss) {
  loss.Cut = text.size() > width;
  // A source of blanks alone is no loss.
  loss.NothingShown = text.empty() && !Trimmed(source).empty();
  return FitField(text, width);
}

std::string FittedText(std::string_view utf8, std::size_t width, FieldLoss& loss) {
  return Fitted(Converted(utf8, width, loss), utf8, width, loss);
}

// Views into the contact, valid only while it lives unchanged.
struct RecordName {
  std::string_view first, last;
};

// A person's names; one name alone, whichever the contact has, is the last.
RecordName NameOf(const Contact& contact) {
  const ContactName& name = contact.Name;
  // LastNameSource in contact_reprojection.cpp looks for the last name in this same order; a
  // change to one needs the other changed too.
  if (!Trimmed(name.Family).empty()) return {name.Given, name.Family};
  for (std::string_view alone : {std::string_view(name.Given), std::string_view(contact.Organization)}) {
    if (!Trimmed(alone).empty()) return {{}, alone};
  }
  return {{}, name.Formatted};
}

// The first street line, and the second after it when both fit; a line
// left out is a cut.
std::string StreetOf(const PostalAddress& address, FieldLoss& loss) {
  std::vector<std::string> lines;
  // Gathers the lines as given, so Fitted can tell an empty street from one whose text was all
  // lost.
  std::string source;
  for (const std::string& line : address.StreetLines) {
    source += line;
    // A line that converts to nothing takes no place, so the next one can move up.
    if (std::string converted = Converted(line, kStreetWidth, loss); !converted.empty()) lines.push_back(converted);
  }
  std::string street = lines.empty() ? std::string() : lines[0];
  // The 1 is the joining space: lines of 12 and 7 bytes need 20.
  bool joined = lines.size() > 1 && street.size() + 1 + lines[1].size() <= kStreetWidth;
  if (joined) street += " " + lines[1];
  street = Fitted(street, source, kStreetWidth, loss);
  // Comes after Fitted, which overwrites Cut. Three lines with two joined give 3 > 2, a cut; two
  // that do not fit together give 2 > 1, also a cut.
  loss.Cut = loss.Cut || lines.size() > (joined ? 2u : 1u);
  return street;
}

std::string CityStateZipOf(const PostalAddress& address, FieldLoss& loss) {
  const CountryPostalFormat* country = FindCountryOf(address);
  std::string_view form = country ? country->LocalityLine : kUnknownCountryLocalityLine;
  // The three parts report into the one loss of the field they share.
  LocalityParts parts{Converted(address.Locality, kCityStateZipWidth, loss),
                      Converted(address.Region, kCityStateZipWidth, loss),
                      Converted(address.PostalCode, kCityStateZipWidth, loss)};
  return Fitted(FormatLocalityLine(form, parts), address.Locality + address.Region + address.PostalCode,
                kCityStateZipWidth, loss);
}

}  // namespace

ContactProjection ProjectContact(const Contact& contact, std::int16_t recordNo) {
  ContactProjection out;
  auto loss = [&out](RecordField field) -> FieldLoss& { return out.Losses[static_cast<std::size_t>(field)]; };
  RecordName name = NameOf(contact);
  out.Record.FirstName = FittedText(name.first, kFirstNameWidth, loss(RecordField::FirstName));
  out.Record.LastName = FittedText(name.last, kLastNameWidth, loss(RecordField::LastName));
  // Only the first address is projected; with none, both address fields stay as the new record has
  // them and report no loss.
  if (!contact.Addresses.empty()) {
    const PostalAddress& address = contact.Addresses.front();
    out.Record.Street = StreetOf(address, loss(RecordField::Street));
    out.Record.CityStateZip = CityStateZipOf(address, loss(RecordField::CityStateZip));
  }
  out.Record.RecordNo = recordNo;
  return out;
}

}  // namespace kelto::model
