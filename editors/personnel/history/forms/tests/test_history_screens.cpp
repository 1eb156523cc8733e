// The course and medical-check history grids offscreen over an employee's
// files: the rows shown and written back, a row with dates but no name or
// code refused, the start and end dates filling and checking each other, the
// pick lists naming the right code-list entries, a write that fails, and a
// screen opened without its list.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "editors/personnel/history/engine/PersonnelCodeLists.h"
#include "editors/personnel/history/forms/HistoryScreens.h"
#include "editors/personnel/history/forms/PersonnelCodeListScreen.h"
#include "editors/personnel/history/forms/tests/history_test.h"
#include "payrolldata/courses/Courses.h"

namespace pel::editors::personnel::history {
namespace {

namespace fs = std::filesystem;
namespace pd = pel::payrolldata;

// Drives the course and medical-check grids through their own screens over real files, then checks
// what the files hold. The fixture loads the code lists and a course file of two rows; a test
// queues a callback, shows the grid modally, and the callback edits, checks or saves before the
// form closes. Results leave the callback through captured locals, which often start at a value
// the expectations reject, so that a callback that did not run is noticed. Saved rows are read
// back through a second list object, so edits left in memory do not count. The grids and the
// code-list screen work on the lists of one holder.
constexpr std::int32_t kOwner = 123;

// The base constructor has already written lists 5, 7 and 8 to disk when this one runs, so the
// holder finds them at the first Get.
struct HistoryScreens : testing::HistoryTest {
  HistoryScreens() {
    // The holder owns both lists and hands out plain pointers. The course list and the screens
    // therefore look at the same objects, which the test of the related code list relies on.
    kinds = codes.Get(kCourseCodeList);
    firms = codes.Get(kFirmCodeList);
    courses = std::make_unique<pd::TExtObjectListKurs>(kOwner, 1, kinds, firms);
    EXPECT_TRUE(courses->EnsureFile());
    EXPECT_EQ(courses->Load(nullptr), core::LoadResult::Loaded);
    // The rows carry the codes of the course kind and the firm without their texts. The texts come
    // from the code lists: UHKCi 3 is shown as "Školení řidičů" and UHFCi 9 as "Autoškola Sever".
    EXPECT_TRUE(WriteRowsOverCourses(*courses,
                                     {{{"UHKCi", "3"}, {"Rev3UH01", "2026.01.10"}, {"Rev3UH02", "2026.01.11"},
                                       {"UH001", "Řidiči"}, {"UHFCi", "9"}},
                                      {{"UHKCi", "4"}, {"Rev3UH01", "2026.02.01"}, {"Rev3UH02", "2026.02.03"},
                                       {"UH001", "Svářeči"}, {"UHFCi", "8"}, {"UH003", "1200"}}},
                                     kinds, firms));
  }
  // A destructor's body runs before the members are destroyed, so a screen left open by a test
  // that stopped early is closed while its lists still exist.
  ~HistoryScreens() override {
    (void)CloseCourseHistory();
    (void)CloseMedicalCheckHistory();
  }

  // The callback must be queued before the modal call, because it runs inside that call's event
  // loop. It has finished when ShowCourseHistory returns, so a lambda may capture the test's
  // locals by reference. The closing answer, which asks for a reopening, is dropped here.
  void OpenCourses(const std::function<void(TuhnKovraRoluj&)>& during, bool read_only = false) {
    WhileShown<TuhnKovraRoluj>(&CourseHistoryScreen, during);
    ShowCourseHistory("W71T", read_only, "", {courses.get(), &codes}, nullptr, -1);
    (void)CloseCourseHistory();
  }

  // Name | code | course text | start | end of each course in the file.
  std::vector<std::string> StoredCourses() {
    // A fresh object with the same owner and file number reads the file again. Comparing with
    // `courses` would also pass for a change that was not written.
    pd::TExtObjectListKurs again(kOwner, 1, kinds, firms);
    EXPECT_EQ(again.Load(nullptr), core::LoadResult::Loaded);
    std::vector<std::string> out;
    for (int i = 0; i < again.Count(); ++i) {
      pd::Type_Kurs_obj& c = *again.ItemAt(i);
      out.push_back(c.ItemText("UH001") + "|" + c.ItemText("UHKCi") + "|" + c.ItemText("UHKTe") + "|" +
                    c.ItemText("Rev3UH01") + "|" + c.ItemText("Rev3UH02"));
    }
    return out;
  }

  // Uses the same owner and the same 1 as the course list's constructor, so it names the file that
  // list writes.
  std::string CoursePath() { return fixture.company().params().GetPersonnelEmployeeFilePath(kOwner, 1); }

  // Members are destroyed in reverse order, so `courses` goes before the holder whose lists it
  // points to. Keep `codes` declared ahead of it.
  TPersonnelCodeLists codes;
  pd::TExtObjectListCis* kinds = nullptr;
  pd::TExtObjectListCis* firms = nullptr;
  std::unique_ptr<pd::TExtObjectListKurs> courses;
};

TEST_F(HistoryScreens, CoursesAreShownAndANewRowIsAppendedOnSaving) {
  std::string title;
  std::vector<std::string> first_row;
  int rows = 0;
  OpenCourses([&](TuhnKovraRoluj& s) {
    title = s.Setup.Title;
    rows = s.GetDataRowCount();
    // Grid row 1 is the first course. Cell and Type add 1 to the column index, because column
    // indexes start at 0 while the data columns of the grid start at 1.
    for (const char* c : {"UHKTe", "UHKCi", "RevUH003", "Rev3UH01", "Rev3UH02", "UH001", "UHFTe", "UHFCi"})
      first_row.push_back(Cell(s, 1, c));
    s.Form->ZapVypEditClick();
    // The new course is typed into the trailing row, which has to exist before RowCount() - 1 can
    // be taken as its place.
    s.Form->EnsureTrailingRow();
    const int last = s.Form->Stringgrid->RowCount() - 1;
    Type(s, last, "UHKCi", "7");
    Type(s, last, "UHKTe", "BOZP");
    Type(s, last, "Rev3UH01", "2026.03.05");
    Type(s, last, "Rev3UH02", "2026.03.05");
    // The blanks at the end are typed on purpose: the stored name is expected without them.
    Type(s, last, "UH001", "Školení BOZP   ");
    Type(s, 1, "UH001", "Řidiči B");
    // The cells are written directly into the grid, so the test marks the screen as changed itself
    // before it saves.
    s.SetChangedFlag(true);
    s.Form->Edit.MUlozitZmenyClick();
  });
  EXPECT_EQ(title, kCourseHistoryTitle);
  EXPECT_EQ(rows, 2);
  EXPECT_EQ(first_row, (std::vector<std::string>{"Školení řidičů", "3", "0000.00.00", "2026.01.10", "2026.01.11",
                                                 "Řidiči", "Autoškola Sever", "9"}));
  EXPECT_EQ(StoredCourses(), (std::vector<std::string>{"Řidiči B|3|Školení řidičů|2026.01.10|2026.01.11",
                                                       "Svářeči|4|Svařování|2026.02.01|2026.02.03",
                                                       "Školení BOZP|7|BOZP|2026.03.05|2026.03.05"}));
  // The caller's own list must follow the save as well as the file: two rows at the start and one
  // appended make three.
  EXPECT_EQ(courses->Count(), 3);
  // The streamed text is evaluated only when the expectation fails. The vector then has an entry,
  // so front() is valid.
  EXPECT_TRUE(Messages().empty()) << Messages().front();
}

TEST_F(HistoryScreens, RemovingOneRowOfThreeRewritesTwoRecords) {
  OpenCourses([&](TuhnKovraRoluj& s) {
    s.Form->ZapVypEditClick();
    s.Form->EnsureTrailingRow();
    const int last = s.Form->Stringgrid->RowCount() - 1;
    // Just the code is typed, without UHKTe. The stored row still reads "BOZP", the text of entry
    // 7 in the course list.
    Type(s, last, "UHKCi", "7");
    Type(s, last, "UH001", "Třetí");
    Type(s, last, "Rev3UH01", "2026.03.01");
    Type(s, last, "Rev3UH02", "2026.03.02");
    s.SetChangedFlag(true);
    s.Form->Edit.MUlozitZmenyClick();
  });
  // The deletion below means something only with three rows in the file, so the test stops here if
  // the first save did not work.
  ASSERT_EQ(StoredCourses().size(), 3u);
  ASSERT_TRUE(Messages().empty()) << Messages().front();
  OpenCourses([&](TuhnKovraRoluj& s) {
    s.Form->ZapVypEditClick();
    // Of the three rows the first goes, so the file must shrink to two records with the later ones
    // moved up, and no remainder of the old third record may be read back.
    s.Form->DeleteRowsByList({1});
    s.SetChangedFlag(true);
    s.Form->Edit.MUlozitZmenyClick();
  });
  EXPECT_EQ(StoredCourses(), (std::vector<std::string>{"Svářeči|4|Svařování|2026.02.01|2026.02.03",
                                                       "Třetí|7|BOZP|2026.03.01|2026.03.02"}));
  EXPECT_EQ(courses->Count(), 2);
  EXPECT_TRUE(Messages().empty()) << Messages().front();
}

TEST_F(HistoryScreens, ACourseRowWithDatesButNoNameOrCodeIsNotSaved) {
  const std::vector<std::string> before = StoredCourses();
  bool accepted = true;
  int at_col = 0, at_row = 0, name_col = -1;
  std::vector<std::string> messages;
  OpenCourses([&](TuhnKovraRoluj& s) {
    s.Form->ZapVypEditClick();
    // Blanks, code 0 and "--" all stand for nothing entered. The row keeps its dates 2026.02.01
    // and 2026.02.03, so it is not an empty row that could be skipped.
    Type(s, 2, "UH001", "  ");
    Type(s, 2, "UHKCi", "0");
    Type(s, 2, "UHKTe", "--");
    s.SetChangedFlag(true);
    s.Form->Edit.MUlozitZmenyClick();
    // Taken before CheckBeforeSave is called directly, so that the list holds just what the save
    // reported.
    messages = Messages();
    // The direct call shows where the refusal points: grid row 2 and the name column, both counted
    // as the grid counts them.
    s.CheckBeforeSave(s.Form->Stringgrid, accepted, at_col, at_row);
    name_col = s.ColumnIndexByName("UH001") + 1;
    // Clears the changed flag so that the refused edit is not still pending when the form closes.
    s.SetChangedFlag(false);
  });
  EXPECT_EQ(messages, std::vector<std::string>{kCourseRowIncompleteText});
  EXPECT_FALSE(accepted);
  EXPECT_EQ(at_row, 2);
  EXPECT_EQ(at_col, name_col);
  EXPECT_EQ(StoredCourses(), before);
}

TEST_F(HistoryScreens, TheStartAndEndOfACourseFillAndCheckEachOther) {
  struct Step {
    const char* alias;
    std::string typed;
    const char* other;
    std::string other_before;
    bool accepted;
    std::string other_after;
    std::vector<std::string> messages;
  };
  // An empty partner is filled: a start of 2026.04.01 typed with a trailing blank puts 2026.04.01
  // into the end, and ".  ." counts as empty just like "". A filled partner is compared and stays
  // as it was, so the start 2026.04.10 is refused against the end 2026.04.09. The last step
  // refuses an empty RevUH003 as a bad date, whereas the medical checks accept it.
  const std::vector<Step> steps{
      {"Rev3UH01", "2026.04.01 ", "Rev3UH02", ".  .", true, "2026.04.01", {}},
      {"Rev3UH02", "2026.04.09", "Rev3UH01", "", true, "2026.04.09", {}},
      {"Rev3UH01", "2026.04.10", "Rev3UH02", "2026.04.09", false, "2026.04.09", {kStartAfterEndText}},
      {"Rev3UH02", "2026.04.08", "Rev3UH01", "2026.04.09", false, "2026.04.09", {kEndBeforeStartText}},
      {"RevUH003", ".  .", "Rev3UH01", "2026.04.09", false, "2026.04.09", {kBadDateText}},
  };
  OpenCourses([&](TuhnKovraRoluj& s) {
    for (const Step& st : steps) {
      SCOPED_TRACE(std::string(st.alias) + " " + st.typed);
      host->clear();
      // Sets the partner's cell for this step, since the steps share row 1 and an earlier one may
      // have filled it.
      Type(s, 1, st.other, st.other_before);
      std::string text = st.typed, message = "x";
      // Starts at the opposite of the expected answer, so the check has to set it. `message`
      // starts as "x" for the same reason: it must come back empty, with the wording going to the
      // dialog host instead.
      bool accepted = !st.accepted;
      s.CheckEditedCell(s.ColumnIndexByName(st.alias) + 1, 1, true, message, accepted, st.alias, text,
                        tableview::TRolTexts{}, tableview::TRolTexts{});
      EXPECT_EQ(accepted, st.accepted);
      EXPECT_EQ(message, "");
      EXPECT_EQ(Cell(s, 1, st.other), st.other_after);
      EXPECT_EQ(Messages(), st.messages);
    }
    s.SetChangedFlag(false);
  });
}

TEST_F(HistoryScreens, ADateTypedIntoTheGridFillsItsPartnerAndIsSaved) {
  bool start_ok = false, bad_ok = true;
  std::string end_after;
  OpenCourses([&](TuhnKovraRoluj& s) {
    s.Form->ZapVypEditClick();
    Type(s, 1, "Rev3UH02", ".  .");
    std::string start = "2026.05.04";
    // Goes through the grid's own commit instead of calling the check, so this also covers the way
    // from a typed text to the partner's cell.
    start_ok = s.Form->CheckAndCommitCell(s.ColumnIndexByName("Rev3UH01") + 1, 1, true, "Rev3UH01", start);
    end_after = Cell(s, 1, "Rev3UH02");
    // May has 31 days, so the 32nd is no date.
    std::string bad = "2026.05.32";
    bad_ok = s.Form->CheckAndCommitCell(s.ColumnIndexByName("Rev3UH02") + 1, 2, true, "Rev3UH02", bad);
    // Puts back the end that row 2 had in the file, so the save meets a valid date whatever the
    // refused commit left in the cell.
    Type(s, 2, "Rev3UH02", "2026.02.03");
    s.SetChangedFlag(true);
    s.Form->Edit.MUlozitZmenyClick();
  });
  EXPECT_TRUE(start_ok);
  EXPECT_EQ(end_after, "2026.05.04");
  EXPECT_FALSE(bad_ok);
  // A single message proves that the save which followed had nothing to report.
  EXPECT_EQ(Messages(), std::vector<std::string>{kBadDateText});
  EXPECT_EQ(StoredCourses().front(), "Řidiči|3|Školení řidičů|2026.05.04|2026.05.04");
}

TEST_F(HistoryScreens, PickListsNameTheEntriesTheirTextsShow) {
  int checked = 0;
  OpenCourses([&](TuhnKovraRoluj& s) {
    for (const char* alias : {"UHKTe", "UHKCi", "UHFTe", "UHFCi"}) {
      SCOPED_TRACE(alias);
      const int col = s.ColumnIndexByName(alias) + 1;
      // `col` is the grid's column, counted from 1, while Columns.Items counts from 0.
      const ui::TStringList* values = s.Columns.Items(col - 1)->ValueList;
      // A failed ASSERT leaves only this lambda, not the test. The total compared at the end shows
      // whether the loops ran to their end.
      ASSERT_NE(values, nullptr);
      for (int i = 0; i < static_cast<int>(values->size()); ++i) {
        std::string text;
        // Takes the object behind place i and turns it back into text. The two columns of one list
        // have different orders: place 1 is "BOZP" (number 7) among the texts but "3" among the
        // codes, so a lookup by the wrong order would name another entry.
        s.PickObjectToCellText(s.GetPickListObject(col, i, {}), alias, text);
        EXPECT_EQ(text, (*values)[static_cast<std::size_t>(i)]);
        ++checked;
      }
    }
    // Sorted, each by its own order; the places above still find the entries.
    EXPECT_EQ(*s.Columns.Items(s.ColumnIndexByName("UHKTe"))->ValueList,
              (std::vector<std::string>{"--", "BOZP", "Svařování", "Školení řidičů"}));
    EXPECT_EQ(*s.Columns.Items(s.ColumnIndexByName("UHKCi"))->ValueList,
              (std::vector<std::string>{"0", "3", "4", "7"}));
    // UH001 is free text without a pick list, so the text must be emptied and not left as "x".
    std::string none = "x";
    s.PickObjectToCellText(s.GetPickListObject(s.ColumnIndexByName("UH001") + 1, 0, {}), "UH001", none);
    EXPECT_EQ(none, "");
  });
  // The course list has three entries and "--", the firm list two and "--", and each is offered in
  // a text column and a code column: 8 + 6 = 14.
  EXPECT_EQ(checked, 2 * 4 + 2 * 3) << "every entry with its \"--\"";
}

// The medical checks pick the examination and the facility the same way.
TEST_F(HistoryScreens, MedicalCheckPickListsNameTheEntriesTheirTextsShow) {
  pd::TExtObjectListCis* checks_codes = codes.Get(kExaminationCodeList);
  // A list over file number 5 of the same employee, separate from the courses in file 1. It has no
  // rows yet, and the pick lists must be filled all the same.
  pd::TExtObjectListLekProhl checks(kOwner, 5, checks_codes, firms);
  ASSERT_TRUE(checks.EnsureFile());
  ASSERT_EQ(checks.Load(nullptr), core::LoadResult::Loaded);
  int checked = 0;
  WhileShown<TLekPKovraRoluj>(&MedicalCheckHistoryScreen, [&](TLekPKovraRoluj& s) {
    for (const char* alias : {"UHLPT", "UHLPC", "UHFTe", "UHFCi"}) {
      SCOPED_TRACE(alias);
      const int col = s.ColumnIndexByName(alias) + 1;
      ASSERT_GT(col, 0);
      const ui::TStringList* values = s.Columns.Items(col - 1)->ValueList;
      ASSERT_NE(values, nullptr);
      // More than one value means that real entries stand beside "--".
      EXPECT_GT(values->size(), 1u);
      for (int i = 0; i < static_cast<int>(values->size()); ++i) {
        std::string text;
        s.PickObjectToCellText(s.GetPickListObject(col, i, {}), alias, text);
        EXPECT_EQ(text, (*values)[static_cast<std::size_t>(i)]);
        ++checked;
      }
    }
  });
  ShowMedicalCheckHistory("W66T", true, "", {&checks, &codes}, nullptr, -1);
  (void)CloseMedicalCheckHistory();
  EXPECT_GT(checked, 0);
}

TEST_F(HistoryScreens, ACodeColumnOpensItsCodeListOverTheSameLists) {
  std::string code_list_title;
  pd::TExtObjectListCis* shown = nullptr;
  std::string kind_after;
  OpenCourses([&](TuhnKovraRoluj& s) {
    // Queued inside the outer callback, so it runs in the event loop of the code list that
    // OpenRelatedForm shows.
    WhileShown<TcnKovraRoluj>(&PersonnelCodeListScreen, [&](TcnKovraRoluj& c) {
      code_list_title = c.Setup.Title;
      shown = &c.List();
      c.Form->ZapVypEditClick();
      // Row 1 is the fixed "--", so row 2 is entry 3, the kind used by the first course.
      Type(c, 2, "Obsah", "Řidiči skupiny C");
      c.SetChangedFlag(true);
      c.Form->Edit.MUlozitZmenyClick();
    }, false);
    // The callback above closes the list without asking for a reopening. A close that answers true
    // means the list is to be opened again, and no second callback would be waiting to close it.
    s.OpenRelatedForm(53, true, s.GetDataFilter(), nullptr, -1, "UHKCi");
    // Read while the course grid is still open: the course must show the new text without being
    // loaded again.
    kind_after = s.Courses().ItemAt(0)->ItemText("UHKTe");
  });
  EXPECT_EQ(code_list_title, "Personální Číselník - Odborné kurzy");
  EXPECT_EQ(shown, kinds);
  EXPECT_EQ(kind_after, "Řidiči skupiny C");
  EXPECT_EQ(PersonnelCodeListScreen(), nullptr);
}

TEST_F(HistoryScreens, AWriteThatFailsAnswersFalseAndIsReported) {
  bool saved = true;
  std::vector<std::string> messages;
  OpenCourses([&](TuhnKovraRoluj& s) {
    s.Form->ZapVypEditClick();
    Type(s, 1, "UH001", "Jinak");
    fs::remove(CoursePath());
    // A folder under the file's name makes the write fail without depending on access rights.
    fs::create_directory(CoursePath());
    // Called directly so that its answer can be read.
    saved = s.SaveChanges();
    messages = Messages();
    s.SetChangedFlag(false);
  });
  EXPECT_FALSE(saved);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find(CoursePath()), std::string::npos) << messages[0];
}

TEST_F(HistoryScreens, MedicalChecksClearADueDateAndKeepTheirRows) {
  pd::TExtObjectListCis* checks_codes = codes.Get(kExaminationCodeList);
  pd::TExtObjectListLekProhl checks(kOwner, 5, checks_codes, firms);
  ASSERT_TRUE(checks.EnsureFile());
  ASSERT_EQ(checks.Load(nullptr), core::LoadResult::Loaded);
  ASSERT_TRUE(WriteRowsOverExaminations(checks, {{{"UHLPC", "2"}, {"Rev2UH01", "2026.01.15"}, {"UHFCi", "8"}}},
                                        checks_codes, firms));
  // `refused_empty_name` receives the accepted flag of CheckBeforeSave, so false is the refusal.
  bool cleared = false, refused_empty_name = true;
  std::string due = ".  .";
  std::vector<std::string> messages;
  WhileShown<TLekPKovraRoluj>(&MedicalCheckHistoryScreen, [&](TLekPKovraRoluj& s) {
    std::string message;
    // The empty date mask is accepted here and turned into an empty string, so a due date can be
    // taken away.
    s.CheckEditedCell(s.ColumnIndexByName("RevUH003") + 1, 1, true, message, cleared, "RevUH003", due, {}, {});
    s.Form->ZapVypEditClick();
    Type(s, 1, "UHLPC", "5");
    Type(s, 1, "UH001", "Periodická");
    s.SetChangedFlag(true);
    // This save must succeed without a message. The one message expected below belongs to the
    // second save.
    s.Form->Edit.MUlozitZmenyClick();
    // Then the code and name go: the row with its date is refused.
    Type(s, 1, "UHLPC", "");
    Type(s, 1, "UH001", "");
    s.SetChangedFlag(true);
    s.Form->Edit.MUlozitZmenyClick();
    messages = Messages();
    int col = 0, row = 0;
    s.CheckBeforeSave(s.Form->Stringgrid, refused_empty_name, col, row);
    s.SetChangedFlag(false);
  });
  ShowMedicalCheckHistory("W66T", false, "", {&checks, &codes}, nullptr, -1);
  (void)CloseMedicalCheckHistory();
  EXPECT_TRUE(cleared);
  EXPECT_EQ(due, "");
  EXPECT_FALSE(refused_empty_name);
  EXPECT_EQ(messages, (std::vector<std::string>{kExaminationRowIncompleteText}));
  pd::TExtObjectListLekProhl again(kOwner, 5, checks_codes, firms);
  // The file must still hold the first save: code 5 with its text and name, and the date that was
  // not touched.
  ASSERT_EQ(again.Load(nullptr), core::LoadResult::Loaded);
  ASSERT_EQ(again.Count(), 1);
  EXPECT_EQ(again.ItemAt(0)->ItemText("UHLPT"), "Periodická prohlídka");
  EXPECT_EQ(again.ItemAt(0)->ItemText("UH001"), "Periodická");
  EXPECT_EQ(again.ItemAt(0)->ItemText("Rev2UH01"), "2026.01.15");
}

TEST_F(HistoryScreens, WithoutItsListsNoFormIsShown) {
  const std::string medical = std::string("Chyba při načítání dat do formuláře: ") + kExaminationHistoryTitle +
                              "\r- formulář nebude spuštěn";
  const std::string course = std::string("Chyba při načítání dat do formuláře: ") + kCourseHistoryTitle +
                             "\r- formulář nebude spuštěn";
  // First the list of checks is null, then the code-list holder is. In both cases the load message
  // appears, no screen remains, and the close has nothing to close and answers false.
  ShowMedicalCheckHistory("W66T", false, "", {nullptr, &codes}, nullptr, -1);
  EXPECT_EQ(MedicalCheckHistoryScreen(), nullptr);
  EXPECT_FALSE(CloseMedicalCheckHistory());
  ShowCourseHistory("W71T", false, "", {courses.get(), nullptr}, nullptr, -1);
  EXPECT_EQ(CourseHistoryScreen(), nullptr);
  EXPECT_FALSE(CloseCourseHistory());
  // A firm code list that cannot be read: its file is damaged.
  TPersonnelCodeLists unreadable;
  // `codes` has the firm list in memory since the fixture was built and would not notice the
  // damage. The new holder has read nothing yet, so it must go to the file.
  std::ofstream(pd::PersonnelCodeListPath(kFirmCodeList), std::ios::binary | std::ios::trunc) << "xyz";
  ShowCourseHistory("W71T", false, "", {courses.get(), &unreadable}, nullptr, -1);
  EXPECT_EQ(CourseHistoryScreen(), nullptr);
  const std::vector<std::string> messages = Messages();
  // Reading the damaged list may add messages of its own, so the count is a lower bound and the
  // load message is looked for at the end.
  ASSERT_GE(messages.size(), 3u);
  EXPECT_EQ(messages[0], medical);
  EXPECT_EQ(messages[1], course);
  EXPECT_EQ(messages.back(), course);
}

}  // namespace
}  // namespace pel::editors::personnel::history
