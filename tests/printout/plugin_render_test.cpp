// The drawing reached through kelto-render.so fails as the drawing linked
// in does: the same kind of exception with the same words (and errno),
// carried across the plugin's boundary as data.

#include "printout/render/plugin_render.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "printout/escp/print_interpreter.hpp"
#include "printout/render/alignment_sheet.hpp"
#include "printout/render/drawn_labels.hpp"
#include "printout/render/print_renderer.hpp"
#include "printout/sheets/layout_choice.hpp"

namespace kelto::test {
namespace {

using printout::sheets::LabelLayout;

// How a call ended: the exception's kind, its errno and its words.
struct Ending {
  // Names the catch clause that took the exception, or "none" when the call returned.
  std::string kind;
  // Stays 0 for kinds that carry no error code.
  int error = 0;
  std::string what;
};

// The order of the catches matters: system_error derives from runtime_error and would lose its
// error code if that came first. Exceptions of other kinds pass through and fail the test.
Ending EndingOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const std::system_error& e) {
    return {"system_error", e.code().value(), e.what()};
  } catch (const std::length_error& e) {
    return {"length_error", 0, e.what()};
  } catch (const std::invalid_argument& e) {
    return {"invalid_argument", 0, e.what()};
  } catch (const std::runtime_error& e) {
    return {"runtime_error", 0, e.what()};
  }
  return {"none", 0, ""};
}

// The same call made both ways, with the kind of exception both should end in.
struct Fault {
  const char* what;
  std::function<void()> linked, plugin;
  const char* kind;
};

// Compares the two endings field by field, so an exception that crosses the boundary with its
// kind, errno or words changed is caught.
TEST(PluginRender, FailsAsTheLinkedDrawingDoes) {
  // Without the plugin the comparisons below would mean nothing, so the test stops here.
  ASSERT_TRUE(printout::render::CanRender()) << "kelto-render.so is built beside the tests";
  const LabelLayout letter = printout::sheets::ChooseLayout("sheet-letter");
  const std::vector<printout::escp::PrintedStream> one = {printout::escp::InterpretPrintStream("Ann Smith\r\n")};
  const std::vector<printout::escp::PrintedStream> none;
  const std::string missing = "/nonexistent-kelto-folder/x.pdf";
  // Continuous stock drawn as one picture of more pages than a PNG can be.
  const std::vector<printout::escp::PrintedStream> long_stock = {
      printout::escp::InterpretPrintStream(std::string(400000, '\n'))};
  // The 400000 line feeds above, at six to the inch, make over 66,000 inches of stock, or more
  // than 6,000 pages of 11 labels.
  const LabelLayout stock = printout::sheets::ChooseLayout("continuous");
  using printout::render::ImageFormat;
  // The lambdas hold the inputs above by reference and run only in the loop below, while those are
  // still alive. Each pair must pass the same arguments, or the words of the two errors could
  // differ for that reason alone.
  const Fault faults[] = {
      {"a folder that is not there", [&] { printout::render::RenderToFile(one, letter, missing, ImageFormat::Pdf); },
       [&] { printout::render::PluginRenderToFile(one, letter, missing, ImageFormat::Pdf); }, "system_error"},
      {"no printout", [&] { printout::render::RenderToFile(none, letter, "/tmp/x.pdf", ImageFormat::Pdf); },
       [&] { printout::render::PluginRenderToFile(none, letter, "/tmp/x.pdf", ImageFormat::Pdf); }, "invalid_argument"},
      {"a picture too large",
       [&] { printout::render::RenderToFile(long_stock, stock, "/tmp/x.png", ImageFormat::Png); },
       [&] { printout::render::PluginRenderToFile(long_stock, stock, "/tmp/x.png", ImageFormat::Png); },
       "runtime_error"},
      {"the calibration sheet to a folder that is not there",
       [&] { printout::render::DrawAlignmentSheet(letter, {}, missing); },
       [&] { printout::render::PluginDrawAlignmentSheet(letter, {}, missing); }, "system_error"},
      {"labels to a folder that is not there", [&] { printout::render::DrawnLabels(letter, missing, {}); },
       [&] { printout::render::PluginLabels(letter, missing, {}); }, "system_error"},
  };
  for (const Fault& f : faults) {
    SCOPED_TRACE(f.what);
    const Ending linked = EndingOf(f.linked), plugin = EndingOf(f.plugin);
    // Checks the linked call against the table first. Without this, two calls that both succeeded
    // would agree as "none" and the case would pass without any failure to compare. The linked
    // ending is then the measure for the plugin's.
    EXPECT_EQ(linked.kind, f.kind) << linked.what;
    EXPECT_EQ(plugin.kind, linked.kind);
    EXPECT_EQ(plugin.error, linked.error);
    EXPECT_EQ(plugin.what, linked.what);
  }
}

}  // namespace
}  // namespace kelto::test
