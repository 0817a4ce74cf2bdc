/*
 * Reads a vdir from disk, reporting trouble as a sys::Failure that names the path. FolderCards
 * reads each accepted name through FileText, which keeps a missing file apart from an unreadable
 * one.
 */
#include "keltoadr/batch/vdir_folder.hpp"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "keltoadr/batch/vdir_file_name.hpp"
#include "system/failure.hpp"

namespace kelto::keltoadr::batch {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void Fail(const std::string& path, const std::error_code& error) {
  throw sys::Failure(error.message(), path);
}

}  // namespace

std::string RealFolder(const std::string& dir) {
  std::error_code error;
  const fs::path real = fs::canonical(dir, error);
  if (error) Fail(dir, error);
  if (!fs::is_directory(real, error)) Fail(dir, std::make_error_code(std::errc::not_a_directory));
  return real.string();
}

std::optional<std::string> FileText(const std::string& path) {
  std::error_code error;
  if (!fs::exists(path, error)) {
    // A path that could not be looked at must not pass for a missing file, which the export would
    // take as free to write.
    if (error) Fail(path, error);
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad() || !in.is_open()) Fail(path, std::make_error_code(std::errc::io_error));
  return text;
}

std::map<std::string, std::string> FolderCards(const std::string& dir) {
  std::map<std::string, std::string> cards;
  std::error_code error;
  for (fs::directory_iterator entry(dir, error), end; !error && entry != end; entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    if (!IsVdirCardName(name) || !entry->is_regular_file()) continue;
    // A file that vanishes between the listing and the read is left out, as if never listed.
    if (std::optional<std::string> text = FileText(entry->path().string())) cards.emplace(name, std::move(*text));
  }
  // A listing cut short must not be returned as whole: the import would take the cards not reached
  // for removed ones.
  if (error) Fail(dir, error);
  return cards;
}

}  // namespace kelto::keltoadr::batch
