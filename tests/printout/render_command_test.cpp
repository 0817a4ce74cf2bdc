// kelto-render: its command line, its errors, and the built command run
// on a printout.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <unistd.h>

#include "package_streams.hpp"
#include "pdf_words.hpp"
#include "kelto-render/render_command.hpp"
#include "printout/sheets/template_library.hpp"
#include "scratch_dir.hpp"
#include "support/scoped_env.hpp"

namespace kelto::test {
namespace {

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

// Runs the command inside the test process, with string streams in place of the standard ones. The
// input is read only where the arguments ask for it, as "-" does.
Outcome RunRender(const std::vector<std::string>& args, const std::string& input = "") {
  std::istringstream in(input);
  std::ostringstream out, err;
  int status = kelto_render::RunRenderCommand(args, in, out, err);
  return {status, out.str(), err.str()};
}

// The temporary stream closes at the end of the statement, so the bytes are in the file before the
// next line runs. An existing file is replaced.
void WriteFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// A file that cannot be opened reads as empty, so a caller that must tell a missing file from an
// empty one has to ask for its existence as well.
std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// In these cases status 2 goes with arguments that are wrong in themselves, and 1 with a
// well-formed request that cannot be carried out, such as an unreadable input or a template of the
// wrong kind. The case with a.prn and b.prn shows the order: neither file exists, yet the
// complaint is about the second name.
TEST(RenderCommand, ClearErrors) {
  ScratchDir dir;
  // The layout names below depend on the fixture templates. 'abc1' is ambiguous because 'Ab C-1'
  // and 'A BC1' both come down to it once case, blanks and hyphens are passed over.
  ScopedEnv templates(printout::sheets::kTemplatesDirVariable, (std::string(KELTO_FIXTURES) + "/templates").c_str());
  // A real input, so that the layout and output cases fail for their own reason and not for a
  // missing file.
  WriteFile(dir.File("labels.prn"), StandardJob({"X"}, 1));
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string message;
  };
  const std::vector<Case> cases = {
      {{dir.File("none.prn")}, 1, "kelto-render: cannot read " + dir.File("none.prn") + ": No such file or directory"},
      {{"--out", dir.File("no/such/dir.pdf"), dir.File("labels.prn")},
       1,
       "kelto-render: cannot write " + dir.File("no/such/dir.pdf") + ": No such file or directory"},
      {{"--layout", "fixture zz", dir.File("labels.prn")},
       2,
       "kelto-render: unknown layout 'fixture zz': not continuous, sheet-letter or sheet-a4, and no label template "
       "has that name (kelto-render --list-layouts WORDS finds one)"},
      {{"--layout", "fixture disc", dir.File("labels.prn")},
       1,
       "kelto-render: the template 'Fixture Disc' is for cd labels (Label-cd), which cannot be printed on: only "
       "rectangle, round and ellipse labels can"},
      {{"--layout", "abc1", dir.File("labels.prn")},
       2,
       "kelto-render: the layout 'abc1' could be any of 'Ab C-1', 'A BC1': give one as written here"},
      {{"--list-layouts", "fixture", "zz"}, 1, "kelto-render: no label template matches 'fixture zz'"},
      {{"labels.prn", "--list-layouts"}, 2, "kelto-render: --list-layouts comes first, with only words after it"},
      {{"--out", dir.File("labels.txt"), dir.File("labels.prn")},
       2,
       "kelto-render: the output '" + dir.File("labels.txt") + "' must end in .pdf or .png"},
      {{"--layout"}, 2, "kelto-render: --layout needs a value"},
      {{"--colour", "red"}, 2, "kelto-render: unknown option '--colour'"},
      {{"a.prn", "b.prn"}, 2, "kelto-render: only one input file, not 'b.prn' as well"},
  };
  for (const Case& c : cases) {
    Outcome o = RunRender(c.args);
    EXPECT_EQ(o.status, c.status) << c.message;
    // Only the first line is compared, as more text may follow it. Without a line break, find
    // gives npos and the whole text is compared.
    EXPECT_EQ(o.err.substr(0, o.err.find('\n')), c.message);
  }
}

// A stream too long for one picture (2000 lines: over 300 inches of stock,
// 50000 dots at 150 dpi) is refused with the reason and the way out, and
// makes no file (an older one of that name stays as it was).
TEST(RenderCommand, APictureTooLargeIsRefusedWithoutAFile) {
  ScratchDir dir;
  std::string stream;
  for (int i = 0; i < 2000; ++i) stream += "LINE " + std::to_string(i) + "\r\n";
  // The pass without a file has to come first, since both passes share one directory and the old
  // file stays there once written.
  for (bool stale : {false, true}) {
    if (stale) WriteFile(dir.File("t.png"), "old");
    Outcome o = RunRender({"--out", dir.File("t.png"), "-"}, stream);
    EXPECT_EQ(o.status, 1);
    EXPECT_NE(o.err.find("kelto-render: " + dir.File("t.png") + " would be "), std::string::npos) << o.err;
    EXPECT_NE(o.err.find("render it to a .pdf instead"), std::string::npos) << o.err;
    // The file exists after the run exactly when it did before, which covers both a file wrongly
    // made and one wrongly removed.
    EXPECT_EQ(std::filesystem::exists(dir.File("t.png")), stale) << "a file made or removed";
    if (stale) {
      std::ifstream old(dir.File("t.png"));
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(old), {}), "old");
    }
  }
  // The same stream succeeds as a PDF, so the limit belongs to the picture and the advice in the
  // message holds.
  EXPECT_EQ(RunRender({"--out", dir.File("t.pdf"), "-"}, stream).status, 0);
}

TEST(RenderCommand, HelpGivesAnExample) {
  Outcome o = RunRender({"--help"});
  EXPECT_EQ(o.status, 0);
  EXPECT_TRUE(o.out.starts_with("Usage: kelto-render [--layout continuous|sheet-letter|sheet-a4|BRAND-PART]")) << o.out;
  EXPECT_NE(o.out.find("kelto-render --list-layouts avery address letter"), std::string::npos);
  EXPECT_NE(o.out.find("kelto-render --layout avery-5160 --out labels.pdf labels.prn"), std::string::npos);
  EXPECT_NE(o.out.find("Example"), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("kelto-render --layout sheet-letter --out labels.pdf labels.prn"), std::string::npos);
}

// Without --out the PDF goes beside the input under the same name: labels.prn gives labels.pdf.
// The second run reads the stream from standard input and gives its options in the --name=value
// form.
TEST(RenderCommand, OutputNamedAfterTheInputOrGiven) {
  KELTO_NEED_PDFTOTEXT();
  ScratchDir dir;
  WriteFile(dir.File("labels.prn"), StandardJob({"FROMFILE"}, 1));
  EXPECT_EQ(RunRender({dir.File("labels.prn")}).status, 0);
  EXPECT_EQ(ReadPdfText(dir.File("labels.pdf")).Find("FROMFILE").size(), 1u);
  Outcome piped = RunRender({"--layout=sheet-a4", "--out=" + dir.File("a4.pdf"), "-"}, StandardJob({"PIPED"}, 1));
  ASSERT_EQ(piped.status, 0) << piped.err;
  PdfText a4 = ReadPdfText(dir.File("a4.pdf"));
  EXPECT_EQ(a4.Find("PIPED").size(), 1u);
  ASSERT_EQ(a4.pages.size(), 1u);
  // 297 mm / 25.4 * 72 = 841.89 points, the height of A4. One label on continuous stock would be a
  // page of only 72 points, so this shows that the layout was taken.
  EXPECT_NEAR(a4.pages[0].height, 841.89, 0.01);
}

// The command as built, beside this test program.
std::string BuiltCommand() {
  // On Linux /proc/self/exe links to the running program, so the command is found whatever the
  // working directory is. The build must put both programs in the same directory.
  return (std::filesystem::canonical("/proc/self/exe").parent_path() / "kelto-render").string();
}

TEST(RenderCommand, BuiltCommandMakesALetterSheetFromAStream) {
  KELTO_NEED_PDFTOTEXT();
  ScratchDir dir;
  WriteFile(dir.File("in.prn"), StandardJob({"JOHN SMITH", "1 ELM ST", "", "DOVER"}, 2));
  // No input is named, so the command reads standard input. The single quotes let the shell take a
  // path with blanks as one word.
  std::string command = "'" + BuiltCommand() + "' --layout sheet-letter --out '" + dir.File("sheet.pdf") + "' < '" +
                        dir.File("in.prn") + "'";
  // A result of 0 means that the shell ran and the command ended with status 0.
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  PdfText sheet = ReadPdfText(dir.File("sheet.pdf"));
  ASSERT_EQ(sheet.pages.size(), 1u);
  EXPECT_NEAR(sheet.pages[0].width, 612, 0.01);
  auto dover = sheet.Find("DOVER");
  ASSERT_EQ(dover.size(), 2u);
  // Cells stand 2 3/4 inches apart, so the second copy is 198 points to the right, and the equal
  // tops in the next check put it in the same row.
  EXPECT_NEAR(dover[1].x_min - dover[0].x_min, 2.75 * 72, 0.5) << "the second label in the next cell";
  EXPECT_NEAR(dover[1].y_min, dover[0].y_min, 0.5);
}

// A file that is no printout (here 200 KB of form feeds, a page each) stops
// at the bound before any drawing: no file made, an old one left whole.
TEST(RenderCommand, AnInputOfMorePagesThanAPrintoutIsRefused) {
  ScratchDir dir;
  WriteFile(dir.File("feeds.prn"), std::string(200000, '\f'));
  WriteFile(dir.File("old.pdf"), "an earlier drawing\n");
  for (const std::string out : {"new.pdf", "old.pdf", "new.png"}) {
    SCOPED_TRACE(out);
    // An empty string stands for "no file" here and in the checks below, which works because
    // old.pdf is written with some text in it.
    std::string before = std::filesystem::exists(dir.File(out)) ? ReadFileBytes(dir.File(out)) : "";
    Outcome run = RunRender({"--out", dir.File(out), dir.File("feeds.prn")});
    EXPECT_EQ(run.status, 2);
    // The whole error output is compared, so nothing may follow this message, unlike in
    // ClearErrors, where only the first line counts.
    EXPECT_EQ(run.err,
              "kelto-render: the input would be 200000 pages, more than the 20000 a printout is drawn on; is it a "
              "printer stream?\n");
    EXPECT_EQ(std::filesystem::exists(dir.File(out)), !before.empty());
    EXPECT_EQ(std::filesystem::exists(dir.File(out)) ? ReadFileBytes(dir.File(out)) : "", before);
  }
}

TEST(RenderCommand, BuiltCommandDrawsAPdfOnStandardOutputForDash) {
  ScratchDir dir;
  WriteFile(dir.File("in.prn"), StandardJob({"JOHN SMITH"}, 1));
  // The command runs inside the scratch directory, so a file wrongly named "-" would land there,
  // where the last check looks for it.
  std::string command = "cd '" + dir.File("") + "' && '" + BuiltCommand() + "' --out - in.prn > drawn";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  std::string drawn = ReadFileBytes(dir.File("drawn"));
  // The output must begin and end as a PDF does, so a message printed to standard output before or
  // after the drawing would fail the test.
  EXPECT_TRUE(drawn.starts_with("%PDF-") && drawn.ends_with("%%EOF\n")) << drawn.substr(0, 20);
  EXPECT_FALSE(std::filesystem::exists(dir.File("-")));
}

// Every word of the drawing moved by the offset, from --offset, from the
// output's section of the configuration file or from KELTO_OFFSET; the
// stock or sheet under it stays.
TEST(RenderCommand, AnOffsetMovesEveryWordByItsAmount) {
  KELTO_NEED_PDFTOTEXT();
  ScratchDir dir;
  // The configuration is looked up as kelto/config under this directory, so the settings of
  // whoever runs the test play no part.
  ScopedEnv config("XDG_CONFIG_HOME", dir.File("conf").c_str());
  ScopedEnv unset("KELTO_OFFSET", nullptr);
  ScopedEnv templates(printout::sheets::kTemplatesDirVariable, (std::string(KELTO_FIXTURES) + "/templates").c_str());
  std::filesystem::create_directories(dir.File("conf/kelto"));
  // The section is named by the full output path, the same text that is passed to --out. Only the
  // case that writes configured.pdf meets it; moved.pdf has no section and falls through to the
  // variable.
  WriteFile(dir.File("conf/kelto/config"), "[printer " + dir.File("configured.pdf") + "]\noffset = 0.1in,0.05in\n");
  WriteFile(dir.File("labels.prn"), StandardJob({"JOHN SMITH", "123 MAIN ST", "", "SPRINGFIELD"}, 2));
  struct Case {
    const char* what;
    std::string layout;
    std::vector<std::string> options;
    const char* environment;
    std::string out;
    double rightMm, downMm;
  };
  const std::vector<Case> cases = {
      {"--offset on the stock", "continuous", {"--offset", "2mm,3mm"}, nullptr, "moved.pdf", 2, 3},
      {"--offset up and left on a sheet",
       "sheet-letter",
       {"--offset=-1.5mm,-0.1in"},
       nullptr,
       "moved.pdf",
       -1.5,
       -2.54},
      {"--offset on a template's sheet", "fixture r-2x3", {"--offset", "1mm,-2mm"}, nullptr, "moved.pdf", 1, -2},
      {"KELTO_OFFSET", "sheet-letter", {}, "0,4mm", "moved.pdf", 0, 4},
      {"the output's section", "sheet-letter", {}, "0,4mm", "configured.pdf", 2.54, 1.27},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedEnv environment("KELTO_OFFSET", c.environment);
    // The option outranks the section and the variable, so 0,0 gives an unmoved drawing to measure
    // from, even in the cases that set KELTO_OFFSET.
    Outcome plain =
        RunRender({"--layout", c.layout, "--offset", "0,0", "--out", dir.File("plain.pdf"), dir.File("labels.prn")});
    ASSERT_EQ(plain.status, 0) << plain.err;
    std::vector<std::string> args = {"--layout", c.layout, "--out", dir.File(c.out), dir.File("labels.prn")};
    // The options go after the input file, so this also needs the command to accept them there.
    args.insert(args.end(), c.options.begin(), c.options.end());
    Outcome moved = RunRender(args);
    ASSERT_EQ(moved.status, 0) << moved.err;
    const PdfText was = ReadPdfText(dir.File("plain.pdf")), is = ReadPdfText(dir.File(c.out));
    // Words are compared pair by pair, so the counts must agree before the loop indexes both
    // lists. The minimum in the next check keeps two empty drawings from passing.
    ASSERT_EQ(is.words.size(), was.words.size());
    ASSERT_GE(is.words.size(), 8u);
    EXPECT_EQ(is.pages.size(), was.pages.size());
    for (std::size_t i = 0; i < is.words.size(); ++i) {
      EXPECT_EQ(is.words[i].text, was.words[i].text);
      // Millimetres become points by way of inches: 2 mm / 25.4 * 72 = 5.67 points to the right.
      // Tops grow downwards, so the -0.1in case moves words up by 7.2 points.
      EXPECT_NEAR(is.words[i].x_min - was.words[i].x_min, c.rightMm / 25.4 * 72, 0.05) << is.words[i].text;
      EXPECT_NEAR(is.words[i].y_min - was.words[i].y_min, c.downMm / 25.4 * 72, 0.05) << is.words[i].text;
    }
  }
  // A bad offset is found before anything is drawn, so no file is left behind. The message carries
  // the name of its source, --offset, after that of the command.
  Outcome bad = RunRender({"--offset", "2,0", "--out", dir.File("bad.pdf"), dir.File("labels.prn")});
  EXPECT_EQ(bad.status, 2);
  EXPECT_TRUE(bad.err.starts_with("kelto-render: --offset: '2' needs its unit: mm or in (2mm)\n")) << bad.err;
  EXPECT_FALSE(std::filesystem::exists(dir.File("bad.pdf")));
}

}  // namespace
}  // namespace kelto::test
