/*
 * Takes one card through the user's editor and back. EditCard writes it to a file in a
 * PrivateFolder, RunEditor runs the editor on that file, and ReadCard judges what was saved; a
 * refused card goes round again with the user's own text still in the file. An editor that fails
 * or a card that is refused is told on talk.out, while trouble with the file is thrown as
 * sys::Failure. The folder is a local of EditCard, so it goes on a return and on a caught throw
 * alike.
 */
#include "keltoadr/batch/contact_editor.hpp"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <istream>
#include <ostream>
#include <sys/wait.h>
#include <wordexp.h>

#include "interchange/contact_read.hpp"
#include "interchange/read_result.hpp"
#include "keltoadr/batch/address_input.hpp"
#include "keltoadr/batch/file_bytes.hpp"
#include "system/child_process.hpp"
#include "system/failure.hpp"
#include "system/keyboard_signals.hpp"
#include "text/ascii.hpp"

namespace kelto::keltoadr::batch {
namespace {

// A variable that is set but empty counts as unset: with VISUAL empty and EDITOR "nano" the result
// is "nano".
std::string EditorVariable() {
  for (const char* name : {"VISUAL", "EDITOR"})
    if (const char* value = std::getenv(name); value && *value) return value;
  return "vi";
}

// A folder only the user can read, for the card: what a contact holds is
// nobody else's business. Removed with the card when the edit ends.
class PrivateFolder {
 public:
  PrivateFolder() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/keltoadr-XXXXXX";
    // mkdtemp writes the chosen name over the X's in pattern's own buffer, so path_ can be taken
    // from it only after the call.
    if (!::mkdtemp(pattern.data())) throw sys::Failure(std::strerror(errno), "mkdtemp " + pattern);
    path_ = pattern;
  }
  ~PrivateFolder() {
    // The error_code form is used because an exception leaving a destructor would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  // A copy's destructor would remove the folder while the original still uses it.
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;

  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// The editor run on path and waited for; the problem when it did not end
// well.
std::optional<std::string> RunEditor(const std::string& path) {
  std::string problem;
  std::optional<std::vector<std::string>> words = EditorCommand(problem);
  if (!words) return problem;
  // Added after the split, as a word of its own, so blanks in the path need no quoting: "vi -n"
  // becomes "vi", "-n" and the path.
  words->push_back(path);
  // Ctrl-C is the editor's; ended by it, this command would leave the card behind.
  const sys::KeyboardSignalsIgnored ignored;
  // Ignored signals stay ignored across an exec, so the two are set back to their defaults for the
  // editor; otherwise it would start out deaf to Ctrl-C as well.
  sys::Spawned editor =
      sys::Spawn({.program = words->front(), .args = *words, .defaultSignals = {SIGINT, SIGQUIT}, .searchPath = true});
  if (editor.execError != 0) return "cannot start " + words->front() + ": " + std::strerror(editor.execError);
  const int status = editor.child.Wait();
  // An editor killed by a signal fails WIFEXITED, so it counts as a failure just as a non-zero
  // exit does, and its file is not read.
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return std::nullopt;
  return "the editor " + words->front() + " did not end well (status " + std::to_string(status) + ")";
}

bool HasName(const model::Contact& c) {
  // One part that is more than blanks is enough, so a card with only an organisation passes.
  for (const std::string* part : {&c.Name.Given, &c.Name.Family, &c.Name.Formatted, &c.Organization})
    if (!text::Trim(*part).empty()) return true;
  return false;
}

// The one named contact of text, or what is wrong with it.
std::optional<std::string> ReadCard(const std::string& text, model::Contact& contact) {
  std::vector<interchange::ReadContact> read;
  try {
    read = interchange::ReadContacts(text, interchange::ContactFormat::Vcard);
  } catch (const interchange::ReadError& e) {
    return (e.Line() > 0 ? "line " + std::to_string(e.Line()) + ": " : std::string()) + e.Reason();
  }
  // This test must come before front() is used, which needs a non-empty vector.
  if (read.size() != 1) return "it holds " + std::to_string(read.size()) + " cards; one person is edited at a time";
  if (!HasName(read.front().contact)) return "the card has no name (N, FN or ORG)";
  contact = std::move(read.front().contact);
  return std::nullopt;
}

// The user's choice after a card that was not taken: true to edit again.
bool AgainChosen(Conversation& talk) {
  if (!talk.terminal) return false;
  for (;;) {
    talk.out << "Edit again or leave it unchanged? [E/l] " << std::flush;
    std::string line;
    if (!std::getline(talk.in, line)) return false;
    const std::string_view answer = text::Trim(line);
    // Enter alone takes the capital letter of the prompt, E; an answer that is neither letter is
    // asked again.
    if (answer.empty() || answer == "e" || answer == "E") return true;
    if (answer == "l" || answer == "L") return false;
  }
}

}  // namespace

std::optional<std::vector<std::string>> EditorCommand(std::string& problem) {
  const std::string line = EditorVariable();
  wordexp_t words{};
  const int result = ::wordexp(line.c_str(), &words, WRDE_NOCMD);
  std::vector<std::string> split;
  if (result == 0) split.assign(words.we_wordv, words.we_wordv + words.we_wordc);
  // wordexp may have allocated some of the words before it ran out of memory, so WRDE_NOSPACE
  // needs the wordfree too; after its other errors there is nothing to free.
  if (result == 0 || result == WRDE_NOSPACE) ::wordfree(&words);
  // A variable of blanks alone splits into no words and is refused here, so RunEditor can rely on
  // front().
  if (result == 0 && !split.empty()) return split;
  problem = "the editor's command line cannot be read: " + line;
  return std::nullopt;
}

EditedCard EditCard(const std::string& card, Conversation& talk) {
  PrivateFolder folder;
  const std::string path = folder.File("contact.vcf");
  if (std::optional<std::string> problem = WriteWholeFile(path, card)) throw sys::Failure(*problem, "write " + path);
  for (;;) {
    std::optional<std::string> problem = RunEditor(path);
    if (problem) {
      talk.out << "keltoadr: " << *problem << ": nothing changed\n";
      return {};
    }
    AddressInput edited = ReadAddressInput(path);
    if (!edited.problem.empty()) throw sys::Failure(edited.problem, "read " + path);
    // Compared with the card as first written, not with the last round's text: a user who had a
    // card refused and then restores the original ends with Unchanged. The card is not parsed in
    // that case.
    if (edited.bytes == card) return {CardEnd::Unchanged, {}};
    EditedCard taken{CardEnd::Changed, {}};
    problem = ReadCard(edited.bytes, taken.contact);
    if (!problem) return taken;
    talk.out << "keltoadr: the card is not taken: " << *problem << "\n";
    // The empty braces give the default end, Left.
    if (!AgainChosen(talk)) return {};
  }
}

}  // namespace kelto::keltoadr::batch
