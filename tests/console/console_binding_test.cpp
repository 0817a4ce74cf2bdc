// ConsoleBinding: bound for a scope, and the console it found comes back.

#include <gtest/gtest.h>

#include <stdexcept>

#include "console/console.hpp"
#include "console/scripted_backend.hpp"

namespace kelto::test {
namespace {

TEST(ConsoleBinding, NestedBindingsRestoreTheOuterConsoleAndTheLastLeavesItUnbound) {
  ScriptedBackend outer;
  {
    ConsoleBinding outerBinding(outer.Parts(), "outer");
    PrintText("kept");
    {
      ScriptedBackend inner;
      ConsoleBinding innerBinding(inner.Parts(), "inner");
      EXPECT_EQ(ProgramName(), "inner");
      EXPECT_EQ(ConsoleScreen().At(1, 1).ch, ' ') << "a binding starts afresh";
      Beep();
      EXPECT_EQ(inner.Beeps(), 1);
    }
    EXPECT_EQ(ProgramName(), "outer");
    EXPECT_EQ(ConsoleScreen().At(1, 1).ch, 'k');
    Beep();
    EXPECT_EQ(outer.Beeps(), 1);
  }
  EXPECT_THROW(ConsoleBackend(), std::logic_error);
  EXPECT_THROW(ConsolePrinter(), std::logic_error);
  EXPECT_THROW(ConsoleProcesses(), std::logic_error);
}

}  // namespace
}  // namespace kelto::test
