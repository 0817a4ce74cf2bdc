#include "keltoadr/batch/import_report.hpp"

#include <algorithm>

#include "text/from_cp437.hpp"

namespace kelto::keltoadr::batch {
namespace {

using interchange::Field;
using interchange::Note;

const std::vector<Note>& NotesOf(const PersonVerdict& v) { return v.file->people.NotesAt(v.person); }

std::string Where(const PersonVerdict& v) {
  return v.file->name + ":" + std::to_string(v.file->people.LineAt(v.person));
}

// "Smith, John", "Cher", or what the file had when the name is empty.
std::string NameOf(const PersonVerdict& v) {
  const interchange::Person p = v.file->people.PersonAt(v.person);
  if (p.LastName.empty() && p.FirstName.empty()) return "(no name)";
  if (p.FirstName.empty() || p.LastName.empty()) return text::Cp437TextToUtf8(p.LastName + p.FirstName);
  return text::Cp437TextToUtf8(p.LastName + ", " + p.FirstName);
}

std::string_view KindText(Note::Kind kind) {
  switch (kind) {
    case Note::Kind::Transliterated: return "letters transliterated";
    case Note::Kind::Dropped: return "characters without a form dropped";
    case Note::Kind::Shortened: return "cut at its width";
    case Note::Kind::NoLastName: break;
  }
  return "";
}

// Per field: `street "Hauptstraße 1" became "Hauptstrasse 1" (letters
// transliterated, cut at its width)`.
std::string ChangesOf(const std::vector<Note>& notes) {
  std::string text;
  for (Field field : interchange::kFields) {
    std::string kinds, asRead, stored;
    for (const Note& n : notes) {
      if (n.field != field || n.kind == Note::Kind::NoLastName) continue;
      if (!kinds.empty()) kinds += ", ";
      kinds += KindText(n.kind);
      asRead = n.asRead;
      stored = n.stored;
    }
    if (kinds.empty()) continue;
    if (!text.empty()) text += "; ";
    text.append(interchange::FieldLabel(field)).append(" \"").append(asRead).append("\" became \"");
    text.append(text::Cp437TextToUtf8(stored)).append("\" (").append(kinds).append(")");
  }
  return text;
}

std::string LineOf(const PersonVerdict& v) {
  if (v.verdict == Verdict::Imported && NotesOf(v).empty()) return "";
  std::string line = Where(v);
  line.append(": ").append(NameOf(v)).append(": ");
  switch (v.verdict) {
    case Verdict::NoLastName: return line.append("skipped: no last name");
    case Verdict::OnFile: return line.append("skipped: That name is already on file");
    case Verdict::EarlierInImport:
      return line.append("skipped: That name is already on file (from ").append(Where(*v.earlier)).append(")");
    case Verdict::Imported: break;
  }
  std::string changes = ChangesOf(NotesOf(v));
  return changes.empty() ? "" : line.append(changes);
}

bool Has(const std::vector<Note>& notes, Note::Kind kind) {
  return std::any_of(notes.begin(), notes.end(), [&](const Note& n) { return n.kind == kind; });
}

}  // namespace

std::string ReportLines(const ImportPlan& plan, const std::vector<SourceFile>& files) {
  std::string report;
  for (const SourceFile& file : files) {
    if (file.windows1252) report += file.name + ": not UTF-8: read as Windows-1252\n";
  }
  for (const PersonVerdict& v : plan.people) {
    if (std::string line = LineOf(v); !line.empty()) report += line + "\n";
  }
  return report;
}

std::string Summary(const ImportPlan& plan) {
  struct Count {
    const char* before;
    const char* after;
    int n = 0;
  };
  Count counts[] = {{"imported ", ""},  {"skipped ", " already on file"}, {"skipped ", " without a last name"},
                    {"shortened ", ""}, {"transliterated ", ""},          {"characters dropped ", ""}};
  for (const PersonVerdict& v : plan.people) {
    const std::vector<Note>& notes = NotesOf(v);
    bool imported = v.verdict == Verdict::Imported;
    counts[0].n += imported;
    counts[1].n += v.verdict == Verdict::OnFile || v.verdict == Verdict::EarlierInImport;
    counts[2].n += v.verdict == Verdict::NoLastName;
    counts[3].n += imported && Has(notes, Note::Kind::Shortened);
    counts[4].n += imported && Has(notes, Note::Kind::Transliterated);
    counts[5].n += imported && Has(notes, Note::Kind::Dropped);
  }
  std::string summary;
  for (const Count& c : counts) {
    if (c.n == 0 && &c != &counts[0]) continue;
    if (!summary.empty()) summary += ", ";
    summary += c.before + std::to_string(c.n) + c.after;
  }
  return summary;
}

bool AnyChangedOrSkipped(const ImportPlan& plan) {
  return std::any_of(plan.people.begin(), plan.people.end(),
                     [](const PersonVerdict& v) { return v.verdict != Verdict::Imported || !NotesOf(v).empty(); });
}

}  // namespace kelto::keltoadr::batch
