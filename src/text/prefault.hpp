#pragma once
// Memory about to be written, made present ahead of the writing.

#include <cstddef>

namespace kelto {

// Asks the kernel to give the pages under [data, data + size) all at once,
// as writing to each would: one call instead of a fault per page, the
// memory's contents unchanged. Only a hint: where the kernel cannot, the
// pages come at the first write as usual.
void PrefaultForWriting(void* data, std::size_t size);

}  // namespace kelto
