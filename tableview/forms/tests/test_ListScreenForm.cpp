// A list screen and its grid form working together: a small screen over a
// few employees, driven by keys and mouse as a user would. What the screen
// answers (pick lists, cell checks, saving, passing data on) must reach the
// form, and what the form keeps (bookmarks, sort order, read marks) must
// come back when the screen builds its form again.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/files/file_utils.h"
#include "params/company/TParam.h"
#include "base/start/TParamSpust_obj.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "tableview/forms/GridFrameFactory.h"
#include "tableview/forms/SaveDial.h"
#include "tableview/forms/WU_Roluj.h"
#include "tableview/forms/tests/test_app.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/period_files_fixture.h"
#include <fstream>

using pel::tableview::TKovraRol;
using pel::tableview::TKovraRolArgs;
using pel::tableview::TOdchodPar;
using pel::tableview::TRolTexts;
using ui::TSloupecRol;

namespace {

using Texts = std::vector<std::string>;

// The order of the fields matches the screen's data columns 0, 1 and 2. In the grid the same
// values stand in columns 1, 2 and 3, because grid column 0 carries the marks.
struct Employee {
  std::string number, surname, centre;
};

// Personal number, surname and the cost centre picked from the screen's own
// list; every answer the form asks for is recorded.
class EmployeeScreen : public TKovraRol {
 public:
  // The people are taken by value and moved into the screen, so a test can later change
  // s.employees without touching the list it passed in.
  explicit EmployeeScreen(std::vector<Employee> people)
      : TKovraRol(TKovraRolArgs::CreateFull(0, {}, nullptr, {}, false, false, true, false)),
        employees(std::move(people)) {
    // The size is read anew at each call, so the form learns of changed employees on a reload. The
    // lambda holds this, so a screen must stay where it was built.
    RowSource = [this] { return static_cast<int>(employees.size()); };
    // The order of the AddColumn calls fixes the column numbers the tests use: Y1a is grid column
    // 1, PRIJMENI 2 and STR 3. The aliases come back in the recorded calls. Y1a passes false where
    // the other two pass true, and the tests rely on it as the column that cannot be edited. STR
    // alone passes 1 before the 228, and the tests treat it as the selection column.
    AddColumn(TSloupecRol::Create("Y1a", "Os.Číslo", "", 60, 1, "Y1a", 0, 7, false, 0, 228, nullptr, "Os.Číslo",
                                  "", nullptr, false, false));
    AddColumn(TSloupecRol::Create("PRIJMENI", "Příjmení", "", 100, 0, "PRIJMENI", 1, 20, true, 0, 228, nullptr,
                                  "Příjmení", "", nullptr, false, false));
    AddColumn(TSloupecRol::Create("STR", "Středisko", "", 100, 0, "STR", 1, 20, true, 1, 228, nullptr,
                                  "Středisko", "", nullptr, false, false));
  }
  // Both numbers count from zero here, unlike the grid's, where row 0 is the heading: grid cell
  // (2, 2) asks for col 1, row 1, which is "Čech". A col other than 0 or 1 gives the centre, and a
  // row past the end throws from at().
  void GetCellText(int row, int col, std::string& text) override {
    const Employee& e = employees.at(static_cast<std::size_t>(row));
    text = col == 0 ? e.number : col == 1 ? e.surname : e.centre;
  }
  // The question is noted before it is answered, so tests can count how often the form asks. The
  // text at index 2 is the surname, as row texts are numbered like grid columns. The returned
  // pointer is to a member and holds only while the screen lives.
  const ui::TStringList* GetPickList(const ui::TStringList*, const TRolTexts& row_texts, std::string&, int grid_row,
                                     const std::string& alias, const TRolTexts&) override {
    pick_asks.push_back(alias + "@" + std::to_string(grid_row) + ":" + row_texts.at(2));
    return &centres;
  }
  // A "!" anywhere in the text is the one reason to refuse, which gives tests a simple way to
  // provoke it. The message is set only on refusal and the text is never altered. The row texts
  // are recorded as well, to show whether they already hold the typed value.
  void CheckEditedCell(int, int row, bool, std::string& message, bool& accepted, const std::string& alias,
                       std::string& text, const TRolTexts&, const TRolTexts& row_texts) override {
    checks.push_back(alias + "=" + text + "/" + row_texts.at(2));
    accepted = text.find('!') == std::string::npos;
    if (!accepted) message = "Příjmení bez vykřičníku";
    (void)row;
  }
  // Saving just counts and succeeds, so a test can tell one save from none or two, and the form is
  // free to drop its changed state.
  bool SaveChanges() override {
    ++saves;
    return true;
  }
  bool TransferData() override {
    ++transfers;
    return true;
  }
  // Without an index path both columns are -1 and no read marks are asked for. With one, the
  // columns are 2 and 1, fitting a file line such as "Cech=102". Since unread_default is false, a
  // row the file does not name counts as read.
  bool GetReadMarkSettings(int& read_mark_col, int& key_col, std::string& index_file, bool& unread_default) override {
    read_mark_col = index_path.empty() ? -1 : 2;
    key_col = index_path.empty() ? -1 : 1;
    index_file = index_path;
    unread_default = false;
    return true;
  }
  // Fixes the arguments the tests share and leaves open the form kind and whether settings are
  // kept. Anything the form asks during building, such as index_path or SettingsPlace, must be set
  // on the screen before this call.
  void Build(int form_kind = 0, bool keep_settings = false) {
    BuildForm("W77T", "", "Zaměstnanci", false, 100, false, false, true, 0, 0, "", form_kind, nullptr, {}, nullptr,
              0, keep_settings);
  }
  // Takes a grid column, so 2 gives the surnames. Row 0 is skipped because it is the heading,
  // which makes element 0 of the result grid row 1.
  [[nodiscard]] Texts Column(int col) const {
    Texts out;
    for (int r = 1; r < Form->Stringgrid->RowCount(); ++r) out.push_back(Form->Stringgrid->GetCells(col, r));
    return out;
  }
  // A bookmark is read from the tab value of column 0, where anything above zero counts. The
  // result holds grid rows, so the first employee is 1.
  [[nodiscard]] std::vector<int> Bookmarked() const {
    std::vector<int> out;
    for (int r = 1; r < Form->Stringgrid->RowCount(); ++r)
      if (Form->Stringgrid->GetCellTab(0, r) > 0) out.push_back(r);
    return out;
  }
  void ShowAndFocus() {
    // These cases switch editing on themselves.
    Form->MAutPustEed->setChecked(false);
    // The switch has to be off before show(), because showing the form with it on starts editing
    // at once. A test's own Editace trigger would then toggle editing off instead of on.
    Form->show();
    QApplication::setActiveWindow(Form.get());
    Form->Stringgrid->setFocus();
    // Lets the pending show, activation and focus events run, so that the keys a test sends next
    // meet a form that is ready for them.
    QApplication::processEvents();
  }
  // Moves the cursor without keys or mouse, in grid coordinates. With a detail frame these moves
  // may be reported to the screen too, which is why tests clear the recorded calls afterwards.
  void GoTo(int col, int row) {
    Form->Stringgrid->SetRow(row);
    Form->Stringgrid->SetCol(col);
    Form->Stringgrid->setFocus();
  }
  // Clicks the middle of the heading cell in row 0. CellRect is measured from the grid while
  // mouseClick expects a point inside the viewport, so the viewport's offset is taken off; without
  // that the click could land beside the heading.
  void ClickHeader(int col) {
    auto& g = *Form->Stringgrid;
    QTest::mouseClick(g.viewport(), Qt::LeftButton, Qt::NoModifier,
                      g.CellRect(col, 0).center() - g.viewport()->geometry().topLeft());
  }

  std::vector<Employee> employees;
  std::string index_path;
  // The order and the shared beginnings matter. "b" fits Brno before Beroun, "be" fits Beroun
  // alone, and "a" fits two entries, so it cannot be resolved to one.
  ui::TStringList centres{"Praha", "Brno", "Beroun", "A [jedna]", "A [dva]"};
  Texts pick_asks, checks;
  int saves = 0, transfers = 0;
};

// The surnames are unsorted and include Č, so sorting visibly moves rows. The last employee has no
// centre, giving the pick list test an empty cell in row 4.
std::vector<Employee> Staff() {
  return {{"101", "Novák", "Praha"}, {"102", "Čech", "Brno"}, {"103", "Adam", "Beroun"}, {"104", "Bílý", ""}};
}

struct ListScreenForm : ::testing::Test {
  ListScreenForm() {
    App();
    auto h = std::make_unique<platform::RecordingDialogHost>();
    // Ownership of the host moves to scoped in the next line. This plain pointer stays usable for
    // as long as scoped lives, which is the whole test.
    dialogs = h.get();
    scoped = std::make_unique<platform::ScopedDialogHost>(std::move(h));
  }
  // Presses a button of the leave dialog as soon as it is shown.
  static void AnswerLeaveDialog(const char* button) {
    // close() waits in the dialog's own event loop, so the press must be queued before close() is
    // called and runs inside that loop. If no leave dialog is visible by then, nothing is pressed.
    // The button name must exist in the dialog, because the result of findChild is used unchecked.
    QTimer::singleShot(0, [=] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<TOdchodPar*>(w); d && d->isVisible()) d->findChild<QPushButton*>(button)->click();
    });
  }
  platform::RecordingDialogHost* dialogs = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scoped;
};

}  // namespace

TEST_F(ListScreenForm, TypingChecksTheCellThroughTheScreenEnterTakesItAndEscRestoresIt) {
  EmployeeScreen s(Staff());
  s.Build();
  ASSERT_NE(s.Form, nullptr);
  s.ShowAndFocus();
  s.Form->Editace->trigger();
  ASSERT_TRUE(s.Form->Edit.EditMode());
  auto& g = *s.Form->Stringgrid;
  // Column 2, row 2 is the surname "Čech".
  s.GoTo(2, 2);
  QTest::keyClick(&g, Qt::Key_Return);
  ASSERT_NE(g.InplaceEditor(), nullptr);
  // The text goes behind the value already in the cell, so the screen is asked about "Čech!" and
  // not about "!".
  QTest::keyClicks(g.InplaceEditor(), "!");
  QTest::keyClick(g.InplaceEditor(), Qt::Key_Return);
  // The screen refused: the message is on the cell and the editor stays.
  EXPECT_EQ(g.GetCellMessage(2, 2), "Příjmení bez vykřičníku");
  EXPECT_TRUE(g.InplaceEditor()->isVisible());
  QTest::keyClick(g.InplaceEditor(), Qt::Key_Escape);
  EXPECT_EQ(g.GetCells(2, 2), "Čech");
  EXPECT_EQ(g.GetCellMessage(2, 2), "");
  EXPECT_FALSE(s.Form->Edit.DataChanged());

  // The key goes to the grid again, not to the editor: Esc ended the first edit, and Return opens
  // a new one on the restored "Čech".
  QTest::keyClick(&g, Qt::Key_Return);
  QTest::keyClicks(g.InplaceEditor(), "ova");
  QTest::keyClick(g.InplaceEditor(), Qt::Key_Return);
  EXPECT_EQ(g.GetCells(2, 2), "Čechova");
  EXPECT_TRUE(s.Form->Edit.DataChanged());
  // Stops here if nothing was checked, since front() and back() may not be called on an empty
  // vector.
  ASSERT_FALSE(s.checks.empty());
  // The screen sees the column, the text and the row as it stands.
  EXPECT_EQ(s.checks.front(), "PRIJMENI=Čech!/Čech!");
  EXPECT_EQ(s.checks.back(), "PRIJMENI=Čechova/Čechova");
}

// A value typed into a cell and left in its open editor is checked when the
// form is closed: a refused one keeps the form open on it, an accepted one
// counts as a change the leave dialog offers to save.
TEST_F(ListScreenForm, ClosingWithTheCellEditorOpenChecksAndKeepsTheTypedValue) {
  // Both cases leave the editor open with text in it. The flag stays_open also decides whether a
  // leave dialog is expected and whether the cell must carry the refusal message.
  struct Case {
    const char* typed;
    bool stays_open;
    int saves;
    const char* cell;
  };
  const Case cases[] = {
      {"!", true, 0, "Čech!"},
      {"ova", false, 1, "Čechova"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EmployeeScreen s(Staff());
    s.Build();
    ASSERT_NE(s.Form, nullptr);
    s.ShowAndFocus();
    s.Form->Editace->trigger();
    auto& g = *s.Form->Stringgrid;
    s.GoTo(2, 2);
    QTest::keyClick(&g, Qt::Key_Return);
    ASSERT_NE(g.InplaceEditor(), nullptr);
    QTest::keyClicks(g.InplaceEditor(), c.typed);
    // The refused value must stop the close before any leave dialog, so no answer is queued for
    // it. For the accepted one the answer has to be waiting before close(), which returns only
    // once the dialog is answered.
    if (!c.stays_open) AnswerLeaveDialog("BtLeavSave");
    s.Form->close();
    QApplication::processEvents();
    EXPECT_EQ(s.Form->isVisible(), c.stays_open);
    EXPECT_EQ(s.saves, c.saves);
    // The refused "Čech!" also ends up in the cell, so the user finds the value the message is
    // about. The grid can still be read after closing, because the screen goes on owning the form.
    EXPECT_EQ(g.GetCells(2, 2), c.cell);
    EXPECT_EQ(g.GetCellMessage(2, 2), c.stays_open ? "Příjmení bez vykřičníku" : "");
  }
}

TEST_F(ListScreenForm, TheScreensPickListCompletesAndRefusesAnAmbiguousValue) {
  EmployeeScreen s(Staff());
  s.Build();
  ASSERT_NE(s.Form, nullptr);
  s.ShowAndFocus();
  s.Form->Editace->trigger();
  auto& f = *s.Form;
  // This is the empty centre of Bílý, so the completions come from typing alone.
  s.GoTo(3, 4);
  QTest::keyClicks(f.Stringgrid, "b");
  ASSERT_TRUE(f.Nabidka->isVisible());
  // One entry is expected, with the row's surname: the form asked once on opening the list, for
  // grid row 4.
  EXPECT_EQ(s.pick_asks, (Texts{"STR@4:Bílý"}));
  EXPECT_EQ(f.Nabidka->lineEdit()->text().toStdString(), "Brno");
  // The letters typed so far count, not the completed text: "b" was filled up to "Brno", and "e"
  // makes it "be", which only "Beroun" fits.
  QTest::keyClicks(f.Nabidka, "e");
  EXPECT_EQ(f.Nabidka->lineEdit()->text().toStdString(), "Beroun");

  // Setting the text directly goes round the completion done for typed keys, so Return meets the
  // bare "a". Both "A [jedna]" and "A [dva]" begin with it, and the form must ask for another
  // value instead of taking the first.
  f.Nabidka->lineEdit()->setText("a");
  QTest::keyClick(f.Nabidka, Qt::Key_Return);
  EXPECT_TRUE(dialogs->saw(
      "Zadaná hodnota položky \"Středisko\" není jednoznačná, ukončete ESC , nebo vyberte jinou hodnotu"));
  EXPECT_TRUE(f.Nabidka->isVisible());
  // Esc leaves the cell as it was entered.
  QTest::keyClick(f.Nabidka, Qt::Key_Escape);
  EXPECT_FALSE(f.Nabidka->isVisible());
  EXPECT_EQ(f.Stringgrid->GetCells(3, 4), "");
  EXPECT_FALSE(f.Edit.DataChanged());

  // Both letters are sent to the grid, although the first already opens the list. "Beroun" as the
  // result shows that the second letter was not lost, since "b" alone would give "Brno".
  QTest::keyClicks(f.Stringgrid, "be");
  QTest::keyClick(f.Nabidka, Qt::Key_Return);
  EXPECT_FALSE(f.Nabidka->isVisible());
  EXPECT_EQ(f.Stringgrid->GetCells(3, 4), "Beroun");
  EXPECT_TRUE(f.Edit.DataChanged());
}

TEST_F(ListScreenForm, HeaderClicksSortWholeRowsAndTheRowsKeepTheirEmployees) {
  EmployeeScreen s(Staff());
  s.Build();
  ASSERT_NE(s.Form, nullptr);
  s.ShowAndFocus();
  s.ClickHeader(2);
  // Two clicks on the same heading lead to the ascending order expected below. Č sorts as a letter
  // after B; by bare character codes "Čech" would come after "Novák".
  s.ClickHeader(2);
  EXPECT_EQ(s.Column(2), (Texts{"Adam", "Bílý", "Čech", "Novák"}));
  EXPECT_EQ(s.Column(1), (Texts{"103", "104", "102", "101"}));
  // The record index travels with its row: the screen still finds the
  // employee under the cursor.
  s.Form->Stringgrid->SetRow(3);
  // Row 3 now shows Čech, number 102, who is still element 1 of employees. Without the index
  // moving along, row 3 would give element 2, Adam.
  EXPECT_EQ(s.GetCurrentRowRecordIndex(), 1);
  // A reload reads every row again in the order the user chose.
  s.employees[1].surname = "Černý";
  // The form reads the surname again through GetCellText and then has to sort again, or the rows
  // would fall back to the order of employees.
  s.Refresh();
  EXPECT_EQ(s.Column(2), (Texts{"Adam", "Bílý", "Černý", "Novák"}));
}

TEST_F(ListScreenForm, BookmarksSurviveACloseAndTheNextBuild) {
  pel::samples::TempDir dir;
  const std::string folder = dir.path() + "/";
  // The same place is given to both screens. It lies in the temporary folder, so the second screen
  // can find just what the first one left there.
  const pel::tableview::TGridSettingsPlace place{folder, 3, 7, "", 0, "/data/", folder};
  // Kept settings belong to a company's period: the screen reads its caption
  // from the company's parameters.
  pel::testsupport::PeriodFilesFixture period{{.month = 1, .state = 1}};
  period.WriteParam();
  std::ofstream(period.company().params().GetParamLockFilePath(), std::ios::binary) << std::string(16, '\0');
  {
    // The inner block destroys the first screen and its form before the second is built, so the
    // bookmark can come back only from the kept settings.
    EmployeeScreen s(Staff());
    s.SettingsPlace = place;
    s.Build(0, true);
    ASSERT_NE(s.Form, nullptr);
    s.ShowAndFocus();
    s.Form->SetBookmark(3);
    EXPECT_EQ(s.Bookmarked(), (std::vector<int>{3}));
    EXPECT_TRUE(s.Form->close());
  }
  // The employees come back in another order: the mark follows the key.
  std::vector<Employee> other = Staff();
  // Adam, number 103, moves from row 3 to row 1. A bookmark kept by row number would show up on
  // row 3, which now holds Novák.
  std::swap(other[0], other[2]);
  EmployeeScreen s(other);
  s.SettingsPlace = place;
  s.Build(0, true);
  ASSERT_NE(s.Form, nullptr);
  EXPECT_EQ(s.Bookmarked(), (std::vector<int>{1}));
  EXPECT_EQ(s.Column(1).front(), "103");
  EXPECT_TRUE(s.Form->mnBookmarZamestnanec->isEnabled());
  // The form goes first, while the company's parameters it was built with still exist. The
  // parameters are then reset so that the next test starts without them.
  s.Form.reset();
  pel::params::ResetCompanyParams();
}

TEST_F(ListScreenForm, TheLeaveDialogsAnswersReachTheScreen) {
  // Each case is one button and everything that must follow from it. BtMain is tried on form kind
  // -2 and is the one answer that both saves and transfers.
  struct Case {
    const char* button;
    int form_kind;
    int code;  // the dialog's choice
    bool closed;
    int saves, transfers;
    bool still_changed;
  };
  const std::vector<Case> cases{
      {"BtStorno", 0, 0, false, 0, 0, true},
      {"BtLeavSave", 0, 106, true, 1, 0, false},
      {"BtLeaveDontSave", 0, 107, true, 0, 0, false},
      {"BtMain", -2, 108, true, 1, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    EmployeeScreen s(Staff());
    s.Build(c.form_kind);
    ASSERT_NE(s.Form, nullptr);
    s.ShowAndFocus();
    s.Form->Editace->trigger();
    ASSERT_TRUE(s.Form->Edit.EditMode());
    s.GoTo(2, 1);
    QTest::keyClick(s.Form->Stringgrid, Qt::Key_Return);
    QTest::keyClicks(s.Form->Stringgrid->InplaceEditor(), "ova");
    QTest::keyClick(s.Form->Stringgrid->InplaceEditor(), Qt::Key_Return);
    ASSERT_TRUE(s.Form->Edit.DataChanged());
    // Starts at -1 because 0 is a real answer, that of BtStorno. A value still at -1 means that no
    // dialog was finished.
    int choice = -1;
    QTimer::singleShot(0, [&] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<TOdchodPar*>(w); d && d->isVisible()) {
          // Connected before the click, since the click finishes the dialog at once. The choice is
          // read while the dialog still exists; after close() there may be nothing left to ask.
          QObject::connect(d, &QDialog::finished, [&choice, d](int) { choice = d->Choice(); });
          d->findChild<QPushButton*>(c.button)->click();
        }
    });
    EXPECT_EQ(s.Form->close(), c.closed);
    EXPECT_EQ(choice, c.code);
    EXPECT_EQ(s.saves, c.saves);
    EXPECT_EQ(s.transfers, c.transfers);
    EXPECT_EQ(s.Form->Edit.DataChanged(), c.still_changed);
    // Only BtStorno gets here. It must leave the edit as it was, so the save count goes from 0 to
    // 1 at the second close.
    if (!c.closed) {
      // Back in the form, the changes still wait: a second close saves them.
      AnswerLeaveDialog("BtLeavSave");
      EXPECT_TRUE(s.Form->close());
      EXPECT_EQ(s.saves, 1);
    }
  }
}

TEST_F(ListScreenForm, UnreadRowsComeFromTheIndexFileAndAnotherUsersChangeShowsAtTheNextRefresh) {
  pel::samples::TempDir dir;
  const std::string path = dir.path() + "/UnReadNotIndex.DTA";
  ASSERT_TRUE(pel::core::WriteStringToFile(path, "Cech=102\r\n"));
  // The surnames are written without accents, as in the index file, where a line pairs a surname
  // with its number.
  EmployeeScreen s({{"101", "Novak", ""}, {"102", "Cech", ""}, {"103", "Adam", ""}});
  s.index_path = path;
  s.Build();
  ASSERT_NE(s.Form, nullptr);
  auto& g = *s.Form->Stringgrid;
  EXPECT_EQ(g.IsCellUnread(1, 2), 1);
  EXPECT_EQ(g.IsCellUnread(1, 3), 0);

  ASSERT_TRUE(pel::core::WriteStringToFile(path, "Adam=103\r\n"));
  // Both writes can fall within one tick of the file system's clock and would then carry the same
  // time. Moving it on by three seconds makes the second file plainly newer.
  std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) + std::chrono::seconds(3));
  s.Refresh();
  EXPECT_EQ(g.IsCellUnread(1, 2), 0);
  EXPECT_EQ(g.IsCellUnread(1, 3), 1);
}

namespace {

// The screen's answers to the form's row, bar, editor, header and
// related-table hooks, recorded as "hook:arguments".
class HookScreen : public EmployeeScreen {
 public:
  // Starts from the four employees of Staff(), so the expected texts below can name them.
  HookScreen() : EmployeeScreen(Staff()) {}
  bool NotifyOnRowChangeOnly() override { return row_change_only; }
  // The numbers are written as column, row and deleted flag, followed by the surname. Moving to
  // row 3 of column 3 gives "row:3,3,0,Adam".
  void RowSelected(pel::core::TObject*, const TRolTexts& row_texts, int deleted, int col, int row) override {
    calls.push_back("row:" + std::to_string(col) + "," + std::to_string(row) + "," + std::to_string(deleted) + "," +
                    row_texts.at(2));
  }
  // The text arrives holding the form's own message and is extended, not replaced. "řádek tři" on
  // row 3 becomes "zpráva 3 řádek tři", which proves both the row and the incoming text.
  void GetRowMessage(int, int row, std::string& text) override { text = "zpráva " + std::to_string(row) + " " + text; }
  void GetRowNote(int, int row, std::string& text) override { text = "pozn " + std::to_string(row) + " " + text; }
  bool PrepareCellEdit(const TRolTexts& row_texts, const TRolTexts&, int grid_row,
                       const std::string& alias) override {
    calls.push_back("prepare:" + alias + "@" + std::to_string(grid_row) + ":" + row_texts.at(2));
    return true;
  }
  void ExecuteAction(int code) override { calls.push_back("action:" + std::to_string(code)); }
  // The number of marked rows is taken at the moment of the call, so the record shows whether the
  // marks were still there when the screen had to act.
  void HeaderFunction(int code) override {
    calls.push_back("header:" + std::to_string(code) + ":" + std::to_string(Form->MarkedRowCount()));
  }
  // The ending ",form" is added only if the pointer handed over is the screen's own form, which
  // keeps addresses out of the expected text.
  void OpenRelatedForm(int unit, bool editable, pel::tableview::TExtTableIndexFilter*, pel::tableview::THrprik* form,
                       int mode, const std::string&) override {
    calls.push_back("open:" + std::to_string(unit) + "," + (editable ? "edit" : "read") + "," +
                    std::to_string(mode) + (form == Form.get() ? ",form" : ""));
  }
  bool row_change_only = false;
  Texts calls;
};

// A stand-in for the detail frame at the bottom of the form.
struct DetailFrameStandIn {
  // Must exist before the form is built, as the form asks the factory for its frame then. The
  // widget is a child of the requesting form, so Qt deletes it along with the form.
  DetailFrameStandIn() {
    pel::tableview::TGridFrameFactory::Instance().Register(
        "TFrameDolniS", [](const pel::tableview::TFrameRequest& r) { return new QWidget(r.form); });
  }
  // The factory is one object for the whole process. An entry left behind would give later tests a
  // detail frame they do not expect.
  ~DetailFrameStandIn() { pel::tableview::TGridFrameFactory::Instance().Unregister("TFrameDolniS"); }
};

}  // namespace

TEST_F(ListScreenForm, RowSelectionReachesTheScreenOnlyWithADetailFrame) {
  struct Case {
    const char* name;
    bool detail_frame, row_change_only;
    Texts calls;
  };
  const Case cases[] = {
      {"no detail frame", false, false, {}},
      {"every cell", true, false, {"row:3,2,0,Čech", "row:3,3,0,Adam"}},
      {"row changes only", true, true, {"row:3,3,0,Adam"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Declared before the screen, so it is destroyed after it, and the registration ends with each
    // case. The case without a frame leaves it empty.
    std::optional<DetailFrameStandIn> frame;
    if (c.detail_frame) frame.emplace();
    HookScreen s;
    s.row_change_only = c.row_change_only;
    s.Build();
    ASSERT_NE(s.Form, nullptr);
    EXPECT_EQ(s.Form->FBottomFrame != nullptr, c.detail_frame);
    s.ShowAndFocus();
    s.GoTo(2, 2);
    // Drops what building, showing and GoTo reported. From (2, 2) the Right key leads to (3, 2)
    // and Down to (3, 3); the second is the only change of row.
    s.calls.clear();
    auto& g = *s.Form->Stringgrid;
    QTest::keyClick(&g, Qt::Key_Right);
    QTest::keyClick(&g, Qt::Key_Down);
    EXPECT_EQ(s.calls, c.calls);
  }
}

TEST_F(ListScreenForm, DeletingARowTellsTheScreenWithTheDeletedFlag) {
  DetailFrameStandIn frame;
  HookScreen s;
  // Calls BuildForm directly because the seventh argument must be true here, while Build passes
  // false. The other arguments are the same as Build's.
  s.BuildForm("W77T", "", "Zaměstnanci", false, 100, false, true, true, 0, 0, "", 0, nullptr, {}, nullptr, 0, false);
  ASSERT_NE(s.Form, nullptr);
  s.ShowAndFocus();
  s.Form->Editace->trigger();
  s.GoTo(2, 2);
  s.calls.clear();
  s.Form->VymButtonClick();
  ASSERT_FALSE(s.calls.empty());
  // Čech stood in row 2. Once he is gone Adam moves up from row 3, which is element 1 of the
  // column.
  EXPECT_EQ(s.Column(2).at(1), "Adam");
  // The row the cursor stands on after the deletion is the one handed over.
  const auto& g = *s.Form->Stringgrid;
  // The expected text is put together from where the grid's cursor stands now, so the test does
  // not lay down which row is chosen after a deletion, only that the reported row is that one.
  EXPECT_EQ(s.calls.back(), "row:" + std::to_string(g.Col()) + "," + std::to_string(g.Row()) + ",1," +
                                g.GetCells(2, g.Row()));
}

TEST_F(ListScreenForm, TheMessageAndNoteBarsShowTheScreensTextsOfTheRow) {
  struct Case {
    const char* name;
    int form_kind;
    std::string message, note;
  };
  const Case cases[] = {
      // The row's message on column 0, passed through the screen.
      {"row messages", -9, "zpráva 3 řádek tři", "pozn 3 řádek tři"},
      // Other forms show the cell's own message; the screen is not asked.
      {"cell messages", 0, "buňka", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HookScreen s;
    s.Build(c.form_kind);
    ASSERT_NE(s.Form, nullptr);
    auto& g = *s.Form->Stringgrid;
    // Row 3 gets two different messages, one on column 0 and one on the surname cell, so the text
    // in the bar tells which of them the form used.
    g.SetCellMessage(0, 3, "řádek tři");
    g.SetCellMessage(2, 3, "buňka");
    s.ShowAndFocus();
    // The cursor starts one row above, so row 3 is reached by a key and the bars have to follow a
    // real move.
    s.GoTo(2, 2);
    QTest::keyClick(&g, Qt::Key_Down);
    ASSERT_EQ(g.Row(), 3);
    EXPECT_EQ(s.Form->MessageBarText(), c.message);
    EXPECT_EQ(s.Form->NoteBarText(), c.note);
  }
}

TEST_F(ListScreenForm, TheEditorAsksTheScreenToPrepareOnlyCellsWithoutAPickList) {
  HookScreen s;
  s.Build();
  ASSERT_NE(s.Form, nullptr);
  s.ShowAndFocus();
  s.Form->Editace->trigger();
  auto& g = *s.Form->Stringgrid;
  s.GoTo(2, 3);
  QTest::keyClick(&g, Qt::Key_Return);
  ASSERT_NE(g.InplaceEditor(), nullptr);
  EXPECT_EQ(s.calls, (Texts{"prepare:PRIJMENI@3:Adam"}));
  QTest::keyClick(g.InplaceEditor(), Qt::Key_Escape);
  s.calls.clear();
  // Column 3 has a pick list. The calls were cleared after the first edit, so an empty record
  // means the screen was not asked to prepare this cell.
  s.GoTo(3, 3);
  QTest::keyClick(&g, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(s.calls, Texts{});
}

TEST_F(ListScreenForm, HeaderFunctionRunsWithCodeZeroAndThenUnmarksEveryRow) {
  HookScreen s;
  s.Build();
  ASSERT_NE(s.Form, nullptr);
  // Rows 1 and 3 are not neighbours, so a count of 2 cannot come from marking a range.
  s.Form->MarkRow(1);
  s.Form->MarkRow(3);
  ASSERT_EQ(s.Form->MarkedRowCount(), 2);
  s.Form->FunkceZahlavi();
  // The screen still sees the marks it is to act on.
  EXPECT_EQ(s.calls, (Texts{"header:0:2"}));
  EXPECT_EQ(s.Form->MarkedRowCount(), 0);
}

TEST_F(ListScreenForm, OpeningRelatedDataReachesTheScreenForSelectionColumnsOnly) {
  struct Case {
    const char* name;
    int col;
    bool read_only_while_editing;
    Texts calls;
  };
  // All three columns carry 228, so that number does not make a column open related data; the
  // selection setting of column 3 does. The read-only switch changes just "edit" to "read".
  const Case cases[] = {
      {"plain column", 2, false, {}},
      {"selection column", 3, false, {"open:228,edit,-1,form"}},
      {"selection column, read-only while editing", 3, true, {"open:228,read,-1,form"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HookScreen s;
    s.Build();
    ASSERT_NE(s.Form, nullptr);
    s.Form->FReadOnlyWhileEditing = c.read_only_while_editing;
    s.ShowAndFocus();
    s.Form->Editace->trigger();
    s.GoTo(c.col, 2);
    s.calls.clear();
    s.Form->OtevriDalsIform();
    EXPECT_EQ(s.calls, c.calls);
    // The value of the current cell is kept even for the plain column, where no call is made:
    // "Čech" from column 2 and "Brno" from column 3, both in row 2.
    EXPECT_EQ(s.Form->FFollowUpValue, c.col == 3 ? "Brno" : "Čech");
  }
}

TEST_F(ListScreenForm, MoveRowToBookmarkNeedsAVisibleGridAndABookmark) {
  HookScreen s;
  EXPECT_FALSE(s.MoveRowToBookmark());  // no form
  s.Build();
  ASSERT_NE(s.Form, nullptr);
  s.Form->SetBookmark(3);
  // Puts the cursor away from the bookmark, so a refused move can be told from a successful one:
  // the row stays 1 or becomes 3.
  s.GoTo(1, 1);
  EXPECT_FALSE(s.MoveRowToBookmark());  // not shown yet
  EXPECT_EQ(s.Form->Stringgrid->Row(), 1);
  s.ShowAndFocus();
  EXPECT_TRUE(s.MoveRowToBookmark());
  EXPECT_EQ(s.Form->Stringgrid->Row(), 3);
  s.Form->ClearAllBookmarks();
  EXPECT_FALSE(s.MoveRowToBookmark());
}

TEST_F(ListScreenForm, ClearNonEditableCellsEmptiesOnlyTheCellsThatCannotBeEdited) {
  HookScreen s;
  s.ClearNonEditableCells();  // no form: nothing happens
  s.Build();
  ASSERT_NE(s.Form, nullptr);
  // This bars the surname of the second employee, Čech, in grid row 2. The personal numbers need
  // no such call, because their whole column was defined as not editable.
  s.SetCellEditable(2, 1, false);
  s.ClearNonEditableCells();
  EXPECT_EQ(s.Column(1), (Texts{"", "", "", ""}));
  EXPECT_EQ(s.Column(2), (Texts{"Novák", "", "Adam", "Bílý"}));
  EXPECT_EQ(s.Column(3), (Texts{"Praha", "Brno", "Beroun", ""}));
}

TEST_F(ListScreenForm, AMessageWrittenOnTheCurrentCellShowsAtOnceAndOnAnotherCellWaits) {
  HookScreen s;
  s.Build();
  ASSERT_NE(s.Form, nullptr);
  s.ShowAndFocus();
  s.GoTo(2, 2);
  ASSERT_EQ(s.Form->MessageBarText(), "");
  // The message belongs to row 3 while the cursor is on row 2. It must be stored without touching
  // the bar, and appears when the Down key reaches its cell.
  EXPECT_TRUE(s.WriteCellMessage(2, 3, "jinde"));
  EXPECT_EQ(s.Form->MessageBarText(), "");
  EXPECT_TRUE(s.WriteCellMessage(2, 2, "tady"));
  EXPECT_EQ(s.Form->MessageBarText(), "tady");
  QTest::keyClick(s.Form->Stringgrid, Qt::Key_Down);
  EXPECT_EQ(s.Form->MessageBarText(), "jinde");
}

// The selection frames' and export menus' buttons hand their codes to the
// form as a frame would; the batch actions need chosen employees.
TEST_F(ListScreenForm, FrameActionsReachTheScreenAndBatchActionsNeedChosenEmployees) {
  struct Case {
    const char* name;
    int code;
    std::optional<int> chosen;  // none: no program-wide choice
    bool row_number;
    Texts calls;
    const char* message;
    bool stays_open;
  };
  // The screen receives the action in each case, even when the form then warns that nobody is
  // chosen. Code 113 has its own warning and never closes the form. With the row number switch on,
  // code 1 is handed over as the negative row, so row 3 gives -3, while 122 passes unchanged.
  const Case cases[] = {
      {"batch action with nobody chosen", 108, 0, false, {"action:108"},
       "Není vybrán žádný zaměstnanec..výpočet se neprovede.", true},
      {"batch action without a choice", 120, std::nullopt, false, {"action:120"},
       "Není vybrán žádný zaměstnanec..výpočet se neprovede.", true},
      {"113 with nobody chosen", 113, 0, false, {"action:113"}, "Není vybrán žádný zaměstnanec.", true},
      {"113 with a choice stays open", 113, 2, false, {"action:113"}, nullptr, true},
      {"batch action with a choice closes", 109, 3, false, {"action:109"}, nullptr, false},
      {"110 closes without a choice", 110, std::nullopt, false, {"action:110"}, nullptr, false},
      {"plain row hand-over", 1, std::nullopt, false, {"action:1"}, nullptr, true},
      {"row number hand-over", 1, std::nullopt, true, {"action:-3"}, nullptr, true},
      {"another action", 122, std::nullopt, true, {"action:122"}, nullptr, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dialogs->clear();
    HookScreen s;
    s.Build();
    ASSERT_NE(s.Form, nullptr);
    s.ShowAndFocus();
    s.GoTo(2, 3);
    // Left unset when the case has no choice at all, which is not the same as a choice of 0
    // employees. The number is copied into the lambda, so it does not depend on the case.
    if (c.chosen) s.Form->FChosenEmployeeCount = [n = *c.chosen] { return n; };
    s.Form->FRowNumberHandOver = c.row_number;
    s.calls.clear();
    s.Form->BPosliRadekClick(c.code);
    QApplication::processEvents();
    EXPECT_EQ(s.calls, c.calls);
    EXPECT_EQ(dialogs->texts(), c.message ? c.message : "");
    EXPECT_EQ(s.Form->isVisible(), c.stays_open);
    // The busy flag must be released on each way out, whether the form warned, closed or stayed
    // open; left set, it would outlast the action.
    EXPECT_FALSE(s.Form->FRowHandOverBusy);
  }
}

TEST_F(ListScreenForm, TheOpeningEditSwitchIsKeptWithTheUsersSettings) {
  pel::samples::TempDir dir;
  const std::string folder = dir.path() + "/";
  const pel::tableview::TGridSettingsPlace place{folder, 3, 7, "", 0, "/data/", folder};
  pel::testsupport::PeriodFilesFixture period{{.month = 1, .state = 1}};
  period.WriteParam();
  std::ofstream(period.company().params().GetParamLockFilePath(), std::ios::binary) << std::string(16, '\0');
  // Each opening shows what the previous one left; the user then toggles it.
  const std::vector<bool> shown{true, false, true};
  for (std::size_t i = 0; i < shown.size(); ++i) {
    SCOPED_TRACE(i);
    EmployeeScreen s(Staff());
    s.SettingsPlace = place;
    s.Build(0, true);
    ASSERT_NE(s.Form, nullptr);
    EXPECT_EQ(s.Form->MAutPustEed->isChecked(), shown[i]);
    // Shown directly, since ShowAndFocus would switch off the very setting being tested.
    s.Form->show();
    EXPECT_EQ(s.Form->Edit.EditMode(), shown[i]);
    EXPECT_EQ(s.Form->Edit.DataLocked(), shown[i]);
    // Triggering changes the switch for the next opening. The close that follows must then succeed
    // without a leave dialog, as no cell was edited.
    s.Form->MAutPustEed->trigger();
    EXPECT_TRUE(s.Form->close());
  }
  pel::params::ResetCompanyParams();
}
