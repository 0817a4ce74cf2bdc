#pragma once
// keltoadr query WORDS: the e-mail addresses of the people the words find,
// in the form a mail reader's query command gives them: a first line of
// free text, then address, name and organisation (else nickname) a line,
// tab-separated; status 1 and the first line alone when there is none.

#include "launch/command_line.hpp"

namespace kelto::keltoadr::batch {

launch::Subcommand QueryCommand();

}  // namespace kelto::keltoadr::batch
