// kelto-bench-store DIR: the contact store made from DIR's names.dat, as the
// first command that needs the whole contact makes it, for the start-up
// figures with a store present (bench/terminal_session.py).

#include <unistd.h>

#include <cstdio>

#include "model/names_file.hpp"
#include "model/store_agreement.hpp"
#include "system/failure.hpp"

int main(int argc, char** argv) {
  if (argc != 2 || chdir(argv[1]) != 0) {
    std::fprintf(stderr, "usage: kelto-bench-store DIR\n");
    return 2;
  }
  try {
    kelto::model::MakeStoreFromNames(kelto::model::NamesFile::Open());
  } catch (const kelto::sys::Failure& failure) {
    std::fprintf(stderr, "kelto-bench-store: %s\n", failure.Message().c_str());
    return 1;
  }
  return 0;
}
