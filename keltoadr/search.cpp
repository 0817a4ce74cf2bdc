#include "keltoadr/search.hpp"

#include <optional>
#include <string>

#include "keltoadr/palette.hpp"
#include "keltoadr/screen_helpers.hpp"
#include "model/shared_database.hpp"
#include "console/console.hpp"
#include "model/name_match.hpp"
#include "text/cp437_literal.hpp"

namespace kelto::keltoadr {
namespace {

constexpr int kStatusRow = 25;
constexpr int kListTop = 5;
constexpr int kListBottom = 19;
constexpr int kListLeft = 25;
constexpr int kListRight = 55;
constexpr int kPerScreen = 15;

// Codes 24 and 25 are the up and down arrows.
constexpr std::string_view kKeyHint = "<↑> or <↓> KEYS + ENTER (ESC to return)"_cp437;
constexpr std::string_view kNavigation = " <N>ext screen, <P>revious screen, <↑> , <↓>  <ESC> to end"_cp437;
constexpr std::string_view kNotOnFile = "That name is not on file...   Please choose again";

// ----- the name prompt -----

void ClearListArea() {
  console::SetColor(kList);
  DrawFrame(console::Place{kListTop, kListLeft}, console::Place{kListBottom, kListRight}, FrameStyle::Blank);
}

// The search screen with its prompt; the key hint and the list area once a
// name is entered. Nothing after Esc.
std::optional<std::string> AskForName() {
  console::SetColor(console::kScreen);
  console::ClearScreen();
  DrawHeading();
  DrawTitleBox(console::Place{2, 33}, kSearchTitle, "Records Search");
  ClearStatusLine();
  console::Locate(console::Place{kStatusRow, 30});
  console::PrintText("Last Name: ");
  std::optional<std::string> name = console::LineInputOrEscape(true);
  if (!name) return std::nullopt;
  console::SetColor(kStatusLine);
  console::Locate(console::Place{kStatusRow, 19});
  console::PrintText(kKeyHint);
  ClearListArea();
  return name;
}

void ShowNavigationLine() {
  ClearStatusLine();
  console::Locate(console::Place{kStatusRow, 5});
  console::PrintText(kNavigation);
}

// A paging notice on the blanked status row, with a beep and a key.
void PagingNotice(std::string_view text) {
  ClearStatusLine();
  CenterText(kStatusRow, text);
  console::Beep();
  WaitAnyKey();
}

// Written over whatever the status row shows, without a sound.
void NotOnFileNotice() {
  console::SetColor(kStatusLine);
  CenterText(kStatusRow, kNotOnFile);
  console::SetColor(kList);
  WaitAnyKey();
}

// One typed name's listing: the screens of matches and the highlight on
// the current one. Index positions and list slots count from 1.
class SearchList {
 public:
  // A screen lists at most 15 entries, so the list never needs more slots
  // than that, nor than the index has entries.
  SearchList(const Database& db, std::string_view name)
      : db_(db), matches_(name), listed_(std::min<std::size_t>(db.Files.Index.size(), std::size_t{kPerScreen})) {}

  // Lists one screen from the scan start, the highlight on its first slot
  // (drawn by the caller, once the screen is known not to be empty).
  void ListScreen();
  // Nothing was listed since the name was entered.
  bool NothingOnFile() { return Slot(1).RecordNo == 0; }
  // The selection: arrows, paging, Enter (the chosen record) or Esc.
  std::optional<ChosenRecord> Select();

 private:
  int LastPosition() const { return static_cast<int>(db_.Files.Index.size()); }
  const model::IndexEntry& At(int position) const { return db_.Files.Index[static_cast<std::size_t>(position - 1)]; }
  bool Matches(const model::IndexEntry& entry) const { return matches_(entry); }
  bool MatchFrom(int position) const;
  model::IndexEntry& Slot(int slot);
  void List(int slot, int position);
  void DrawLine(int slot, bool highlighted);
  void MoveTo(int slot);
  void Relist();
  void PreviousScreen();
  void NextScreen();
  ChosenRecord Choose();

  const Database& db_;
  model::NameMatch matches_;
  model::Index listed_;   // the entries on the screen; slots count from 1
  int scanStart_ = 1;     // where the current screen's scan began
  int scanPosition_ = 0;  // where it stopped; LastPosition() + 1 at the end
  int screenCount_ = 0;
  int slot_ = 1;  // the highlighted slot; its line is row kListTop + slot - 1
};

bool SearchList::MatchFrom(int position) const {
  for (int p = position; p <= LastPosition(); ++p)
    if (Matches(At(p))) return true;
  return false;
}

// Slots beyond the index do not exist: with an empty index not even slot 1.
model::IndexEntry& SearchList::Slot(int slot) {
  if (slot < 1 || static_cast<std::size_t>(slot) > listed_.size()) throw OutsideIndex("SearchRecords");
  return listed_[static_cast<std::size_t>(slot - 1)];
}

void SearchList::List(int slot, int position) {
  model::IndexEntry& entry = Slot(slot);
  entry = At(position);
  entry.IndexPos = static_cast<std::int16_t>(position);
  console::Locate(console::Place{kListTop + slot - 1, kListLeft});
  console::PrintGlyphs(entry.Key);
  console::PrintLine();
}

void SearchList::ListScreen() {
  console::SetColor(kList);
  int listed = 0;
  scanPosition_ = LastPosition() + 1;
  for (int p = scanStart_; p <= LastPosition(); ++p) {
    if (!Matches(At(p))) continue;
    List(++listed, p);
    if (listed == kPerScreen) {
      scanPosition_ = p;
      ShowNavigationLine();
      break;
    }
  }
  screenCount_ = listed;
  slot_ = 1;
}

void SearchList::Relist() {
  ListScreen();
  DrawLine(slot_, true);
}

void SearchList::DrawLine(int slot, bool highlighted) {
  console::SetColor(highlighted ? kListHighlight : kList);
  const console::Place line{kListTop + slot - 1, kListLeft};
  console::Locate(line);
  console::HideCursor();
  console::PrintText(std::string(model::kKeyWidth, ' '));
  console::Locate(line);
  console::PrintGlyphs(Slot(slot).Key);
}

void SearchList::MoveTo(int slot) {
  DrawLine(slot_, false);
  slot_ = slot;
  DrawLine(slot_, true);
}

std::optional<ChosenRecord> SearchList::Select() {
  DrawLine(slot_, true);
  for (;;) {
    console::Key key = console::AwaitKey();
    if (key == console::ExtendedKey(console::scan::kUp))
      MoveTo(slot_ == 1 ? screenCount_ : slot_ - 1);
    else if (key == console::ExtendedKey(console::scan::kDown))
      MoveTo(slot_ == screenCount_ ? 1 : slot_ + 1);
    else if (key == "P" || key == "p")
      PreviousScreen();
    else if (key == "N" || key == "n")
      NextScreen();
    else if (key == console::Key(1, console::kEsc))
      return std::nullopt;
    else if (key == console::Key(1, console::kEnter))
      return Choose();
  }
}

// Back 15 index positions from where this screen's scan began: the start
// of the previous screen only when that scan examined exactly 15 entries.
void SearchList::PreviousScreen() {
  ClearListArea();
  scanStart_ -= kPerScreen;
  if (scanStart_ < 1) {
    PagingNotice("Beginning of file");
    scanStart_ = 1;
  }
  Relist();
}

// On from the entry after the last one examined. When no live match is left
// there the screen stays, so the user is never offered an empty list.
void SearchList::NextScreen() {
  if (!MatchFrom(scanPosition_ + 1)) {
    PagingNotice("End of database file");
    ShowNavigationLine();
    MoveTo(1);
    return;
  }
  ClearListArea();
  scanStart_ = scanPosition_ + 1;
  Relist();
}

ChosenRecord SearchList::Choose() {
  const model::IndexEntry& entry = Slot(slot_);
  return {entry, db_.Files.Names.Read(entry.RecordNo)};
}

}  // namespace

std::optional<ChosenRecord> SearchRecords(Database& db) {
  // The not-on-file notice starts the search over with a fresh screen.
  for (;;) {
    std::optional<std::string> name = AskForName();
    if (!name) return std::nullopt;
    // The list shows the index as the files hold it now, with what other
    // users changed since this program last looked.
    if (!model::LookAtDatabase(db.Files)) {
      ShowStatusNotice(model::kBusyMessage);
      return std::nullopt;
    }
    SearchList list(db, *name);
    list.ListScreen();
    if (list.NothingOnFile()) {
      NotOnFileNotice();
      continue;
    }
    return list.Select();
  }
}

}  // namespace kelto::keltoadr
