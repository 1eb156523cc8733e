// The employee CSV for the outside payroll application: the proposed name,
// the layout of the file, the employees left out with their messages, and
// an export left with nobody to write.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "codelists/engine/EmployeeCsvExport.h"
#include "records/dfd/DFDFiles.h"
#include "samples/TempDir.h"
#include "samples/TestCompanyPeriod.h"
#include "testsupport/fixtures/recording_dialog_host.h"

namespace cl = pel::codelists;
namespace ms = pel::master;

namespace {

// These tests run WriteEmployeeCsv over a list of five employees built in memory and compare the
// file it leaves in a temporary folder with the lines it adds to the protocol. The fixture's
// constructor loads the record definitions before it creates an employee, because items are set by
// key, and its destructor frees them. Each test passes the IDs to export and then checks the text
// on disk, the emphasised error lines that explain what was left out, or both.
struct CsvExport : ::testing::Test {
  CsvExport() {
    pel::records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    // Five employees: 104 cancelled, 105 a concurrent employment.
    for (int i = 1; i <= 5; ++i) {
      auto e = std::make_unique<ms::Type_Kmen_obj>();
      Set(*e, {{"Y1e", std::to_string(100 + i)}, {"Y1a", std::to_string(i)}, {"Y104a", "Novák"},
               {"Y104b", "Jan " + std::to_string(i)}, {"Y3abc", "02.01.2019"}, {"Y2abc", "04.07.1990"}});
      list.Add(std::move(e));
    }
    list.FindById(104)->Cancelled = true;
    Set(*list.FindById(105), {{"Y3j", "1"}});
    Set(*list.FindById(102), {{"Y3f", "22"}, {"Y2e", "1"}});
  }
  ~CsvExport() override { pel::records::FreeDfdFiles(); }
  // ASSERT_TRUE needs a function returning void. A refused key ends this helper and marks the test
  // failed, but the caller goes on.
  static void Set(ms::Type_Kmen_obj& e, const std::vector<std::pair<std::string, std::string>>& items) {
    for (const auto& [key, text] : items) ASSERT_TRUE(e.SetItemByKey(key, text)) << key;
  }
  // Binary mode keeps CR LF as stored, so the test can check the line ends themselves.
  std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  std::vector<std::string> Lines(std::uint8_t kind) const {
    std::vector<std::string> out;
    for (const auto& l : protocol.Lines())
      if (l.Kind == kind) out.push_back(l.Text);
    return out;
  }

  platform::ScopedDialogHost dialogs{std::make_unique<platform::RecordingDialogHost>()};
  pel::samples::TestCompanyPeriod period{{.year = 2026, .month = 1, .plant = 1}};
  std::unique_ptr<pel::base::ScopedCompanyPeriod> installed = period.Install();
  pel::samples::TempDir dir;
  ms::TExtObjectListKmen list;
  pel::core::TExtInfotext protocol;
};

}  // namespace

TEST_F(CsvExport, FiveMarkedWithOneCancelledAndOneConcurrentGiveThreeLines) {
  // The first number is padded to eight digits and the month to two, while the last number stays
  // as it is: 12345, 2026, 1, 5 gives 00012345_2026_01_5.
  const std::string name = cl::ProposedEmployeeCsvName(12345, 2026, 1, 5);
  EXPECT_EQ(name, "00012345_2026_01_5.csv");
  ASSERT_TRUE(cl::WriteEmployeeCsv(&list, dir.path(), name, {101, 102, 103, 104, 105}, protocol));
  const std::string text = Read(dir.path() + name);
  ASSERT_GE(text.size(), 3U);
  EXPECT_NE(text.substr(0, 3), "\xEF\xBB\xBF");  // no byte-order mark
  std::vector<std::string> lines;
  // Each pass takes the text up to the next CR LF and moves two characters past it. A last line
  // without CR LF fails here instead of being dropped unnoticed.
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find("\r\n", at);
    ASSERT_NE(end, std::string::npos) << "every line ends with CR LF";
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  ASSERT_EQ(lines.size(), 4U);
  EXPECT_EQ(lines[0], cl::kEmployeeCsvHeader);
  EXPECT_EQ(lines[1], "1;HPP;;Jan 1;Novák;;NE;02.01.2019;;;CS;MALE;04.07.1990;;ANO;;;;;;;");
  // rfind with position 0 can match just at the start, so this is a prefix test.
  EXPECT_EQ(lines[2].rfind("2;DPP;;Jan 2;Novák;;NE;02.01.2019;;", 0), 0U) << lines[2];
  EXPECT_NE(lines[2].find(";FEMALE;04.07.1990;"), std::string::npos);
  EXPECT_EQ(lines[3].substr(0, 2), "3;");
  for (const std::string& l : lines) EXPECT_EQ(l.back(), ';');
  const std::vector<std::string> skipped = Lines(pel::core::kLineErrorEmphasised);
  EXPECT_EQ(skipped, (std::vector<std::string>{"Zaměstnanec idzam 104 je zrušený a nebude exportován.",
                                                 "Zaměstnanec idzam 105 je souběh a nebude exportován."}));
  // Of the five IDs passed, 104 and 105 are left out, which leaves 3. The header is not counted.
  EXPECT_EQ(Lines(pel::core::kLinePlain).front(), "Počet exportovaných položek : 3");
}

TEST_F(CsvExport, NothingIsWrittenWhenNobodyCanBeExportedOrAnIdIsMissing) {
  struct Case {
    std::vector<std::int32_t> ids;
    const char* message;
  };
  // In the first case both IDs are left out for their own reasons. In the second, 101 could be
  // exported, but the unknown ID 999 stops the whole export.
  for (const Case& c : {Case{{104, 105}, "Export neproveden, nenalezeny vhodné položky k exportu. "},
                        Case{{101, 999}, "Export do CSV neproveden, chyba čtení dat."}}) {
    SCOPED_TRACE(c.message);
    // The protocol keeps its lines between calls, so it is emptied for each case; otherwise back()
    // could find the message of the case before.
    protocol = {};
    EXPECT_FALSE(cl::WriteEmployeeCsv(&list, dir.path(), "x.csv", c.ids, protocol));
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "x.csv"));
    EXPECT_EQ(Lines(pel::core::kLineErrorEmphasised).back(), c.message);
  }
  ms::TExtObjectListKmen empty;
  EXPECT_FALSE(cl::WriteEmployeeCsv(&empty, dir.path(), "x.csv", {101}, protocol));
  EXPECT_EQ(Lines(pel::core::kLineErrorEmphasised).back(), "Chybí data pro export...export neproveden.");
}
