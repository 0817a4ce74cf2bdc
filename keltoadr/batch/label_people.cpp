#include "keltoadr/batch/label_people.hpp"

#include <utility>

#include "keltoadr/batch/address_input.hpp"
#include "keltoadr/batch/label_order.hpp"
#include "keltoadr/batch/record_contacts.hpp"
#include "keltoadr/batch/record_label.hpp"
#include "keltoadr/batch/read_lock.hpp"
#include "interchange/contact_read.hpp"
#include "interchange/input_text.hpp"
#include "interchange/read_result.hpp"
#include "model/contact_projection.hpp"
#include "model/name_match.hpp"
#include "model/postal_label.hpp"
#include "model/read_only_open.hpp"
#include "model/record_contact.hpp"
#include "model/shared_database.hpp"
#include "text/ascii.hpp"
#include "text/to_cp437.hpp"

namespace kelto::keltoadr::batch {
namespace {

// As the import reports it: "people.csv:3: a quote left open".
PeopleFileError Unreadable(const std::string& path, const interchange::ReadError& e) {
  return PeopleFileError(path + (e.Line() > 0 ? ":" + std::to_string(e.Line()) : "") + ": " + e.Reason());
}

using LabelEach = std::function<void(const LabelText& label, std::string_view nameKey)>;

// Each contact of text that the import keeps to each, as its label and the
// key its record would have in the index.
void ReadPeople(const std::string& path, std::string_view text, const LabelChoice& choice, const LabelEach& each) {
  try {
    interchange::ReadContactText(text, std::nullopt, {}, [&](interchange::ReadContact&& c) {
      const model::AddressRecord record = model::ProjectContact(c.contact, 0).Record;
      const std::string last(text::Trim(record.LastName));
      if (last.empty()) return true;  // the import skips a person without a last name
      const std::string key = model::TrimmedKey(last, text::Trim(record.FirstName));
      each(choice.lines == LabelLines::Record ? RecordLabel(record) : PostalLabelText(c.contact, choice.homeCountry),
           key);
      return true;
    });
  } catch (const interchange::ReadError& e) {
    throw Unreadable(path, e);
  }
}

}  // namespace

LabelText PostalLabelText(const model::Contact& contact, std::string_view homeCountry) {
  model::PostalLabel postal = model::PostalLabelOf(contact, homeCountry);
  return {std::move(postal.Name), std::move(postal.Lines), false, std::move(postal.PostalCode),
          std::move(postal.Country)};
}

ChosenPeople ChosenPeople::Matching(std::string_view name, const LabelChoice& choice) {
  // Read under the shared lock: never half of an import, nor a change
  // another keltoadr is making, in names.dat or the store.
  const model::FileLock lock = LockForReading();
  model::DatabaseFiles db;
  model::OpenDatabaseReadOnly(db);
  // The name comes as UTF-8 from the command line; the index holds code page
  // 437, which typed keys become by this same rule.
  model::Index chosen = model::MatchingEntries(db.Index, text::Utf8ToCp437(name).text);
  ChosenPeople people;
  people.choice_ = choice;
  if (chosen.empty()) return people;
  std::vector<model::AddressRecord> all = db.Names.ReadAll();
  std::vector<model::AddressRecord> records;
  records.reserve(chosen.size());
  // Each record has one entry in the index, so each is taken once.
  for (const model::IndexEntry& entry : chosen)
    records.push_back(std::move(all[static_cast<std::size_t>(entry.RecordNo - 1)]));
  all = {};
  // They come in index order, which is the name order: no key to sort by.
  if (choice.lines == LabelLines::Record) {
    for (const model::AddressRecord& record : records) people.held_.Add(RecordLabel(record), {});
  } else {
    ForEachContactOfRecords(records, [&](const model::AddressRecord&, model::Contact&& contact) {
      people.held_.Add(PostalLabelText(contact, choice.homeCountry), {});
    });
  }
  people.order_ = LabelOrder(people.held_, choice.sort.value_or(LabelSort::Name), choice.homeCountry);
  people.count_ = people.held_.size();
  return people;
}

ChosenPeople ChosenPeople::OfFile(const std::string& path, const LabelChoice& choice) {
  AddressInput file = ReadAddressInput(path);
  if (!file.problem.empty()) throw PeopleFileError(path + ": cannot be read: " + file.problem);
  ChosenPeople people;
  people.choice_ = choice;
  if (file.bytes.empty()) return people;
  try {
    people.text_ = interchange::DecodeInput(std::move(file.bytes)).utf8;
  } catch (const interchange::ReadError& e) {
    throw Unreadable(path, e);
  }
  people.path_ = path;
  if (choice.sort.value_or(LabelSort::File) != LabelSort::File) {
    ReadPeople(path, people.text_, choice,
               [&](const LabelText& label, std::string_view key) { people.held_.Add(label, key); });
    people.text_ = {};
    people.order_ = LabelOrder(people.held_, *choice.sort, choice.homeCountry);
    people.count_ = people.held_.size();
    return people;
  }
  people.streamed_ = true;
  ReadPeople(path, people.text_, choice, [&](const LabelText&, std::string_view) { ++people.count_; });
  return people;
}

void ChosenPeople::ForEach(const PersonEach& each) const {
  if (streamed_)
    return ReadPeople(path_, text_, choice_, [&](const LabelText& label, std::string_view) { each(label); });
  for (std::size_t i : order_) each(held_.At(i));
}

}  // namespace kelto::keltoadr::batch
