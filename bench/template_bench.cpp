// Printing through a label template against a built-in layout, and listing
// the whole template library, with the library Debian's glabels-data
// installs. A print is the whole of kelto-render's work: the layout chosen by
// its name, the stream read, 30 labels drawn as a PDF in /dev/shm.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <sstream>
#include <unistd.h>

#include "printout/sheets/layout_choice.hpp"
#include "printout/sheets/layout_listing.hpp"
#include "printout/escp/print_interpreter.hpp"
#include "printout/render/print_renderer.hpp"
#include "tests/printout/package_streams.hpp"

namespace kelto {
namespace {

std::string ThirtyLabels() {
  std::string stream;
  for (int n = 1; n <= 30; ++n) stream += test::StandardJob({"JOHN SMITH " + std::to_string(n), "12 HIGH STREET"}, 1);
  return stream;
}

void PrintOn(benchmark::State& state, const char* layout) {
  if (!printout::sheets::TemplateLibrary().Installed()) return state.SkipWithError("glabels-data is not installed");
  const std::string stream = ThirtyLabels();
  const std::string pdf = "/dev/shm/kelto-template-bench-" + std::to_string(::getpid()) + ".pdf";
  for (auto _ : state)
    printout::render::RenderToFile({printout::escp::InterpretPrintStream(stream)},
                                   printout::sheets::ChooseLayout(layout), pdf);
  std::remove(pdf.c_str());
}

void BM_PrintOnBuiltInSheet(benchmark::State& state) { PrintOn(state, "sheet-letter"); }
void BM_PrintOnTemplate_avery5160(benchmark::State& state) { PrintOn(state, "avery-5160"); }
// An equiv part in the ISO file of its brand.
void BM_PrintOnTemplate_AveryL7160(benchmark::State& state) { PrintOn(state, "Avery L7160"); }

// The look-up alone; a brand without a file of its name reads every file.
void ChooseOnly(benchmark::State& state, const char* layout) {
  if (!printout::sheets::TemplateLibrary().Installed()) return state.SkipWithError("glabels-data is not installed");
  for (auto _ : state) benchmark::DoNotOptimize(printout::sheets::ChooseLayout(layout));
}
void BM_ChooseTemplate_avery5160(benchmark::State& state) { ChooseOnly(state, "avery-5160"); }
void BM_ChooseTemplate_ReadingEveryFile(benchmark::State& state) { ChooseOnly(state, "Sattleford VM-5519"); }

void BM_ListAllTemplates(benchmark::State& state) {
  printout::sheets::TemplateLibrary library;
  if (!library.Installed()) return state.SkipWithError("glabels-data is not installed");
  for (auto _ : state) {
    std::ostringstream out, err;
    printout::sheets::ListLayouts({}, library, out, err, "kelto-render");
    benchmark::DoNotOptimize(out.str().size());
  }
}

BENCHMARK(BM_PrintOnBuiltInSheet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintOnTemplate_avery5160)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintOnTemplate_AveryL7160)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChooseTemplate_avery5160)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChooseTemplate_ReadingEveryFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListAllTemplates)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelto
