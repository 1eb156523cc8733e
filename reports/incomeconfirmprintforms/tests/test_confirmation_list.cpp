// The list screen of the taxable-income confirmations opened as table form
// 93 over a written confirmation file: the rows it shows, which
// confirmations each selection prints and in what order, the editor opened
// for the current row, and a file that cannot be read.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "payrolldata/certificates/income_certificates.h"
#include "payrolldata/certificates/certificate_files.h"
#include "reportengine/definition/ReportHost.h"
#include "reports/incomeconfirmprint/IncomeConfirmationPrint.h"
#include "reports/incomeconfirmprintforms/IncomeConfirmationList.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/engine/U_WTIF.h"
#include "tableview/forms/WLForm.h"
#include "testsupport/reports/ReportCompanyTest.h"
#include "testsupport/reports/ReportPages.h"
#include "ui/tests/qt_test_app.h"

namespace pel::reports {
namespace {

namespace fs = std::filesystem;
namespace pd = payrolldata;
using Numbers = std::vector<std::int32_t>;

// Returns the context's own set by reference, so an assignment through it changes what the
// screen's actions call.
TIncomeConfirmationOpeners& Openers() { return base::CurrentAppContext().LayerOpeners<TIncomeConfirmationOpeners>(); }

struct Written {
  std::int32_t number;
  std::string first, surname;
  // Left out, the date has year 0 and the end column stays empty, as for number 8 in the first
  // test.
  core::TYPDATUM ended{};
};

// Runs the screen through the table dispatcher over files written by each test. The row choice and
// the print are replaced by functions that record their calls, so a test sets `choice`, opens the
// form and then reads `offered` and `printed`.
class IncomeConfirmationList : public testsupport::ReportCompanyTest {
 protected:
  void SetUp() override {
    (void)qt_test_app();
    ReportCompanyTest::SetUp();
    // The one employee here is not among the confirmations the tests write; the grid's rows come
    // from the confirmation file.
    period.WriteMaster({{.id = 11, .oscis = 101, .name = "NOVÁK JAN"}});
    tableview::ClearTableFormOpeners();
    RegisterIncomeConfirmationList();
    // Both files go, since an edited file left behind would be shown in place of the built one a
    // test writes.
    fs::remove(File("MZ_NPZP.DTA"));
    fs::remove(File("MZ_EPZP.DTA"));
    // `choice` is read when the screen asks, not here, so a test may set it after the set-up and
    // change it between openings.
    Openers().choose_rows = [this](const std::vector<std::string>& choices, int start) {
      offered = choices;
      offered_start = start;
      return choice;
    };
    // Reads the current index list, not the whole list, because that is how the selection reaches
    // the print. Each call adds one entry of personal numbers in print order.
    Openers().print_confirmations = [this](tableview::TExtTableIndexFilter& view, bool english) {
      pd::TExtObjectListPotZdP* list = ConfirmationsOf(view);
      core::TExtObjectList* chosen = list->GetIndexList(list->PrectiIndexOL());
      Numbers numbers;
      for (int i = 0; i < chosen->Count(); ++i)
        numbers.push_back(static_cast<pd::Type_PotZdP_obj*>(chosen->Items(i))->PersonalNumber());
      printed.push_back(numbers);
      printed_english.push_back(english);
    };
  }
  void TearDown() override {
    // The functions set by the fixture and by single tests hold references to objects that end
    // with the test, so none may stay in the context.
    base::CurrentAppContext().LayerOpeners<TIncomeConfirmationOpeners>() = {};
    tableview::ClearTableFormOpeners();
    ReportCompanyTest::TearDown();
  }
  static std::string File(const char* name) { return pd::PeriodFilePath({}, name); }
  // The parameter record, then one record per confirmation.
  static void WriteFile(const char* name, const std::vector<Written>& rows) {
    // The first record is all zeros and as long as the others, so two confirmations make a file of
    // three records.
    std::string bytes(pd::kPotZdPFileRecordLength, '\0');
    for (const Written& w : rows) {
      pd::Type_PotZdP_obj c;
      c.SetEmployeeId(100 + w.number);
      c.SetPersonalNumber(w.number);
      c.SetName(pd::kPzpFirstName, w.first);
      c.SetName(pd::kPzpSurname, w.surname);
      c.SetAmount(5508, 1000 * w.number);
      c.SetEmployeeDate(w.ended);
      // The record is copied into a zeroed block of the file's record length; it must not be
      // longer than that block, and what it does not fill stays zero.
      std::string record(pd::kPotZdPFileRecordLength, '\0');
      std::copy(c.Record().begin(), c.Record().end(), record.begin());
      bytes += record;
    }
    // Without the directory the stream would fail to open and the file would silently not be
    // written.
    fs::create_directories(fs::path(File(name)).parent_path());
    std::ofstream(File(name), std::ios::binary) << bytes;
  }
  // Ten confirmations whose names sort otherwise than their numbers.
  static std::vector<Written> Ten() {
    // Surname n-1 belongs to number n. By name the numbers run 5, 6, 4, 7, 8, 3, 10, 2, 1, 9, so a
    // print in file order cannot pass for one in grid order.
    const char* surnames[] = {"Jelínek", "Hájek", "Fiala", "Cibulka", "Adámek",
                              "Beneš", "Dvořák", "Egner", "Ježek", "Gábor"};
    std::vector<Written> rows;
    for (int n = 1; n <= 10; ++n) rows.push_back({n, "Jan", surnames[n - 1]});
    return rows;
  }
  // Opens form 93; `during` runs on the shown screen, which then closes.
  void Open(int mode, const std::function<void(TPotZdPKovraRoluj&)>& during) {
    // Cleared first, so a screen that never opens leaves it false and the test's check of `shown`
    // fails instead of passing over steps that did not run.
    shown = false;
    // Queued before the opener is called, because that call returns only after the form has
    // closed; the timer fires in the event loop that runs while the form is shown.
    QTimer::singleShot(0, [&] {
      TPotZdPKovraRoluj* s = IncomeConfirmationListScreen();
      if (s == nullptr || !s->Form) return;
      shown = true;
      if (during) during(*s);
      // Closing the form is what lets the opener call below return.
      s->Form->close();
    });
    tableview::TTableFormCall call;
    call.form = kIncomeConfirmationListForm;
    call.table_code = "W94T";
    call.mode = mode;
    (void)(*tableview::TableFormOpener(kIncomeConfirmationListForm))(call);
  }
  // Grid column 0 lies before the declared columns and holds the check marks, so the first
  // declared one, "5576", is grid column 1.
  static int Col(TPotZdPKovraRoluj& s, const char* ident) { return s.ColumnIndexByName(ident) + 1; }
  static std::string Cell(TPotZdPKovraRoluj& s, const char* ident, int row) {
    return s.Form->Stringgrid->GetCells(Col(s, ident), row);
  }
  // The grid row of a personal number.
  static int RowOf(TPotZdPKovraRoluj& s, std::int32_t number) {
    // Row 0 is the header, so the search starts at 1.
    for (int r = 1; r < s.Form->Stringgrid->RowCount(); ++r)
      if (Cell(s, kIncomeConfirmationKey, r) == std::to_string(number)) return r;
    return -1;
  }
  // Sorting moves the rows, so a row number from RowOf holds only until the next sort.
  static void SortByName(TPotZdPKovraRoluj& s) { s.Form->Stringrid1Sort(Col(s, "5696"), 1, true); }
  // Compares whole texts and looks through all the dialogs recorded, not just the latest.
  bool Said(const std::string& text) const {
    for (const auto& e : dialogs->entries())
      if (e.message.text == text) return true;
    return false;
  }

  int choice = 1;
  std::vector<std::string> offered;
  int offered_start = -1;
  std::vector<Numbers> printed;
  // Runs parallel to `printed`, but tests that clear `printed` leave this one alone, so they look
  // at its last entry.
  std::vector<bool> printed_english;
  bool shown = false;
};

TEST_F(IncomeConfirmationList, ShowsOneRowPerConfirmation) {
  WriteFile("MZ_NPZP.DTA", {{7, "Jan", "Novák", {31, 3, 2026}}, {8, "Eva", "Malá"}});
  std::vector<std::vector<std::string>> grid;
  std::string title;
  Open(1, [&](TPotZdPKovraRoluj& s) {
    title = s.Title();
    for (int r = 1; r < s.Form->Stringgrid->RowCount(); ++r)
      grid.push_back({Cell(s, kIncomeConfirmationKey, r), Cell(s, "5696", r), Cell(s, "5569", r)});
  });
  ASSERT_TRUE(shown);
  EXPECT_EQ(title, "Potrzení o zdanitelných příjmech-Aktualizace/Tisk sestavy/Export podkladů pro přiznání k dani");
  // Sorted here so that the comparison does not depend on the order in which the grid shows the
  // rows.
  std::sort(grid.begin(), grid.end());
  EXPECT_EQ(grid, (std::vector<std::vector<std::string>>{{"7", "Novák Jan", "31.03.2026"}, {"8", "Malá Eva", ""}}));
}

// The edited file is the one shown whenever it exists.
TEST_F(IncomeConfirmationList, TheEditedFileIsShown) {
  WriteFile("MZ_NPZP.DTA", {{7, "Jan", "Novák"}});
  WriteFile("MZ_EPZP.DTA", {{7, "Jan", "Nováček"}});
  std::string name;
  Open(1, [&](TPotZdPKovraRoluj& s) { name = Cell(s, "5696", 1); });
  ASSERT_TRUE(shown);
  EXPECT_EQ(name, "Nováček Jan");
}

// The mode of the month's ends shows only those; with none the grid has
// only its header, and neither action does anything.
TEST_F(IncomeConfirmationList, TheMonthsEndsOnly) {
  // The end on 31.03.2026 falls in the processed month and the one on 28.02.2026 does not, so only
  // number 7 stays.
  WriteFile("MZ_NPZP.DTA", {{7, "Jan", "Novák", {31, 3, 2026}}, {8, "Eva", "Malá", {28, 2, 2026}}});
  std::vector<std::string> numbers;
  std::string title;
  Open(2, [&](TPotZdPKovraRoluj& s) {
    title = s.Title();
    for (int r = 1; r < s.Form->Stringgrid->RowCount(); ++r) numbers.push_back(Cell(s, kIncomeConfirmationKey, r));
  });
  ASSERT_TRUE(shown);
  EXPECT_EQ(numbers, std::vector<std::string>{"7"});
  EXPECT_NE(title.find("(ukončení v aktuálním měsíci)"), std::string::npos);

  WriteFile("MZ_NPZP.DTA", {{8, "Eva", "Malá", {28, 2, 2026}}});
  int rows = -1;
  bool edited = false;
  // With an editor set, `edited` can stay false only because the action stopped earlier, not
  // because there was nothing to open.
  base::CurrentAppContext().LayerOpeners<TIncomeConfirmationOpeners>().open_confirmation_editor =
      [&](pd::TExtObjectListPotZdP&, pd::Type_PotZdP_obj&) { edited = true; };
  Open(2, [&](TPotZdPKovraRoluj& s) {
    rows = s.Form->Stringgrid->RowCount();
    for (int action : {1, 2, 3}) s.ExecuteAction(action);
  });
  ASSERT_TRUE(shown);
  EXPECT_EQ(rows, 1);
  EXPECT_FALSE(edited);
  // Still empty because the actions end before the choice of rows is asked for.
  EXPECT_TRUE(offered.empty());
  EXPECT_TRUE(printed.empty());
}

// Each selection prints its confirmations in the order the grid shows
// them, whatever their order in the file.
TEST_F(IncomeConfirmationList, SelectionsPrintInTheGridsOrder) {
  WriteFile("MZ_NPZP.DTA", Ten());
  struct Case {
    const char* what;
    int choice;
    Numbers expected;
    int start;  // the choice the dialog opens on
  } cases[] = {
      {"marked", 1, {5, 2, 9}, 1},  // Adámek, Hájek, Ježek: the file has them 2, 5, 9
      {"all", 0, {5, 6, 4, 7, 8, 3, 10, 2, 1, 9}, 1},
      {"current row", 2, {3}, 1},
      {"checked", 3, {7, 10}, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    choice = k.choice;
    printed.clear();
    int stack = 0, current = 0, stack_after = 0, current_after = 0;
    Open(1, [&](TPotZdPKovraRoluj& s) {
      // Sorted before any row is marked, since the rows are found by their place in the grid.
      SortByName(s);
      // Marked as 9, 2, 5 but expected as 5, 2, 9: the order of marking does not count either.
      // Marked, checked and current rows are all set in each case, so a choice that took another
      // kind's rows would show.
      for (std::int32_t n : {9, 2, 5}) s.Form->Stringgrid->MarkRow(RowOf(s, n), 1);
      for (std::int32_t n : {10, 7}) s.Form->Stringgrid->SetCellCheckMark(0, RowOf(s, n), 1);
      s.Form->Stringgrid->SetRow(RowOf(s, 3));
      // The number of index lists and the current one are noted before and after the print, to
      // show that the selection leaves neither changed.
      stack = s.Confirmations().IndexListHighIndex();
      current = s.Confirmations().PrectiIndexOL();
      s.ExecuteAction(2);
      stack_after = s.Confirmations().IndexListHighIndex();
      current_after = s.Confirmations().PrectiIndexOL();
    });
    ASSERT_TRUE(shown);
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0], k.expected);
    EXPECT_FALSE(printed_english.back());
    EXPECT_EQ(offered_start, k.start);
    EXPECT_EQ(offered, (std::vector<std::string>{"Všechny", "Vybrané (označené)", "Aktuální řádek", "Zatržené"}));
    // The chosen index list went again.
    EXPECT_EQ(stack_after, stack);
    EXPECT_EQ(current_after, current);
  }
}

// Without marked rows the dialog opens on the current row; a closed dialog
// prints nothing, and a choice of no rows says so.
TEST_F(IncomeConfirmationList, NoChoiceNoPrint) {
  WriteFile("MZ_NPZP.DTA", Ten());
  struct Case {
    const char* what;
    int choice;
    const char* warning;
  } cases[] = {{"closed", -1, nullptr}, {"none marked", 1, kNoChosenConfirmation}, {"none checked", 3, kNoChosenConfirmation}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    choice = k.choice;
    printed.clear();
    // No row is marked or checked in this opening, so choices 1 and 3 find nothing, while -1
    // stands for a dialog closed without a choice.
    Open(1, [&](TPotZdPKovraRoluj& s) { s.ExecuteAction(3); });
    ASSERT_TRUE(shown);
    // Position 2 is the current row, offered first when nothing is marked.
    EXPECT_EQ(offered_start, 2);
    EXPECT_TRUE(printed.empty());
    if (k.warning) {
      EXPECT_TRUE(Said(k.warning));
    }
  }
}

// Printing the current row through the real print: one confirmation, its
// form page and no list page; in English the second page too.
TEST_F(IncomeConfirmationList, TheCurrentRowPrintsOneConfirmationWithoutAList) {
  WriteFile("MZ_NPZP.DTA", Ten());
  // Takes the place of the recording print, so the pages come from the real one and `printed`
  // stays unused here.
  Openers().print_confirmations = PrintChosenConfirmations;
  choice = 2;
  for (int action : {2, 3}) {
    SCOPED_TRACE(action);
    int outputs = 0;
    std::vector<testsupport::ReportPage> pages;
    pages = testsupport::CapturePreviewPages(
        [&] {
          Open(1, [&](TPotZdPKovraRoluj& s) {
            s.Form->Stringgrid->SetRow(RowOf(s, 4));
            s.ExecuteAction(action);
          });
        },
        &outputs);
    ASSERT_TRUE(shown);
    // The Czech print gives one output, the form; the English one gives a second output with the
    // second page.
    EXPECT_EQ(outputs, action == 2 ? 1 : 2);
    ASSERT_FALSE(pages.empty());
    EXPECT_TRUE(testsupport::PageHas(pages[0], "Jan Cibulka"));
    for (const auto& page : pages) EXPECT_FALSE(testsupport::PageHas(page, "Seznam potvrzení"));
  }
}

// The selection dialog itself: it opens on the marked rows, and what the
// user picks there is printed; "Storno" prints nothing.
TEST_F(IncomeConfirmationList, TheSelectionDialogChoosesTheRows) {
  WriteFile("MZ_NPZP.DTA", Ten());
  // With no function set, the screen falls back to its real selection dialog.
  Openers().choose_rows = nullptr;
  struct Case {
    const char* pick;    // the radio button clicked, nullptr: none
    const char* button;  // "BtOk" or "BtStorno"
    std::vector<Numbers> expected;
  } cases[] = {{nullptr, "BtOk", {{2, 9}}}, {"RDVyb_2", "BtOk", {{3}}}, {"RDVyb_0", "BtStorno", {}}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.button);
    printed.clear();
    bool checked_on_open = false;
    Open(1, [&](TPotZdPKovraRoluj& s) {
      for (std::int32_t n : {9, 2}) s.Form->Stringgrid->MarkRow(RowOf(s, n), 1);
      s.Form->Stringgrid->SetRow(RowOf(s, 3));
      // Queued before the action for the same reason as in Open: the action does not return until
      // the dialog has closed, so the clicks must come from the dialog's own event loop.
      QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        auto* marked = dialog->findChild<QRadioButton*>("RDVyb_1");
        ASSERT_NE(marked, nullptr);
        // Read before the click below, which would move the choice to another button.
        checked_on_open = marked->isChecked();
        if (k.pick) dialog->findChild<QRadioButton*>(k.pick)->click();
        dialog->findChild<QPushButton*>(k.button)->click();
      });
      s.ExecuteAction(2);
    });
    ASSERT_TRUE(shown);
    EXPECT_TRUE(checked_on_open);
    EXPECT_EQ(printed, k.expected);
  }
}

TEST_F(IncomeConfirmationList, UpdateOpensTheEditorOfTheCurrentRow) {
  WriteFile("MZ_NPZP.DTA", Ten());
  std::int32_t opened = 0;
  base::CurrentAppContext().LayerOpeners<TIncomeConfirmationOpeners>().open_confirmation_editor =
      [&](pd::TExtObjectListPotZdP& list, pd::Type_PotZdP_obj& c) {
        // The confirmation handed over has to be found in the list handed over with it.
        EXPECT_NE(list.FindByPersonalNumber(c.PersonalNumber()), nullptr);
        opened = c.PersonalNumber();
        // Written through the reference into the record the list holds, which is where the
        // refreshed row reads its text.
        c.SetName(pd::kPzpSurname, "Benešová");
      };
  std::string after, neighbour;
  Open(1, [&](TPotZdPKovraRoluj& s) {
    // After the sort number 6 stands in grid row 2, behind Adámek, though it is the sixth record.
    // A refresh that confused the two positions would change the wrong row or show the wrong name.
    SortByName(s);
    const int row = RowOf(s, 6);
    s.Form->Stringgrid->SetRow(row);
    s.ExecuteAction(1);
    after = Cell(s, "5696", row);
    neighbour = Cell(s, "5696", row + 1);
  });
  ASSERT_TRUE(shown);
  EXPECT_EQ(opened, 6);
  // The row shows the edited confirmation; the others stay.
  EXPECT_EQ(after, "Benešová Jan");
  // Row 3 still holds number 4, so the edit neither touched the next row nor sorted the grid anew.
  EXPECT_EQ(neighbour, "Cibulka Jan");
}

// No confirmation file: the screen does not open and says why.
TEST_F(IncomeConfirmationList, AFileThatCannotBeReadKeepsTheScreenClosed) {
  // The set-up removed both files and none is written here, so the load in the screen's
  // constructor fails.
  Open(1, nullptr);
  EXPECT_FALSE(shown);
  EXPECT_EQ(IncomeConfirmationListScreen(), nullptr);
  bool told = false;
  // Only the end of the message is compared, and it must be longer than this tail: some text, not
  // checked here, has to stand before it.
  const std::string tail = "Chyba při načítání dat do formuláře: " + IncomeConfirmationListTitle(1) +
                           "\r- formulář nebude spuštěn";
  for (const auto& e : dialogs->entries())
    told = told || (e.message.text.size() > tail.size() &&
                    e.message.text.compare(e.message.text.size() - tail.size(), tail.size(), tail) == 0);
  EXPECT_TRUE(told);
}

}  // namespace
}  // namespace pel::reports
