// The change file as it comes from outside: its lines and fields, a file
// of the wrong shape, fields that cannot be read, and the names the import
// lists.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "payrolldata/masterrules/change_file.h"
#include "samples/TempDir.h"

using namespace pel;
using namespace pel::payrolldata;

namespace {
// "Nováková" in Windows-1250.
const std::string kSurname = std::string("Nov\xE1") + "kov\xE1";
}  // namespace

// A line holds eight fields split by semicolons: personal number, item id, label, date and time of
// the change, the period it is valid from, the new value and the surname.
TEST(ChangeFile, LinesBecomeRowsWithTheirFields) {
  // The two rows cover both accepted date forms, 12.05.2026 and 20260512, which must give the same
  // packed date. The second row leaves the time empty, which is no error.
  const std::string bytes = "12;377;104a;12.05.2026;10:15:00;06/2026; " + kSurname + " ;" + kSurname + "\r\n" +
                            "13;28;5a;20260512;;05/2026;37.5;Svoboda\r\n";
  const ChangeFileContents file = ReadMasterChangeFile(bytes);
  ASSERT_TRUE(file.ok) << file.message;
  ASSERT_EQ(file.rows.size(), 2u);
  const TWVetaImportZmen& first = file.rows[0];
  EXPECT_EQ(first.personal_number, 12);
  EXPECT_EQ(first.item_id, 377);
  EXPECT_EQ(first.label, "104a");
  EXPECT_EQ(first.changed_on, core::PackDate(12, 5, 2026));
  EXPECT_EQ(first.changed_at, "10:15:00");
  EXPECT_EQ(first.valid_from, core::MakePeriod(6, 2026));
  EXPECT_EQ(first.new_value, "Nováková");  // trimmed, in UTF-8
  EXPECT_EQ(first.severity, 0);
  // A row just read has no place in a store yet; -1 marks that, as 0 could be a real index.
  EXPECT_EQ(first.store_index, -1);
  EXPECT_EQ(file.rows[1].changed_on, core::PackDate(12, 5, 2026));
  EXPECT_EQ(file.rows[1].new_value, "37.5");
  EXPECT_TRUE(file.sink.lines.empty());

  // Line feeds alone end lines too; an empty file has nothing to import.
  EXPECT_TRUE(ReadMasterChangeFile("12;1;1b;;;06/2026;5;X\n").ok);
  // A line ending on its own gives no row, so the whole file is reported as not usable.
  EXPECT_FALSE(ReadMasterChangeFile("\r\n").ok);
}

TEST(ChangeFile, AFileOfAnotherShapeIsRefusedWhole) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string message;
  };
  // The count is the number of semicolons plus one. Six semicolons make seven fields, and an empty
  // line counts as one field, which is why the message names 1 and not 0.
  const std::vector<Case> cases = {
      {"seven fields", "12;377;104a;;;06/2026;Novak\r\n", "Soubor změn: řádek 1 má 7 položek, očekává se 8"},
      {"a second line of nine", "12;377;104a;;;06/2026;Novak;Novak\r\n12;377;104a;;;06/2026;A;B;C\r\n",
       "Soubor změn: řádek 2 má 9 položek, očekává se 8"},
      {"an empty line inside", "12;377;104a;;;06/2026;Novak;Novak\r\n\r\n12;377;104a;;;06/2026;A;B\r\n",
       "Soubor změn: řádek 2 má 1 položek, očekává se 8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ChangeFileContents file = ReadMasterChangeFile(c.bytes);
    EXPECT_FALSE(file.ok);
    EXPECT_TRUE(file.rows.empty());
    EXPECT_EQ(file.message, c.message);
  }
}

// A bad field is less serious than a bad shape: the file stays ok, the row is kept and marked, and
// reading goes on.
TEST(ChangeFile, AFieldThatCannotBeReadMakesAnErrorRow) {
  struct Case {
    const char* line;
    const char* field;
    const char* row_message;
  };
  constexpr const char* kNumber = "Osobní číslo bylo už ve vstupním souboru chybně {obsahovalo písmena apod.}";
  constexpr const char* kLabel = "Označení údaje bylo už ve vstupním souboru chybně";
  constexpr const char* kDate = "Datum, kdy ke změně došlo bylo už ve vstupním souboru chybně";
  constexpr const char* kTime = "Čas, kdy ke změně došlo byl už ve vstupním souboru chybně";
  constexpr const char* kPeriod = "Období, od kterého má být změna platná bylo už ve vstupním souboru chybně";
  // Values must have the exact form and also exist: 31.02.2026 and 25:00:00 are well formed but
  // impossible, and 6/2026 lacks the leading zero. An empty period is an error, although the empty
  // date and time in the same lines are accepted.
  const std::vector<Case> cases = {
      {"12a;377;104a;;;06/2026;X;Y", "OSOBNI_CIS", kNumber},
      {"1234567;377;104a;;;06/2026;X;Y", "OSOBNI_CIS", kNumber},  // longer than its six digits, never cut
      {"12;70000;104a;;;06/2026;X;Y", "ID_UDAJE", "Chybný formát položky ID_UDAJE"},
      {"12;3.5;104a;;;06/2026;X;Y", "ID_UDAJE", "Chybný formát položky ID_UDAJE"},
      {"12;377;104abc;;;06/2026;X;Y", "OZN_UDAJE", kLabel},
      {"12;377;104a;31.02.2026;;06/2026;X;Y", "DAT_EDIT", kDate},
      {"12;377;104a;2026-05-12;;06/2026;X;Y", "DAT_EDIT", kDate},
      {"12;377;104a;;25:00:00;06/2026;X;Y", "CAS_EDIT", kTime},
      {"12;377;104a;;;13/2026;X;Y", "OBD_OD", kPeriod},
      {"12;377;104a;;;6/2026;X;Y", "OBD_OD", kPeriod},
      {"12;377;104a;;;;X;Y", "OBD_OD", kPeriod},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // A good line follows each bad one, so the checks can show that the error does not spread to
    // the next row.
    const ChangeFileContents file = ReadMasterChangeFile(std::string(c.line) + "\r\n12;1;1b;;;06/2026;5;Z\r\n");
    ASSERT_TRUE(file.ok);
    ASSERT_EQ(file.rows.size(), 2u);
    EXPECT_EQ(file.rows[0].severity, kSeverityError);
    EXPECT_EQ(file.rows[0].row_message, c.row_message);
    EXPECT_EQ(file.rows[1].severity, 0);  // the next row is read as usual
    // One bad field must give exactly one protocol line; a second would mean that the good row was
    // reported too.
    ASSERT_EQ(file.sink.lines.size(), 1u);
    EXPECT_TRUE(file.sink.error_flag);
    EXPECT_NE(file.sink.lines[0].text.find(std::string("data položky - ") + c.field + " nelze přečíst"),
              std::string::npos);
  }
}

TEST(ChangeFile, NamesAndFolderListing) {
  struct Case {
    const char* name;
    bool listed;
  };
  // The whole name must match, in either letter case: a two-digit month, an eight-digit date and
  // nothing after the extension. 2026051 has only seven digits.
  const std::vector<Case> cases = {
      {"MZ_ZMEN_05_2026_20260512_101500.TXT", true},
      {"mz_zmen_05_2026_20260512_101500.txt", true},
      {"MZ_ZMEN_5_2026_20260512_101500.TXT", false},
      {"MZ_ZMEN_05_2026_20260512_101500.TXT.bak", false},
      {"MZ_ZMEN_05_2026_2026051_101500.TXT", false},
  };
  samples::TempDir dir;
  for (const Case& c : cases) {
    EXPECT_EQ(IsMasterChangeFileName(c.name), c.listed) << c.name;
  }
  // A file that cannot be found is answered with ok = false, the same way as unusable content.
  EXPECT_FALSE(ReadMasterChangeFileAt(dir.path() + "missing.txt").ok);
  // Binary mode keeps the line ending as written on each platform. The stream is a temporary, so
  // it is flushed and closed at the end of this statement, before the next line reads the file.
  std::ofstream(dir.path() + "ok.txt", std::ios::binary) << "12;1;1b;;;06/2026;5;Z\r\n";
  EXPECT_EQ(ReadMasterChangeFileAt(dir.path() + "ok.txt").rows.size(), 1u);
}
