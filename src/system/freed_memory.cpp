#include "system/freed_memory.hpp"

#include <cstdlib>  // which defines __GLIBC__ when glibc is the C library

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace kelto::sys {
namespace {

// Far above the people, records and index entries made one by one, far
// below the file's bytes, the vectors of records and the index.
constexpr int kLargeBlock = 256 * 1024;

}  // namespace

void MapLargeBlocks() {
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, kLargeBlock);
#endif
}

void ReturnFreedPages() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace kelto::sys
