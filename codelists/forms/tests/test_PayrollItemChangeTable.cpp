// The mass change of payroll-sheet items as the dispatcher opens it: the
// months on offer, the item columns in pairs of a stored and an editable
// value, one item edited at a time, and the fixed "Id Zam." column.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QtTest/QTest>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "codelists/forms/CodeListTableForms.h"
#include "codelists/forms/PayrollItemChangeTable.h"
#include "codelists/forms/tests/code_list_test.h"
#include "mainwindow/frames/FrameEdVybMzdUd.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/wagelist/WageListRecords.h"
#include "records/layouts/mzlmes.h"
#include "records/layouts/mzlmp.h"
#include "params/company/TParam.h"
#include "tableview/engine/TableFormOpeners.h"

namespace cl = pel::codelists;
namespace tv = pel::tableview;

namespace {

// Drives the form 170 screen over a small company fixture: a callback is posted to the event loop,
// the registered opener shows the form, and the callback works on the open screen and copies what
// it saw into locals of the test. Those locals are checked after the opener has returned, when the
// screen is no longer used. The column tests compare one text per item column, while the saving
// test writes a year's sheet to disk, changes one month and reads the file back. Edit right,
// read-only request and frame registration must be set before the opening.
struct PayrollItemChange : cl::testing::CodeListTest {
  // The month decides which months can be shown: with 5 the screen offers 1 to 4, and with 1, as
  // the January fixture passes, it offers none.
  explicit PayrollItemChange(int month = 5) : CodeListTest({.month = month, .state = 1}) {
    fixture.WriteMaster({{.id = 101, .oscis = 1, .name = "NOVÁK JAN"}}, 101);
    pel::base::CurrentAppContext().LayerOpeners<cl::TCodeListFormOpeners>().may_edit = [] { return true; };
  }
  // Unregistering is done after every test, although only the frame test registers the frames, so
  // the next one starts without them even when an assertion ended the test early.
  ~PayrollItemChange() override {
    pel::params::ResetCompanyParams();
    pel::mainwindow::UnregisterColumnChoiceFrames();
  }
  bool read_only_request = false;

  // The callback is posted before the opener is called because the opener does not come back until
  // the form is closed. If no screen appears the callback leaves early, and the test's locals keep
  // their starting values.
  void Open(const std::function<void(cl::TabEdAkMzdUdKovraRoluj&)>& during) {
    QTimer::singleShot(0, [&] {
      auto* s = cl::PayrollItemChangeScreen();
      if (s == nullptr || !s->Form) return;
      if (during) during(*s);
      // Clears the change mark so that closing has nothing to store; a test that wants its edit on
      // disk must call SaveChanges itself inside `during`.
      s->SetChangedFlag(false);
      s->Form->close();
    });
    tv::ClearTableFormOpeners();
    cl::RegisterCodeListTableForms();
    const tv::TTableFormOpener* opener = tv::TableFormOpener(170);
    ASSERT_NE(opener, nullptr);
    tv::TTableFormCall call;
    call.form = 170;
    call.table_code = "W171T";
    call.read_only = read_only_request;
    EXPECT_FALSE((*opener)(call));
    tv::ClearTableFormOpeners();
  }
  // Identifier, header and editable flag of every column after the fixed six.
  static std::vector<std::string> ItemColumns(cl::TabEdAkMzdUdKovraRoluj& s) {
    std::vector<std::string> out;
    auto& g = *s.Form->Stringgrid;
    // Columns count from 0 but their grid cells from 1, so the item column with index 6 has its
    // header in cell (7, 0); 7 is also the column that the removal tests select.
    for (int c = 6; c < s.Columns.Count(); ++c) {
      const auto* def = s.Columns.Items(c);
      out.push_back(def->Ident + "|" + g.GetCells(c + 1, 0) + "|" + def->FieldName + (def->Editable ? "|E" : ""));
    }
    return out;
  }
  // The expected identifiers come from the key without its leading X and its blank, plus the
  // month: "XH 12" in month 1 gives H12_1 and the field MZDPH12(01). Headers use the short third
  // text.
  const cl::TPayrollItemEntry wage{"XM10", "Hrubá mzda", "Hrubá", 10, true, 5, 99999};
  const cl::TPayrollItemEntry hours{"XH 12", "Hodiny přesčas", "Přesčas", 6, true, 2, -1};
  const cl::TPayrollItemEntry date{"XU3", "Datum výkonu", "Výkon", 10, false, 13, -1};
};

struct PayrollItemChangeInJanuary : PayrollItemChange {
  PayrollItemChangeInJanuary() : PayrollItemChange(1) {}
};

}  // namespace

TEST_F(PayrollItemChange, ItemColumnsComeInPairsAndOnlyOneItemIsEdited) {
  std::vector<std::string> first, second, after_range, after_remove;
  int months = 0;
  Open([&](cl::TabEdAkMzdUdKovraRoluj& s) {
    months = s.MonthsAvailable();
    s.AddEditedItemColumns(&wage, 3, 2);  // a reversed range is swapped
    first = ItemColumns(s);
    s.AddItemColumns(&hours, 1, 1);
    // A second edited item drives out the first with all its months: both wage pairs go, while the
    // plain hours column stays in front.
    s.AddEditedItemColumns(&date, 4, 4);
    second = ItemColumns(s);
    // One month outside the offered 1 to 4 refuses the whole range, so months 2 to 4 are not added
    // either.
    s.AddItemColumns(&hours, 1, 5);  // month 5 has no sheet yet
    after_range = ItemColumns(s);
    // The "Id Zam." column stays; the plain item column goes.
    s.Form->Stringgrid->SetCol(2);
    s.RemoveItemColumns();
    s.Form->Stringgrid->SetCol(7);
    s.RemoveItemColumns();
    after_remove = ItemColumns(s);
  });
  EXPECT_EQ(months, 4);
  EXPECT_EQ(first, (std::vector<std::string>{"M10_2|Hrubá (2)|MZDPM10(02)", "M10_2|Nová hodnota (2)|MZDPM10(02)|E",
                                             "M10_3|Hrubá (3)|MZDPM10(03)", "M10_3|Nová hodnota (3)|MZDPM10(03)|E"}));
  EXPECT_EQ(second, (std::vector<std::string>{"H12_1|Přesčas (1)|MZDPH12(01)", "U3_4|Výkon (4)|MZDPU3(04)",
                                              "U3_4|Nová hodnota (4)|MZDPU3(04)|E"}));
  EXPECT_EQ(after_range, second);
  EXPECT_EQ(after_remove, (std::vector<std::string>{"U3_4|Výkon (4)|MZDPU3(04)", "U3_4|Nová hodnota (4)|MZDPU3(04)|E"}));
  const auto messages = Messages();
  EXPECT_NE(std::find(messages.begin(), messages.end(), "Chybný rozsah od - do, sloupec nebude přidán."),
            messages.end());
  EXPECT_NE(std::find(messages.begin(), messages.end(), "Položka Id Zam. je pevná a nelze smazat."), messages.end());
}

TEST_F(PayrollItemChangeInJanuary, NoMonthIsOfferedBeforeTheFirstComputation) {
  std::vector<std::string> columns;
  Open([&](cl::TabEdAkMzdUdKovraRoluj& s) {
    s.AddEditedItemColumns(&wage, 1, 1);
    s.AddItemColumns(&hours, 1, 1);
    columns = ItemColumns(s);
  });
  EXPECT_TRUE(columns.empty());
  const auto messages = Messages();
  ASSERT_FALSE(messages.empty());
  EXPECT_NE(std::find(messages.begin(), messages.end(), "Mzdové listy, v lednu před výpočtem nelze zobrazit."),
            messages.end());
  // Two, because each of the two add calls is refused on its own: month 1 is out of range when
  // nothing is offered.
  EXPECT_EQ(std::count(messages.begin(), messages.end(), "Chybný rozsah od - do, sloupec nebude přidán."), 2);
}

// Wage item 10 of employee 101 is 1000 + month in every month of the year.
TEST_F(PayrollItemChange, SavingAChangedMonthKeepsTheRestOfTheYearInTheSheetRecord) {
  namespace kmen = pel::master::kmen;
  namespace pd = pel::payrolldata;
  {
    pel::master::TExtObjectListKmen list;
    list.SetFileName(fixture.path("MZ_KMEN.DTA"));
    list.KeepFileOpen = true;
    ASSERT_EQ(list.Load({}), pel::core::LoadResult::Loaded);
    auto* e = list.FindById(101);
    e->m().set_i32(kmen::MZLPOSPRVNINENULMES, 1);
    for (int m = 1; m <= 12; ++m) e->m().set_i32(kmen::MZLPOSNENUL_A, 1, m);
    ASSERT_TRUE(list.WriteChanged(*e, false));
  }
  const std::string sheets = fixture.company().params().GetWageListFilePath(false);
  // Kind 1 (slot 1) item 10 of a month of a wage sheet.
  const auto month = [](pd::TWageListDRecord& r, int m) {
    // Gives a view into the record's own bytes, so a set through the returned object changes `r`
    // itself; that is how the loop below fills the year before the single WriteRecord.
    return pd::WageListFields(pd::WageListFields(r).writable_bytes(pd::mzlmp::MESIC, m));
  };
  {
    auto s = pd::TMzlPolStream::CreateForUpdate(sheets, 1);
    ASSERT_TRUE(s->WriteFileLabel('L', false));
    pd::TWageListDRecord r{};
    pd::WageListFields(r).set(pd::mzlmp::ID_ZAM, 101);
    for (int m = 1; m <= 12; ++m) month(r, m).set(pd::mzlmes::SKUP1, 10, 1000 + m);
    ASSERT_TRUE(s->WriteRecord(r, 1));
  }
  bool saved = false, editable = false;
  std::string shown;
  Open([&](cl::TabEdAkMzdUdKovraRoluj& s) {
    s.AddEditedItemColumns(&wage, 2, 2);
    auto& g = *s.Form->Stringgrid;
    // A failed assertion here leaves only the lambda; `saved` then stays false and the check after
    // Open fails too.
    ASSERT_EQ(s.GetDataRowCount(), 1);
    shown = g.GetCells(7, 1);
    editable = g.IsCellEditable(8, 1);
    g.SetCells(8, 1, "77");
    s.SetChangedFlag(true);
    saved = s.SaveChanges();
  });
  EXPECT_TRUE(saved) << ::testing::PrintToString(Messages());
  // The save's bar went through the rows and is gone.
  EXPECT_EQ(host->last_progress_text(), "Položka");
  EXPECT_EQ(host->open_progress_bars(), 0);
  EXPECT_FALSE(shown.empty());
  EXPECT_TRUE(editable);
  pd::TWageListDRecord back{};
  auto s = pd::TMzlPolStream::CreateForRead(sheets, 0);
  ASSERT_EQ(s->ReadRecord(back, 1), 0);
  EXPECT_NE(month(back, 2).i32(pd::mzlmes::SKUP1, 10), 1002);
  // The record holds the whole year, so a save that kept just the edited month would lose these,
  // for instance 1012 in month 12.
  for (int m : {1, 3, 4, 5, 9, 12}) EXPECT_EQ(month(back, m).i32(pd::mzlmes::SKUP1, 10), 1000 + m) << m;
}

// A read-only request becomes editable with the marker in the tests
// folder, but never for a user without the edit right.
TEST_F(PayrollItemChange, TheEditMarkerLiftsAReadOnlyRequestOnlyForAnEditor) {
  const std::string tests_dir = fixture.company().params().GetTestsDir();
  struct Case {
    bool marker;
    bool may_edit;
    bool read_only;
  };
  for (const Case c : {Case{false, true, true}, Case{true, true, false}, Case{true, false, true}}) {
    SCOPED_TRACE(std::to_string(c.marker) + std::to_string(c.may_edit));
    std::filesystem::create_directories(tests_dir);
    // The marker is an empty file, so its presence alone counts; the other branch removes what an
    // earlier round may have left.
    if (c.marker)
      std::ofstream(tests_dir + cl::kPayrollItemEditMarker) << "";
    else
      std::filesystem::remove(tests_dir + cl::kPayrollItemEditMarker);
    pel::base::CurrentAppContext().LayerOpeners<cl::TCodeListFormOpeners>().may_edit = [&] { return c.may_edit; };
    read_only_request = true;
    bool read_only = false;
    Open([&](cl::TabEdAkMzdUdKovraRoluj& s) { read_only = s.Form->FReadOnly; });
    EXPECT_EQ(read_only, c.read_only);
  }
}

// The item-selection frame below the grid removes the current column
// through the screen; an item without a definition adds nothing.
TEST_F(PayrollItemChange, TheItemFrameRemovesTheCurrentColumn) {
  pel::mainwindow::RegisterColumnChoiceFrames();
  std::vector<std::string> before, after_unknown, after_remove;
  Open([&](cl::TabEdAkMzdUdKovraRoluj& s) {
    auto* frame = s.Form->findChild<pel::mainwindow::TFramVybMzdUd*>();
    ASSERT_NE(frame, nullptr);
    s.AddItemColumns(&hours, 1, 2);
    before = ItemColumns(s);
    auto* settings = dynamic_cast<pel::mainwindow::TFuncNastavEdMzd*>(s.FrameSettings->At(4));
    ASSERT_NE(settings, nullptr);
    auto unknown = std::make_unique<tv::TColumnChoiceItem>();
    unknown->key = "Q999";
    settings->AddEditable(std::move(unknown), 1, 2);
    after_unknown = ItemColumns(s);
    s.Form->Stringgrid->SetCol(7);
    // A press without a release is enough to remove the column; with column 7 selected that is
    // H12_1, and month 2 of the same item remains.
    QTest::mousePress(frame->BtOdeberPOl, Qt::LeftButton);
    after_remove = ItemColumns(s);
  });
  EXPECT_EQ(before, (std::vector<std::string>{"H12_1|Přesčas (1)|MZDPH12(01)", "H12_2|Přesčas (2)|MZDPH12(02)"}));
  EXPECT_EQ(after_unknown, before);
  EXPECT_EQ(after_remove, (std::vector<std::string>{"H12_2|Přesčas (2)|MZDPH12(02)"}));
}
