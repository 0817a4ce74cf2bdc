#pragma once
// Locality parts as the tests' failure messages show them.

#include <ostream>

#include "model/locality_line.hpp"

namespace kelto::model {

inline void PrintTo(const LocalityParts& parts, std::ostream* out) {
  *out << "{\"" << parts.Locality << "\", \"" << parts.Region << "\", \"" << parts.PostalCode << "\"}";
}

}  // namespace kelto::model
