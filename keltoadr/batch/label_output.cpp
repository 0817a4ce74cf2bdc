/*
 * Passes a printer stream, piece by piece, to one of three destinations chosen once when the
 * LabelOutput is made. Close finishes the work by closing the port, flushing the stream or
 * committing the file, and errors can still come from it. The caller has to call it after the last
 * Write, since the destructor of LabelOutput does not.
 */
#include "keltoadr/batch/label_output.hpp"

#include <csignal>
#include <cstdlib>
#include <ostream>
#include <string>
#include <system_error>

#include "printer/printer_port.hpp"
#include "printout/render/image_format.hpp"
#include "system/replaced_file.hpp"

namespace kelto::keltoadr::batch {

class LabelOutput::Destination {
 public:
  virtual ~Destination() = default;
  virtual void Write(std::string_view piece) = 0;
  virtual void Close() = 0;
};

namespace {

// A print command that stops reading is the printer's fault, told by the
// port as one ("Device I/O error"), not a signal that ends the command
// without a word.
class IgnoringBrokenPipes {
 public:
  // The handler is process-wide, so the earlier one is kept and put back; a copy would put it back
  // too early, hence no copying.
  IgnoringBrokenPipes() : previous_(std::signal(SIGPIPE, SIG_IGN)) {}
  ~IgnoringBrokenPipes() { std::signal(SIGPIPE, previous_); }
  IgnoringBrokenPipes(const IgnoringBrokenPipes&) = delete;
  IgnoringBrokenPipes& operator=(const IgnoringBrokenPipes&) = delete;

 private:
  void (*previous_)(int);
};

class ToPrinter : public LabelOutput::Destination {
 public:
  ToPrinter() { port_.Open(printer::ChoosePrinter(std::getenv("KELTO_PRINTER")), "keltoadr labels"); }
  void Write(std::string_view piece) override { port_.Write(piece); }
  void Close() override { port_.Close(); }

 private:
  // Declared before port_, so it is made first and destroyed last: a broken pipe while the port is
  // being destroyed is still ignored.
  IgnoringBrokenPipes ignoring_;  // while the port is open
  printer::PrinterPort port_;
};

class ToStandardOutput : public LabelOutput::Destination {
 public:
  explicit ToStandardOutput(std::ostream& out) : out_(out) {}
  void Write(std::string_view piece) override {
    // A stream by default records a failure without throwing, so its state is turned into an
    // exception here.
    if (!out_.write(piece.data(), static_cast<std::streamsize>(piece.size()))) Fail();
  }
  void Close() override {
    // Buffered bytes may fail only when flushed, so a full disk can show up first at this point.
    if (!out_.flush()) Fail();
  }

 private:
  [[noreturn]] static void Fail() { throw std::system_error(EIO, std::generic_category(), "standard output"); }
  std::ostream& out_;
};

class ToRawFile : public LabelOutput::Destination {
 public:
  explicit ToRawFile(const std::string& path) : file_(path, sys::AtLink::Follow) {}
  void Write(std::string_view piece) override { file_.Write(piece); }
  // The commit is made only here, so a batch abandoned by an exception never reaches it.
  void Close() override { file_.Commit(); }

 private:
  sys::ReplacedFile file_;
};

std::unique_ptr<LabelOutput::Destination> Open(const LabelsRequest& request, std::ostream& out) {
  // No output named means the printer; this test comes first because the lines below dereference
  // the option.
  if (!request.output) return std::make_unique<ToPrinter>();
  if (*request.output == printout::render::kStandardOutput) return std::make_unique<ToStandardOutput>(out);
  return std::make_unique<ToRawFile>(*request.output);
}

}  // namespace

LabelOutput::LabelOutput(const LabelsRequest& request, std::ostream& out) : to_(Open(request, out)) {}

// Defined here because the header only declares Destination, and unique_ptr needs the whole type
// to delete it.
LabelOutput::~LabelOutput() = default;

void LabelOutput::Write(std::string_view piece) { to_->Write(piece); }

void LabelOutput::Close() { to_->Close(); }

}  // namespace kelto::keltoadr::batch
