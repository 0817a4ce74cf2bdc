#pragma once
// Large address files for the batch commands' memory tests, and the peak
// memory those commands may take for one: twice the file and 16 MB for the
// program itself.

#include <functional>
#include <string>

namespace kelto::keltoadr::batch::test {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kMemoryMeasured = false;  // the sanitizer's shadow and quarantine are no measure
#else
inline constexpr bool kMemoryMeasured = true;
#endif

inline const std::string kCsvHeader = "First Name,Last Name,Street,City\r\n";

// n rows of row(i), with a header when header is not empty.
inline std::string Rows(int n, const std::function<std::string(int)>& row, const std::string& header = "") {
  std::string text = header;
  for (int i = 0; i < n; ++i) text += row(i);
  return text;
}

inline std::string Person(int i) {
  return "Ann" + std::to_string(i % 97) + ",Name" + std::to_string(i) + ",1 Elm St,Dover\r\n";
}

inline std::string Card(int i) {
  return "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Name" + std::to_string(i) + ";Ann;;;\r\nFN:Ann Name" + std::to_string(i) +
         "\r\nADR;TYPE=HOME:;;" + std::to_string(i) +
         " Elm Street;Dover;DE;19901;USA\r\nTEL:+1 555 0100\r\n"
         "EMAIL:ann" +
         std::to_string(i) + "@example.org\r\nEND:VCARD\r\n";
}

inline long BoundKb(std::size_t fileBytes) { return static_cast<long>(2 * fileBytes / 1024) + 16 * 1024; }

}  // namespace kelto::keltoadr::batch::test
