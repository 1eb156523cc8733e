// The JMHZ report list screen opened as table form 221 over a written
// report file: the title, the rows with the master data, the summary row
// with ID 0, the chosen rows handed to the export menu while the screen is
// open.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "filings/jmhz/screens/JmhzExportRun.h"
#include "filings/jmhz/screens/forms/U_JMHZHlasRoluj.h"
#include "filings/jmhz/writer/tests/jmhz_writer_fixture.h"
#include "filings/records/JmhzFile.h"
#include "filings/records/U_JMHZHlasList.h"
#include "params/start/TParamSpust_obj.h"
#include "payrolldata/accounting/tests/list_file_support.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/forms/WLForm.h"
#include "testsupport/reports/ReportCompanyTest.h"
#include "ui/tests/qt_test_app.h"

namespace pel::filings::jmhz::screens {
namespace {

namespace fx = writer::fixture;

class JmhzReportList : public testsupport::ReportCompanyTest {
 protected:
  void SetUp() override {
    (void)qt_test_app();
    ReportCompanyTest::SetUp();
    period.WriteMaster({{.id = 11, .oscis = 55, .name = "NOVÁK JAN", .pracpomer = 1}});
    tableview::ClearTableFormOpeners();
    RegisterJmhzReportScreen();
  }
  void TearDown() override {
    tableview::ClearTableFormOpeners();
    ReportCompanyTest::TearDown();
  }

  // The header, then a record of employee 11 and one of 99, who is not in
  // the master file.
  static void WriteReport() {
    const auto len = static_cast<std::size_t>(kJmhzFileRecordLength);
    std::vector<std::uint8_t> bytes(3 * len, 0);
    const TParJMHZHlasRec header = fx::RegularHeader();
    std::memcpy(bytes.data(), header.Bytes().data(), std::min(len, header.Bytes().size()));
    int n = 1;
    for (std::int32_t id : {11, 99}) {
      TJMHZHlasRec r = fx::OrdinaryEmployee(id);
      r.SetText("10053", core::FromUtf8(core::CodeTable::Windows1250, "Zapsaný" + std::to_string(id)));
      std::memcpy(bytes.data() + n * len, r.Bytes().data(), std::min(len, r.Bytes().size()));
      ++n;
    }
    payrolldata::test::write_bytes_making_folder(params::StartParams().GetJmhzTabFilePath(), bytes);
  }

  void Open(const std::function<void(TJMHZHlasKovraRoluj&)>& during) {
    shown = false;
    QTimer::singleShot(0, [&] {
      TJMHZHlasKovraRoluj* s = JmhzReportScreen();
      if (s == nullptr || !s->Form) return;
      shown = true;
      if (during) during(*s);
      s->Form->close();
    });
    tableview::TTableFormCall call;
    call.form = kJmhzReportForm;
    call.table_code = "W222T";
    (void)(*tableview::TableFormOpener(kJmhzReportForm))(call);
  }

  static std::string Cell(TJMHZHlasKovraRoluj& s, const char* ident, int row) {
    return s.Form->Stringgrid->GetCells(s.ColumnIndexByName(ident) + 1, row);
  }

  bool shown = false;
};

TEST_F(JmhzReportList, RowsShowTheMasterDataAndTheSummaryRowHasIdZero) {
  WriteReport();
  std::vector<std::vector<std::string>> rows;
  std::string title;
  Open([&](TJMHZHlasKovraRoluj& s) {
    title = s.Title();
    for (int r = 1; r < s.Form->Stringgrid->RowCount(); ++r)
      rows.push_back({Cell(s, "Y1e", r), Cell(s, "Y1a", r), Cell(s, "Jmeno", r), Cell(s, "x3E80", r)});
  });
  ASSERT_TRUE(shown);
  EXPECT_EQ(title, "Aktualizace / Export / Tisk sestav JMHZ");
  ASSERT_EQ(rows.size(), 3u);
  const auto row = [&](const std::string& id) {
    for (const auto& r : rows)
      if (r[0] == id) return r;
    return std::vector<std::string>{};
  };
  EXPECT_EQ(row("11")[1], "55");
  EXPECT_EQ(row("11")[3], "Řádné");
  EXPECT_EQ(row("99")[1], "") << "no master record";
  EXPECT_EQ(row("99")[2], "Zapsaný99");
  EXPECT_EQ(row("0")[2], "Údaje o podání(Souhrn/Pvpoj/Firma)");
  EXPECT_EQ(JmhzReportScreen(), nullptr) << "closed";
  EXPECT_FALSE(static_cast<bool>(JmhzScreenExportData)) << "the export hook goes with the screen";
}

TEST_F(JmhzReportList, TheOpenScreenHandsItsChosenRowsToTheExport) {
  WriteReport();
  int all = -1;
  int correction = -1;
  bool hooked = false;
  Open([&](TJMHZHlasKovraRoluj& s) {
    hooked = static_cast<bool>(JmhzScreenExportData);
    if (auto chosen = JmhzScreenExportData(0)) all = chosen->CurrentCount();
    EXPECT_EQ(s.Reports().PrectiIndexOL(), -1) << "the list has its index back";
    if (auto chosen = JmhzScreenExportData(14)) correction = chosen->CurrentCount();
  });
  ASSERT_TRUE(shown);
  EXPECT_TRUE(hooked);
  EXPECT_EQ(all, 3) << "the summary row's 0 takes the record without a master too";
  EXPECT_EQ(correction, 0);
}

TEST(JmhzReportListTitle, TheTitleWarnsOutsideTheMainDataAndBranch) {
  EXPECT_EQ(JmhzReportScreenTitle("#KO", true, true), " Pozor - vytvořeno mimo hlavní data - " + std::string(kJmhzScreenTitle));
  EXPECT_EQ(JmhzReportScreenTitle("", false, true),
            std::string(kJmhzScreenTitle) + " [ !!! Pozor - nejste v hlavní větvi programu !!!]");
  EXPECT_EQ(JmhzReportScreenTitle("#KO", false, false), kJmhzScreenTitle) << "no records: the plain title";
}

}  // namespace
}  // namespace pel::filings::jmhz::screens
