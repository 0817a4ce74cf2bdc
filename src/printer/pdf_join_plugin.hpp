#pragma once
// The joining of PDFs is a plugin, kelto-pdfjoin.so, loaded the first time a
// PDF printer ends a printout: libqpdf brings a dozen libraries with it
// (TLS and compression among them) that every start would otherwise map. The
// boundary is C functions so that nothing but plain data crosses it; a
// failure's words come back in a buffer, cut to fit and ended with a NUL.

#include <cstddef>

extern "C" {

// AppendPdfPages: 1 when joined, 0 when base holds other than before says,
// -1 on a failure.
using KeltoPdfAppendFunction = int (*)(const char* base, std::size_t beforePrintouts, const char* beforeLayout,
                                       const char* addition, std::size_t afterPrintouts, const char* afterLayout,
                                       const char* out, char* error, std::size_t errorSize);
// StampPdf: 0 when written, -1 on a failure.
using KeltoPdfStampFunction = int (*)(const char* drawn, std::size_t printouts, const char* layout, const char* out,
                                      char* error, std::size_t errorSize);

// The names the plugin exports its functions under.
inline constexpr const char* kKeltoPdfAppendSymbol = "kelto_pdf_append";
inline constexpr const char* kKeltoPdfStampSymbol = "kelto_pdf_stamp";
}
