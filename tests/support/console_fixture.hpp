#pragma once
// A test fixture that binds the console to a fresh scripted backend for the
// length of the test.

#include <gtest/gtest.h>

#include <optional>

#include "console/console.hpp"
#include "text/cp437.hpp"
#include "console/scripted_backend.hpp"
#include "support/screen_text.hpp"

namespace kelto::test {

class ConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override { binding_.emplace(backend.Parts(), "test"); }
  console::Screen& screen() { return console::ConsoleScreen(); }
  std::string Row(int row, int from = 1, int to = console::Screen::kCols) { return RowBytes(screen(), row, from, to); }
  std::string Colors(int row, int from, int to) { return RowColors(screen(), row, from, to); }
  static std::string Cp(std::string_view utf8) { return text::Cp437FromUtf8(utf8); }

  console::ScriptedBackend backend;

 private:
  std::optional<console::ConsoleBinding> binding_;
};

}  // namespace kelto::test
