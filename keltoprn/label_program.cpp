#include "keltoprn/label_program.hpp"

#include "console/console.hpp"
#include "keltoprn/label_jobs.hpp"

namespace kelto::label {
namespace {

void ShellScreen() {
  SetColor(15, 0);
  ClearScreen();
  Locate(1, 31);
  PrintLine("Type EXIT to return");
  StartShell();
}

[[noreturn]] void SwitchScreen() {
  SetColor(15, 1);
  ClearScreen();
  SetColor(0, 7);
  Locate(13, 20);
  PrintText("                .....I'm accessing the KeltoBase");
  SetColor(4, 7);
  Locate(13, 20);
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
  SetColor(15, 1);
  ClearScreen();
  Locate(10, 20);
  PrintLine("WOULD YOU LIKE TO PRINT ANY OTHER LABELS (Y/N)? ");
  Locate(10, 68);
  Key key = AwaitKey();
  return key == "Y" || key == "y";
}

int RunLabelProgram() {
  try {
    ShowAboutBox();
    SetColor(15, 1, 1);
    MenuLoop();
  } catch (const Failure& failure) {
    ReportFailure(failure);
  } catch (const Hangup&) {
    EndProgram(1);
  }
  return 0;
}

}  // namespace kelto::label
