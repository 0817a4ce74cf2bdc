#pragma once
// What line entry takes. The operations themselves are declared in
// console.hpp, the item parsers InputNumber and InputText use in
// text/input_items.hpp.

#include <cstddef>

namespace kelto::console {

// Longest entry line entry takes; one more character rings the bell.
inline constexpr std::size_t kMaxEntry = 255;

}  // namespace kelto::console
