/*
 * Runs the sync subcommand: it turns the command line and the [sync] section into settings and a
 * password, has the work done, and turns the result into text and an exit status. RunSyncCommand
 * makes the checks that need no network, builds the client and hands it to Sync, which either
 * lists address books or calls SyncAddressBook and prints its outcome. Results go to out, problems
 * and errors to err. Failures below travel as exceptions to RunSyncCommand, where they become a
 * message and status 2.
 */
#include "keltoadr/batch/sync_command.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "carddav/credentials.hpp"
#include "carddav/dav_url.hpp"
#include "carddav/discovery.hpp"
#include "carddav/plugin_exchange.hpp"
#include "keltoadr/batch/sync_run.hpp"
#include "model/file_io.hpp"
#include "system/config_file.hpp"

namespace kelto::keltoadr::batch {
namespace {

constexpr std::string_view kName = "keltoadr sync";

constexpr std::string_view kDescription =
    "Syncs the address file both ways with one address book on a server: the\n"
    "[sync] section of the configuration file names it (url, user, and the\n"
    "password_command that prints the password), or --url and --user for one\n"
    "run; the password is that command's first line, else the ~/.netrc entry of\n"
    "the server, never from the command line. A card changed on one side takes\n"
    "that side's change; a part changed on both to different values takes the\n"
    "server's (--prefer local: this side's), the other value kept here as\n"
    "X-KELTO-LOST for keltoadr show, never sent. A card deleted on one side and\n"
    "changed on the other is kept. --list URL lists the address books the\n"
    "account at URL has.";

// These statuses are returned by Sync and RunSyncCommand and must change together with them.
constexpr std::string_view kEpilogue =
    "Exit status: 0 when everything was synced, 1 with conflicts or cards\n"
    "skipped, 2 when it could not sync (unreachable, authentication failed, not\n"
    "an address book) or for a usage error.\n";

// Used by SyncCommand and by the usage errors alike, so both describe the same options.
launch::CommandSyntax Syntax() {
  return {.name = "sync",
          .usage = {"[--url URL --user NAME] [--prefer local|server] [--dry-run] [--cacert FILE]", "--list URL"},
          .description = kDescription,
          .options = {{"url", 0, "URL", "the address book, for this run"},
                      {"user", 0, "NAME", "the account's user, for this run"},
                      {"list", 0, "URL", "list the account's address books"},
                      {"prefer", 0, "SIDE", "server (the default) or local: who wins a conflict"},
                      {"dry-run", 0, "", "list what would change on each side; change nothing"},
                      {"cacert", 0, "FILE", "the certificate of a private authority"}},
          .epilogue = kEpilogue};
}

// An empty string means not given. Only an empty Url stops the run; PasswordCommand comes from the
// configuration alone.
struct Settings {
  std::string Url, User, PasswordCommand;
};

// The [sync] section, with the command line's for this run over it.
Settings ReadSettings(const launch::Arguments& arguments) {
  const sys::ConfigFile config = sys::ConfigFile::Read(sys::UserConfigPath());
  Settings settings{config.Value("sync", "url").value_or(""), config.Value("sync", "user").value_or(""),
                    config.Value("sync", "password_command").value_or("")};
  if (auto url = arguments.Value("url")) settings.Url = *url;
  // Comes after --url, so with both given the listing uses the URL of --list. The configured user
  // and password command still apply to it.
  if (auto url = arguments.Value("list")) settings.Url = *url;
  if (auto user = arguments.Value("user")) settings.User = *user;
  return settings;
}

// A configured command settles the matter: .netrc is read only without one. With no HOME or no
// matching entry the password is empty, and the run goes on with that.
std::string Password(const Settings& settings) {
  if (!settings.PasswordCommand.empty()) return carddav::CommandPassword(settings.PasswordCommand);
  const char* home = std::getenv("HOME");
  // Building a std::string from a null pointer is undefined, so an unset HOME must be caught
  // before the path is made.
  if (!home) return "";
  return carddav::NetrcPassword(std::string(home) + "/.netrc", carddav::HostOf(settings.Url), settings.User)
      .value_or("");
}

// Why a --cacert file cannot be read, checked before any request: the
// HTTP library would only say so at the first HTTPS one, and not which file.
std::optional<std::string> Unreadable(const std::string& path) {
  // No --cacert was given, so there is nothing to check.
  if (path.empty()) return std::nullopt;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  // errno is read at once, before another library call can change it.
  if (fd < 0) return std::strerror(errno);
  ::close(fd);
  return std::nullopt;
}

void Summary(const SyncOutcome& o, std::ostream& out) {
  for (const std::string& line : o.Planned) out << line << "\n";
  // Cards skipped count as fetched only, so the figures in brackets need not add up to it. A dry
  // run still fetches: three changed cards give "fetched 3" with every other count 0.
  out << "fetched " << o.Fetched << " (added " << o.Added << ", updated " << o.Updated << ", merged " << o.Merged
      << ", deleted " << o.DeletedHere << "), sent " << o.Sent << ", deleted on the server " << o.DeletedThere << ", "
      << o.Problems.size() << " to look at\n";
}

int Sync(carddav::DavClient& client, const launch::Arguments& arguments, const Settings& settings, std::ostream& out,
         std::ostream& err) {
  // A listing returns before any address book is synced, so --prefer and --dry-run have no effect
  // on it.
  if (arguments.Has("list")) {
    for (const carddav::AddressBook& book : carddav::DiscoverAddressBooks(client, settings.Url))
      out << book.Url << (book.Name.empty() ? "" : "\t" + book.Name) << "\n";
    return 0;
  }
  // RunSyncCommand has already refused other values, so whatever is not "local" below is "server".
  const std::string prefer = arguments.Value("prefer").value_or("server");
  SyncSettings sync{settings.Url, prefer == "local" ? model::MergeWinner::Local : model::MergeWinner::Remote,
                    arguments.Has("dry-run")};
  // The progress line is for someone watching; a log gets the summary only.
  const bool watched = &err == &std::cerr && ::isatty(STDERR_FILENO);
  // isatty speaks only for descriptor 2, so a caller passing another stream as err gets no
  // progress line. If the sync throws, the destructor ends the line before the handler prints its
  // message.
  SyncProgress progress(watched ? &err : nullptr);
  const SyncOutcome outcome = SyncAddressBook(client, sync, progress);
  progress.End();
  for (const std::string& problem : outcome.Problems) err << kName << ": " << problem << "\n";
  Summary(outcome, out);
  // One problem is enough for 1, be it a conflict, a skipped card or a refused write. A dry run
  // records none and so ends with 0.
  return outcome.Problems.empty() ? 0 : 1;
}

}  // namespace

int RunSyncCommand(const launch::Arguments& arguments, std::ostream& out, std::ostream& err) {
  const std::string prefer = arguments.Value("prefer").value_or("server");
  // Checked first, so a mistyped side is reported before the configuration is read or anything is
  // sent.
  if (prefer != "server" && prefer != "local")
    return launch::UsageError(kName, Syntax(), "--prefer is server or local, not '" + prefer + "'", err);
  try {
    const Settings settings = ReadSettings(arguments);
    if (settings.Url.empty())
      return launch::UsageError(kName, Syntax(), "no address book: give --url or url in the [sync] section", err);
    const std::string cacert = arguments.Value("cacert").value_or("");
    if (std::optional<std::string> unread = Unreadable(cacert)) {
      err << kName << ": --cacert " << cacert << ": " << *unread << "\n";
      return 2;
    }
    // Declared before the client, so it is destroyed after it.
    std::optional<carddav::HttpExchange> exchange = carddav::PluginExchange();
    if (!exchange) {
      err << kName << ": kelto-curl.so not found: this build cannot sync\n";
      return 2;
    }
    // The password is fetched only here, so its command does not run when an earlier check has
    // ended the run.
    carddav::DavClient client(*exchange, {settings.User, Password(settings), cacert});
    return Sync(client, arguments, settings, out, err);
  } catch (const sys::Failure& failure) {
    err << kName << ": " << model::FailureText(failure) << "\n";
  } catch (const std::runtime_error& failure) {
    err << kName << ": " << failure.what() << "\n";
  }
  // Reached only from the handlers, since every path through the try block returns. Batches stored
  // before the failure stay stored: 2 does not mean that nothing changed.
  return 2;
}

launch::Subcommand SyncCommand() {
  return {Syntax(), "sync the address file both ways with an address book on a server", RunSyncCommand};
}

}  // namespace kelto::keltoadr::batch
