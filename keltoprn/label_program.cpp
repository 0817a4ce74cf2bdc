#include "keltoprn/label_program.hpp"

#include "console/console.hpp"
#include "keltoprn/label_jobs.hpp"
#include "keltoprn/palette.hpp"

namespace kelto::label {
namespace {

void ShellScreen() {
  SetColor(kShellScreen);
  ClearScreen();
  Locate(Place{1, 31});
  PrintLine("Type EXIT to return");
  StartShell();
}

[[noreturn]] void SwitchScreen() {
  SetColor(kScreen);
  ClearScreen();
  SetColor(kStandByText);
  Locate(Place{13, 20});
  PrintText("                .....I'm accessing the KeltoBase");
  SetColor(kStandBy);
  Locate(Place{13, 20});
  PrintLine("PLEASE STAND-BY");
  RunProgram("keltoadr");
}

[[noreturn]] void Quit() {
  ShowClosingScreen();
  EndProgram();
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
  SetColor(kScreen);
  ClearScreen();
  Locate(Place{10, 20});
  PrintLine("WOULD YOU LIKE TO PRINT ANY OTHER LABELS (Y/N)? ");
  Locate(Place{10, 68});
  Key key = AwaitKey();
  return key == "Y" || key == "y";
}

int RunLabelProgram() {
  try {
    ShowAboutBox();
    SetColor(kScreen);
    MenuLoop();
  } catch (const Failure& failure) {
    ReportFailure(failure);
  } catch (const Hangup&) {
    EndProgram(1);
  }
  return 0;
}

}  // namespace kelto::label
