#pragma once
// The pieces of a presorted mailing counted by the bundles the post sorts
// them in: a United States address by its 3-digit and its 5-digit ZIP code,
// any other by its postcode district (the outward code in the United
// Kingdom, the first three characters in Canada and Ireland, the first two
// elsewhere). A label without a country goes where DestinationOf says
// (keltoadr/batch/label_order.hpp).
// Each person is one piece, whatever the copies.

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "keltoadr/batch/label_text.hpp"

namespace kelto::keltoadr::batch {

struct Bundle {
  std::string Country;  // alpha-2 code, "" unknown
  std::string Level;    // "zip3", "zip5", "district" or "none" (no postal code)
  std::string Code;
  int Pieces = 0;

  bool operator==(const Bundle&) const = default;
};

class BundleTally {
 public:
  explicit BundleTally(std::string home) : home_(std::move(home)) {}

  void Add(const LabelText& label);

  int Pieces() const { return pieces_; }
  // In the order first met: with the labels in postal code order, each
  // 3-digit ZIP comes before its 5-digit ones.
  const std::vector<Bundle>& Bundles() const { return bundles_; }

  std::string Csv() const;      // a header row, then a row a bundle
  std::string Summary() const;  // for standard error, a line a bundle

 private:
  void Count(std::string_view country, std::string_view level, std::string code);

  std::string home_;
  int pieces_ = 0;
  std::vector<Bundle> bundles_;
  std::unordered_map<std::string, std::size_t> found_;
};

}  // namespace kelto::keltoadr::batch
