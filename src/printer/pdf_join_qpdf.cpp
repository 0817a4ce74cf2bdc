// kelto-pdfjoin.so: the joining of PDFs with libqpdf behind the plugin's two
// functions.

#include "printer/pdf_join.hpp"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFWriter.hh>

#include <algorithm>
#include <cstring>
#include <optional>

#include "printer/pdf_join_plugin.hpp"

namespace kelto::printer {
namespace {

constexpr const char* kPrintoutsKey = "/KeltoPrintouts";
constexpr const char* kLayoutKey = "/KeltoLayout";

// qpdf's warnings would go to the terminal under a full-screen program.
void Read(QPDF& pdf, const std::string& path) {
  pdf.setSuppressWarnings(true);
  pdf.processFile(path.c_str());
}

std::optional<PdfHolding> HoldingOf(QPDF& pdf) {
  QPDFObjectHandle info = pdf.getTrailer().getKey("/Info");
  if (!info.isDictionary()) return std::nullopt;
  QPDFObjectHandle printouts = info.getKey(kPrintoutsKey), layout = info.getKey(kLayoutKey);
  if (!printouts.isInteger() || printouts.getIntValue() < 0 || !layout.isString()) return std::nullopt;
  return PdfHolding{static_cast<std::size_t>(printouts.getIntValue()), layout.getUTF8Value()};
}

void SetHolding(QPDF& pdf, const PdfHolding& holding) {
  QPDFObjectHandle trailer = pdf.getTrailer();
  QPDFObjectHandle info = trailer.getKey("/Info");
  if (!info.isDictionary()) {
    info = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
    trailer.replaceKey("/Info", info);
  }
  info.replaceKey(kPrintoutsKey, QPDFObjectHandle::newInteger(static_cast<long long>(holding.printouts)));
  info.replaceKey(kLayoutKey, QPDFObjectHandle::newUnicodeString(holding.layout));
}

// The page tree's root when it holds the pages directly, as the drawn PDFs
// have it; a deeper tree is no PDF of this printer's.
std::optional<QPDFObjectHandle> FlatPageTree(QPDF& pdf) {
  QPDFObjectHandle tree = pdf.getRoot().getKey("/Pages");
  QPDFObjectHandle kids = tree.getKey("/Kids"), count = tree.getKey("/Count");
  if (!kids.isArray() || !count.isInteger() || count.getIntValue() != kids.getArrayNItems()) return std::nullopt;
  return tree;
}

// The streams are copied as they were drawn, neither decoded nor
// compressed again: the write costs little more than the bytes.
void Write(QPDF& pdf, const std::string& out) {
  QPDFWriter writer(pdf, out.c_str());
  writer.setStreamDataMode(qpdf_s_preserve);
  writer.setObjectStreamMode(qpdf_o_preserve);
  writer.setDecodeLevel(qpdf_dl_none);
  writer.write();
}

// Only the new pages are read and copied; the base's pages are left as
// they are, which is what keeps a printout's cost apart from the PDF's size.
bool AppendPages(QPDF& base, QPDF& addition) {
  std::optional<QPDFObjectHandle> tree = FlatPageTree(base), added = FlatPageTree(addition);
  if (!tree || !added) return false;
  QPDFObjectHandle kids = tree->getKey("/Kids");
  for (QPDFObjectHandle page : added->getKey("/Kids").aitems()) {
    page.removeKey("/Parent");  // else the copy would bring the other tree along
    QPDFObjectHandle copy = base.copyForeignObject(page);
    copy.replaceKey("/Parent", *tree);
    kids.appendItem(copy);
  }
  tree->replaceKey("/Count", QPDFObjectHandle::newInteger(kids.getArrayNItems()));
  return true;
}

bool SameHolding(const std::optional<PdfHolding>& a, const PdfHolding& b) {
  return a && a->printouts == b.printouts && a->layout == b.layout;
}

bool Append(const std::string& base, const PdfHolding& before, const std::string& addition, const PdfHolding& after,
            const std::string& out) {
  QPDF pdf;
  try {
    Read(pdf, base);
  } catch (const std::exception&) {
    return false;  // not a PDF, or a damaged one: it is drawn again
  }
  if (!SameHolding(HoldingOf(pdf), before)) return false;
  QPDF more;
  Read(more, addition);
  if (!AppendPages(pdf, more)) return false;
  SetHolding(pdf, after);
  Write(pdf, out);
  return true;
}

void Stamp(const std::string& drawn, const PdfHolding& holding, const std::string& out) {
  QPDF pdf;
  Read(pdf, drawn);
  SetHolding(pdf, holding);
  Write(pdf, out);
}

void CopyOut(const char* text, char* buffer, std::size_t size) {
  if (size == 0) return;
  std::size_t n = std::min(std::strlen(text), size - 1);
  std::memcpy(buffer, text, n);
  buffer[n] = '\0';
}

}  // namespace
}  // namespace kelto::printer

extern "C" __attribute__((visibility("default"))) int kelto_pdf_append(const char* base, std::size_t beforePrintouts,
                                                                       const char* beforeLayout, const char* addition,
                                                                       std::size_t afterPrintouts,
                                                                       const char* afterLayout, const char* out,
                                                                       char* error, std::size_t errorSize) {
  try {
    return kelto::printer::Append(base, {beforePrintouts, beforeLayout}, addition, {afterPrintouts, afterLayout}, out)
               ? 1
               : 0;
  } catch (const std::exception& e) {
    kelto::printer::CopyOut(e.what(), error, errorSize);
    return -1;
  }
}

extern "C" __attribute__((visibility("default"))) int kelto_pdf_stamp(const char* drawn, std::size_t printouts,
                                                                      const char* layout, const char* out, char* error,
                                                                      std::size_t errorSize) {
  try {
    kelto::printer::Stamp(drawn, {printouts, layout}, out);
    return 0;
  } catch (const std::exception& e) {
    kelto::printer::CopyOut(e.what(), error, errorSize);
    return -1;
  }
}
