#pragma once
// The HTTP client is the plugin kelto-curl.so, loaded by the sync alone:
// libcurl brings TLS, the resolver and their libraries with it, which the
// screens' start-up and every other command would otherwise pay for. The
// boundary is one C function over plain data.

#include <cstddef>

extern "C" {

// Where the answer's parts go: the status, the ETag and Location headers,
// the body, or the cause when there was no answer (then 1 is returned).
struct KeltoHttpAnswer {
  void* context;
  void (*status)(void* context, long status);
  void (*header)(void* context, const char* name, const char* value);
  void (*body)(void* context, const char* data, std::size_t size);
  void (*failure)(void* context, const char* cause);
};

// headers: "Name: value" lines, each ended with '\n'. 0 when answered.
using KeltoHttpFunction = int (*)(const char* method, const char* url, const char* headers, const char* body,
                                  std::size_t bodySize, const char* user, const char* password, const char* caFile,
                                  const KeltoHttpAnswer* answer);

inline constexpr const char* kKeltoHttpSymbol = "kelto_http_exchange";
}
