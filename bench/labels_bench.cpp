// keltoadr labels at full size: 32767 live records, every one a label, to
// the raw stream and drawn on Letter sheets. Run in-process, database on
// /dev/shm; bench/labels_run.py measures the same commands as processes,
// with their peak memory.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "launch/program_command_lines.hpp"
#include "keltoadr/batch/batch_commands.hpp"
#include "keltoadr/batch/label_drawing.hpp"
#include "keltoadr/batch/label_stream.hpp"
#include "keltoadr/batch/labels_request.hpp"
#include "keltoadr/batch/record_label.hpp"
#include "tools/sample_database.hpp"

namespace kelto::keltoadr::batch {
namespace {

constexpr int kFull = 32767;

class FullLabelDatabase {
 public:
  FullLabelDatabase() {
    std::string pattern = "/dev/shm/kelto-labels-XXXXXX";
    dir_ = ::mkdtemp(pattern.data());
    sample::WriteDatabase(dir_, sample::Records({.records = kFull, .deletedPercent = 0}), true);
    ::setenv("KELTO_DATA", dir_.c_str(), 1);
  }
  ~FullLabelDatabase() {
    ::unsetenv("KELTO_DATA");
    std::filesystem::remove_all(dir_);
  }
  std::string File(const std::string& name) const { return dir_ + "/" + name; }

 private:
  std::string dir_;
};

void RunLabels(benchmark::State& state, const std::vector<std::string>& options, const std::string& output) {
  FullLabelDatabase db;
  std::vector<std::string> args = {"labels", "--all"};
  args.insert(args.end(), options.begin(), options.end());
  args.insert(args.end(), {"--output", db.File(output)});
  launch::Program program = launch::KeltoadrCommandLine(BatchCommands());
  for (auto _ : state) {
    std::ostringstream out, err;
    if (launch::HandleCommandLine(program, args, out, err) != 0) state.SkipWithError(err.str().c_str());
  }
  state.counters["labels"] = kFull;
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(db.File(output)));
}

void BM_LabelsAllToPrn(benchmark::State& state) { RunLabels(state, {}, "labels.prn"); }
BENCHMARK(BM_LabelsAllToPrn)->Unit(benchmark::kMillisecond);

void BM_LabelsAllToSheetPdf(benchmark::State& state) { RunLabels(state, {"--layout", "sheet-letter"}, "labels.pdf"); }
BENCHMARK(BM_LabelsAllToSheetPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LabelStream(benchmark::State& state) {
  std::vector<model::AddressRecord> people = sample::Records({.records = kFull, .deletedPercent = 0});
  for (auto _ : state) benchmark::DoNotOptimize(LabelStream(people, 1));
}
BENCHMARK(BM_LabelStream)->Unit(benchmark::kMillisecond);

// The drawing alone of 32767 labels on avery-5160's rounded labels: the
// record's six code page 437 lines against postal lines in UTF-8 of several
// scripts (a name, a street, a locality, a country), so that what the
// postal layout's text costs to draw stands beside the record's.
std::vector<LabelText> PostalLabels(int count) {
  const std::vector<std::vector<std::string>> shapes = {
      {"Zoë Brontë", "3585 Washington Blvd Apt 9", "ARLINGTON VA 22201"},
      {"Łukasz Żółć", "ul. Długa 5 m. 12", "00-238 Warszawa", "POLAND"},
      {"Νίκος Παπαδόπουλος", "Οδός Ερμού 24", "105 63 Αθήνα", "GREECE"},
      {"Дмитрий Иванов", "ул. Тверская, д. 7, кв. 15", "Москва", "125009", "RUSSIA"},
  };
  std::vector<LabelText> labels(static_cast<std::size_t>(count));
  for (std::size_t i = 0; i < labels.size(); ++i) {
    labels[i].Lines = shapes[i % shapes.size()];
    labels[i].Who = labels[i].Lines[0];
  }
  return labels;
}

void DrawLabels(benchmark::State& state, const std::vector<LabelText>& labels) {
  FullLabelDatabase db;
  LabelsRequest request;
  request.layout = LayoutNamed("avery-5160");
  request.output = db.File("drawn.pdf");
  for (auto _ : state) {
    LabelShortfalls shortfalls;
    LabelDrawing drawing(request, shortfalls);
    for (const LabelText& label : labels) drawing.Add(label);
    drawing.Close();
    if (!shortfalls.empty()) state.SkipWithError(shortfalls.front().How.c_str());
  }
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(*request.output));
}

void BM_DrawRecordLabels(benchmark::State& state) {
  std::vector<LabelText> labels;
  for (const model::AddressRecord& r : sample::Records({.records = kFull, .deletedPercent = 0}))
    labels.push_back(RecordLabel(r));
  DrawLabels(state, labels);
}
BENCHMARK(BM_DrawRecordLabels)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DrawPostalLabels(benchmark::State& state) { DrawLabels(state, PostalLabels(kFull)); }
BENCHMARK(BM_DrawPostalLabels)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace kelto::keltoadr::batch
