#pragma once
// Failures of console operations. Each carries the system's own message
// ("Device timeout", "File not found", ...) and the operation it happened in.
// The label program lets them reach its top, where the failure report ends
// the program; the database's menu loop catches them (its FailureRecovery).

#include <stdexcept>
#include <string>

namespace kelto {

class Failure : public std::runtime_error {
 public:
  Failure(std::string message, std::string operation)
      : std::runtime_error(message), message_(std::move(message)), operation_(std::move(operation)) {}
  const std::string& Message() const { return message_; }
  const std::string& Operation() const { return operation_; }

 private:
  std::string message_;
  std::string operation_;
};

// SIGHUP, SIGTERM or SIGINT arrived: the next key wait throws this so the
// program can end cleanly (the database saves its index first). It is not a
// Failure, so FailureRecovery never swallows it.
struct Hangup {};

// The program ended through EndProgram or handed over through RunProgram.
// Only the scripted backend throws these (the terminal backend really exits
// or execs); tests catch them to see how a program ended.
struct ProgramEnded {
  int status;
};
struct ProgramReplaced {
  std::string path;
};

}  // namespace kelto
