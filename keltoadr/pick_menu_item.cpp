#include "keltoadr/pick_menu_item.hpp"

#include <algorithm>
#include <cmath>

#include "console/console.hpp"

namespace kelto::keltoadr {
namespace {

constexpr int kTop = 8;    // the list starts on row kTop + 3
constexpr int kLeft = 22;  // the list is centred around column kLeft + 18
constexpr int kTypeAhead = 16;

struct Layout {
  const std::vector<std::string>& items;
  int width;   // the longest item text, at least 2
  int column;  // where every item line starts

  std::string Line(int r) const {
    std::string number = (r < 10 ? " " : "") + std::to_string(r);
    std::string text = items[static_cast<std::size_t>(r - 1)];
    text.resize(static_cast<std::size_t>(width + 1), ' ');
    return number + "  " + text;
  }
  int Row(int r) const { return kTop + 2 + r; }
  int Count() const { return static_cast<int>(items.size()); }
};

Layout MakeLayout(const std::vector<std::string>& items) {
  int width = 2;
  for (const auto& item : items) width = std::max(width, static_cast<int>(item.size()));
  // The list is centred on column kLeft + 18; when that leaves half a
  // column, the half rounds to even, so a list moves by one column only
  // every other width and neighbouring widths line up.
  int column = static_cast<int>(std::nearbyint(18.0 - (width + 5) / 2.0 + kLeft));
  return {items, width, column};
}

void WriteItem(const Layout& layout, int r) {
  console::Locate(console::Place{layout.Row(r), layout.column});
  console::PrintLine(layout.Line(r));
}

// The new choice a key asks for: 0 for a refused key, the same choice for
// none; chosen is set when the key ends the picker. Only the key's last
// byte is judged: for an extended key its scan code, so Up (0, 72) and Down
// (0, 80) are told apart by the same byte as the typed letters "H" (72) and
// "P" (80), which therefore move the bar as the arrows do.
int Judge(const console::Key& key, int choice, int count, bool& chosen) {
  int a = static_cast<unsigned char>(key.back());
  if (a == console::scan::kUp) return choice == 1 ? count : choice - 1;
  if (a == console::scan::kDown) return choice == count ? 1 : choice + 1;
  if (key.size() == 1 && a >= '1' && a <= '9' && a - '0' <= count) {
    chosen = true;
    return a - '0';
  }
  if (a == console::kEnter) {
    chosen = true;
    return choice;
  }
  // 48 is the code of "0": an extended key whose scan code is that of a
  // digit moves the bar to that item without choosing it; any other key is
  // refused.
  int v = a - '0';
  return v < 1 || v > count ? 0 : v;
}

}  // namespace

int PickMenuItem(console::ColorPair colors, const std::vector<std::string>& items) {
  console::SetColor(colors);
  for (int i = 0; i < kTypeAhead; ++i) console::ReadKey();
  int choice = 1;
  Layout layout = MakeLayout(items);
  for (int r = 1; r <= layout.Count(); ++r) WriteItem(layout, r);
  for (;;) {
    console::SetColor(colors.Inverse());
    WriteItem(layout, choice);
    console::SetColor(colors);
    int old = choice;
    bool chosen = false;
    while (choice == old && !chosen) {
      int next = Judge(console::AwaitKey(), choice, layout.Count(), chosen);
      if (next == 0)
        console::PrintLine("\a");
      else
        choice = next;
    }
    if (chosen) break;
    WriteItem(layout, old);
  }
  console::ClearScreen();
  return choice;
}

int PickMenuItem(int fg, int bg, int /*border*/, const std::vector<std::string>& items) {
  return PickMenuItem(console::ColorPairOf(fg, bg), items);
}

}  // namespace kelto::keltoadr
