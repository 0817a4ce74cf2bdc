#pragma once
// The print-service client is a plugin, kelto-cups.so, loaded the first time
// a printout goes to a cups: printer. libcups brings some thirty libraries
// with it (TLS, Kerberos, D-Bus, ...), about 4 MB resident and a few
// milliseconds of start-up for every run; loading it only for the runs that
// print through the print service keeps both programs and the batch
// commands small. The boundary is one C function so that nothing but plain
// data crosses it.

#include <cstddef>

extern "C" {

// Sends a printout as one raw job and follows it (PrintToCupsQueue). 0 when
// printed; otherwise 1 with the printer message, the operation and the
// cause (PrinterFailure) written into the three buffers, each cut to fit and
// ended with a NUL.
using KeltoCupsPrintFunction = int (*)(const char* queue, const char* title, const char* bytes, std::size_t size,
                                       long timeoutMs, char* message, std::size_t messageSize, char* operation,
                                       std::size_t operationSize, char* cause, std::size_t causeSize);

// The name the plugin exports its function under.
inline constexpr const char* kKeltoCupsPrintSymbol = "kelto_cups_print";
}
