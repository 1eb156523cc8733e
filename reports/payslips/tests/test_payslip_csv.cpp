// The payslip CSV file: its name, the exact header, one line per employee
// with every field closed by ";", the agreement's fields, and the file of
// an earlier export kept whole when writing the new one fails.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/codepages/code_pages.h"
#include "core/protocol/ExtInfotext.h"
#include "platform/files/shared_file.h"
#include "reports/payslips/PayslipCsv.h"
#include "reports/payslips/FormPayslip.h"
#include "reports/payslips/tests/payslip_fixture.h"
#include "testsupport/fixtures/outside_tool.h"
#include "testsupport/fixtures/recording_protocol_viewer.h"

namespace {

using namespace pel;
using testsupport::payslips::PayslipPerson;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::string field;
  std::istringstream in(line);
  while (std::getline(in, field, ';')) fields.push_back(field);
  return fields;
}

class PayslipCsv : public testsupport::payslips::PayslipPeriod {
 protected:
  void SetUp() override {
    PayslipPeriod::SetUp();
    auto viewer = std::make_unique<core::RecordingProtocolViewer>();
    protocols = viewer.get();
    protocol_scope = std::make_unique<core::ScopedProtocolViewer>(std::move(viewer));
    folder = period.data_dir();
    previous_chooser = reports::SetPayslipCsvFileChooser([this](std::string& name, std::string& dir) {
      ++asked;
      offered = name;
      dir = folder;
      return answer;
    });
  }
  void TearDown() override {
    (void)reports::SetPayslipCsvFileChooser(previous_chooser);
    (void)platform::set_safe_write_failure_hook(nullptr);
    protocol_scope.reset();
    PayslipPeriod::TearDown();
  }
  // The lines of the protocol window the last export showed, red ones
  // marked "!".
  std::vector<std::string> ShownLines() const {
    std::vector<std::string> lines;
    if (protocols->shown.empty()) return lines;
    for (const core::TInfoDruh& l : protocols->shown.back().lines)
      lines.push_back((l.Kind == core::kLineError ? "!" : "") + l.Text);
    return lines;
  }
  // A regular employee and an agreement to perform work whose gross pay
  // was corrected below zero.
  void TwoEmployees() {
    View({{.surname = "Dvořák",
           .first = "Petr",
           .sheet = {{1, 10, 30000}, {0, 36, 16800}},
           .master = {{"Y1a", 0, "101"}, {"Y1b", 0, "2"}, {"Y5a", 0, "3750"}}},
          {.surname = "Černá",
           .first = "Jana",
           .sheet = {{1, 10, -1500}, {0, 36, 1000}},
           .master = {{"Y1a", 0, "102"}, {"Y1b", 0, "1"}, {"", 19, "2"}}}});
  }

  std::string folder;
  std::string offered;
  int asked = 0;
  bool answer = true;
  reports::TPayslipCsvFileChooser previous_chooser;
  core::RecordingProtocolViewer* protocols = nullptr;
  std::unique_ptr<core::ScopedProtocolViewer> protocol_scope;
};

}  // namespace

TEST(PayslipCsvName, MonthTwoDigitsYearUnpaddedAndTheDay) {
  EXPECT_EQ(reports::PayslipCsvFileName(3, 2026, {15, 4, 2026}), "VL0326_150426.CSV");
  EXPECT_EQ(reports::PayslipCsvFileName(12, 2026, {2, 1, 2027}), "VL1226_020127.CSV");
  EXPECT_EQ(reports::PayslipCsvFileName(1, 2005, {9, 2, 2005}), "VL015_090205.CSV");
}

TEST_F(PayslipCsv, HeaderAndOneLinePerEmployeeEachFieldClosed) {
  TwoEmployees();
  reports::ExportPayslipsToCsv(*view, -1);
  ASSERT_EQ(asked, 1);
  EXPECT_EQ(offered.substr(0, 7), "VL0326_");
  const std::string text = core::ToUtf8(core::CodeTable::Windows1250, ReadFile(folder + offered));
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    ASSERT_FALSE(line.empty());
    ASSERT_EQ(line.back(), '\r');  // Windows line breaks
    line.pop_back();
    lines.push_back(line);
  }
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], std::string(reports::kPayslipCsvHeader) + ";");
  EXPECT_EQ(Fields(lines[0] + " ").size(), 34u);
  // Python's csv reader, as an outside system takes the table: every row
  // has the header's columns, and the names come back in Windows-1250.
  const auto csv = testsupport::RunTool(
      {testsupport::kSystemPython, "-c",
       "import csv, sys\n"
       "rows = list(csv.reader(open(sys.argv[1], encoding='cp1250', newline=''), delimiter=';'))\n"
       "print(len(rows), sorted(set(len(r) for r in rows)), rows[0][32], rows[2][32])\n",
       folder + offered});
  EXPECT_EQ(csv.output, "3 [34] UvazekTyp DPP\n");
  for (std::size_t i = 1; i < lines.size(); ++i) {
    SCOPED_TRACE(lines[i]);
    EXPECT_EQ(lines[i].back(), ';');
    const auto f = Fields(lines[i] + " ");  // a blank closes the empty last field
    ASSERT_EQ(f.size(), 34u);
    EXPECT_EQ(f[3], "3");
    EXPECT_EQ(f[4], "2026/03");
    EXPECT_EQ(f[14], "0.00");
  }
  const auto regular = Fields(lines[1]);
  EXPECT_EQ(regular[0], "2");
  EXPECT_EQ(regular[1], "101");
  EXPECT_EQ(regular[2], "101");
  EXPECT_EQ(regular[5], "37.50");  // 5a kept in hundredths, written in hours
  EXPECT_EQ(regular[6], "168.00");
  EXPECT_EQ(regular[7], "30000.00");
  EXPECT_EQ(lines[1].substr(lines[1].size() - 2), ";;");
  const auto agreement = Fields(lines[2]);
  EXPECT_EQ(agreement[5], "0");
  EXPECT_EQ(agreement[6], "0");
  EXPECT_EQ(agreement[7], "-1500.00");
  EXPECT_EQ(lines[2].substr(lines[2].size() - 4), "DPP;");
  ASSERT_EQ(protocols->shown.size(), 1u);
  EXPECT_EQ(ShownLines(), (std::vector<std::string>{"Export VL do CSV zahájen", "zam.: Dvořák Petr",
                                                    "zam.: Černá Jana", "Export ukončen."}));
}

TEST_F(PayslipCsv, AFailedWriteKeepsTheEarlierFile) {
  TwoEmployees();
  reports::ExportPayslipsToCsv(*view, -1);
  const std::string path = folder + offered;
  const std::string first = ReadFile(path);
  ASSERT_FALSE(first.empty());
  // The next export fails at the rename: the earlier file stays whole.
  (void)platform::set_safe_write_failure_hook([](platform::SafeWriteStage s) {
    return s == platform::SafeWriteStage::Rename;
  });
  EXPECT_THROW(reports::ExportPayslipsToCsv(*view, -1), std::runtime_error);
  EXPECT_EQ(ReadFile(path), first);
  EXPECT_EQ(ShownLines().back(), "!Soubor " + path + " nelze uložit, export ukončen.");
  // Without the failure the file is replaced.
  (void)platform::set_safe_write_failure_hook(nullptr);
  view->EOLKmen->RecordAt(0, -1)->SetItemByKey("Y1a", "777");
  reports::ExportPayslipsToCsv(*view, -1);
  EXPECT_NE(ReadFile(path).find("777;777;"), std::string::npos);
  EXPECT_EQ(ShownLines(), (std::vector<std::string>{"Export VL do CSV zahájen", "Výmaz souboru", "zam.: Dvořák Petr",
                                                    "zam.: Černá Jana", "Export ukončen."}));
}

TEST_F(PayslipCsv, NoRowsOrACancelledDialogWritesNothing) {
  View({});
  reports::ExportPayslipsToCsv(*view, -1);
  EXPECT_EQ(asked, 0);
  TwoEmployees();
  answer = false;
  reports::ExportPayslipsToCsv(*view, -1);
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(std::filesystem::exists(folder + offered));
  // A dialog that fails is said as a warning and ends the export.
  (void)reports::SetPayslipCsvFileChooser([](std::string&, std::string&) -> bool {
    throw std::runtime_error("disk");
  });
  reports::ExportPayslipsToCsv(*view, -1);
  ASSERT_FALSE(dialogs->entries().empty());
  EXPECT_EQ(dialogs->entries().back().message.text, "Chyba ukládací dialog disk");
  EXPECT_FALSE(std::filesystem::exists(folder + offered));
}
