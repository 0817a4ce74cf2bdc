// The records of names.dat, the input being the whole file, in a scratch
// directory. The record count is the whole 82-byte records; each record
// read alone is the one read with all others, its RecordNo its position;
// encoded again it gives back its bytes but the number; a record number
// outside the file is refused.

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "model/names_file.hpp"
#include "system/failure.hpp"
#include "fuzz/check.hpp"

using namespace kelto::model;
using kelto::fuzz::Require;

namespace {

std::filesystem::path scratch;
int home = -1;  // the directory libFuzzer was started in, for its own paths

void RemoveScratch() { std::filesystem::remove_all(scratch); }

// In the scratch directory while it lives, where NamesFile finds names.dat.
struct InScratch {
  InScratch() { std::filesystem::current_path(scratch); }
  ~InScratch() { Require(fchdir(home) == 0, "cannot return from the scratch directory"); }
};

void WriteNamesFile(std::string_view bytes) {
  std::ofstream out(kNamesFile, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  Require(out.good(), "cannot write the scratch names.dat");
}

bool RefusesRecord(const NamesFile& file, int n) {
  try {
    file.Read(n);
  } catch (const kelto::sys::Failure& failure) {
    return failure.Message() == "Bad record number";
  }
  return false;
}

void CheckRecord(const NamesFile& file, const AddressRecord& record, int n, const char* bytes) {
  Require(record.RecordNo == n, "a record whose number is not its position");
  Require(file.Read(n) == record, "a record read alone differs from the one read with all");
  RecordBytes stored;
  std::copy_n(bytes, kRecordSize, stored.data());
  RecordBytes again = EncodeRecord(record);
  Require(std::equal(again.begin(), again.end() - 2, stored.begin()), "a record does not encode back to its bytes");
  AddressRecord decoded = DecodeRecord(stored);
  Require(EncodeRecord(decoded) == stored, "decoded and encoded, a record changes");
  Require(IsDeleted(decoded) == (bytes[kFirstNameWidth] == DeletedMark), "the deleted mark misread");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char dir[] = "/tmp/kelto-fuzz-records-XXXXXX";
  Require(mkdtemp(dir) != nullptr, "cannot make a scratch directory");
  scratch = dir;
  home = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  Require(home >= 0, "cannot open the start directory");
  std::atexit(RemoveScratch);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes = kelto::fuzz::AsText(data, size);
  InScratch inScratch;
  WriteNamesFile(bytes);
  NamesFile file = NamesFile::Open();
  int count = static_cast<int>(std::min<std::size_t>(size / kRecordSize, kMaxRecords));
  Require(file.RecordCount() == count, "a record count that is not the whole records");
  std::vector<AddressRecord> records = file.ReadAll();
  Require(records.size() == static_cast<std::size_t>(count), "ReadAll of the wrong size");
  for (int n = 1; n <= count; ++n)
    CheckRecord(file, records[static_cast<std::size_t>(n - 1)], n, bytes.data() + (n - 1) * kRecordSize);
  Require(RefusesRecord(file, 0) && RefusesRecord(file, count + 1), "a record outside the file was read");
  return 0;
}
