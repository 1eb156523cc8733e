/*
 * Turns the three tab-separated files of the suite into one TCatalogueData and holds it as the
 * shared data of the run. A load splits each file into numbered lines, checks and converts them
 * into code list rows and item definitions, and then lets imported lists replace shipped ones. The
 * finished object is put in place under a mutex, and CatalogueData hands out a reference to it,
 * loading first when nothing is held. Code list rows are views into the `texts` of the same
 * object, so they live no longer than it does.
 */
#include "filings/jmhz/catalogue/CatalogueData.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>

#include "core/text/czech_collator.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "records/builtin/code_table_import.h"

namespace pel::filings::jmhz {

namespace {

// Null means that nothing is loaded yet or that the data were reset. The users below hold
// CurrentMutex while they touch the pointer.
std::unique_ptr<TCatalogueData>& Current() {
  static std::unique_ptr<TCatalogueData> data;
  return data;
}

std::mutex& CurrentMutex() {
  static std::mutex m;
  return m;
}

// The lines of a file with their numbers; comments and empty lines left out.
struct TLine {
  int number = 0;
  std::vector<std::string> fields;
};

// Splits at tabs and keeps empty fields, so columns stay in their places: "a", tab, tab, "b" gives
// three fields, the middle one empty, and a tab at the end adds one more empty field.
std::vector<TLine> ReadLines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw TCatalogueDataError("Soubor " + path + " nelze otevřít.");
  std::vector<TLine> lines;
  std::string text;
  int number = 0;
  while (std::getline(in, text)) {
    // Counted before comments and empty lines are skipped, so the number in an error text is the
    // one an editor shows.
    ++number;
    // The file is opened in binary mode, so the "\r" of a Windows line end may still be there and
    // would stick to the last field.
    if (!text.empty() && text.back() == '\r') text.pop_back();
    if (text.empty() || text[0] == '#') continue;
    TLine line{number, {}};
    std::size_t start = 0;
    for (;;) {
      const std::size_t tab = text.find('\t', start);
      line.fields.push_back(text.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
      if (tab == std::string::npos) break;
      start = tab + 1;
    }
    lines.push_back(std::move(line));
  }
  // The loop ends in the same way at the end of the file and on a read error; without this test a
  // partly read file would pass for a whole one.
  if (in.bad()) throw TCatalogueDataError("Soubor " + path + " nelze přečíst.");
  return lines;
}

[[noreturn]] void Damaged(const std::string& path, int line, const std::string& why) {
  throw TCatalogueDataError("Soubor " + path + ", řádek " + std::to_string(line) + ": " + why);
}

// Field i of the line, empty when the line is shorter.
const std::string& Field(const TLine& line, std::size_t i) {
  // A static string, because the function returns a reference and a short line has no field to
  // refer to.
  static const std::string empty;
  return i < line.fields.size() ? line.fields[i] : empty;
}

// An empty field counts as 0. Otherwise the whole field must be a number that fits an int and is
// not negative: "12" gives 12, while "12a", "-1" and " 12" are reported as damaged.
double Length(const std::string& path, const TLine& line, std::size_t i) {
  const std::string& text = Field(line, i);
  if (text.empty()) return 0;
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc{} || end != text.data() + text.size() || value < 0) {
    Damaged(path, line.number, "chybná délka \"" + text + "\"");
  }
  return value;
}

// Moves `i` on by N, so calls in a row read neighbouring groups of columns. Pieces the line lacks
// become empty.
template <std::size_t N>
void Pieces(const TLine& line, std::size_t& i, std::array<std::string, N>& to) {
  for (auto& piece : to) piece = Field(line, i++);
}

void ReadCodeLists(const std::string& path, TCatalogueData& data) {
  for (const TLine& line : ReadLines(path)) {
    if (line.fields.size() < 3 || line.fields.size() > 4 || line.fields[0].empty() || line.fields[1].empty()) {
      Damaged(path, line.number, "očekáván seznam, kód, název a zkrácený název");
    }
    // The rows hold views, so their texts need a place that does not move. Adding at the end of a
    // deque leaves the strings already there where they are; in a vector, growth would move them
    // and break the views.
    auto keep = [&](const std::string& s) -> std::string_view { return data.texts.emplace_back(s); };
    const std::string_view name = keep(line.fields[2]);
    data.LongLists[line.fields[0]].push_back(
        TCisRow{keep(line.fields[1]), name, line.fields.size() == 4 ? keep(line.fields[3]) : name});
  }
}

void ReadJmhzItems(const std::string& path, TCatalogueData& data) {
  for (const TLine& line : ReadLines(path)) {
    const std::string& table = Field(line, 0);
    // 15 single columns and up to 18 pieces of the description. A shorter line is accepted, and
    // its absent columns read as empty.
    if ((table != "O" && table != "F") || Field(line, 1).empty() || line.fields.size() > 15 + 18) {
      Damaged(path, line.number, "očekávána tabulka O nebo F a kód položky");
    }
    TUdajeHlaseniMPSV item;
    item.ItemCode = Field(line, 1);
    item.Element = Field(line, 2);
    item.Title = Field(line, 3);
    item.Section = Field(line, 4);
    item.Subsection = Field(line, 5);
    item.FormatClass = Field(line, 6);
    item.MaxLength = Length(path, line, 7);
    item.DataType = Field(line, 8);
    item.NumberKind = Field(line, 9);
    item.CodeList = Field(line, 10);
    item.MonthCode = Field(line, 11);
    item.Obligation = Field(line, 12);
    const std::string& repetition = Field(line, 13);
    // Stays -1 when the column is empty, which stands for an item without an occurrence number.
    int r = -1;
    if (!repetition.empty()) {
      const auto [end, ec] = std::from_chars(repetition.data(), repetition.data() + repetition.size(), r);
      if (ec != std::errc{} || end != repetition.data() + repetition.size()) {
        Damaged(path, line.number, "chybné opakování \"" + repetition + "\"");
      }
    }
    item.Repetition = r;
    item.Path = Field(line, 14);
    std::size_t i = 15;
    Pieces(line, i, item.Description);
    (table == "O" ? data.PersonItems : data.EmployerItems).push_back(std::move(item));
  }
}

void ReadRegItems(const std::string& path, TCatalogueData& data) {
  for (const TLine& line : ReadLines(path)) {
    const std::string& marks = Field(line, 1);
    // The marks are one field of 18 characters, and the 12 single columns are followed by up to 19
    // pieces: 2 + 2 + 5 + 10 in the order of the Pieces calls below.
    if (Field(line, 0).empty() || marks.size() != 18 || line.fields.size() > 12 + 19) {
      Damaged(path, line.number, "očekáván kód položky a 18 značek akcí");
    }
    TUdajeRegistraceZam item;
    item.ItemCode = Field(line, 0);
    for (std::size_t c = 0; c < 18; ++c) {
      const char m = marks[c];
      if (m != '.' && m != 'P' && m != 'N' && m != 'S' && m != 'A') {
        Damaged(path, line.number, "neznámá značka akce \"" + std::string(1, m) + "\"");
      }
      // Index c belongs to action column c + 1. A "." leaves the text empty, and IsRegItemUsed
      // takes an empty mark as "not used in this action".
      if (m != '.') item.ActionMarks[c] = std::string(1, m);
    }
    item.Path = Field(line, 2);
    item.Title = Field(line, 3);
    item.Section = Field(line, 4);
    item.Subsection = Field(line, 5);
    item.FormatClass = Field(line, 6);
    item.MaxLength = Length(path, line, 7);
    item.DataType = Field(line, 8);
    item.NumberKind = Field(line, 9);
    item.CodeList = Field(line, 10);
    item.SampleValue = Field(line, 11);
    std::size_t i = 12;
    Pieces(line, i, item.ObligationNote);
    Pieces(line, i, item.CheckRule);
    Pieces(line, i, item.Notes);
    Pieces(line, i, item.Description);
    data.RegItems.push_back(std::move(item));
  }
}

// The lists an installation imports from the publishers (records'
// code_table_import): where one was imported, its rows replace the shipped
// ones, "0" "Nezadáno" first; the municipalities in Czech order of their
// names with the district as the short name.
void TakeImportedLists(TCatalogueData& data) {
  // `key` must be spelled like the list's key in the code list file, since it decides which entry
  // of LongLists is replaced.
  struct Imported {
    const char* key;
    records::CodeTableId id;
  };
  for (const Imported list : {Imported{"CZISCO", records::CodeTableId::Occupations},
                              Imported{"GFR", records::CodeTableId::TaxWorkplaces},
                              Imported{"OBCE", records::CodeTableId::Municipalities}}) {
    records::CodeTableRows imported = records::LoadCodeTable(list.id);
    // Rows without a code or without a name column are dropped before the test for emptiness, so
    // an import made up of such rows leaves the shipped list in place.
    std::erase_if(imported, [](const std::vector<std::string>& row) { return row.size() < 2 || row[0].empty(); });
    if (imported.empty()) continue;
    const bool municipalities = list.id == records::CodeTableId::Municipalities;
    if (municipalities) {
      const core::CzechCollator& czech = core::SharedCzechCollator();
      // Stable, so municipalities of the same name keep the order they had in the import.
      std::stable_sort(imported.begin(), imported.end(), [&](const auto& a, const auto& b) {
        return czech.compare(a[1], b[1]) < 0;
      });
    }
    auto keep = [&](const std::string& text) -> std::string_view { return data.texts.emplace_back(text); };
    // The texts of this first row are literals and need no place in `texts`.
    std::vector<TCisRow> rows{{"0", "Nezadáno", "Nezadáno"}};
    for (const auto& row : imported) {
      const std::string_view name = keep(row[1]);
      rows.push_back({keep(row[0]), name, municipalities && row.size() > 2 ? keep(row[2]) : name});
    }
    // The shipped rows go, but their texts stay in `texts` until the whole object is destroyed.
    data.LongLists[list.key] = std::move(rows);
  }
}

}  // namespace

// The order matters: the imported lists come after the shipped code lists, which they replace.
void LoadCatalogueData(const std::string& folder) {
  std::string base = folder;
  // "TAB" becomes "TAB/". An empty folder gets no slash, so the names stay relative to the working
  // directory instead of pointing at the root.
  if (!base.empty() && base.back() != '/') base += '/';
  auto data = std::make_unique<TCatalogueData>();
  ReadCodeLists(base + kCodeListFileName, *data);
  ReadJmhzItems(base + kJmhzItemsFileName, *data);
  ReadRegItems(base + kRegItemsFileName, *data);
  TakeImportedLists(*data);
  // Taken after all reading is done, so other threads can go on using the data held before while
  // the files are read.
  const std::lock_guard lock(CurrentMutex());
  // Destroys the data held before; references, spans and row texts taken from them end here and
  // must be fetched again.
  Current() = std::move(data);
}

const TCatalogueData& CatalogueData() {
  {
    // The inner block frees the mutex before LoadCatalogueData, which locks it too; std::mutex is
    // not recursive, so holding it across the call would be an error.
    const std::lock_guard lock(CurrentMutex());
    if (Current() != nullptr) return *Current();
  }
  const base::TParamSpust_obj* start = base::StartParamsOrNull();
  if (start == nullptr) {
    throw TCatalogueDataError("Číselníky a katalogy položek JMHZ nejsou načteny (chybí parametry spuštění).");
  }
  LoadCatalogueData(start->GetGlobalTabDir());
  const std::lock_guard lock(CurrentMutex());
  return *Current();
}

// The next CatalogueData call reads the files again. References and spans obtained earlier are
// invalid after this.
void ResetCatalogueData() {
  const std::lock_guard lock(CurrentMutex());
  Current().reset();
}

}  // namespace pel::filings::jmhz
