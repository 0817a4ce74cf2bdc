#include "keltoprn/label_program.hpp"

#include "console/console.hpp"
#include "console/stand_by.hpp"
#include "keltoprn/label_jobs.hpp"
#include "keltoprn/palette.hpp"

namespace kelto::keltoprn {
namespace {

void ShellScreen() {
  console::SetColor(kShellScreen);
  console::ClearScreen();
  console::Locate(console::Place{1, 31});
  console::PrintLine("Type EXIT to return");
  console::StartShell();
}

[[noreturn]] void SwitchScreen() {
  console::ShowStandBy(console::Place{13, 20}, kStandByText, "                .....I'm accessing the KeltoBase",
                       console::LineEnd::NewLine);
  console::RunProgram("keltoadr");
}

[[noreturn]] void Quit() {
  ShowClosingScreen();
  console::EndProgram();
}

// A label job, then the question whether to print more.
void RunJob(void (*job)()) {
  job();
  if (!AskForOtherLabels()) Quit();
}

// One visit of the main menu and what its key starts. Every screen hands
// control back here, so the program is a loop, however long it runs.
void MenuLoop() {
  for (;;) {
    switch (MainMenu()) {
      case MenuAction::PrinterTest: PrinterTestLabel(); break;
      case MenuAction::Standard: RunJob(StandardLabelJob); break;
      case MenuAction::DoubleSize: RunJob(DoubleSizeLabelJob); break;
      case MenuAction::Compressed: RunJob(CompressedLabelJob); break;
      case MenuAction::Envelope: RunJob(EnvelopeLabelJob); break;
      case MenuAction::Shell: ShellScreen(); break;
      case MenuAction::Database: SwitchScreen();
      case MenuAction::Quit: Quit();
      case MenuAction::Redraw: break;
    }
  }
}

}  // namespace

bool AskForOtherLabels() {
  console::SetColor(console::kScreen);
  console::ClearScreen();
  console::Locate(console::Place{10, 20});
  console::PrintLine("WOULD YOU LIKE TO PRINT ANY OTHER LABELS (Y/N)? ");
  console::Locate(console::Place{10, 68});
  console::Key key = console::AwaitKey();
  return key == "Y" || key == "y";
}

int RunLabelProgram() {
  try {
    ShowAboutBox();
    console::SetColor(console::kScreen);
    MenuLoop();
  } catch (const sys::Failure& failure) {
    console::ReportFailure(failure);
  } catch (const console::Hangup&) {
    console::EndProgram(1);
  }
  return 0;
}

}  // namespace kelto::keltoprn
