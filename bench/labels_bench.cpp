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
#include "keltoadr/batch/label_stream.hpp"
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

}  // namespace
}  // namespace kelto::keltoadr::batch
