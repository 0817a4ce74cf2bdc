#pragma once
// Why a printout failed, as its destination found it. The destinations say
// what happened; PrinterPort alone words it as one of the printer messages,
// so that every kind of printer fails in the same words.

#include <exception>

namespace kelto::printer {

class PrinterTrouble : public std::exception {
 public:
  enum class Cause {
    Errno,     // a call failed; Errno() tells how
    Missing,   // there is no such printer
    Deadline,  // the printer took nothing, or did not finish, in time
    Broken,    // the printer failed in a way no errno tells
  };

  explicit PrinterTrouble(Cause cause) : cause_(cause) {}
  static PrinterTrouble OfErrno(int err) { return PrinterTrouble(Cause::Errno, err); }

  Cause WhatCause() const { return cause_; }
  int Errno() const { return err_; }
  const char* what() const noexcept override { return "printer trouble"; }

 private:
  PrinterTrouble(Cause cause, int err) : cause_(cause), err_(err) {}

  Cause cause_;
  int err_ = 0;
};

}  // namespace kelto::printer
