#pragma once
// The label jobs and the printer test the main menu starts. A job runs its
// passes and returns when its printout is sent; the caller then asks
// AskForOtherLabels. The printer test returns straight to the menu.

namespace kelto::keltoprn {

void PrinterTestLabel();
void StandardLabelJob();
void DoubleSizeLabelJob();
void CompressedLabelJob();
void EnvelopeLabelJob();

}  // namespace kelto::keltoprn
