/*
 * Reads a PDF back by running pdftotext and scanning its markup for page and word elements. The
 * scan relies on their order: a word belongs to the last page element before it. Running the
 * command and reading attributes are separate helpers, and a failure in either leaves as an
 * exception. Searching for a text afterwards works on the collected words alone.
 */
#include "pdf_words.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <tuple>

namespace kelto::test {
namespace {

// Collects the command's output until it ends; a nonzero exit status throws, even if there was
// output.
std::string RunCommand(const std::string& command) {
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
  if (!pipe) throw std::runtime_error("cannot run " + command);
  std::string out;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0;) out.append(buffer, n);
  // Release takes the pipe from the unique_ptr, so it is not closed a second time, and the exit
  // status can be read.
  if (::pclose(pipe.release()) != 0) throw std::runtime_error(command + " failed");
  return out;
}

// The number in attribute name="..." of the element at tag.
double Attribute(const std::string& html, std::size_t tag, const std::string& name) {
  // The leading space keeps the name from matching the end of a longer one. The 3 added below
  // passes that space, the equals sign and the quote.
  std::size_t at = html.find(" " + name + "=\"", tag);
  return std::stod(html.substr(at + name.size() + 3));
}

}  // namespace

std::vector<PdfWord> PdfText::Find(const std::string& text) const {
  std::vector<PdfWord> found;
  for (const PdfWord& w : words)
    if (w.text == text) found.push_back(w);
  // pdftotext orders a sheet's words by its own idea of columns.
  auto place = [](const PdfWord& w) { return std::tuple(w.page, std::lround(w.y_min), w.x_min); };
  // Heights are rounded to whole points, so words on one line tie and their x decides.
  std::sort(found.begin(), found.end(), [&](const PdfWord& a, const PdfWord& b) { return place(a) < place(b); });
  return found;
}

PdfText ReadPdfText(const std::string& pdf) {
  std::string html = RunCommand("pdftotext -bbox '" + pdf + "' - 2>&1");
  PdfText text;
  for (std::size_t at = html.find('<'); at != std::string::npos; at = html.find('<', at + 1)) {
    if (html.compare(at, 6, "<page ") == 0) {
      text.pages.push_back({Attribute(html, at, "width"), Attribute(html, at, "height")});
    } else if (html.compare(at, 6, "<word ") == 0) {
      std::size_t start = html.find('>', at) + 1;
      std::string word = html.substr(start, html.find('<', start) - start);
      // The page's element has already been added, so the count less one is its index from 0.
      text.words.push_back({static_cast<int>(text.pages.size()) - 1, Attribute(html, at, "xMin"),
                            Attribute(html, at, "yMin"), Attribute(html, at, "xMax"), Attribute(html, at, "yMax"),
                            word});
    }
  }
  return text;
}

bool HavePdfToText() {
  // Asks the shell once per process and keeps the answer.
  static const bool found = std::system("command -v pdftotext >/dev/null 2>&1") == 0;
  return found;
}

}  // namespace kelto::test
