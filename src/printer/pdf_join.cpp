// The joining of PDFs through the plugin kelto-pdfjoin.so (pdf_join_plugin.hpp
// says why it is one). Without the plugin nothing is joined, and the
// rendering printer draws its whole PDF at each printout's end.

#include "printer/pdf_join.hpp"

#include <array>
#include <stdexcept>

#include "printer/pdf_join_plugin.hpp"
#include "system/plugin.hpp"

namespace kelto::printer {
namespace {

constexpr const char* kPluginName = "kelto-pdfjoin.so";

struct Joiner {
  KeltoPdfAppendFunction append = nullptr;
  KeltoPdfStampFunction stamp = nullptr;
};

// Loaded once, at the first question, and kept.
const Joiner& Plugin() {
  static const Joiner joiner{sys::PluginFunction<KeltoPdfAppendFunction>(kPluginName, kKeltoPdfAppendSymbol),
                             sys::PluginFunction<KeltoPdfStampFunction>(kPluginName, kKeltoPdfStampSymbol)};
  return joiner;
}

}  // namespace

bool CanJoinPdfs() { return Plugin().append && Plugin().stamp; }

bool AppendPdfPages(const std::string& base, const PdfHolding& before, const std::string& addition,
                    const PdfHolding& after, const std::string& out) {
  if (!CanJoinPdfs()) return false;
  std::array<char, 256> error{};
  int joined = Plugin().append(base.c_str(), before.printouts, before.layout.c_str(), addition.c_str(), after.printouts,
                               after.layout.c_str(), out.c_str(), error.data(), error.size());
  if (joined < 0) throw std::runtime_error(error.data());
  return joined == 1;
}

void StampPdf(const std::string& drawn, const PdfHolding& holding, const std::string& out) {
  if (!CanJoinPdfs()) throw std::logic_error(std::string(kPluginName) + " not found: no PDF is stamped");
  std::array<char, 256> error{};
  if (Plugin().stamp(drawn.c_str(), holding.printouts, holding.layout.c_str(), out.c_str(), error.data(),
                     error.size()) != 0)
    throw std::runtime_error(error.data());
}

}  // namespace kelto::printer
