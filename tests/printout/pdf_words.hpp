#pragma once
// A PDF read back as poppler's pdftotext -bbox sees it: its pages and the
// words on them with their boxes, in points from each page's top left.

#include <string>
#include <vector>

namespace kelto::test {

struct PdfWord {
  int page;  // from 0
  double x_min, y_min, x_max, y_max;
  std::string text;
};

struct PdfPageSize {
  double width, height;
};

struct PdfText {
  std::vector<PdfPageSize> pages;
  std::vector<PdfWord> words;

  // The words with this text, by page, then line, then from the left.
  std::vector<PdfWord> Find(const std::string& text) const;
};

// The top of the 6 lpi line a word is on: its box centres on the line,
// whatever the font's ascent.
inline double LineTop(const PdfWord& w) { return (w.y_min + w.y_max) / 2 - 72.0 / 6 / 2; }

// Fails the calling test (throws) when pdftotext cannot read the file.
PdfText ReadPdfText(const std::string& pdf);

// Whether pdftotext (Debian's poppler-utils) is installed; tests that read
// PDFs back skip themselves without it.
bool HavePdfToText();
#define KELTO_NEED_PDFTOTEXT() \
  if (!::kelto::test::HavePdfToText()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed"

}  // namespace kelto::test
