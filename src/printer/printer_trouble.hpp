#pragma once
// Why a printout failed, as its destination found it. The destinations say
// what happened; PrinterPort alone words it as one of the printer messages,
// so that every kind of printer fails in the same words.

#include <exception>
#include <string>

namespace kelto::printer {

class PrinterTrouble : public std::exception {
 public:
  enum class Cause {
    Errno,     // a call failed; Errno() tells how
    Missing,   // there is no such printer
    Deadline,  // the printer took nothing, or did not finish, in time
    Broken,    // the printer failed in a way no errno tells
  };

  // why: what went wrong and how to mend it, in words the user can act
  // on ("labels.prn is a directory"); empty when nothing more is known.
  explicit PrinterTrouble(Cause cause, std::string why = {}) : cause_(cause), why_(std::move(why)) {}
  static PrinterTrouble OfErrno(int err) { return PrinterTrouble(Cause::Errno, err, {}); }
  // A path that could not be opened as the printer, the why told for it.
  static PrinterTrouble OfPath(int err, const std::string& path);

  Cause WhatCause() const { return cause_; }
  int Errno() const { return err_; }
  const std::string& Why() const { return why_; }
  const char* what() const noexcept override { return "printer trouble"; }

 private:
  PrinterTrouble(Cause cause, int err, std::string why) : cause_(cause), err_(err), why_(std::move(why)) {}

  Cause cause_;
  int err_ = 0;
  std::string why_;
};

}  // namespace kelto::printer
