// kelto-sample-db: writes a generated address database for trying the
// programs out and for benchmarks.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

#include "tools/sample_database.hpp"

// Options are read left to right, so a repeated one replaces the earlier value and the last DIR
// wins. The exit status is 2 for bad arguments, 1 when generating or writing throws, and 0
// otherwise, including after --help.
int main(int argc, char** argv) {
  kelto::sample::Options options;
  bool withIndex = false;
  std::string dir = ".";
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "-n" && i + 1 < argc)
      options.records = std::atoi(argv[++i]);
    else if (a == "-s" && i + 1 < argc)
      options.seed = static_cast<std::uint32_t>(std::strtoul(argv[++i], nullptr, 10));
    else if (a == "-d" && i + 1 < argc)
      options.deletedPercent = std::atoi(argv[++i]);
    else if (a == "--index")
      withIndex = true;
    else if (a == "--help" || a == "-h") {
      std::puts(
          "usage: kelto-sample-db [-n RECORDS] [-s SEED] [-d DELETED%] [--index] [DIR]\n"
          "Writes names.dat (and names.ndx with --index) into DIR, e.g.\n"
          "  kelto-sample-db -n 32767 --index /tmp/big");
      return 0;
    } else if (!a.empty() && a[0] != '-')
      dir = a;
    else {
      // An option without its value also lands here: for a lone -n, i + 1 equals argc, so the -n
      // branch is passed over.
      std::fprintf(stderr, "kelto-sample-db: unknown option %s (try --help)\n", a.c_str());
      return 2;
    }
  }
  // Records casts each record number to std::int16_t, whose largest value is 32767.
  if (options.records < 0 || options.records > 32767) {
    std::fprintf(stderr, "kelto-sample-db: RECORDS must be 0 to 32767\n");
    return 2;
  }
  try {
    kelto::sample::WriteDatabase(dir, kelto::sample::Records(options), withIndex);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kelto-sample-db: %s\n", e.what());
    return 1;
  }
  return 0;
}
