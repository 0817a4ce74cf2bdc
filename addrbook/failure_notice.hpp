#pragma once
// A failure the user must learn of before the program goes on: its text on
// the status row, 15 on 4, with a beep, until any key.

#include <string>

#include "text/failure.hpp"

namespace kelto::addr {

void ShowFailureNotice(const std::string& text);

// "names.ndx could not be saved: " and the failure's message.
std::string IndexUnsavedText(const Failure& failure);

}  // namespace kelto::addr
