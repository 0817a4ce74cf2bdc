#pragma once
// How far a printer puts everything off from where it is sent: the
// correction a user measured on the alignment sheet, applied to the whole
// printout (positive: right and down).

namespace kelto::printout::sheets {

struct PrintOffset {
  double RightMm = 0;
  double DownMm = 0;

  bool IsZero() const { return RightMm == 0 && DownMm == 0; }
  bool operator==(const PrintOffset&) const = default;
};

}  // namespace kelto::printout::sheets
