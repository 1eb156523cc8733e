// Personal numbers added by name to an outside semicolon file: the lines
// that name employees get their numbers, the others stay byte for byte, the
// input is never touched, and the same file under two names is refused
// before the output is deleted.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "core/codepages/code_pages.h"
#include "core/files/file_utils.h"
#include "exchange/exports/CsvPersonalNumbers.h"
#include "testsupport/editors/editor_test_support.h"
#include "samples/TempDir.h"

namespace pel::exchange::exports {
namespace {

namespace fs = std::filesystem;

// Tests the tool's steps one by one: SplitCsvLine cuts a line into fields, PrepareCsvCompletion
// checks the two names and clears the output, and CompletePersonalNumbers writes the completed
// file. The fixture's conversions get their matches from a small map, while the last test passes
// no finder and searches a master file. Expected texts are UTF-8 in the source and converted to
// Windows-1250, so the comparisons are made on the bytes of the files.
std::string Cp1250(const std::string& utf8) { return core::FromUtf8(core::CodeTable::Windows1250, utf8); }

TEST(CsvPersonalNumberSplit, FieldsLoseOuterQuotesAndKeepBlanks) {
  // An empty line has no field at all, while ";" has two empty ones. Runs of quotes go only from
  // the ends of a field: a"b" becomes a"b, and a lone quote becomes an empty field.
  struct Case {
    const char* line;
    std::vector<std::string> fields;
  } cases[] = {
      {"", {}},
      {"a;b", {"a", "b"}},
      {"a;", {"a", ""}},
      {";", {"", ""}},
      {"\"\"Novák Jan\"\"; x ", {"Novák Jan", " x "}},
      {"a\"b\";\"", {"a\"b", ""}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitCsvLine(c.line), c.fields) << c.line;
}

class CsvPersonalNumbers : public ::testing::Test {
 protected:
  std::string In(const std::string& utf8) { return dir_.write_file("in.csv", Cp1250(utf8)); }
  std::string Out() const { return dir_.path() + "/out.csv"; }
  // Names as the master list answers them: prefixes of "SURNAME FIRST".
  NameToPersonalNumbers Finder() const {
    // The map is searched for the exact name, and an empty string is the answer for an unknown
    // one.
    return [](std::string_view name) -> std::string {
      const std::map<std::string, std::string> known{{"Novák Jan", "12*57"}, {"Jan Novák", "12*57"},
                                                     {"Dvořák", "30"}};
      const auto it = known.find(std::string(name));
      return it == known.end() ? std::string() : it->second;
    };
  }
  samples::TempDir dir_;
};

TEST_F(CsvPersonalNumbers, MatchedLinesGetTheirNumbersAndTheHeaderOsCis) {
  const std::string in = In("Jméno;Hodiny\r\nNovák Jan;8\r\n\"Jan Novák\";4\r\nKdosi Neznámý;2\r\nDvořák;1;\r\n");
  const std::string before = core::ReadFileToString(in);
  const CsvCompletion run = CompletePersonalNumbers(in, Out(), Finder());
  ASSERT_TRUE(run.ok && run.written);
  // Three of the four data lines match; the header gets its OsCis but is not counted.
  EXPECT_EQ(run.completed_lines, 3);
  // The quotes around "Jan Novák" are ignored for the search but stay in the output. "Dvořák;1;"
  // ends in an empty field, so the number goes behind it as ";;30", and the unmatched line gets no
  // extra separator.
  EXPECT_EQ(core::ReadFileToString(Out()),
            Cp1250("Jméno;Hodiny;OsCis\r\nNovák Jan;8;12*57\r\n\"Jan Novák\";4;12*57\r\nKdosi Neznámý;2\r\nDvořák;1;;30\r\n"));
  EXPECT_EQ(core::ReadFileToString(in), before);
  EXPECT_EQ(run.protocol.Lines().back().Text, "Převod do souboru " + Out() + " ukončen.");
  EXPECT_EQ(run.protocol.Lines().back().Kind, core::kLineInfoEmphasised);
}

TEST_F(CsvPersonalNumbers, NothingMatchedOrNothingToMatch) {
  // No match: the file is copied unchanged (LF ends become CR LF), no OsCis.
  CsvCompletion run = CompletePersonalNumbers(In("Jméno\nNikdo;1\n"), Out(), Finder());
  ASSERT_TRUE(run.written);
  EXPECT_EQ(core::ReadFileToString(Out()), Cp1250("Jméno\r\nNikdo;1\r\n"));
  // The output of the successful run has to go, or the checks below that no file exists would
  // fail.
  fs::remove(Out());

  // A header without data and an empty file both count as no data, while an empty first line is a
  // wrong structure even though a known name follows.
  struct Case {
    const char* file;
    const char* finding;
  } cases[] = {{"Jméno;Hodiny\r\n", "Data nenalezena."}, {"", "Data nenalezena."},
               {"\r\nNovák Jan\r\n", "Chybná struktura importního souboru."}};
  for (const Case& c : cases) {
    run = CompletePersonalNumbers(In(c.file), Out(), Finder());
    // ok and written are separate answers: here the run ends without an error, yet there is
    // nothing to write.
    EXPECT_TRUE(run.ok);
    EXPECT_FALSE(run.written);
    EXPECT_FALSE(fs::exists(Out())) << c.file;
    const auto& lines = run.protocol.Lines();
    // The finding stands just before the closing line. The size is unsigned, so fewer than two
    // lines would make the index below wrap around.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2].Text, c.finding);
    EXPECT_EQ(lines[lines.size() - 2].Kind, core::kLineErrorEmphasised);
    EXPECT_EQ(lines.back().Text, "Převod se nezdařil");
  }
}

TEST_F(CsvPersonalNumbers, TheSameFileUnderAnyNameIsRefusedBeforeAnythingIsDeleted) {
  const std::string in = In("Jméno\r\nNovák Jan\r\n");
  const std::string bytes = core::ReadFileToString(in);
  fs::create_symlink(in, dir_.path() + "/link.csv");
  // The folder must exist for "sub/../in.csv" to lead to the input.
  fs::create_directory(dir_.path() + "/sub");
  for (const std::string& out : {in, " \"" + in + "\" ", dir_.path() + "/sub/../in.csv", dir_.path() + "/link.csv",
                                 dir_.path() + "/./in.csv"}) {
    std::string a = in, b = out;
    EXPECT_EQ(PrepareCsvCompletion(a, b), "Vstupní a výstupní soubor je stejný. Převod přerušen.") << out;
    EXPECT_EQ(core::ReadFileToString(in), bytes) << out;
  }
  // A different output that exists is deleted; a missing input stops.
  dir_.write_file("old.csv", "old");
  std::string a = in, b = dir_.path() + "/old.csv";
  // An empty answer means that the conversion may start. By then the old output is already
  // deleted, so this call is more than a check.
  EXPECT_EQ(PrepareCsvCompletion(a, b), "");
  EXPECT_FALSE(fs::exists(b));
  a = dir_.path() + "/none.csv";
  EXPECT_EQ(PrepareCsvCompletion(a, b), "Soubor " + a + " nelze načíst.Převod přerušen.");
}

TEST(CsvPersonalNumbersMaster, ActiveEmployeesOfTheMasterFileAreFoundEitherNameOrder) {
  using editors::master::testing::EditorCompany;
  using editors::master::testing::Person;
  EditorCompany co;
  // Every person's first name is "Jan".
  co.WriteMasterFile({{.id = 1, .number = 12, .surname = "Novák"},
                      {.id = 2, .number = 57, .surname = "Novák"},
                      {.id = 3, .number = 40, .surname = "Novák", .status = 20},
                      {.id = 4, .number = 41, .surname = "Novák", .cancelled = 1},
                      {.id = 5, .number = 30, .surname = "Dvořák"}});
  samples::TempDir dir;
  const std::string in = dir.write_file("in.csv", Cp1250("Jméno\r\nNOVÁK jan\r\n jan novák \r\ndvoř\r\nHájek\r\n"));
  const std::string out = dir.path() + "/out.csv";
  ASSERT_TRUE(CompletePersonalNumbers(in, out));
  // Case and outer blanks do not matter for the search, and the beginning of a surname is enough:
  // "dvoř" finds 30. Numbers 40 (status 20) and 41 (cancelled) are missing although their names
  // fit, and the written names keep their original form.
  EXPECT_EQ(core::ReadFileToString(out),
            Cp1250("Jméno;OsCis\r\nNOVÁK jan;12*57\r\n jan novák ;12*57\r\ndvoř;30\r\nHájek\r\n"));
}

}  // namespace
}  // namespace pel::exchange::exports
