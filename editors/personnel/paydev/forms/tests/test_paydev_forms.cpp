// The wage-assessment dates dialog and the pay history screen, offscreen:
// dates refused and confirmed, and the history grid opened through the
// table dispatcher over an employee's file: shown codes, refused cells,
// a removed row, a failed write.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <memory>

#include "core/dates/S_DATETEXT.h"
#include "core/text/S_STR.h"
#include "editors/personnel/paydev/engine/PayHistoryRules.h"
#include "editors/personnel/paydev/forms/PayHistoryScreen.h"
#include "editors/personnel/paydev/forms/WageAssessmentDates.h"
#include "master/kmen/KmenRecord.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "params/start/TParamSpust_obj.h"
#include "payrolldata/codelists/U_Cis.h"
#include "payrolldata/history/U_MZVHist.h"
#include "payrolldata/wageitems/U_NazMPol.h"
#include "platform/dialogs/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/forms/WLForm.h"
#include "testsupport/fixtures/period_files_fixture.h"
#include "ui/tests/qt_test_app.h"

namespace pel::personnel::paydev {
namespace {

struct Recorded : ::testing::Test {
  Recorded() {
    (void)qt_test_app();
    auto h = std::make_unique<platform::RecordingDialogHost>();
    host = h.get();
    dialogs = std::make_unique<platform::ScopedDialogHost>(std::move(h));
  }
  std::vector<std::string> Messages() const {
    std::vector<std::string> out;
    for (const auto& e : host->entries()) out.push_back(e.message.text);
    return out;
  }
  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> dialogs;
};

using WageAssessmentDatesDialog = Recorded;

// Runs the dialog; `during` types and clicks while it is shown.
bool RunDialog(core::TYPDATUM& from, core::TYPDATUM& issued, const std::function<void(TF_EdMzdVymerDat&)>& during) {
  QTimer::singleShot(0, [&] {
    auto* d = qobject_cast<TF_EdMzdVymerDat*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    during(*d);
    if (d->isVisible()) d->reject();  // a refused OK left it open
  });
  return EditWageAssessmentDates(from, issued);
}

TEST_F(WageAssessmentDatesDialog, ShowsConfirmsAndRefuses) {
  const core::TYPDATUM from0 = core::PackDate(1, 3, 2026), issued0{};
  struct Case {
    const char* name;
    const char *from_text, *issued_text;
    const char* button;
    bool result;
    core::TYPDATUM from, issued;
    std::vector<std::string> messages;
  };
  const Case cases[] = {
      {"confirmed", "15.04.2026", "10.04.2026", "b_OK", true, core::PackDate(15, 4, 2026), core::PackDate(10, 4, 2026), {}},
      {"empty dates", "", "00.00.0000", "b_OK", true, {}, {}, {}},
      {"bad valid-from", "31.02.2026", "10.04.2026", "b_OK", false, from0, issued0,
       {"Datum platnosti není správně: 31.02.2026"}},
      {"bad issue date", "15.04.2026", "1x.04.2026", "b_OK", false, from0, issued0,
       {"Datum vystavení není správně: 1x.04.2026"}},
      {"cancelled", "15.04.2026", "10.04.2026", "b_Cancel", false, from0, issued0, {}},
      {"cancelled with bad texts", "31.02.2026", "x", "b_Cancel", false, from0, issued0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host->clear();
    core::TYPDATUM from = from0, issued = issued0;
    bool still_open = false;
    const bool result = RunDialog(from, issued, [&](TF_EdMzdVymerDat& d) {
      EXPECT_EQ(d.windowTitle().toStdString(), "Zadejte mzdový výměr - datum");
      EXPECT_EQ(d.findChild<QLineEdit*>("de_MzdVymerPlatnostOD")->text().toStdString(), "01.03.2026");
      EXPECT_EQ(d.findChild<QLineEdit*>("de_MzdVymerDatumVystaveni")->text().toStdString(), "00.00.0000");
      d.findChild<QLineEdit*>("de_MzdVymerPlatnostOD")->setText(QString::fromUtf8(c.from_text));
      d.findChild<QLineEdit*>("de_MzdVymerDatumVystaveni")->setText(QString::fromUtf8(c.issued_text));
      QTest::mouseClick(d.findChild<QPushButton*>(c.button), Qt::LeftButton);
      still_open = d.isVisible();
    });
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(from, c.from);
    EXPECT_EQ(issued, c.issued);
    EXPECT_EQ(Messages(), c.messages);
    EXPECT_EQ(still_open, !c.messages.empty());
    if (!c.messages.empty()) {
      EXPECT_EQ(host->entries()[0].message.caption, "Chyba");
    }
  }
}

// An employee with three history records in May 2026.
struct PayHistoryScreenTest : Recorded {
  PayHistoryScreenTest() {
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    fixture.WriteParam();
    std::ofstream(fixture.company().params().GetParamLockFilePath(), std::ios::binary) << std::string(16, '\0');
    params::ResetCompanyParams();
    employee.m().set_i32(master::kmen::ID_ZAM, 17);
    list = std::make_unique<payrolldata::TExtObjectListMZVHist>(&employee, &functions, &items);
    EXPECT_TRUE(list->OpenOrCreate(false));
    const char* dates[] = {"01.01.2024", "01.01.2025", "01.01.2026"};
    for (int i = 0; i < 3; ++i) {
      auto r = std::make_unique<payrolldata::Type_MZVHist_obj>();
      EXPECT_TRUE(r->SetItemByKey("PFZmD", dates[i]));
      EXPECT_TRUE(r->SetItemByKey("PFMzS", std::to_string(i)));
      EXPECT_TRUE(r->SetItemByKey("PFMzd", std::to_string(20000 + 1000 * i)));
      EXPECT_TRUE(r->SetItemByKey("PFFun", "Účetní"));
      list->Add(std::move(r));
    }
    EXPECT_TRUE(list->SaveAll());
    RegisterPayHistoryScreen();
  }
  ~PayHistoryScreenTest() override {
    tableview::ClearTableFormOpeners();
    list.reset();
    params::ResetCompanyParams();
    records::FreeDfdFiles();
  }
  // Opens form 67 as the table dispatcher does; `during` works the grid.
  bool Open(const std::function<void(THPriplKovraRoluj&)>& during) {
    QTimer::singleShot(0, [&] {
      THPriplKovraRoluj* s = PayHistoryScreen();
      if (s == nullptr || !s->Form) return;
      during(*s);
      s->SetClosedFlag(0);
      s->Form->close();
    });
    const tableview::TTableFormOpener* opener = tableview::TableFormOpener(kPayHistoryTableForm);
    EXPECT_NE(opener, nullptr);
    tableview::TTableFormCall call;
    call.form = kPayHistoryTableForm;
    call.table_code = kPayHistoryTableCode;
    return (*opener)(call);
  }
  static std::string Cell(THPriplKovraRoluj& s, int row, const char* ident) {
    return core::TrimSpaces(s.Form->Stringgrid->GetCells(s.ColumnIndexByName(ident) + 1, row));
  }
  static int Col(THPriplKovraRoluj& s, const char* ident) { return s.ColumnIndexByName(ident) + 1; }
  std::int32_t RecordsInFile() {
    return static_cast<std::int32_t>(std::filesystem::file_size(list->FilePath()) /
                                     payrolldata::kMZVHistFileRecordLength);
  }

  testsupport::PeriodFilesFixture fixture{{.month = 5, .state = 1}};
  master::Type_Kmen_obj employee;
  payrolldata::TExtObjectListExtCis functions{1};
  payrolldata::TExtObjectListNazMPol items;
  std::unique_ptr<payrolldata::TExtObjectListMZVHist> list;
};

TEST_F(PayHistoryScreenTest, WithoutAHandedListNothingOpens) {
  bool shown = false;
  (void)Open([&](THPriplKovraRoluj&) { shown = true; });
  EXPECT_FALSE(shown);
  EXPECT_EQ(Messages(), std::vector<std::string>{"Interní chyba - nenaplněny data historie - platební  vývojW68T"});
}

TEST_F(PayHistoryScreenTest, ShowsChecksAndSavesByPosition) {
  HandPayHistoryToScreen(list.get());
  bool shown = false;
  (void)Open([&](THPriplKovraRoluj& s) {
    shown = true;
    ASSERT_EQ(s.GetDataRowCount(), 3);
    EXPECT_EQ(Cell(s, 1, "PFZmR"), "2024.01.01");
    EXPECT_EQ(Cell(s, 2, "PFMzS"), "1...hodinová");
    EXPECT_EQ(Cell(s, 3, "PFMzS"), "2...měsíční na plný úvazek");

    // typed cells: the working time over 40 and a future date
    struct Case {
      const char* ident;
      std::string text;
      bool accepted;
    };
    for (const Case& c : {Case{"PFSkU", "40,5", false}, Case{"PFSkU", "40.5", false}, Case{"PFSkU", "40", true},
                          Case{"PFZmR", "2026.05.01", true}, Case{"PFZmR", "2026.04.01", true},
                          Case{"PFZmR", "2026.02.30", false}}) {
      SCOPED_TRACE(c.text);
      host->clear();
      std::string message, text = c.text;
      bool accepted = !c.accepted;
      s.CheckEditedCell(Col(s, c.ident), 1, true, message, accepted, c.ident, text, {}, {});
      EXPECT_EQ(accepted, c.accepted);
      EXPECT_EQ(Messages().size(), message.empty() ? 0u : 1u);
      if (c.text == "2026.05.01") {
        EXPECT_NE(message.find("\"budoucí\""), std::string::npos);
      }
      if (c.text == "2026.04.01") {
        EXPECT_EQ(message, "");
      }
    }

    // a refused working time stops the save check on its cell
    ui::TKovraGrid& g = *s.Form->Stringgrid;
    g.SetCells(Col(s, "PFSkU"), 2, "40,5");
    bool ok = true;
    int col = 0, row = 0;
    s.CheckBeforeSave(&g, ok, col, row);
    EXPECT_FALSE(ok);
    EXPECT_EQ(row, 2);
    EXPECT_EQ(col, Col(s, "PFSkU"));
    g.SetCells(Col(s, "PFSkU"), 2, "37,5");

    // the middle row removed: two records rewritten
    g.DeleteRow(2);
    ASSERT_EQ(s.GetDataRowCount(), 2);
    s.CheckBeforeSave(&g, ok, col, row);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(s.SaveChanges());

    // the grid refuses a date another row holds
    std::string same = "2026.01.01";
    EXPECT_FALSE(s.Form->CheckAndCommitCell(Col(s, "PFZmR"), 1, false, "PFZmR", same));
    s.CheckBeforeSave(&g, ok, col, row);
    EXPECT_FALSE(ok);
  });
  ASSERT_TRUE(shown);
  EXPECT_EQ(RecordsInFile(), payrolldata::kMZVHistFirstEntry + 2);
  ASSERT_EQ(list->Count(), 2);
  EXPECT_EQ(list->EntryAt(0)->ItemText("PFZmR"), "2024.01.01");
  EXPECT_EQ(list->EntryAt(1)->ItemText("PFZmR"), "2026.01.01");
  EXPECT_EQ(list->EntryAt(1)->ItemText("PFMzS"), "2");  // the list entry stored as its code
  EXPECT_EQ(list->EntryAt(1)->ItemText("PFFun"), "Účetní");
}

TEST_F(PayHistoryScreenTest, AFailedWriteIsNoSave) {
  HandPayHistoryToScreen(list.get());
  bool saved = true;
  (void)Open([&](THPriplKovraRoluj& s) {
    const std::string path = list->FilePath();
    std::filesystem::remove(path);
    std::filesystem::create_directories(path + "/x");
    host->clear();
    saved = s.SaveChanges();
  });
  EXPECT_FALSE(saved);
  EXPECT_FALSE(Messages().empty());
}

}  // namespace
}  // namespace pel::personnel::paydev
