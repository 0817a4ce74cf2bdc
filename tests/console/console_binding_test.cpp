// ConsoleBinding: bound for a scope, and the console it found comes back.

#include <gtest/gtest.h>

#include <stdexcept>

#include "console/console.hpp"
#include "console/scripted_backend.hpp"

namespace kelto::test {
namespace {

TEST(ConsoleBinding, NestedBindingsRestoreTheOuterConsoleAndTheLastLeavesItUnbound) {
  // Declared outside the block so that it outlives its binding; its beeps are read while that is
  // in place.
  console::ScriptedBackend outer;
  {
    console::ConsoleBinding outerBinding(outer.Parts(), "outer");
    console::PrintText("kept");
    {
      console::ScriptedBackend inner;
      console::ConsoleBinding innerBinding(inner.Parts(), "inner");
      EXPECT_EQ(console::ProgramName(), "inner");
      // Cell 1,1 is the first one, where the outer console holds the k of "kept".
      EXPECT_EQ(console::ConsoleScreen().At(1, 1).ch, ' ') << "a binding starts afresh";
      console::Beep();
      EXPECT_EQ(inner.Beeps(), 1);
    }
    EXPECT_EQ(console::ProgramName(), "outer");
    // The k shows that the outer screen came back with its contents rather than as a new, blank
    // one.
    EXPECT_EQ(console::ConsoleScreen().At(1, 1).ch, 'k');
    console::Beep();
    // Still 1: the beep made under the inner binding went to the inner backend only.
    EXPECT_EQ(outer.Beeps(), 1);
  }
  // With no binding left, each of the three accessors throws instead of handing out a console that
  // has gone.
  EXPECT_THROW(console::ConsoleBackend(), std::logic_error);
  EXPECT_THROW(console::ConsolePrinter(), std::logic_error);
  EXPECT_THROW(console::ConsoleProcesses(), std::logic_error);
}

}  // namespace
}  // namespace kelto::test
