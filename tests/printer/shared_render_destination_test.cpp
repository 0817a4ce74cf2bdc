// A .pdf or .png printer that several processes print to at once, and a PDF
// that already holds thousands of pages: every printout is kept, in order,
// and one more costs about what it alone does.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "printer/pdf_join.hpp"
#include "printer/printer_port.hpp"
#include "printout/package_streams.hpp"
#include "printout/pdf_words.hpp"
#include "printout/scratch_dir.hpp"
#include "printer/printout_archive.hpp"
#include "printer/render_destination.hpp"
#include "support/scoped_env.hpp"
#include "system/unique_descriptor.hpp"

namespace kelto::test {
namespace {

void Print(const std::string& path, const std::string& stream) {
  printer::PrinterPort port;
  port.Open(printer::ChoosePrinter(path.c_str()));
  port.Write(stream);
  port.Close();
}

std::string CommandOutput(const std::string& command) {
  std::string out;
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  ::pclose(pipe);
  return out;
}

int PageCount(const std::string& pdf) {
  std::string info = CommandOutput("pdfinfo '" + pdf + "' 2>&1");
  std::size_t at = info.find("Pages:");
  return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
}

std::string PageText(const std::string& pdf, int page) {
  std::string n = std::to_string(page);
  return CommandOutput("pdftotext -f " + n + " -l " + n + " '" + pdf + "' - 2>&1");
}

// Each child prints its own word once the last of them is ready, so the
// printouts end as nearly at once as processes can; true when every child
// printed without a failure.
bool PrintAtOnce(const std::string& path, const std::vector<std::string>& words) {
  int pipes[2];
  if (::pipe(pipes) != 0) return false;
  sys::UniqueDescriptor read(pipes[0]), write(pipes[1]);
  std::vector<pid_t> children;
  for (const std::string& word : words) {
    pid_t pid = ::fork();
    if (pid == 0) {
      write.Reset();
      char go;
      if (::read(read.Get(), &go, 1) != 0) ::_exit(3);  // the parent closes: all start
      try {
        Print(path, StandardJob({word}, 1));
      } catch (...) {
        ::_exit(2);
      }
      ::_exit(0);
    }
    if (pid > 0) children.push_back(pid);
  }
  write.Reset();
  bool all = children.size() == words.size();
  for (pid_t pid : children) {
    int status = 0;
    all = ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0 && all;
  }
  return all;
}

std::vector<std::string> Words(int count) {
  std::vector<std::string> words;
  for (int i = 0; i < count; ++i) words.push_back("WORD" + std::string(1, static_cast<char>('A' + i)));
  return words;
}

// Rounds of printouts ending at once, the PDF new and then already there:
// each round adds every one of its printouts.
TEST(SharedRenderDestination, PrintoutsEndingAtOnceAreAllKeptInThePdf) {
  KELTO_NEED_PDFTOTEXT();
  ScratchDir dir;
  const std::string pdf = dir.File("labels.pdf");
  const std::vector<std::string> words = Words(8);
  for (int round = 1; round <= 2; ++round) {
    ASSERT_TRUE(PrintAtOnce(pdf, words));
    ASSERT_EQ(PageCount(pdf), 8 * round) << "round " << round;
    PdfText text = ReadPdfText(pdf);
    for (const std::string& word : words) EXPECT_EQ(text.Find(word).size(), static_cast<std::size_t>(round)) << word;
  }
  std::set<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(dir.File(""))) left.insert(entry.path().filename());
  EXPECT_EQ(left, (std::set<std::string>{"labels.pdf", "labels.pdf.printouts"})) << "no drawing left behind";
}

TEST(SharedRenderDestination, PicturesOfPrintoutsEndingAtOnceTakeNumbersOfTheirOwn) {
  ScratchDir dir;
  ASSERT_TRUE(PrintAtOnce(dir.File("labels.png"), Words(6)));
  ASSERT_TRUE(PrintAtOnce(dir.File("labels.png"), Words(6)));
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.File(""))) {
    names.insert(entry.path().filename());
    EXPECT_GT(entry.file_size(), 0u) << entry.path();
  }
  std::set<std::string> wanted;
  for (int n = 1; n <= 12; ++n) wanted.insert("labels-" + std::to_string(n) + ".png");
  EXPECT_EQ(names, wanted);
}

// A printout of 3000 pages (11 labels each) on continuous stock with ink on its first and
// last label only, which draws quickly but holds all the pages.
std::string LongPrintout(int pages) {
  std::string stream = Line("FIRSTLABEL");
  for (int line = 1; line < pages * 11 * 6; ++line) stream += Line("");
  return stream + Line("LASTOFLONG");
}

double SecondsToPrint(const std::string& path, const std::string& stream) {
  auto start = std::chrono::steady_clock::now();
  Print(path, stream);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// One label after a PDF of 3000 pages: its pages are added to the PDF's
// rather than every page being drawn again, so it costs far less than the
// long printout did (drawing all would cost as much again, or more).
TEST(SharedRenderDestination, OneLabelAfterALongPdfIsAddedToItsPages) {
  KELTO_NEED_PDFTOTEXT();
  if (!printer::CanJoinPdfs()) GTEST_SKIP() << "built without libqpdf: every printout draws the whole PDF";
  ScratchDir dir;
  const std::string pdf = dir.File("big.pdf");
  const double longOne = SecondsToPrint(pdf, LongPrintout(3000));
  const int pages = PageCount(pdf);
  ASSERT_GE(pages, 3000);
  const double oneLabel = SecondsToPrint(pdf, StandardJob({"ONELABEL"}, 1));
  EXPECT_EQ(PageCount(pdf), pages + 1);
  EXPECT_NE(PageText(pdf, 1).find("FIRSTLABEL"), std::string::npos);
  EXPECT_NE(PageText(pdf, pages).find("LASTOFLONG"), std::string::npos);
  EXPECT_NE(PageText(pdf, pages + 1).find("ONELABEL"), std::string::npos);
  std::printf("long printout %.3f s, one label after it %.3f s\n", longOne, oneLabel);
  EXPECT_LT(oneLabel, 10.0);
  EXPECT_LT(oneLabel, longOne / 2) << "the long printout took " << longOne << " s";
}

// Pages are added only to a PDF that holds every printout kept before; one
// that does not is drawn whole again from the kept printouts.
TEST(SharedRenderDestination, APdfThatDoesNotHoldTheKeptPrintoutsIsDrawnWhole) {
  KELTO_NEED_PDFTOTEXT();
  struct Case {
    const char* what;
    std::function<void(const std::string& pdf)> between;
    const char* layout;  // of the second print
    std::vector<std::string> pages;
    double width;  // of every page then
  };
  const std::vector<Case> cases = {
      {"a printout kept but never drawn, as a kill leaves it",
       [](const std::string& pdf) {
         std::ofstream(pdf + ".printouts", std::ios::app | std::ios::binary)
             << printer::FormatPrintout(StandardJob({"UNDRAWN"}, 1));
       },
       "continuous",
       {"FIRST", "UNDRAWN", "LAST"},
       621},
      {"another layout", [](const std::string&) {}, "sheet-letter", {"FIRST", "LAST"}, 612},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    const std::string pdf = dir.File("z.pdf");
    Print(pdf, StandardJob({"FIRST"}, 1));
    c.between(pdf);
    ScopedEnv layout(printer::kLayoutVariable, c.layout);
    Print(pdf, StandardJob({"LAST"}, 1));
    PdfText text = ReadPdfText(pdf);
    ASSERT_EQ(text.pages.size(), c.pages.size()) << c.what;
    for (std::size_t page = 0; page < c.pages.size(); ++page) {
      ASSERT_EQ(text.Find(c.pages[page]).size(), 1u) << c.what << ": " << c.pages[page];
      EXPECT_EQ(text.Find(c.pages[page])[0].page, static_cast<int>(page)) << c.what << ": " << c.pages[page];
    }
    for (const PdfPageSize& size : text.pages) EXPECT_NEAR(size.width, c.width, 0.01) << c.what;
  }
}

}  // namespace
}  // namespace kelto::test
