/*
 * Works out the order of held labels as a list of positions, leaving the labels themselves where
 * they are. The destination and ZIP rules here also serve the bundle tally, so sorting and
 * counting put a label in the same country.
 */
#include "keltoadr/batch/label_order.hpp"

#include <algorithm>
#include <numeric>
#include <tuple>

#include "text/ascii.hpp"

namespace kelto::keltoadr::batch {
namespace {

struct ZipKey {
  bool abroad;
  std::string country;
  bool noCode;
  std::string code;

  // Compared left to right with false before true: home before abroad, and labels with a code
  // before those without. The tuple holds references, so the key must outlive it.
  auto Tied() const { return std::tie(abroad, country, noCode, code); }
};

ZipKey ZipKeyOf(const HeldLabels& labels, std::size_t i, std::string_view home) {
  const std::string_view country = DestinationOf(labels.CountryAt(i), labels.PostalCodeAt(i), home);
  std::string code = SortedCode(labels.PostalCodeAt(i));
  // Braces evaluate left to right, so code.empty() is read before code is moved from. With no home
  // country, a label whose destination is also unknown counts as home and goes first.
  return {country != home, std::string(country), code.empty(), std::move(code)};
}

}  // namespace

std::string_view DestinationOf(std::string_view country, std::string_view code, std::string_view home) {
  if (!country.empty()) return country;
  if (!home.empty()) return home;
  return IsZipCode(code) ? "US" : "";
}

bool IsZipCode(std::string_view code) {
  auto digits = [](std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  // The length is tested first, so code[5] is read only in a ten-character code.
  return (code.size() == 5 || (code.size() == 10 && code[5] == '-' && digits(code.substr(6)))) &&
         digits(code.substr(0, 5));
}

std::string SortedCode(std::string_view code) {
  std::string sorted;
  for (char c : code) {
    if (c != ' ' && c != '-') sorted += text::AsciiUpperChar(c);
  }
  return sorted;
}

std::vector<std::size_t> LabelOrder(const HeldLabels& labels, LabelSort sort, std::string_view home) {
  std::vector<std::size_t> order(labels.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  if (sort == LabelSort::File) return order;
  // By name first: a stable sort by postal code then leaves equal codes
  // in name order.
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return labels.NameKeyAt(a) < labels.NameKeyAt(b); });
  if (sort == LabelSort::Zip) {
    // Keys are made once per label and stand by label position, not by place in order, so the
    // comparison can look up a and b directly.
    std::vector<ZipKey> keys;
    keys.reserve(labels.size());
    for (std::size_t i = 0; i < labels.size(); ++i) keys.push_back(ZipKeyOf(labels, i, home));
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return keys[a].Tied() < keys[b].Tied(); });
  }
  return order;
}

}  // namespace kelto::keltoadr::batch
