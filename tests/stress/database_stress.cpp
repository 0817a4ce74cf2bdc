// Several processes on one address file at once, through the program's own
// operations: four workers add, edit and delete people of their own for a
// few seconds, a fifth process is killed while it holds the lock in the
// middle of a change, and an import (when a keltoadr is given) adds a
// file's people meanwhile. Then every change a worker was told was made
// must be there, each person exactly once, names.ndx must agree with
// names.dat, and a fresh start must load it without rebuilding.
//
// database_stress DIRECTORY SECONDS [KELTOADR]   (exit status 0: all held)

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "model/record_changes.hpp"
#include "model/shared_database.hpp"
#include "text/ascii.hpp"

namespace kelto::model {
namespace {

using Clock = std::chrono::steady_clock;
constexpr int kWorkers = 4;
constexpr int kImported = 40;

std::string Trimmed(const std::string& field) { return std::string(text::Trim(field)); }

// ----- a worker -----

// What one worker was told it changed, one line per confirmed change:
// "add N STREET", "edit N STREET", "delete N".
class Journal {
 public:
  explicit Journal(const std::string& path) : out_(path) {}
  void Note(const std::string& line) { out_ << line << '\n' << std::flush; }

 private:
  std::ofstream out_;
};

// The record of the worker's person n as the files hold it now, read as
// the search reads it: the index brought up to date, the key found.
std::optional<AddressRecord> Find(DatabaseFiles& db, const std::string& first, const std::string& last) {
  std::optional<AddressRecord> found;
  WithDatabase(db, [&](HeldDatabase&) {
    if (std::int16_t no = FindKey(db.Index, SqueezedKey(last, first))) found = db.Names.Read(no);
  });
  return found;
}

int RunWorker(int worker, Clock::time_point end) {
  DatabaseFiles db;
  OpenShared(db);
  Journal journal("worker-" + std::to_string(worker) + ".log");
  std::mt19937 random(static_cast<unsigned>(worker) * 7919u);
  const std::string last = "Worker" + std::to_string(worker);
  std::vector<int> live;
  int next = 1, changes = 0;
  while (Clock::now() < end) {
    const int pick = static_cast<int>(random() % 4);
    const std::string street = std::to_string(++changes) + " Main St";
    if (live.empty() || pick < 2) {  // an add half the time
      const int n = next++;
      AddressRecord record = MakeRecord("P" + std::to_string(n), last, street, "Salem OR", 0);
      ChangeResult result = AddShared(db, record);
      if (result == ChangeResult::Done) {
        live.push_back(n);
        journal.Note("add " + std::to_string(n) + " " + street);
      } else if (result != ChangeResult::Busy) {
        return 3;
      }
    } else {
      const std::size_t at = random() % live.size();
      const int n = live[at];
      std::optional<AddressRecord> seen = Find(db, "P" + std::to_string(n), last);
      if (!seen) continue;  // busy; tried again later
      const bool edit = pick == 2;
      AddressRecord moved = *seen;
      moved.Street = FitField(street, kStreetWidth);
      ChangeResult result = edit ? EditShared(db, *seen, moved) : DeleteShared(db, *seen);
      if (result == ChangeResult::Done) {
        journal.Note((edit ? "edit " : "delete ") + std::to_string(n) + (edit ? " " + street : ""));
        if (!edit) live.erase(live.begin() + static_cast<long>(at));
      } else if (result != ChangeResult::Busy) {
        return 3;  // nobody else touches this worker's people
      }
    }
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
  }
  return 0;
}

// Holds the lock over and over in the middle of an add of its own, until
// it is killed in one of them.
[[noreturn]] void RunVictim() {
  DatabaseFiles db;
  OpenShared(db);
  for (int n = 1;; ++n) {
    std::optional<HeldDatabase> held = HeldDatabase::Hold(db);
    if (!held) continue;
    held->Changing();
    StoreNewRecord(db, MakeRecord("V" + std::to_string(n), "Victim", "", "", 0),
                   SqueezedKey("Victim", "V" + std::to_string(n)));
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    held->Publish();
    held.reset();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));  // the others' turn
  }
}

// ----- the check -----

struct Expected {
  std::map<std::string, std::string> live;  // "First Last" -> street
  int adds = 0, edits = 0, deletes = 0;
};

bool ReadJournals(Expected& expected) {
  for (int w = 1; w <= kWorkers; ++w) {
    std::ifstream in("worker-" + std::to_string(w) + ".log");
    std::string op, street;
    int n = 0;
    while (in >> op >> n) {
      const std::string name = "P" + std::to_string(n) + " Worker" + std::to_string(w);
      if (op == "delete") {
        expected.live.erase(name);
        ++expected.deletes;
        continue;
      }
      std::getline(in, street);
      expected.live[name] = Trimmed(street);
      ++(op == "add" ? expected.adds : expected.edits);
    }
  }
  return true;
}

int Check(bool imported) {
  Expected expected;
  ReadJournals(expected);
  std::printf("confirmed: %d adds, %d edits, %d deletes\n", expected.adds, expected.edits, expected.deletes);
  if (imported)
    for (int i = 1; i <= kImported; ++i) expected.live["I" + std::to_string(i) + " Imported"] = "1 Import Rd";
  DatabaseFiles db;
  bool rebuilt = false;
  OpenOrRebuild(db, [&] { rebuilt = true; });
  int faults = 0;
  auto fault = [&](const std::string& what) {
    if (++faults <= 20) std::printf("FAULT: %s\n", what.c_str());
  };
  if (rebuilt) fault("names.ndx did not agree with names.dat: the start rebuilt it");
  std::map<std::string, int> seen;
  for (const AddressRecord& record : db.Names.ReadAll()) {
    if (IsDeleted(record)) continue;
    const std::string name = Trimmed(record.FirstName) + " " + Trimmed(record.LastName);
    if (++seen[name] > 1) fault(name + " is on file twice");
    if (name.ends_with(" Victim")) continue;  // never told it was stored
    auto want = expected.live.find(name);
    if (want == expected.live.end())
      fault(name + " is on file, but was deleted or never added");
    else if (want->second != Trimmed(record.Street))
      fault(name + " has street " + Trimmed(record.Street) + ", not " + want->second);
  }
  for (const auto& [name, street] : expected.live)
    if (!seen.count(name)) fault(name + " was confirmed but is not on file");
  // Every live record can be found through the index under its own key.
  for (const AddressRecord& record : db.Names.ReadAll())
    if (!IsDeleted(record) && FindKey(db.Index, SqueezedKey(record.LastName, record.FirstName)) != record.RecordNo)
      fault(Trimmed(record.LastName) + ", " + Trimmed(record.FirstName) + " is not indexed at its slot");
  // Not a speed figure: a run where hardly anything went through shows nothing.
  if (expected.adds < 10 || expected.edits < 3 || expected.deletes < 3) fault("too few changes went through");
  std::printf("%d records, %d faults\n", db.RecordCount(), faults);
  return faults == 0 ? 0 : 1;
}

// ----- the run -----

pid_t Spawn(const std::function<int()>& body) {
  pid_t pid = fork();
  if (pid == 0) _exit(body());
  return pid;
}

void WriteImportFile() {
  std::ofstream csv("import.csv");
  csv << "First Name,Last Name,Street,City\n";
  for (int i = 1; i <= kImported; ++i) csv << "I" << i << ",Imported,1 Import Rd,Salem OR\n";
}

int ExitStatus(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

int Run(const std::string& dir, int seconds, const char* keltoadr) {
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::filesystem::current_path(dir);
  setenv("KELTO_DATA", ".", 1);
  const auto end = Clock::now() + std::chrono::seconds(seconds);
  std::vector<pid_t> workers;
  for (int w = 1; w <= kWorkers; ++w) workers.push_back(Spawn([=] { return RunWorker(w, end); }));
  pid_t victim = Spawn([] {
    RunVictim();
    return 0;
  });
  pid_t import = -1;
  std::this_thread::sleep_for(std::chrono::milliseconds(seconds * 250));
  if (keltoadr) {
    WriteImportFile();
    import = Spawn([=] { execl(keltoadr, keltoadr, "import", "import.csv", nullptr);
    return 127;
  });
}
std::this_thread::sleep_for(std::chrono::milliseconds(seconds * 250));
kill(victim, SIGKILL);  // very likely while it holds the lock
int failed = 0;
for (pid_t w : workers)
  if (int status = ExitStatus(w)) {
    std::printf("FAULT: a worker ended with status %d\n", status);
    ++failed;
  }
ExitStatus(victim);
const bool imported = import > 0 && ExitStatus(import) == 0;
if (keltoadr) std::printf("import %s\n", imported ? "done" : "FAILED");
return Check(imported) + failed + (keltoadr && !imported ? 1 : 0);
}  // namespace

}  // namespace kelto::model
}  // namespace kelto::model

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: database_stress DIRECTORY SECONDS [KELTOADR]\n");
    return 2;
  }
  return kelto::model::Run(argv[1], std::atoi(argv[2]), argc > 3 ? argv[3] : nullptr) == 0 ? 0 : 1;
}
