#pragma once
// keltoadr import DIR: the cards of a vdir taken into the database. A card
// whose UID a live contact has updates that contact and is never added
// again: merged three ways (model/three_way_merge.hpp) with the card as the
// folder last had it (model/vdir_state.hpp) as the base, the folder's value
// (or, preferring Local, this side's) winning where both sides changed one
// and the other kept here as a lost value. A card of an unknown UID is
// added as an import adds a person: not when it has no name, nor when the
// same person is on file. A card gone
// from the folder since leaves its contact as it is, reported: a file
// removed by mistake must not delete a person. Each card is one change of
// names.dat and the store with its state beside it, so that an import cut
// off is completed by the next.

#include <string>
#include <vector>

#include "model/three_way_merge.hpp"

namespace kelto::keltoadr::batch {

struct VdirImport {
  int Read = 0, Added = 0, Updated = 0, Merged = 0;
  std::vector<std::string> Problems;  // conflicts and cards skipped or gone: each one line
  bool Skipped = false;               // a card was not taken
};

// Throws sys::Failure when DIR or the database cannot be used.
VdirImport ImportVdir(const std::string& dir, model::MergeWinner prefer = model::MergeWinner::Remote);

}  // namespace kelto::keltoadr::batch
