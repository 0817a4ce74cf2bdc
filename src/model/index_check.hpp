#pragma once
// The full check of a parsed names.ndx against names.dat: every entry must
// hold a key its record can have (model/record_key.hpp). A load runs it
// when the stamp (model/index_stamp.hpp) does not prove the index current.

#include "model/index.hpp"
#include "model/names_file.hpp"

namespace kelto::model {

// Whether each entry fits its record. entries must be one per record of
// names, their record numbers 1 to RecordCount each once, as the parser
// (model/index_file.hpp) lets through. names.dat is read in order, a block
// at a time; one cut shorter since it was opened does not fit, and any
// other failure to read it throws as NamesFile::Scan does.
bool IndexFitsRecords(const Index& entries, const NamesFile& names);

}  // namespace kelto::model
