#pragma once
// The people of an import's files taken as they are read, each projected
// onto its record (model/contact_projection.hpp) and held beside its whole
// contact only while the import can still take them all: once more
// different people to add are read than names.dat can number, the import
// can only be refused, whatever the database holds, so reading stops there
// instead of holding a file of a million rows in memory.

#include <string>

#include "interchange/contact_read.hpp"
#include "keltoadr/batch/hash_table.hpp"
#include "keltoadr/batch/import_plan.hpp"

namespace kelto::keltoadr::batch {

class ImportIntake {
 public:
  // Where file's contacts go as they are read: into file.people, which
  // must outlive it; false (read no further) once the import is too large.
  interchange::ContactSink Into(SourceFile& file);

  // "file:line" of the person past the limit; "" while there is none.
  const std::string& TooMany() const { return tooMany_; }

 private:
  // The hashes of the duplicate keys of the people to add so far: a count
  // that only stops a read, where two keys of one hash make it one too few.
  HashTable keys_;
  std::string tooMany_;
};

}  // namespace kelto::keltoadr::batch
