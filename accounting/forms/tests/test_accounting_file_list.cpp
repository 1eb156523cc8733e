// The posting files of the period as read-only lists under their form
// numbers: the rows the run wrote, an empty list before any run, and the
// hundredths column in the program's decimal separator.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <algorithm>

#include <QApplication>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <tuple>

#include "accounting/engine/work_files.h"
#include "accounting/forms/AccountingFileList.h"
#include "core/text/S_NUM.h"
#include "payrolldata/deductions/DeductionRecords.h"
#include "payrolldata/layouts/PeriodLayouts.h"
#include "params/company/TParam.h"
#include "base/start/TParamSpust_obj.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/forms/WLForm.h"
#include "testsupport/fixtures/period_files_fixture.h"
#include "ui/tests/qt_test_app.h"

using namespace pel;
using namespace pel::accounting;

namespace {

// Opens each list the way the program does, through the opener registered for its form number, and
// records what the screen shows. The opener runs the form's event loop, so a zero-delay timer
// queued beforehand reads the screen from inside that call, copies its findings into this struct
// and closes the form. Each test writes the period file it needs, calls Open, then checks opened
// before trusting the rest. The last test needs no screen and checks the number text directly.
struct Shown {
  bool opened = false;
  std::string title;
  // Stays at minus one if the screen never appeared, which keeps that case apart from an empty
  // list with its count of 0.
  int rows = -1;
  bool editable = false;
  // Filled from grid column 1 onward, so index i holds grid column i + 1. It stays empty when the
  // list has no data row.
  std::vector<std::string> first_row;
  std::vector<std::string> popup;
  // The grid's rows after "Sečti stejné položky sloupce a přidej" on the
  // second column of the first row, and after "Odeber součtové řádky".
  int grid_rows_grouped = -1, grid_rows_ungrouped = -1;
};

// Compares the whole caption and answers null when the menu lacks it. Open relies on that null to
// skip the grouping step for a list without such items.
QAction* PopUpItem(tableview::THrprik& form, const std::string& caption) {
  for (QAction* a : form.PopMemu->actions())
    if (a->text().toStdString() == caption) return a;
  return nullptr;
}

// The members are built before the constructor body, so the company folder exists when the
// parameter record is written into it. The destructor body runs before the members go, so openers
// and parameters are reset while that folder is still there.
struct AccountingFileLists : ::testing::Test {
  AccountingFileLists() {
    qt_test_app();
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    fixture.WriteParam();
    std::ofstream(fixture.company().params().GetParamLockFilePath(), std::ios::binary) << std::string(16, '\0');
    // The opener table is shared by the whole test program, so entries left by another test are
    // dropped before this one registers its own.
    tableview::ClearTableFormOpeners();
    RegisterAccountingFileLists();
  }
  ~AccountingFileLists() override {
    tableview::ClearTableFormOpeners();
    params::ResetCompanyParams();
  }
  Shown Open(int form) {
    Shown shown;
    QTimer::singleShot(0, [&] {
      // The two screen functions return different pointer types. The cast to the common base gives
      // the conditional expression one type.
      tableview::TKovraRol* s = form == kComputedDeductionListForm
                                    ? static_cast<tableview::TKovraRol*>(ComputedDeductionListScreen())
                                    : AccountingFileListScreen();
      // Leaving here keeps opened false, which the callers assert on.
      if (s == nullptr || !s->Form) return;
      shown.opened = true;
      shown.title = s->Setup.Title;
      shown.rows = s->GetDataRowCount();
      auto& g = *s->Form->Stringgrid;
      // One editable column is enough to make the flag true. Column 0 is left out because the
      // list's own columns start at 1.
      for (int c = 1; c < g.ColCount(); ++c) shown.editable = shown.editable || g.GetColumnEditable(c);
      if (shown.rows > 0)
        for (int c = 1; c < g.ColCount(); ++c) shown.first_row.push_back(g.GetCells(c, 1));
      for (QAction* a : s->Form->PopMemu->actions()) shown.popup.push_back(a->isSeparator() ? "-" : a->text().toStdString());
      // With fewer than two rows there is nothing to group, and both grid counts keep their minus
      // one.
      if (QAction* group = PopUpItem(*s->Form, "Sečti stejné položky sloupce a přidej"); group && shown.rows > 1) {
        // Grouping works on the focused column, so the focus must be set before the trigger.
        // Column 2 is the one that first_row holds at index 1.
        g.FocusCell(2, 1, true);
        group->trigger();
        shown.grid_rows_grouped = g.RowCount();
        PopUpItem(*s->Form, "Odeber součtové řádky")->trigger();
        shown.grid_rows_ungrouped = g.RowCount();
      }
      // Closing the form ends its event loop and lets the opener call below return.
      s->Form->close();
    });
    const tableview::TTableFormOpener* opener = tableview::TableFormOpener(form);
    EXPECT_NE(opener, nullptr);
    // ASSERT_NE cannot be used in a function that returns a value, so a missing opener is reported
    // above and left by hand here.
    if (!opener) return shown;
    tableview::TTableFormCall call;
    call.form = form;
    // The table code carries the form number plus one: form 145 gives "W146T".
    call.table_code = "W" + std::to_string(form + 1) + "T";
    call.mode = -1;
    EXPECT_FALSE((*opener)(call));
    return shown;
  }

  platform::ScopedDialogHost host{std::make_unique<platform::RecordingDialogHost>()};
  testsupport::PeriodFilesFixture fixture{{.month = 3, .state = 1}};
};

TEST_F(AccountingFileLists, WageItemPostingsAreListedReadOnly) {
  std::filesystem::create_directories(fixture.data_dir());
  {
    // The stream lives in its own block so that the file is flushed and closed before the list
    // reads it.
    std::ofstream out(fixture.path("MZ_UCETM.DTA"), std::ios::binary);
    for (std::int32_t amount : {1500, 2500}) {
      AccountingWorkRecord r;
      r.debit_account = 521000;
      r.credit_account = 331000;
      r.group = 12;
      r.amount = amount;
      r.name = "Mzdy";
      const auto bytes = EncodeWorkRecord(r);
      out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
  }
  const Shown shown = Open(145);
  ASSERT_TRUE(shown.opened);
  EXPECT_EQ(shown.title, "Účetní výstup...mzdové položky");
  EXPECT_EQ(shown.rows, 2);
  EXPECT_FALSE(shown.editable);
  ASSERT_EQ(shown.first_row.size(), 13u);
  EXPECT_EQ(shown.first_row[1], "521000");
  // The posting lists carry the grouping and column items above the grid's own.
  ASSERT_GE(shown.popup.size(), 7u);
  EXPECT_EQ(std::vector<std::string>(shown.popup.begin(), shown.popup.begin() + 7),
            (std::vector<std::string>{"-", "Sečti stejné položky sloupce a přidej", "Odeber součtové řádky", "-",
                                      "Skryj nulové a prázdné sloupce", "Skryj sloupec",
                                      "Zobraz všechny skryté sloupce"}));
  // Both postings share their debit account: one group row goes below them.
  EXPECT_EQ(shown.grid_rows_ungrouped, 3);
  // The grid counts include the heading row: 1 + 2 postings = 3, and the one group row makes 4.
  EXPECT_EQ(shown.grid_rows_grouped, 4);
}

TEST_F(AccountingFileLists, DeductionPostingsBeforeAnyRunAreAnEmptyList) {
  const Shown shown = Open(146);
  ASSERT_TRUE(shown.opened);
  EXPECT_EQ(shown.title, "Účetní výstup...srážky");
  // The file was never written, yet the list must open and report 0 rather than fail.
  EXPECT_EQ(shown.rows, 0);
}

TEST_F(AccountingFileLists, ComputedDeductionsAreListedReadOnlyWithTheirRecordsItems) {
  std::filesystem::create_directories(fixture.data_dir());
  {
    std::ofstream out(fixture.path("MZ_SRAZ.DTA"), std::ios::binary);
    for (const auto& [id, kind, amount] : {std::tuple{101, 11, 1500}, std::tuple{102, 24, 700}}) {
      payrolldata::TVetaSrazekProTisk d;
      d.set(payrolldata::sraz::ID_ZAM, id);
      d.set(payrolldata::sraz::OSCIS, id - 100);
      d.set(payrolldata::sraz::DRUH, static_cast<std::uint8_t>(kind));
      d.set(payrolldata::sraz::SRAZKA, amount);
      // Both records share creditor 7, so the kind decides their order: 11 comes before 24, and
      // person 101 is in the first row.
      d.set(payrolldata::sraz::VERITEL, 7);
      out.write(reinterpret_cast<const char*>(d.Bytes().data()), payrolldata::kSrazkyFileRecordLength);
    }
  }
  const Shown shown = Open(kComputedDeductionListForm);
  ASSERT_TRUE(shown.opened);
  EXPECT_EQ(shown.title, "Vypočtené srážky");
  EXPECT_EQ(shown.rows, 2);
  // the deductions list gets no grouping items
  EXPECT_EQ(std::count(shown.popup.begin(), shown.popup.end(), "Odeber součtové řádky"), 0);
  EXPECT_FALSE(shown.editable);
  ASSERT_EQ(shown.first_row.size(), 9u);
  // The list's order is the deduction list's: by creditor and kind.
  EXPECT_EQ(shown.first_row[0], "101");
  EXPECT_EQ(shown.first_row[1], "11");
  EXPECT_EQ(shown.first_row[2], "1500");
  EXPECT_EQ(shown.first_row[6], "7");
}

TEST(AccountingFileListText, HundredthsInTheProgramsSeparator) {
  const char separator = core::DecimalSeparator();
  // 1250 hundredths are 12 whole and 50 left over, and the trailing zero is dropped. In 1205 the
  // zero stands before the 5 and has to stay.
  EXPECT_EQ(HundredthsText(1250), std::string("12") + separator + "5");
  EXPECT_EQ(HundredthsText(1205), std::string("12") + separator + "05");
  EXPECT_EQ(HundredthsText(1200), "12");
  // Integer division of -50 by 100 gives 0, which has no sign, so the minus must be carried over
  // separately.
  EXPECT_EQ(HundredthsText(-50), std::string("-0") + separator + "5");
  EXPECT_EQ(HundredthsText(0), "0");
}

}  // namespace
