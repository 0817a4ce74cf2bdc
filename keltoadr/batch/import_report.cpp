/*
 * Turns a finished plan into text for the user: a line for each person that needs one, one counted
 * summary, and a yes or no on whether someone was skipped. All of it goes by the verdicts, and the
 * texts follow each verdict back to its file for the contact, line and notes. They must therefore
 * be made while the files still hold their people, before the write lets the contacts go. The
 * summary's counters are tables tied by position to fields, losses and enum values.
 */
#include "keltoadr/batch/import_report.hpp"

#include <algorithm>
#include <array>

#include "model/contact_pack.hpp"
#include "text/from_cp437.hpp"

namespace kelto::keltoadr::batch {
namespace {

using interchange::Field;
using interchange::Note;

const std::vector<Note>& NotesOf(const PersonVerdict& v) { return v.file->people.NotesAt(v.person); }

model::Contact ContactOf(const PersonVerdict& v) { return model::UnpackContact(v.file->people.ContactAt(v.person)); }

std::string Where(const PersonVerdict& v) {
  return v.file->name + ":" + std::to_string(v.file->people.LineAt(v.person));
}

// The name as the file has it: "Smith, John", "Cher", "Acme Ltd".
std::string NameOf(const model::Contact& c) {
  const model::ContactName& n = c.Name;
  if (!n.Given.empty() && !n.Family.empty()) return n.Family + ", " + n.Given;
  // With half of the name missing, the first of these that is not empty stands alone, so an
  // organisation shows only when there is neither family nor given name.
  for (const std::string* one : {&n.Family, &n.Given, &c.Organization, &n.Formatted}) {
    if (!one->empty()) return *one;
  }
  return "(no name)";
}

// The order is shared with kLossWords in RecordKinds, since Summary pairs the two by position.
constexpr std::array<Note::Kind, 3> kLossKinds = {Note::Kind::Transliterated, Note::Kind::Dropped,
                                                  Note::Kind::Shortened};

std::string_view KindText(Note::Kind kind) {
  switch (kind) {
    case Note::Kind::Transliterated: return "letters transliterated";
    case Note::Kind::Dropped: return "characters without a form dropped";
    case Note::Kind::Shortened: return "cut at its width";
    case Note::Kind::NoLastName: break;
  }
  return "";
}

// Per field: `last name "Zólc-Wisniewska" in the record (letters
// transliterated, cut at its width)`.
std::string ChangesOf(const std::vector<Note>& notes) {
  std::string text;
  for (Field field : interchange::kFields) {
    std::string kinds, stored;
    for (const Note& n : notes) {
      if (n.field != field) continue;
      if (!kinds.empty()) kinds += ", ";
      kinds += KindText(n.kind);
      // Each note overwrites the one before, so the text quoted is that of the field's last note.
      stored = n.stored;
    }
    if (kinds.empty()) continue;
    if (!text.empty()) text += "; ";
    text.append(interchange::FieldLabel(field)).append(" \"").append(text::Cp437TextToUtf8(stored));
    text.append("\" in the record (").append(kinds).append(")");
  }
  return text;
}

std::string LineOf(const PersonVerdict& v) {
  // Someone imported without notes needs no line; the empty string tells ReportLines to leave it
  // out.
  if (v.verdict == Verdict::Imported && NotesOf(v).empty()) return "";
  // Answered before the notes are looked at: what the record of a merged person would have lost is
  // not reported.
  if (v.verdict == Verdict::Merged) {
    const std::string into =
        v.earlier ? "the person of " + Where(*v.earlier) : "#" + std::to_string(v.intoSlot) + " on file";
    return Where(v) + ": " + NameOf(ContactOf(v)) + ": merged into " + into;
  }
  std::string line = Where(v);
  line.append(": ").append(NameOf(ContactOf(v))).append(": ");
  switch (v.verdict) {
    case Verdict::NoName: return line.append("skipped: no name");
    case Verdict::NothingShown: return line.append("skipped: no letter code page 437 can show");
    case Verdict::OnFile: return line.append("skipped: already on file at the same address");
    case Verdict::EarlierInImport:
      return line.append("skipped: already on file at the same address (from ").append(Where(*v.earlier)).append(")");
    case Verdict::Merged:
    case Verdict::Imported: break;
  }
  return line.append(ChangesOf(NotesOf(v))).append(", kept whole in the store");
}

bool Has(const std::vector<Note>& notes, Field field, Note::Kind kind) {
  return std::any_of(notes.begin(), notes.end(), [&](const Note& n) { return n.field == field && n.kind == kind; });
}

// One kind of the summary: "1 phone" or "2 phones", then its words.
struct Kind {
  const char* one;
  const char* many;
  const char* words;
  std::size_t n = 0;
};

// The phone kind gives "1 phone only in the store" for 1 and "2 phones only in the store" for 2;
// words bring their own leading space or colon.
std::string Counted(const Kind& k) { return std::to_string(k.n) + " " + (k.n == 1 ? k.one : k.many) + k.words; }

// What the record of a kept person shortened: a kind per field and loss.
std::vector<Kind> RecordKinds() {
  // Must be in the order of interchange::kFields, which Summary indexes by k / 3. Kind 5 has 5 / 3
  // = 1 and 5 % 3 = 2: last names longer than the record.
  static constexpr std::array<std::array<const char*, 2>, 4> kFieldNouns = {
      {{"first name", "first names"}, {"last name", "last names"}, {"street", "streets"}, {"city line", "city lines"}}};
  static constexpr std::array<const char*, 3> kLossWords = {
      " transliterated in the record, kept whole in the store",
      " with characters the record cannot show, kept whole in the store",
      " longer than the record, kept whole in the store"};
  std::vector<Kind> kinds;
  for (const auto& noun : kFieldNouns) {
    for (const char* words : kLossWords) kinds.push_back({noun[0], noun[1], words});
  }
  return kinds;
}

// What only the store keeps of a kept person, in the order of the summary.
enum Part : std::size_t {
  kAddresses,
  kPhones,
  kEmails,
  kOrganisations,
  kTitles,
  kCountries,
  kNameParts,
  kNicknames,
  kBirthdays,
  kUrls,
  kNotes,
  kOthers,
  kPartCount
};

std::vector<Kind> StoreKinds() {
  const char* only = " only in the store";
  return {{"further address", "further addresses", only},
          {"phone", "phones", only},
          {"e-mail address", "e-mail addresses", only},
          {"organisation", "organisations", only},
          {"title", "titles", only},
          {"country", "countries", only},
          {"name part", "name parts", only},
          {"nickname", "nicknames", only},
          {"birthday", "birthdays", only},
          {"URL", "URLs", only},
          {"note", "notes", only},
          {"other property", "other properties", only}};
}

void CountStoreParts(const model::ContactOutline& c, std::vector<Kind>& kinds) {
  const bool personName = !c.Given.empty() || !c.Family.empty();
  // Only addresses after the first count: three give two, and the test keeps a contact with none
  // from taking the sum below zero.
  kinds[kAddresses].n += c.Addresses > 1 ? c.Addresses - 1 : 0;
  kinds[kPhones].n += c.Phones;
  kinds[kEmails].n += c.Emails;
  // Counted only beside a person's name; without one, NameOf shows the organisation as the name
  // itself.
  kinds[kOrganisations].n += personName && !c.Organization.empty();
  kinds[kTitles].n += !c.Title.empty();
  kinds[kCountries].n += c.FirstAddressHasCountry;
  // Each test adds 0 or 1, so a prefix and a suffix count as two name parts.
  kinds[kNameParts].n += !c.Prefix.empty() + !c.Additional.empty() + !c.Suffix.empty();
  kinds[kNicknames].n += !c.Nickname.empty();
  kinds[kBirthdays].n += !c.Birthday.empty();
  kinds[kUrls].n += c.Urls;
  kinds[kNotes].n += !c.Note.empty();
  kinds[kOthers].n += c.OtherProperties;
}

}  // namespace

std::string ReportLines(const ImportPlan& plan, const std::vector<SourceFile>& files) {
  std::string report;
  // The encoding lines of all files come before the first person's line.
  for (const SourceFile& file : files) {
    if (file.windows1252) report += file.name + ": not UTF-8: read as Windows-1252\n";
  }
  for (const PersonVerdict& v : plan.people) {
    if (std::string line = LineOf(v); !line.empty()) report += line + "\n";
  }
  return report;
}

std::string Summary(const ImportPlan& plan) {
  Kind kept{"person", "people", " kept"};
  std::vector<Kind> merged = {{"person", "people", " merged into contacts on file"},
                              {"person", "people", " merged into people earlier in the import"}};
  std::vector<Kind> record = RecordKinds(), store = StoreKinds();
  std::vector<Kind> skipped = {{"skipped", "skipped", " already on file at the same address"},
                               {"skipped", "skipped", " without a name"},
                               {"skipped", "skipped", ": no letter code page 437 can show"}};
  for (const PersonVerdict& v : plan.people) {
    // continue goes on to the next person, so only those imported reach the counts below the
    // switch.
    switch (v.verdict) {
      case Verdict::OnFile:
      case Verdict::EarlierInImport: ++skipped[0].n; continue;
      case Verdict::NoName: ++skipped[1].n; continue;
      case Verdict::NothingShown: ++skipped[2].n; continue;
      // earlier is set only when the target is a person of the import, which picks the second
      // counter.
      case Verdict::Merged: ++merged[v.earlier ? 1 : 0].n; continue;
      case Verdict::Imported: break;
    }
    ++kept.n;
    const std::vector<Note>& notes = NotesOf(v);
    // Has answers once per person, so two notes of one kind on one field still count as one.
    for (std::size_t k = 0; k < record.size(); ++k)
      record[k].n += Has(notes, interchange::kFields[k / kLossKinds.size()], kLossKinds[k % kLossKinds.size()]);
    // Counted from the packed contact, which is not unpacked for it.
    CountStoreParts(model::OutlineOf(v.file->people.ContactAt(v.person)), store);
  }
  // The kept people are named even when there are none; the other kinds appear only once something
  // was counted.
  std::string summary = Counted(kept);
  for (const std::vector<Kind>* kinds : {&merged, &record, &store, &skipped}) {
    for (const Kind& k : *kinds) {
      if (k.n > 0) summary += "; " + Counted(k);
    }
  }
  return summary;
}

bool AnyNotKept(const ImportPlan& plan) {
  // A plan without people gives false.
  return std::any_of(plan.people.begin(), plan.people.end(), [](const PersonVerdict& v) {
    return v.verdict != Verdict::Imported && v.verdict != Verdict::Merged;
  });
}

}  // namespace kelto::keltoadr::batch
