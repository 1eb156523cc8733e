// The instructions for the payroll accountant shown by kind: each kind's
// report built from the console's instructions once and then shown as it
// stands, and the list of all errors and instructions of the month read
// from its protocol, ordered by employee and severity.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/archive/stored_text_scrambler.h"
#include "core/codepages/code_pages.h"
#include "mainwindow/engine/InstructionProtocol.h"
#include "mainwindow/engine/tests/engine_test_support.h"
#include "records/instr/AccountantInstructions.h"
#include "testsupport/fixtures/instruction_records.h"

namespace pel::mainwindow::test {
namespace {

namespace fs = std::filesystem;
using testsupport::ErrorLogEntry;
using testsupport::InstructionRecord;

// A file that is missing or cannot be opened gives an empty string, so before-and-after
// comparisons work for it too. Binary mode keeps the CR LF pairs intact.
std::string read_all(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The report as the user reads it.
std::string report_text(const std::string& path) {
  // The order matters: lines are split on the raw bytes, then each is unscrambled by itself, and
  // only then converted from Windows-1250, because conversion to UTF-8 changes the bytes. For
  // "ab", CR LF, "cd" the first pass takes bytes 0 to 2 and continues at 4; the second finds no
  // break and takes the rest.
  std::string text;
  const std::string bytes = read_all(path);
  std::size_t from = 0;
  while (from < bytes.size()) {
    const std::size_t at = bytes.find("\r\n", from);
    const std::size_t end = at == std::string::npos ? bytes.size() : at;
    text += core::ToUtf8(core::CodeTable::Windows1250,
                         core::UnscrambleStoredText(std::string_view(bytes).substr(from, end - from))) + "\n";
    from = at == std::string::npos ? bytes.size() : at + 2;
  }
  return text;
}

// Replaces the display's two callbacks with recorders, so a test sees which report code or which
// list ShowInstructions asked for without opening a window.
class InstructionDisplayTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The report date is kept outside the fixture, so TearDown empties it again to keep it from
    // reaching other tests.
    records::SetInstrReportDate("30.11.2026");
    display_.show_report = [this](std::int32_t code) { reports_.push_back(code); };
    // Keeps the latest list only. lists_ counts the calls, because an empty listed_ could mean
    // either an empty list or no list shown.
    display_.show_list = [this](const std::vector<payrolldata::TMzErrorLogRecord>& entries) {
      ++lists_;
      listed_.clear();
      for (const auto& r : entries) {
        payrolldata::Type_MzErrorLog_obj e;
        e.SetRecord(r);
        // The initialiser is positional and must follow the field order of ErrorLogEntry: the
        // department lands in centre and the sub-number in personal_number.
        listed_.push_back({e.MzErrorLogDepartment(), e.MzErrorLogSubNumber(), e.MzErrorLogName(),
                           e.MzErrorLogCode(), e.MzErrorLogSeverity(), e.MzErrorLogMessage(), e.MzErrorLogFlag()});
      }
    };
  }
  void TearDown() override {
    records::SetInstrReportDate({});
    EngineTest::TearDown();
  }
  std::string data() { return sp().GetPeriodDataDir(0); }

  TInstructionDisplay display_;
  std::vector<std::int32_t> reports_;
  int lists_ = 0;
  std::vector<ErrorLogEntry> listed_;
};

// Fields are centre, personal number, name, text and kind. Employee 102 has two records of
// different kinds, 1 and 20, so he must appear in the reports of both.
const std::vector<InstructionRecord> kConsoleInstructions{
    {3, 101, "Novák Jan", "Zkontrolujte srážky", 1},
    {5, 102, "Dvořák Petr", "Doplňte dodatek smlouvy", 1},
    {5, 102, "Dvořák Petr", "Pracovní poměr končí příští měsíc", 20},
    {4, 103, "Černá Eva", "Doplňte úkolovou mzdu", 2},
};

TEST_F(InstructionDisplayTest, EachKindShowsItsOwnReportBuiltOnceFromTheConsolesInstructions) {
  testsupport::WriteInstructionFile(data(), kConsoleInstructions);
  // A row ties a kind to the code passed to show_report, the file name, the heading's suffix and
  // the names that must or must not occur. The file name starts with the kind's number, except for
  // kind 0, which takes in the instructions of every kind.
  struct Case {
    int kind;
    std::int32_t code;
    std::string file;
    std::string suffix;
    std::vector<std::string> named, left_out;
  };
  const std::vector<Case> cases{
      {1, 3369, "1MZ_INSTR.SES", " (jen základní)", {"Novák Jan", "Dvořák Petr"}, {"Černá Eva"}},
      {2, 3367, "2MZ_INSTR.SES", " ( jen výroba )", {"Černá Eva"}, {"Novák Jan", "Dvořák Petr"}},
      // The later record's kind keeps the employee in the list.
      {20, 3368, "20MZ_INSTR.SES", " (jen končící příští měsíc)", {"Dvořák Petr"}, {"Novák Jan", "Černá Eva"}},
      {0, 3202, "MZ_INSTR.SES", "", {"Novák Jan", "Dvořák Petr", "Černá Eva"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    reports_.clear();
    EXPECT_TRUE(ShowInstructions(c.kind, display_)) << dialogs().texts();
    // Comparing the whole vector also proves that the report was shown exactly once.
    EXPECT_EQ(reports_, std::vector<std::int32_t>{c.code});
    const std::string path = sp().GetPeriodSesDir() + c.file;
    // The path is put together here by hand and compared with InstructionReportPath, so the later
    // parts of the tests can rely on that function.
    ASSERT_EQ(records::InstructionReportPath(c.kind), path);
    const std::string text = report_text(path);
    EXPECT_NE(text.find("INSTRUKCE PRO MZDOVOU ÚČTÁRNU ZA OBDOBÍ 11/2026" + c.suffix), std::string::npos) << text;
    for (const std::string& n : c.named) EXPECT_NE(text.find(n), std::string::npos) << n << "\n" << text;
    for (const std::string& n : c.left_out) EXPECT_EQ(text.find(n), std::string::npos) << n << "\n" << text;
  }
  EXPECT_EQ(dialogs().texts(), "");

  // A report there is shown as it stands, without the console's file.
  const std::string basic = read_all(records::InstructionReportPath(1));
  // With the source file gone the report cannot be built again, so the same bytes and the same
  // code below can only come from the report already on disk.
  fs::remove(data() + "MZ_INSTR.DTA");
  reports_.clear();
  EXPECT_TRUE(ShowInstructions(1, display_));
  EXPECT_EQ(reports_, std::vector<std::int32_t>{3369});
  EXPECT_EQ(read_all(records::InstructionReportPath(1)), basic);
  EXPECT_EQ(dialogs().texts(), "");
}

TEST_F(InstructionDisplayTest, TheListOfAllInstructionsIsTheMonthsProtocolByEmployeeAndSeverity) {
  testsupport::WriteInstructionFile(data(), kConsoleInstructions);
  // A personal number whose key would not fit 32 bits sorts last, not first.
  const std::vector<ErrorLogEntry> stored{
      {5, 102, "Dvořák Petr", 0, 2, "*Pracovní poměr končí příští měsíc", 20},
      {9, 214748365, "Malý Karel", 7, 1, "Chyba : chybí úvazek", 0},
      {3, 101, "Novák Jan", 0, 2, "*Zkontrolujte srážky", 1},
      {3, 101, "Novák Jan", 417, 1, "Chyba : chybí rodné číslo", 0},
      {5, 102, "Dvořák Petr", 12, 1, "Chyba : chybí banka", 0},
  };
  ASSERT_TRUE(testsupport::WriteErrorLogFile(data(), stored));
  const std::string before = read_all(data() + "WM_CHYBY.DTA");
  EXPECT_TRUE(ShowInstructions(3, display_)) << dialogs().texts();
  EXPECT_TRUE(reports_.empty());
  ASSERT_EQ(lists_, 1);
  std::vector<std::pair<std::int32_t, std::string>> order;
  for (const ErrorLogEntry& e : listed_) order.emplace_back(e.personal_number, e.message);
  // Severity 1 comes before 2 within an employee, so the missing birth number of 101 moves ahead
  // of his instruction, which is stored first. For the last number, ten times 214748365 is
  // 2147483650, just over the signed 32-bit limit of 2147483647; a wrapped key would be negative
  // and sort before 101.
  EXPECT_EQ(order, (std::vector<std::pair<std::int32_t, std::string>>{
                       {101, "Chyba : chybí rodné číslo"},
                       {101, "*Zkontrolujte srážky"},
                       {102, "Chyba : chybí banka"},
                       {102, "*Pracovní poměr končí příští měsíc"},
                       {214748365, "Chyba : chybí úvazek"}}));
  // The fourth row is the instruction of 102; its flag, centre and name must have moved along with
  // it during sorting.
  EXPECT_EQ(listed_[3].flag, 20);
  EXPECT_EQ(listed_[3].centre, 5);
  EXPECT_EQ(listed_[3].name, "Dvořák Petr");
  // Shown, not consumed: the month's protocol stays as it was.
  EXPECT_EQ(read_all(data() + "WM_CHYBY.DTA"), before);
  EXPECT_EQ(dialogs().texts(), "");
}

// Asked for before the computation, a kind's report is not left empty in
// the month's report folder: once the console has written its instructions
// the same menu row shows them.
TEST_F(InstructionDisplayTest, AKindAskedForBeforeTheComputationIsBuiltOnceTheInstructionsAreThere) {
  ASSERT_FALSE(fs::exists(data() + "MZ_INSTR.DTA"));
  // True does not mean that something was shown: with no instructions yet the request succeeds
  // quietly.
  EXPECT_TRUE(ShowInstructions(20, display_));
  EXPECT_TRUE(reports_.empty());
  // An existing report is shown without rebuilding, so an empty file left here would hide the real
  // instructions from the second request below.
  EXPECT_FALSE(fs::exists(records::InstructionReportPath(20)));

  testsupport::WriteInstructionFile(data(), kConsoleInstructions);
  EXPECT_TRUE(ShowInstructions(20, display_));
  EXPECT_EQ(reports_, std::vector<std::int32_t>{3368});
  EXPECT_NE(report_text(records::InstructionReportPath(20)).find("Dvořák Petr"), std::string::npos);
}

// Both cases return true and show no list; only the message tells a damaged protocol from one that
// is not there.
TEST_F(InstructionDisplayTest, AProtocolThatCannotBeReadSaysSoAndNoneAtAllShowsNothing) {
  testsupport::WriteInstructionFile(data(), kConsoleInstructions);
  const std::vector<ErrorLogEntry> stored{{3, 101, "Novák Jan", 417, 1, "Chyba : chybí rodné číslo", 0}};
  struct Case {
    const char* what;
    bool there;
    bool damaged;
    bool said;
  };
  for (const Case& c : {Case{"cut off", true, true, true}, Case{"missing", false, false, false}}) {
    SCOPED_TRACE(c.what);
    dialogs().clear();
    lists_ = 0;
    // Removes the damaged protocol of the previous case, so that the missing case really starts
    // without a file.
    fs::remove(data() + "WM_CHYBY.DTA");
    if (c.there) {
      ASSERT_TRUE(testsupport::WriteErrorLogFile(data(), stored));
    }
    // Adds five stray bytes after a valid record. The temporary stream is closed at the end of the
    // statement, so the next line already reads them.
    if (c.damaged) std::ofstream(data() + "WM_CHYBY.DTA", std::ios::binary | std::ios::app) << "konec";
    const std::string before = read_all(data() + "WM_CHYBY.DTA");
    EXPECT_TRUE(ShowInstructions(3, display_));
    EXPECT_EQ(lists_, 0);
    EXPECT_EQ(dialogs().texts().find("Soubor chyb a instrukcí nelze načíst.") != std::string::npos, c.said)
        << dialogs().texts();
    // A failed read must neither delete a damaged protocol nor create a missing one. In the
    // missing case both reads give an empty string.
    EXPECT_EQ(fs::exists(data() + "WM_CHYBY.DTA"), c.there);
    EXPECT_EQ(read_all(data() + "WM_CHYBY.DTA"), before);
  }
}

// The protocol built after the computation carries each instruction's kind
// into the month's protocol, where the list tells production instructions
// and those ending next month apart by it.
TEST_F(InstructionDisplayTest, TheComputationsInstructionsReachTheListWithTheirKind) {
  testsupport::WriteInstructionFile(data(), kConsoleInstructions);
  // The error is in the protocol before the instructions are added, so the list below shows that
  // building keeps existing rows: one error with flag 0 and four instructions, whose texts gain a
  // leading asterisk.
  ASSERT_TRUE(testsupport::WriteErrorLogFile(data(), {{3, 101, "Novák Jan", 417, 1, "Chyba : chybí rodné číslo", 0}}));
  ASSERT_EQ(BuildInstructionProtocol(true), 3) << dialogs().texts();
  EXPECT_TRUE(ShowInstructions(3, display_));
  ASSERT_EQ(lists_, 1);
  std::vector<std::tuple<std::int32_t, std::string, int>> got;
  for (const ErrorLogEntry& e : listed_) got.emplace_back(e.personal_number, e.message, e.flag);
  EXPECT_EQ(got, (std::vector<std::tuple<std::int32_t, std::string, int>>{
                     {101, "Chyba : chybí rodné číslo", 0},
                     {101, "*Zkontrolujte srážky", 1},
                     {102, "*Doplňte dodatek smlouvy", 1},
                     {102, "*Pracovní poměr končí příští měsíc", 1},
                     {103, "*Doplňte úkolovou mzdu", 2}}));
  EXPECT_EQ(dialogs().texts(), "");
}

}  // namespace
}  // namespace pel::mainwindow::test
