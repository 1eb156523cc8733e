// Attendance files in DBF form: the file's own fields name the columns, the
// rows are checked as in the text forms, a file without the identifiers the
// screen needs imports nothing, unknown employees go with their lines, and
// a damaged file is refused whole. The fixtures are written here through
// shapelib, byte values exactly as a foreign system might leave them.
#include <gtest/gtest.h>

#include <shapefil.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "editors/monthly/deviations/engine/DeviationImport.h"
#include "samples/TempDir.h"

namespace pel::editors::deviations {
namespace {

struct TField {
  const char* name;
  DBFFieldType type;
  int width, decimals;
};

// Y1A N6, ODKOD C4, DENZA N2, DENKO N2, HOD N6.2, MIN N2, DNU N3, ODZKR C10,
// JMENO C30, Y1B N6: the columns of a complete attendance file.
const std::vector<TField> kFull = {{"Y1A", FTInteger, 6, 0},  {"ODKOD", FTString, 4, 0}, {"DENZA", FTInteger, 2, 0},
                                   {"DENKO", FTInteger, 2, 0}, {"HOD", FTDouble, 6, 2},  {"MIN", FTInteger, 2, 0},
                                   {"DNU", FTInteger, 3, 0},   {"ODZKR", FTString, 10, 0}, {"JMENO", FTString, 30, 0},
                                   {"Y1B", FTInteger, 6, 0}};

struct AttendanceDbf : ::testing::Test {
  // Writes the records (a leading "*" marks a deleted one) and renames the
  // file to `name`; values go in as the raw field text.
  std::string Write(const std::string& name, const std::vector<TField>& fields,
                    const std::vector<std::vector<std::string>>& records) {
    const std::filesystem::path made = std::filesystem::path(dir.path()) / "made.dbf";
    DBFHandle h = DBFCreate(made.string().c_str());
    EXPECT_NE(h, nullptr);
    for (const TField& f : fields) EXPECT_GE(DBFAddField(h, f.name, f.type, f.width, f.decimals), 0);
    for (int r = 0; r < static_cast<int>(records.size()); ++r) {
      std::vector<std::string> values = records[static_cast<std::size_t>(r)];
      const bool deleted = !values.empty() && values[0].rfind('*', 0) == 0;
      if (deleted) values[0].erase(0, 1);
      for (int f = 0; f < static_cast<int>(values.size()); ++f)
        EXPECT_TRUE(DBFWriteAttributeDirectly(h, r, f, values[static_cast<std::size_t>(f)].data()));
      if (deleted) {
        EXPECT_TRUE(DBFMarkRecordDeleted(h, r, 1));
      }
    }
    DBFClose(h);
    const std::filesystem::path path = std::filesystem::path(dir.path()) / name;
    std::filesystem::rename(made, path);
    return path.string();
  }
  bool Read(const std::string& path) {
    grid.clear(), lines.clear();
    return ReadAttendanceImportFile(path, grid, lines,
                                    [](std::string_view c) { return c == "A7" ? "7" : std::string(c); });
  }
  // The rows as "Y1a/OdKod/DenZa/DenKo/Hod/MPrDatum/Dnu", by identifier.
  std::vector<std::string> Rows() const {
    std::vector<std::string> out;
    const auto col = [&](const char* id) {
      const auto it = std::find(grid[0].begin(), grid[0].end(), id);
      return it == grid[0].end() ? -1 : static_cast<int>(it - grid[0].begin());
    };
    for (std::size_t r = 1; r < grid.size(); ++r) {
      std::string row;
      for (const char* id : {"Y1a", "OdKod", "DenZa", "DenKo", "Hod", "MPrDatum", "Dnu"}) {
        const int c = col(id);
        row += (row.empty() ? "" : "/") + (c < 0 ? std::string("-") : grid[r][static_cast<std::size_t>(c)]);
      }
      out.push_back(row);
    }
    return out;
  }
  std::vector<std::string> Errors() const {
    std::vector<std::string> out;
    for (const auto& l : lines)
      if (l.error) out.push_back(l.text);
    return out;
  }
  samples::TempDir dir;
  TImportGrid grid;
  std::vector<TImportLine> lines;
};

TEST_F(AttendanceDbf, RowsAreReadByFieldNameAndCheckedLikeTheTextForms) {
  struct Case {
    const char* what;
    std::string name;
    std::vector<TField> fields;
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> rows, errors;
    std::string count;
  };
  const std::vector<Case> cases = {
      {"complete file",
       "dochazka.dbf",
       kFull,
       {{"11", "9", "4", "6", "0", "0", "0"},
        {"12", "A7", "0", "7", "2.50", "30", "1"},  // converted code, decimal hours and minutes
        {"0", "9", "1", "1"},                       // no personal number
        {"13", "X1", "1", "1"},                     // code not a number after conversion
        {"14", "1024", "0", "3", "999.99", "1"},    // 1000.01 hours
        {"*15", "9", "1", "1"}},                    // deleted: not read at all
       {"11/9/4/6/0.00/6/0", "12/7/0/7/3.00/7/1"},
       {"Odstraněna položka importu - řádek : 5 chybné hodiny 1000.01 (max. 999.99) pro oč : 14",
        "Odstraněna položka importu - řádek : 4 chybný kód X1 pro os.č. : 13",
        "Odstraněna chybná položka osobního čísla 0 - řádek : 3"},
       "Načteno 5 položek"},
      // Shapelib alone finds only ".dbf" and ".DBF"; the chosen file is
      // read whatever its case. Lower-case names, another order, no minutes.
      {"own field order",
       "DOCH.Dbf",
       {{"jmeno", FTString, 20, 0},
        {"hod", FTDouble, 5, 1},
        {"denko", FTInteger, 2, 0},
        {"odkod", FTString, 4, 0},
        {"y1a", FTInteger, 6, 0}},
       {{"Novak", "7.5", "9", "0009", "000011"}},
       {"11/9/-/9/7.50/9/-"},
       {},
       "Načteno 1 položek"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(Read(Write(c.name, c.fields, c.records)));
    EXPECT_EQ(Rows(), c.rows);
    EXPECT_EQ(Errors(), c.errors);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [&](const TImportLine& l) { return l.text == c.count; }), 1);
  }
}

TEST_F(AttendanceDbf, AFileWithoutTheScreensIdentifiersImportsNothing) {
  const TImportLookups lookups{[](std::int32_t pn, std::string& name, std::string& dept) {
                                 name = "Novák Jan", dept = "5";
                                 return pn == 11;
                               },
                               [](int, std::string& abbr) {
                                 abbr = "Dov";
                                 return true;
                               }};
  // Each of the five left out in turn; none left out imports employee 11
  // and drops the unknown 12 with its line.
  for (const char* left_out : {"", "Y1A", "ODKOD", "JMENO", "ODZKR", "Y1B"}) {
    SCOPED_TRACE(left_out);
    std::vector<TField> fields;
    std::vector<std::string> row11, row12;
    for (const TField& f : kFull) {
      if (std::string(f.name) == left_out) continue;
      fields.push_back(f);
      const bool pn = std::string(f.name) == "Y1A", code = std::string(f.name) == "ODKOD";
      row11.push_back(pn ? "11" : code ? "9" : "1");
      row12.push_back(pn ? "12" : code ? "9" : "1");
    }
    ASSERT_TRUE(Read(Write("a.dbf", fields, {row11, row12})));
    lines.clear();
    const bool completed = CompleteImportedRows(grid, lookups, lines);
    if (*left_out != '\0') {
      EXPECT_FALSE(completed);
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_EQ(lines[0].text, "Chybný soubor docházky, import nebude proveden");
      continue;
    }
    ASSERT_TRUE(completed);
    ASSERT_EQ(grid.size(), 2u);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"11/9/1/1/1.02/1/1"}));
    const auto name = std::find(grid[0].begin(), grid[0].end(), "Jmeno") - grid[0].begin();
    EXPECT_EQ(grid[1][static_cast<std::size_t>(name)], "Novák Jan");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "Odstraněna data pro zaměstnance: 12- zaměstnanec ve mzdách nenalezen");
  }
}

TEST_F(AttendanceDbf, ADamagedFileIsRefusedWhole) {
  const std::string good = Write("good.dbf", kFull, {{"11", "9", "4", "6"}, {"12", "9", "4", "6"}});
  std::string bytes;
  {
    std::ifstream in(good, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  const auto with_length = [](std::string b, std::uint16_t length) {
    b[10] = static_cast<char>(length & 0xff), b[11] = static_cast<char>(length >> 8);
    return b;
  };
  const auto with_header_length = [](std::string b, std::uint16_t length) {
    b[8] = static_cast<char>(length & 0xff), b[9] = static_cast<char>(length >> 8);
    return b;
  };
  struct Case {
    const char* what;
    std::string bytes;
    std::string message;  // after the path
  };
  const std::vector<Case> cases = {
      {"not a DBF at all", "000011 0009 04 06 00000 000\r\n", ""},
      // The second record cut in half: the first alone is not imported.
      {"records cut short", bytes.substr(0, bytes.size() - 40),
       " je poškozen - hlavička udává 2 vět, soubor jich pojme 1."},
      // Records too short for the fields would be read past their end.
      {"a zero record length", with_length(bytes, 0), ""},
      {"a record length short of the fields", with_length(bytes, 5), ""},
      {"a header longer than the file", with_header_length(bytes, 0x7f01), ""},
      {"cut inside the header", bytes.substr(0, 20), ""},
      {"an empty file", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = (std::filesystem::path(dir.path()) / "bad.dbf").string();
    std::ofstream(path, std::ios::binary | std::ios::trunc) << c.bytes;
    EXPECT_FALSE(Read(path));
    EXPECT_TRUE(grid.empty());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, c.message.empty() ? "Chyba při čtení souboru :" + path : "Soubor :" + path + c.message);
    EXPECT_TRUE(lines[0].error);
    EXPECT_EQ(lines[1].text, "Import ukončen.");
  }
}

// The record count of the header is the file's word only: a count past what
// the file's size holds is refused before anything is read or sized by it
// (a 201-byte file claiming 1.9 billion records once made the import loop
// and grow without end).
TEST_F(AttendanceDbf, AHeaderCountBeyondTheFileSizeIsRefused) {
  const std::string good = Write("good.dbf", kFull, {{"11", "9", "4", "6"}, {"12", "9", "4", "6"}});
  std::string bytes;
  {
    std::ifstream in(good, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  ASSERT_EQ(bytes.back(), '\x1a');
  const std::string no_end_mark = bytes.substr(0, bytes.size() - 1);
  // Only the identifiers the file lacks: no field is read, so nothing but the
  // count could stop the loop.
  const std::string none = Write("none.dbf", {{"X", FTString, 1, 0}}, {{"a"}});
  std::string small;
  {
    std::ifstream in(none, std::ios::binary);
    small.assign(std::istreambuf_iterator<char>(in), {});
  }
  const auto with_count = [](std::string b, std::uint32_t count) {
    for (int i = 0; i < 4; ++i) b[static_cast<std::size_t>(4 + i)] = static_cast<char>((count >> (8 * i)) & 0xff);
    return b;
  };
  struct Case {
    const char* what;
    std::string bytes;
    bool read;
    std::string holds;  // what the refusal says the file holds
  };
  const std::vector<Case> cases = {
      {"the count the records fill", with_count(bytes, 2), true, ""},
      {"the count without the closing mark", with_count(no_end_mark, 2), true, ""},
      {"fewer than the file holds", with_count(bytes, 1), true, ""},
      {"one more than the file holds", with_count(bytes, 3), false, "udává 3 vět, soubor jich pojme 2."},
      {"one more, without the closing mark", with_count(no_end_mark, 3), false, "udává 3 vět, soubor jich pojme 2."},
      {"1.9 billion in a small file", with_count(small, 1900000000u), false, "udává 1900000000 vět, soubor jich pojme 1."},
      {"a count past 2^31", with_count(small, 0xffffff00u), false, "soubor jich pojme 1."},
      {"a header alone claiming one", with_count(small.substr(0, small.size() - 3), 1), false,
       "udává 1 vět, soubor jich pojme 0."},
      {"the last record cut", bytes.substr(0, bytes.size() - 3), false, "udává 2 vět, soubor jich pojme 1."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = (std::filesystem::path(dir.path()) / "count.dbf").string();
    std::ofstream(path, std::ios::binary | std::ios::trunc) << c.bytes;
    EXPECT_EQ(Read(path), c.read);
    if (c.read) continue;
    EXPECT_TRUE(grid.empty());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[0].error);
    EXPECT_NE(lines[0].text.find("Soubor :" + path + " je poškozen - hlavička "), std::string::npos) << lines[0].text;
    EXPECT_NE(lines[0].text.find(c.holds), std::string::npos) << lines[0].text;
    EXPECT_EQ(lines[1].text, "Import ukončen.");
  }
}

}  // namespace
}  // namespace pel::editors::deviations
