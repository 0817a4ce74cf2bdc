// The item parsers behind InputNumber and InputText.

#include "text/input_items.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace kelto::test {
namespace {

using Status = text::NumberItem::Status;

// The value counts only when the status is Ok; the zeros in the other rows are never compared.
struct NumberCase {
  const char* entry;
  Status status;
  int value;
};

TEST(ParseNumberItem, SignsBlanksFractionsAndOverflow) {
  // Halves round to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. The range of -32768 to
  // 32767 applies after rounding: -32768.5 rounds to -32768 and fits, while 32767.5 rounds to
  // 32768 and overflows. A blank entry is the number 0, not an error, and a comma or stray
  // character asks for the entry again.
  const NumberCase cases[] = {
      {"", Status::Ok, 0},
      {"    ", Status::Ok, 0},
      {"12", Status::Ok, 12},
      {"+12", Status::Ok, 12},
      {"-12", Status::Ok, -12},
      {"  42  ", Status::Ok, 42},
      {"007", Status::Ok, 7},
      {"2.4", Status::Ok, 2},
      {"2.6", Status::Ok, 3},
      {"0.5", Status::Ok, 0},
      {"1.5", Status::Ok, 2},
      {"2.5", Status::Ok, 2},
      {"3.5", Status::Ok, 4},
      {"-2.5", Status::Ok, -2},
      {"-3.5", Status::Ok, -4},
      {".5", Status::Ok, 0},
      {"4.", Status::Ok, 4},
      {"32767", Status::Ok, 32767},
      {"-32768", Status::Ok, -32768},
      {"32767.4", Status::Ok, 32767},
      {"-32768.5", Status::Ok, -32768},
      {"32767.5", Status::Overflow, 0},
      {"32768", Status::Overflow, 0},
      {"-32769", Status::Overflow, 0},
      {"40000", Status::Overflow, 0},
      {"-99999999999", Status::Overflow, 0},
      {"1,2", Status::Redo, 0},
      {"1,", Status::Redo, 0},
      {"abc", Status::Redo, 0},
      {"12abc", Status::Redo, 0},
      {"1-2", Status::Redo, 0},
      {"--1", Status::Redo, 0},
      {"+", Status::Redo, 0},
      {".", Status::Redo, 0},
      {"1.2.3", Status::Redo, 0},
      {"\"5\"", Status::Redo, 0},
  };
  for (const NumberCase& c : cases) {
    SCOPED_TRACE(std::string("entry \"") + c.entry + "\"");
    text::NumberItem item = text::ParseNumberItem(c.entry);
    EXPECT_EQ(item.status, c.status);
    if (c.status == Status::Ok) {
      EXPECT_EQ(item.value, c.value);
    }
  }
}

// No item means that the entry must be refused, which differs from an empty item.
struct TextCase {
  const char* entry;
  std::optional<std::string> item;
};

TEST(ParseTextItem, QuotedAndUnquotedItemsAndMoreThanOne) {
  // Blanks around an unquoted item go and those inside it stay, while quotes keep both blanks and
  // commas. A missing closing quote is forgiven, but after a closing quote only blanks may follow.
  // A comma outside quotes refuses the entry, even with nothing after it.
  const TextCase cases[] = {
      {"", ""},
      {"   ", ""},
      {"Smith", "Smith"},
      {"   Smith", "Smith"},
      {"Smith   ", "Smith"},
      {"  John  Smith  ", "John  Smith"},
      {"\"a, b\"", "a, b"},
      {"  \"  spaced  \"  ", "  spaced  "},
      {"\"\"", ""},
      {"\"unclosed", "unclosed"},
      {"a,b", std::nullopt},
      {",", std::nullopt},
      {"Smith,", std::nullopt},
      {"\"a\"b", std::nullopt},
      {"\"a\" b", std::nullopt},
      {"\"a\",b", std::nullopt},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(std::string("entry [") + c.entry + "]");
    EXPECT_EQ(text::ParseTextItem(c.entry), c.item);
  }
}

}  // namespace
}  // namespace kelto::test
