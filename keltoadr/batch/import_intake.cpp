#include "keltoadr/batch/import_intake.hpp"

#include <functional>

#include "model/contact_pack.hpp"
#include "keltoadr/batch/import_duplicate.hpp"
#include "model/contact_projection.hpp"

namespace kelto::keltoadr::batch {
namespace {

using interchange::Note;

// A field of the record as a reader gives it: without the blanks that pad
// it to its width.
std::string Unpadded(std::string field) {
  field.erase(field.find_last_not_of(' ') + 1);
  return field;
}

// The record a contact is projected to, as the import's report reads a
// person: its four fields and a note per loss of each.
interchange::ReadPerson AsRead(const model::Contact& contact, int line) {
  const model::ContactProjection projection = model::ProjectContact(contact, 0);
  interchange::ReadPerson read;
  read.line = line;
  const model::AddressRecord& r = projection.Record;
  read.person = {Unpadded(r.FirstName), Unpadded(r.LastName), Unpadded(r.Street), Unpadded(r.CityStateZip)};
  for (std::size_t f = 0; f < model::kRecordFieldCount; ++f) {
    const model::FieldLoss& loss = projection.Losses[f];
    const interchange::Field field = interchange::kFields[f];
    auto note = [&](Note::Kind kind) { read.notes.push_back({kind, field, line, "", read.person[field]}); };
    if (loss.Transliterated) note(Note::Kind::Transliterated);
    if (loss.Dropped || loss.NothingShown) note(Note::Kind::Dropped);
    if (loss.Cut) note(Note::Kind::Shortened);
  }
  return read;
}

}  // namespace

interchange::ContactSink ImportIntake::Into(SourceFile& file) {
  return [this, &file](interchange::ReadContact&& c) {
    // As the plan counts them: each different person with a name the
    // record can show once.
    interchange::ReadPerson read = AsRead(c.contact, c.line);
    const std::uint64_t hash = std::hash<std::string>{}(DuplicateKey(c.contact));
    const bool named = HasName(c.contact);
    if (named && !read.person.LastName.empty() && !keys_.Find(hash, [](std::uint32_t) { return true; })) {
      keys_.Insert(hash, 0);
      if (keys_.size() > std::size_t{model::kMaxRecords}) {
        tooMany_ = file.name + ":" + std::to_string(c.line);
        return false;
      }
    }
    file.people.Add(std::move(read), model::PackContact(c.contact), named ? HeldKeyHash(hash) : 0);
    return true;
  };
}

}  // namespace kelto::keltoadr::batch
