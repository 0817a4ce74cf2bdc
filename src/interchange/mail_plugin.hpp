#pragma once
// The reading of a mail message's address fields is a plugin,
// kelto-mail.so, loaded by keltoadr add-email alone: GMime brings GLib,
// GObject and GIO, which linked into keltoadr would cost every other run
// (an import's peak memory, a query's start) megabytes and milliseconds
// for nothing. The boundary is one C function so that nothing but plain
// data crosses it.

#include <cstddef>

extern "C" {

// The mailboxes of the header (the message up to its blank line) in the
// fields From: (and, when all is not 0, To: and Cc:), in order, groups
// opened: each as its decoded display name (UTF-8, empty for none) and its
// address, every one of them ended by a NUL, written into out. The length of
// the whole list, which is cut when it is more than outSize; -1 when the
// header could not be read at all.
using KeltoMailFunction = long (*)(const char* header, std::size_t size, int all, char* out, std::size_t outSize);

// The name the plugin exports its function under.
inline constexpr const char* kKeltoMailSymbol = "kelto_mail_addresses";
}
