// The wage-assessment dates dialog, the pay history screen and the pay
// development page, offscreen: dates refused and confirmed; the history
// grid opened through the table dispatcher over an employee's file (shown
// codes, refused cells, a removed row, a failed write); the page's current
// pay, totals, dates, history navigator and pending record.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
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
#include "editors/personnel/paydev/forms/PayDevelopmentPage.h"
#include "editors/personnel/paydev/forms/PayHistoryScreen.h"
#include "master/kmen/KmenRecord.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "master/pers/Type_Pers_obj.h"
#include "params/company/TParam.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/codelists/NumberedCodeLists.h"
#include "payrolldata/history/SalaryHistory.h"
#include "payrolldata/wageitems/WageItems.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/forms/WLForm.h"
#include "samples/TestCompanyPeriod.h"
#include "testsupport/fixtures/period_files_fixture.h"
#include "ui/tests/qt_test_app.h"

namespace pel::editors::personnel::paydev {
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

// An employee with three history records in May 2026.
struct PayHistoryScreenTest : Recorded {
  explicit PayHistoryScreenTest(int state = 1) : fixture({.month = 5, .state = state}) {
    period.after_computation = state == 2;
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

  testsupport::PeriodFilesFixture fixture;
  samples::TestCompanyPeriod period{{.year = 2026, .month = 5}};
  std::unique_ptr<base::ScopedCompanyPeriod> installed = period.Install();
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

// Each picked column offers its own list; the others offer none.
TEST_F(PayHistoryScreenTest, PickedColumnsOfferTheirLists) {
  HandPayHistoryToScreen(list.get());
  const struct {
    const char* ident;
    std::vector<std::string> list;  // empty: no list
  } cases[] = {
      {"PFMzS", WageSystemEntries()}, {"PFTSt", NumberEntries(12)}, {"PFTTr", NumberEntries(16)},
      {"PFSPT", TariffScaleEntries()}, {"PFSkU", {}},              {"PFZmR", {}},
  };
  bool shown = false;
  (void)Open([&](THPriplKovraRoluj& s) {
    shown = true;
    for (const auto& c : cases) {
      SCOPED_TRACE(c.ident);
      const int i = s.ColumnIndexByName(c.ident);
      ASSERT_GE(i, 0);
      const ui::TStringList* values = s.Columns.Items(i)->ValueList;
      if (c.list.empty()) {
        EXPECT_EQ(values, nullptr);
      } else {
        ASSERT_NE(values, nullptr);
        EXPECT_EQ(*values, c.list);
      }
    }
  });
  EXPECT_TRUE(shown);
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
}  // namespace pel::editors::personnel::paydev

namespace pel::editors::personnel::paydev {
namespace {

// The page over an employee with three history records, May 2026 after
// the computation (no month state joins the loaded history) unless asked.
struct PayDevelopmentPageTest : PayHistoryScreenTest {
  explicit PayDevelopmentPageTest(int state = 2) : PayHistoryScreenTest(state) {
    employee.SetPersonalRecord(&personal);
    EXPECT_TRUE(employee.SetItemByKey("Y4c", "0"));
    EXPECT_TRUE(employee.SetItemByKey("Y12a", "30000"));
    EXPECT_TRUE(employee.SetItemByKey("Y12b", "2000"));
    EXPECT_TRUE(employee.SetItemByKey("Y13b", "2"));
    EXPECT_TRUE(employee.SetItemByKey("Y13a", "1000"));
    EXPECT_TRUE(employee.SetItemByKey("Y14b", "2"));
    EXPECT_TRUE(employee.SetItemByKey("Y14a", "500"));
    employee.m().set_u8(master::kmen::PPBITDOMZVH, 1);  // premium 1 goes into the history
    context.kmen = &employee;
    page = std::make_unique<TPayDevelopmentPage>(context);
  }
  template <class W>
  W* Find(const char* name) {
    W* w = page->findChild<W*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  std::string Text(const char* name) {
    if (auto* e = page->findChild<QLineEdit*>(name)) return e->text().toStdString();
    return Find<QLabel>(name)->text().toStdString();
  }
  // Replaces the file's entries by records of these dates.
  void Entries(const std::vector<const char*>& dates) {
    while (list->Count() > 0) list->Delete(0);
    for (const char* d : dates) {
      auto r = std::make_unique<payrolldata::Type_MZVHist_obj>();
      EXPECT_TRUE(r->SetItemByKey("PFZmD", d));
      list->Add(std::move(r));
    }
    EXPECT_TRUE(list->SaveAll());
  }
  master::Type_Pers_obj personal;
  TPersonnelEditorContext context;
  std::unique_ptr<TPayDevelopmentPage> page;
};

TEST_F(PayDevelopmentPageTest, CurrentPayAndItsTotals) {
  page->ShowValues();
  EXPECT_EQ(Text("ne_Mzda"), "30000");
  EXPECT_EQ(Find<QLineEdit>("ne_Mzda")->maxLength(), 6);
  EXPECT_EQ(Find<QLineEdit>("ne_OsOhod")->maxLength(), 5);
  EXPECT_EQ(Text("ne_OsOhod"), "2000");
  EXPECT_EQ(Text("ne_Pripl1"), "1000");
  EXPECT_EQ(Text("ne_Pripl2"), "500");
  EXPECT_TRUE(Find<QCheckBox>("chb_PP_DoPers_1")->isChecked());
  EXPECT_FALSE(Find<QCheckBox>("chb_PP_DoPers_2")->isChecked());
  EXPECT_EQ(Text("L_CelkemBezPripl"), " 32000.00");
  EXPECT_EQ(Text("L_CelkemPripl"), "  1500.00");
  EXPECT_EQ(Text("L_Celkem"), " 33500.00");
  EXPECT_EQ(Text("L_CelkemDoHistPripl"), "  1000.00");
  EXPECT_EQ(Text("L_CelkemDoHist"), " 33000.00");
  EXPECT_EQ(Find<QComboBox>("cb_MzdSoust")->currentText().toStdString(), "0...měsíční");
  // only the two dates take input
  EXPECT_FALSE(Find<QLineEdit>("ne_Mzda")->isEnabled());
  EXPECT_FALSE(Find<QComboBox>("cb_TarTrida")->isEnabled());
  EXPECT_TRUE(Find<QLineEdit>("de_MzdVymerPlatnostOD")->isEnabled());

  // an hourly wage keeps its decimals, a monthly one is whole crowns
  EXPECT_TRUE(employee.SetItemByKey("Y4c", "1"));
  EXPECT_TRUE(employee.SetItemByKey("Y12a", "152.75"));
  page->ShowValues();
  EXPECT_EQ(Text("ne_Mzda"), "152.75");
  EXPECT_TRUE(employee.SetItemByKey("Y4c", "0"));
  EXPECT_TRUE(employee.SetItemByKey("Y12a", "152.75"));
  page->ShowValues();
  EXPECT_EQ(Text("ne_Mzda"), "153");
  EXPECT_TRUE(employee.SetItemByKey("Y4c", "1"));
  page->ShowValues();
  EXPECT_EQ(Find<QComboBox>("cb_MzdSoust")->currentText().toStdString(), "1...hodinová");
}

TEST_F(PayDevelopmentPageTest, WageAssessmentDatesGoIntoThePersonnelItems) {
  page->ShowValues();
  EXPECT_FALSE(page->Modified());
  int changes = 0;
  QObject::connect(page.get(), &TPersonnelPage::Changed, [&] { ++changes; });
  QLineEdit* from = Find<QLineEdit>("de_MzdVymerPlatnostOD");
  from->setFocus();
  QTest::keyClicks(from, "x");
  EXPECT_TRUE(page->Modified());
  EXPECT_EQ(changes, 1);
  from->setText("31.02.2026");
  EXPECT_FALSE(page->CollectValues());
  EXPECT_EQ(Messages(), std::vector<std::string>{"Datum není správně: 31.02.2026"});
  from->setText("01.03.2026");
  Find<QLineEdit>("de_MzdVymerDatumVystaveni")->setText("20.02.2026");
  EXPECT_TRUE(page->CollectValues());
  std::string text;
  double value = 0;
  ASSERT_TRUE(employee.GetItemByKey("PE029", text, value));
  EXPECT_EQ(core::TrimSpaces(text), "01.03.2026");
  ASSERT_TRUE(employee.GetItemByKey("PE030", text, value));
  EXPECT_EQ(core::TrimSpaces(text), "20.02.2026");
}

TEST_F(PayDevelopmentPageTest, HistoryBrowsedFromItsLastRecord) {
  ASSERT_TRUE(page->EnterPage());
  ASSERT_NE(page->History(), nullptr);
  const int count = page->History()->Count();
  ASSERT_GE(count, 3);
  const std::string last = std::string("00") + std::to_string(count) + "/00" + std::to_string(count);
  EXPECT_EQ(Text("L_PlatFuncVyvojUkaz"), last);
  EXPECT_FALSE(Find<QPushButton>("b_PlatFuncVyvojKon")->isEnabled());
  EXPECT_TRUE(Find<QPushButton>("b_PlatFuncVyvojZac")->isEnabled());
  QTest::mouseClick(Find<QPushButton>("b_PlatFuncVyvojZac"), Qt::LeftButton);
  EXPECT_EQ(Text("L_PlatFuncVyvojUkaz"), "001/00" + std::to_string(count));
  EXPECT_EQ(Text("e_DatumZmeny"), "01.01.2024");
  EXPECT_EQ(Text("e_MzdSoustHist"), "0...měsíční");
  EXPECT_EQ(Text("p_MzdaHist"), "20000.00");
  EXPECT_EQ(Text("L_CelkemBezPriplHist"), " 20000.00");
  EXPECT_FALSE(Find<QPushButton>("b_PlatFuncVyvojVzad")->isEnabled());
  QTest::mouseClick(Find<QPushButton>("b_PlatFuncVyvojVpred"), Qt::LeftButton);
  EXPECT_EQ(Text("e_MzdSoustHist"), "1...hodinová");
  page->LeavePage();
  EXPECT_EQ(page->History(), nullptr);
}

struct PayDevelopmentPageBeforeComputation : PayDevelopmentPageTest {
  PayDevelopmentPageBeforeComputation() : PayDevelopmentPageTest(1) {}
};

TEST_F(PayDevelopmentPageBeforeComputation, PendingRecordShownLastWithItsNote) {
  // April's state differs from the master record: the computation will add it
  payrolldata::Type_MZVHist_obj april;
  ASSERT_TRUE(april.SetItemByKey("PFZmD", "01.04.2026"));
  ASSERT_TRUE(april.SetItemByKey("PFMzd", "28000"));
  payrolldata::TMZVHistRecord record;
  april.CopyRecordTo(record);
  {
    auto stream = payrolldata::TMZVHistStream::CreateSharedReadWrite(list->FilePath());
    ASSERT_TRUE(stream->WriteRecord(record, 4));
  }
  ASSERT_TRUE(page->EnterPage());
  payrolldata::TExtObjectListMZVHist& h = *page->History();
  ASSERT_TRUE(h.EntryAt(h.Count() - 1)->Flag());
  EXPECT_FALSE(Find<QLabel>("L_PridaniDoHistorie")->isHidden());
  EXPECT_EQ(Find<QLabel>("L_PridaniDoHistorie")->text().toStdString(), kPendingHistoryNote);
  EXPECT_EQ(Text("e_DatumZmeny"), "01.04.2026");
  QTest::mouseClick(Find<QPushButton>("b_PlatFuncVyvojVzad"), Qt::LeftButton);
  EXPECT_TRUE(Find<QLabel>("L_PridaniDoHistorie")->isHidden());

  // the grid is given the history without the pending record
  int rows = -1;
  tableview::RegisterTableFormOpener(kPayHistoryTableForm, {});  // the stand-in takes the screen's place
  tableview::RegisterTableFormOpener(kPayHistoryTableForm, [&](const tableview::TTableFormCall& c) {
    EXPECT_EQ(c.table_code, "W68T");
    RunPayHistoryScreen(c.table_code, false, "", -1, nullptr, nullptr, -1);
    return ClosePayHistoryScreen();
  });
  QTimer::singleShot(0, [&] {
    if (THPriplKovraRoluj* s = PayHistoryScreen()) {
      rows = s->GetDataRowCount();
      s->Form->close();
    }
  });
  QTest::mouseClick(Find<QPushButton>("b_PlatFuncVyvojHist"), Qt::LeftButton);
  EXPECT_EQ(rows, 3);
  // loaded anew afterwards, shown from the last record
  ASSERT_NE(page->History(), nullptr);
  EXPECT_EQ(page->History()->Count(), 4);
  EXPECT_EQ(Text("L_PlatFuncVyvojUkaz"), "004/004");
}

TEST_F(PayDevelopmentPageTest, AHistoryThatCannotBeReadKeepsThePageClosed) {
  const std::string path = list->FilePath();
  std::filesystem::remove(path);
  std::filesystem::create_directories(path + "/x");
  EXPECT_FALSE(page->EnterPage());
  EXPECT_EQ(page->History(), nullptr);
  EXPECT_FALSE(Messages().empty());
}

TEST_F(PayDevelopmentPageTest, EmptyHistoryStillOpensTheGrid) {
  Entries({});
  ASSERT_TRUE(page->EnterPage());
  EXPECT_EQ(Text("L_PlatFuncVyvojUkaz"), "počet:0");
  for (const char* b : {"b_PlatFuncVyvojZac", "b_PlatFuncVyvojVzad", "b_PlatFuncVyvojVpred", "b_PlatFuncVyvojKon"})
    EXPECT_FALSE(Find<QPushButton>(b)->isEnabled()) << b;
  EXPECT_EQ(Text("e_DatumZmeny"), "");
  EXPECT_EQ(Text("p_MzdaHist"), "");
  EXPECT_EQ(Text("L_CelkemHist"), "");
  QPushButton* grid = Find<QPushButton>("b_PlatFuncVyvojHist");
  EXPECT_TRUE(grid->isEnabled());
  bool opened = false;
  tableview::RegisterTableFormOpener(kPayHistoryTableForm, {});  // the stand-in takes the screen's place
  tableview::RegisterTableFormOpener(kPayHistoryTableForm, [&](const tableview::TTableFormCall&) {
    opened = true;
    return false;
  });
  QTest::mouseClick(grid, Qt::LeftButton);
  EXPECT_TRUE(opened);
}

}  // namespace
}  // namespace pel::editors::personnel::paydev
