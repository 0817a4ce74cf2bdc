// One label printed to a PDF printer that already holds 3000 pages, as
// Print a label sends it: the label's pages are added to the PDF's, so the
// figure should stay near that of a first label. The PDF is on /dev/shm.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "printer/printer_port.hpp"

namespace kelto::printer {
namespace {

constexpr int kPages = 3000;
constexpr int kLabelsPerPage = 11;  // of 15/16 inch on continuous stock
constexpr int kLinesPerLabel = 6;

void Print(const std::string& pdf, const std::string& stream) {
  PrinterPort port;
  port.Open(ChoosePrinter(pdf.c_str()));
  port.Write(stream);
  port.Close();
}

// A label of four lines and the two empty ones after it.
std::string OneLabel() { return "JOHN SMITH\r\n1 MAIN ST\r\nSPRINGFIELD IL\r\n62701\r\n\r\n\r\n"; }

// 3000 pages with ink on the first label only: quick to draw once.
std::string LongPrintout() {
  std::string stream = OneLabel();
  for (int line = kLinesPerLabel; line < kPages * kLabelsPerPage * kLinesPerLabel; ++line) stream += "\r\n";
  return stream;
}

void PrintAfter(benchmark::State& state, bool afterLong) {
  std::string pattern = "/dev/shm/kelto-pdf-printer-XXXXXX";
  const std::string dir = ::mkdtemp(pattern.data());
  const std::string pdf = dir + "/labels.pdf";
  if (afterLong) Print(pdf, LongPrintout());
  for (auto _ : state) Print(pdf, OneLabel());
  state.counters["pages_before"] = afterLong ? kPages : 0;
  std::filesystem::remove_all(dir);
}

void BM_OneLabelToANewPdf(benchmark::State& state) { PrintAfter(state, false); }
BENCHMARK(BM_OneLabelToANewPdf)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_OneLabelAfterA3000PagePdf(benchmark::State& state) { PrintAfter(state, true); }
BENCHMARK(BM_OneLabelAfterA3000PagePdf)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
}  // namespace kelto::printer
