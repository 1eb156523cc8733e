// The personnel code-list screen offscreen: a list edited and saved into its
// file, the fixed "--" row, pick mode (read-only, its title, the confirm
// action and the marked rows' numbers), a number without a list, the same
// list reused by a second opening, a failed write and the opening by form
// number.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/archive/zip_helpers.h"
#include "editors/personnel/history/engine/PersonnelCodeLists.h"
#include "editors/personnel/history/forms/PersonnelCodeListScreen.h"
#include "editors/personnel/history/forms/tests/history_test.h"
#include "tableview/engine/TableFormOpeners.h"

namespace pel::editors::personnel::history {
namespace {

namespace fs = std::filesystem;
namespace pd = pel::payrolldata;

// Runs the personnel code-list screen over lists written to disk and compares the grid, the
// messages and the files. Open queues a callback, shows the list modally and closes it, which is
// also when the archive is refreshed; Stored then reads the file through a separate object. One
// holder serves all openings of a test, so a list read once stays in memory even after its file is
// gone. Pick mode is tested through PickPersonnelCodes, which shows and closes the screen itself.
struct PersonnelCodeListScreens : testing::HistoryTest {
  // Closes a screen that a stopped test left open while `lists`, which owns the list it shows,
  // still exists.
  ~PersonnelCodeListScreens() override { (void)ClosePersonnelCodeList(); }

  void Open(int number, int mode, const std::function<void(TcnKovraRoluj&)>& during,
            const std::string& code = "W54T") {
    WhileShown<TcnKovraRoluj>(&PersonnelCodeListScreen, during);
    // Read-only is passed as false in every opening, so a read-only grid in pick mode comes from
    // the mode alone.
    ShowPersonnelCodeList(code, false, "", number, lists, nullptr, mode);
    (void)ClosePersonnelCodeList();
  }

  static std::vector<std::string> Stored(int number) {
    pd::TExtObjectListPersCis list(static_cast<std::uint8_t>(number));
    EXPECT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
    std::vector<std::string> out;
    // Entry 0 "--" is listed too, although WriteCodeList is not given it.
    for (int i = 0; i < list.Count(); ++i)
      out.push_back(std::to_string(list.RecordAt(i)->GetNumber()) + " " + list.RecordAt(i)->GetContent());
    return out;
  }

  TPersonnelCodeLists lists;
};

TEST_F(PersonnelCodeListScreens, AnEditedListIsSavedIntoItsFile) {
  std::string title;
  bool first_row_editable = true, second_row_editable = false;
  std::vector<std::string> headers;
  Open(kFirmCodeList, -1, [&](TcnKovraRoluj& s) {
    title = s.Setup.Title;
    // The row is counted from 0 here, so row 0 is "--", whose number and text are both fixed. Type
    // counts grid rows from 1, so its row 2 is the same entry as row 1 here.
    first_row_editable = s.IsCellEditable(1, 0) || s.IsCellEditable(2, 0);
    second_row_editable = s.IsCellEditable(2, 1);
    for (int c = 0; c < s.Columns.Count(); ++c) headers.push_back(s.Columns.Items(c)->ShortCaption);
    s.Form->ZapVypEditClick();
    // Changes entry 8, the first after "--". The blanks at the end must not reach the file.
    Type(s, 2, "Obsah", "Poliklinika Jih a.s.   ");
    s.Form->EnsureTrailingRow();
    const int last = s.Form->Stringgrid->RowCount() - 1;
    Type(s, last, "Cislo", "12");
    Type(s, last, "Obsah", "Školicí středisko");
    s.SetChangedFlag(true);
    s.Form->Edit.MUlozitZmenyClick();
  });
  EXPECT_EQ(title, "Personální Číselník - firmy");
  EXPECT_FALSE(first_row_editable);
  EXPECT_TRUE(second_row_editable);
  EXPECT_EQ(headers, (std::vector<std::string>{"Kód položky", "Název položky"}));
  EXPECT_EQ(Stored(kFirmCodeList),
            (std::vector<std::string>{"0 --", "8 Poliklinika Jih a.s.", "9 Autoškola Sever", "12 Školicí středisko"}));
  // The holder keeps the list the screen edited: gone from the disk, it is
  // still there.
  fs::remove(pd::PersonnelCodeListPath(kFirmCodeList));
  // With the file removed, the text of number 12 can only come from the list in memory, which the
  // screen edited in place.
  pd::TExtObjectListCis* kept = lists.Get(kFirmCodeList);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->ContentByNumber(12), "Školicí středisko");
  EXPECT_TRUE(Messages().empty());
}

TEST_F(PersonnelCodeListScreens, TheJmhzGuidListHasItsOwnTitleAndHeaders) {
  // Written before the first opening, because the holder reads a list once and then keeps it.
  WriteCodeList(kJmhzGuidCodeList, {{999999, "8d3c6b0e-1f2a-4c5d-9e7f-0a1b2c3d4e5f/S"}});
  std::string title;
  std::vector<std::string> headers;
  int rows = 0;
  Open(kJmhzGuidCodeList, -1, [&](TcnKovraRoluj& s) {
    title = s.Setup.Title;
    rows = s.GetDataRowCount();
    for (int c = 0; c < s.Columns.Count(); ++c) headers.push_back(s.Columns.Items(c)->ShortCaption);
  }, "W225T");
  EXPECT_EQ(title, "GUID identifikátory formulářů JMHZ (999999 je pro souhrn)");
  EXPECT_EQ(headers, (std::vector<std::string>{"Id_zam+mm+poř.", "GUID formuláře+/typ"}));
  // The one entry written above and "--".
  EXPECT_EQ(rows, 2);
}

TEST_F(PersonnelCodeListScreens, ARepeatedNumberOrAnEmptyTextIsNotSaved) {
  const std::vector<std::string> before = Stored(kFirmCodeList);
  struct Case {
    const char* what;
    const char* number;
    const char* text;
    bool number_accepted;
  };
  // Number 8 is already a firm, so the cell check refuses it. The other two rows pass that check,
  // since one column cannot tell that the row is incomplete, and are stopped at the save.
  for (const Case& c : {Case{"a number given twice", "8", "Druhá osmička", false},
                        Case{"no text", "15", "", true}, Case{"no number", "", "Bez čísla", true}}) {
    SCOPED_TRACE(c.what);
    host->clear();
    bool accepted = !c.number_accepted;
    std::vector<std::string> messages;
    Open(kFirmCodeList, -1, [&](TcnKovraRoluj& s) {
      s.Form->ZapVypEditClick();
      s.Form->EnsureTrailingRow();
      const int last = s.Form->Stringgrid->RowCount() - 1;
      // The number goes through the cell's check, as typed.
      std::string number = c.number;
      accepted = s.Form->CheckAndCommitCell(s.ColumnIndexByName("Cislo") + 1, last, true, "Cislo", number);
      // Puts the refused number into the grid anyway, so that the save has to face the repeated
      // number as well.
      if (!accepted) Type(s, last, "Cislo", c.number);
      Type(s, last, "Obsah", c.text);
      s.SetChangedFlag(true);
      s.Form->Edit.MUlozitZmenyClick();
      messages = Messages();
      s.SetChangedFlag(false);
    }, "W69T");
    EXPECT_EQ(accepted, c.number_accepted);
    EXPECT_FALSE(messages.empty());
    // The cell check may have given the message in the first case, so the unchanged file is what
    // proves that nothing was saved.
    EXPECT_EQ(Stored(kFirmCodeList), before);
  }
}

TEST_F(PersonnelCodeListScreens, PickModeIsReadOnlyAndAnswersTheMarkedNumbers) {
  std::string title;
  bool editable = true;
  Open(kCourseCodeList, kCodeListPickMode, [&](TcnKovraRoluj& s) {
    title = s.Setup.Title;
    editable = s.IsCellEditable(1, 1) || s.IsCellEditable(2, 2) || !s.Form->FReadOnly;
  });
  EXPECT_EQ(title, "Personální Číselník - Odborné kurzy  - výběr");
  EXPECT_FALSE(editable);

  pd::TExtObjectListCis* courses = lists.Get(kCourseCodeList);
  ASSERT_NE(courses, nullptr);
  struct Case {
    const char* what;
    std::vector<int> marked;  // grid rows
    int current;              // grid row of the cursor
    bool confirm;
    bool answer;
    std::vector<int> codes;
  };
  // Grid rows 1 to 4 hold the numbers 0, 3, 4 and 7. Marking rows 4 and 2 gives 3 and 7, in the
  // list's order and without the 4 under the cursor. With no mark the cursor's row counts. A
  // confirmed "--" answers true with no codes, so a caller must not take true as a promise of at
  // least one.
  const std::vector<Case> cases{
      {"two marked rows", {4, 2}, 3, true, true, {3, 7}},
      {"none marked: the current row", {}, 3, true, true, {4}},
      {"the \"--\" row is no code", {1}, 1, true, true, {}},
      {"left without confirming", {2}, 2, false, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WhileShown<TcnKovraRoluj>(&PersonnelCodeListScreen, [&](TcnKovraRoluj& s) {
      for (const int r : c.marked) s.Form->MarkRow(r);
      s.Form->Stringgrid->SetRow(c.current);
      // Action 1 confirms the pick. Without it the same closing of the form counts as leaving.
      if (c.confirm) s.ExecuteAction(1);
    });
    // Starts with a stray 99 to show that old contents are dropped, even when the answer is false.
    std::vector<int> codes{99};
    EXPECT_EQ(PickPersonnelCodes(*courses, kCourseCodeList, codes), c.answer);
    EXPECT_EQ(codes, c.codes);
    EXPECT_EQ(PersonnelCodeListScreen(), nullptr);
  }
}

TEST_F(PersonnelCodeListScreens, ANumberWithoutAListShowsTheLoadMessage) {
  for (const int number : {9, 11, 99}) {
    SCOPED_TRACE(number);
    host->clear();
    // No callback is queued, because no form may appear. A form shown by mistake would wait here
    // for someone to close it.
    ShowPersonnelCodeList("W54T", false, "", number, lists, nullptr, -1);
    EXPECT_EQ(PersonnelCodeListScreen(), nullptr);
    EXPECT_FALSE(ClosePersonnelCodeList());
    EXPECT_EQ(Messages(),
              std::vector<std::string>{"Chyba při načítání dat do formuláře:  Číselník\r- formulář nebude spuštěn"});
  }
}

TEST_F(PersonnelCodeListScreens, ASecondOpeningReusesTheListTheFirstRead) {
  pd::TExtObjectListCis* first = nullptr;
  pd::TExtObjectListCis* second = nullptr;
  Open(kCourseCodeList, -1, [&](TcnKovraRoluj& s) { first = &s.List(); });
  // The file goes; the holder still has the list.
  fs::remove(pd::PersonnelCodeListPath(kCourseCodeList));
  int rows = 0;
  Open(kCourseCodeList, -1, [&](TcnKovraRoluj& s) {
    second = &s.List();
    rows = s.GetDataRowCount();
  });
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, second);
  EXPECT_EQ(rows, 4);
}

TEST_F(PersonnelCodeListScreens, TheListsFileIsRefreshedInThePersonnelArchiveAtTheClose) {
  const std::string folder = fixture.company().params().GetPersonnelDir();
  const std::string other = folder + "OTHER.TXT";
  fs::create_directories(folder);
  std::ofstream(other) << "x";
  // The archive exists beforehand with another file in it, so the test can see that the refresh
  // adds the list and leaves the other entry alone.
  ASSERT_TRUE(core::ZipFilesToFolder(folder, "PERS.ZIP", other, false, false, ""));
  Open(kFirmCodeList, -1, [&](TcnKovraRoluj& s) {
    s.Form->ZapVypEditClick();
    Type(s, 2, "Obsah", "Poliklinika Západ");
    s.SetChangedFlag(true);
    s.Form->Edit.MUlozitZmenyClick();
  }, "W69T");
  const std::string out = folder + "unpacked/";
  fs::create_directories(out);
  core::TKovraUnZipper(folder + "PERS.ZIP").extract(out, "*", "", false);
  const auto bytes = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  // Compared after Open has returned, since the archive is refreshed at the close and not at the
  // save.
  EXPECT_EQ(bytes(out + "WP_FIRMY.TAB"), bytes(pd::PersonnelCodeListPath(kFirmCodeList)));
  // Two unreadable files would both give an empty string and compare equal, so the new text is
  // looked for too. The search stops before the accented letter and so does not depend on how the
  // file encodes it.
  EXPECT_NE(bytes(out + "WP_FIRMY.TAB").find("Poliklinika Z"), std::string::npos);
  EXPECT_EQ(bytes(out + "OTHER.TXT"), "x");
}

TEST_F(PersonnelCodeListScreens, AWriteThatFailsAnswersFalseAndIsReported) {
  bool saved = true;
  std::vector<std::string> messages;
  const std::string path = pd::PersonnelCodeListPath(kExaminationCodeList);
  Open(kExaminationCodeList, -1, [&](TcnKovraRoluj& s) {
    s.Form->ZapVypEditClick();
    Type(s, 2, "Obsah", "Vstupní");
    // The list's file held for writing is gone under it and a folder stands
    // in its place.
    s.Form->ZapVypEditClick();
    fs::remove(path);
    fs::create_directory(path);
    saved = s.SaveChanges();
    messages = Messages();
    s.SetChangedFlag(false);
  }, "W65T");
  EXPECT_FALSE(saved);
  // Requires a report but leaves the number of messages open.
  EXPECT_FALSE(messages.empty());
}

TEST_F(PersonnelCodeListScreens, TheDispatcherOpensEachListByItsFormNumber) {
  // The openers are shared by the whole program, so they are emptied first, to test this
  // registration alone, and again at the end for the tests that follow.
  tableview::ClearTableFormOpeners();
  RegisterPersonnelCodeListForms();
  for (const int form : {50, 51, 52, 53, 63, 64, 68, 224}) EXPECT_NE(tableview::TableFormOpener(form), nullptr) << form;
  EXPECT_EQ(tableview::TableFormOpener(13), nullptr) << "the history screens need the caller's list";
  std::string title;
  WhileShown<TcnKovraRoluj>(&PersonnelCodeListScreen, [&](TcnKovraRoluj& s) { title = s.Setup.Title; });
  tableview::TTableFormCall call;
  call.form = 64;
  call.table_code = "W65T";
  call.mode = -1;
  // The call carries no list: the opener has to find the one for form 64 itself. Its answer is
  // that of the close, and WhileShown sets the closed flag to 1 by default.
  EXPECT_TRUE((*tableview::TableFormOpener(64))(call)) << "closed by the test: asks to be reopened";
  EXPECT_EQ(title, "Personální Číselník - Lékařské prohlídky");
  tableview::ClearTableFormOpeners();
}

}  // namespace
}  // namespace pel::editors::personnel::history
