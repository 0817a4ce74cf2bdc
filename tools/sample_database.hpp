#pragma once
// Realistic address databases for benchmarks and tests: names, streets and
// cities drawn from fixed lists with a fixed seed, so the same call always
// gives the same records, with a share of them deleted.

#include <cstdint>
#include <string>
#include <vector>

#include "model/address_record.hpp"
#include "model/index.hpp"

namespace kelto::sample {

struct Options {
  int records = 1000;
  std::uint32_t seed = 1987;
  int deletedPercent = 5;
};

// Records 1..records with RecordNo their position; no two live records share
// a squeezed key while the name lists allow it.
std::vector<model::AddressRecord> Records(const Options& options);

// The index a rebuild makes of records: trimmed keys, each record's
// position, sorted.
model::Index IndexOf(const std::vector<model::AddressRecord>& records);

// names.dat (and names.ndx when withIndex) written into dir.
void WriteDatabase(const std::string& dir, const std::vector<model::AddressRecord>& records, bool withIndex);

}  // namespace kelto::sample
