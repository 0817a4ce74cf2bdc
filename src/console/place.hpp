#pragma once
// A cell's place on the screen as the screens name it, row first, so a
// place cannot be mistaken for a pair of colours or read column first.

namespace kelto::console {

// Rows 1-25 and columns 1-80, as the console counts them.
struct Place {
  int row;
  int column;

  constexpr Place Down(int rows) const { return {row + rows, column}; }
  constexpr Place Right(int columns) const { return {row, column + columns}; }
  bool operator==(const Place&) const = default;
};

}  // namespace kelto::console
