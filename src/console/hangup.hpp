#pragma once
// SIGHUP, SIGTERM or SIGINT arrived, or Ctrl-C was typed: the next key wait
// throws this so the program can end cleanly (the database saves its index
// first). It is not a Failure, so FailureRecovery never swallows it.

namespace kelto::console {

struct Hangup {};

}  // namespace kelto::console
