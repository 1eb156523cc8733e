// The history grids' rules over real course and medical-check files: the
// date cells (the course start and end filling and checking each other, a
// medical-check date that may be cleared), the row that may not be saved,
// the rows replacing the list position by position, a write that fails, and
// the personnel code lists read once by number.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "editors/personnel/history/engine/HistoryRows.h"
#include "editors/personnel/history/engine/PersonnelCodeLists.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/codelists/NumberedCodeLists.h"
#include "payrolldata/courses/Courses.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "samples/CompanyFixture.h"

namespace pel::editors::personnel::history {
namespace {

namespace fs = std::filesystem;
namespace pd = pel::payrolldata;

// Runs each case through CheckHistoryDateCell and compares the answer as well as both cells, since
// the check may rewrite the typed text and the partner.
TEST(HistoryDateCells, CourseAndExaminationDates) {
  struct Case {
    THistoryKind kind;
    const char* alias;
    std::string text;
    std::string partner;
    bool accepted;
    std::string message, text_after, partner_after;
  };
  const auto C = THistoryKind::Courses;
  const auto E = THistoryKind::Examinations;
  const std::vector<Case> cases{
      // A start typed while the end is empty gives the end the same date, and the other way round.
      {C, "Rev3UH01", " 2026.03.12 ", "", true, "", "2026.03.12", "2026.03.12"},
      {C, "Rev3UH02", "2026.03.14", ".  .", true, "", "2026.03.14", "2026.03.14"},
      {C, "Rev3UH01", "2026.03.14", "2026.03.14", true, "", "2026.03.14", "2026.03.14"},
      {C, "Rev3UH01", "2026.03.15", "2026.03.14", false, kStartAfterEndText, "2026.03.15", "2026.03.14"},
      {C, "Rev3UH02", "2026.03.13", "2026.03.14", false, kEndBeforeStartText, "2026.03.13", "2026.03.14"},
      {C, "Rev3UH02", "2026.03.20", "2026.03.14", true, "", "2026.03.20", "2026.03.14"},
      {C, "Rev3UH01", "2026.02.30", "", false, kBadDateText, "2026.02.30", ""},
      // A course's due date cleared to the mask is no date.
      {C, "RevUH003", ".  .", "", false, kBadDateText, ".  .", ""},
      {C, "RevUH003", "", "", false, kBadDateText, "", ""},
      {C, "RevUH003", "2026.06.30", "", true, "", "2026.06.30", ""},
      // A medical check's dates may be cleared.
      {E, "RevUH003", " .  . ", "", true, "", "", ""},
      {E, "Rev2UH01", "0000.00.00", "", true, "", "", ""},
      {E, "Rev2UH01", "2026.13.01", "", false, kBadDateText, "2026.13.01", ""},
      {E, "Rev2UH01", "2026.04.01", "", true, "", "2026.04.01", ""},
      // Other columns are not dates.
      {C, "UH001", " Svařování ", "", true, "", " Svařování ", ""},
      {E, "Rev3UH01", "nic", "", true, "", "nic", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.alias) + " '" + c.text + "' / '" + c.partner + "'");
    // Copies, because the check changes both strings and the expectations below still need the
    // values the case started with.
    std::string text = c.text, partner = c.partner;
    const TDateCellCheck r = CheckHistoryDateCell(c.kind, c.alias, text, &partner);
    EXPECT_EQ(r.accepted, c.accepted);
    EXPECT_EQ(r.message, c.message);
    EXPECT_EQ(text, c.text_after);
    EXPECT_EQ(partner, c.partner_after);
    // The expected flag is derived: the partner cell changes only when it is filled. With
    // 2026.03.14 typed against an equal partner nothing changes, so the flag stays false.
    EXPECT_EQ(r.partner_filled, c.partner != c.partner_after);
  }
}

// The done date makes a row count: one without it passes even when name and code are missing. A
// name or a code other than "0" is enough by itself.
TEST(HistoryRowsBeforeSave, ARowWithADateNeedsANameOrACode) {
  struct Case {
    std::vector<TRowKey> rows;
    int first_incomplete;
  };
  // In the third case the first row has a name and the second a code, so the answer is index 2.
  // The second case shows that cells holding only spaces count as empty.
  const std::vector<Case> cases{
      {{{"2026.03.12", "", "0"}}, 0},
      {{{"2026.03.12", "  ", " "}}, 0},
      {{{"2026.03.12", "Svařování", "0"}, {"2026.03.12", "", "3"}, {"2026.04.01", "", ""}}, 2},
      {{{"", "", ""}, {".  .", "", "0"}, {" 2026.03.12", "", "12"}}, -1},
      {{}, -1},
  };
  for (std::size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(FirstIncompleteRow(cases[i].rows), cases[i].first_incomplete) << "case " << i;
}

// The price becomes "0" only for courses; a medical check's empty UH003 stays empty. The code
// columns become "0" in both grids.
TEST(HistoryStoredCells, TrailingSpacesGoAndEmptyNumbersBecomeZero) {
  const auto C = THistoryKind::Courses;
  const auto E = THistoryKind::Examinations;
  EXPECT_EQ(StoredCellText(C, "UH001", "  Svařování  "), "  Svařování");
  EXPECT_EQ(StoredCellText(C, "UH003", "   "), "0");
  EXPECT_EQ(StoredCellText(E, "UH003", ""), "");
  EXPECT_EQ(StoredCellText(C, "UHKCi", ""), "0");
  EXPECT_EQ(StoredCellText(E, "UHLPC", " "), "0");
  EXPECT_EQ(StoredCellText(E, "Rev2UH01", ""), "");
  EXPECT_TRUE(FollowsFromCode(C, "UHKTe"));
  EXPECT_TRUE(FollowsFromCode(E, "UHLPT"));
  EXPECT_TRUE(FollowsFromCode(E, "UHFTe"));
  EXPECT_FALSE(FollowsFromCode(C, "UHKCi"));
}

// Gives each write test a sample company, a recording dialog host and two small code lists, so
// that messages can be counted and code texts looked up without reading the lists from disk.
class HistoryWrites : public ::testing::Test {
 protected:
  void SetUp() override {
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    auto h = std::make_unique<platform::RecordingDialogHost>();
    // The raw pointer is taken before ownership moves to the scoped host; afterwards h is null and
    // the tests could no longer reach the recorded entries.
    host = h.get();
    dialogs = std::make_unique<platform::ScopedDialogHost>(std::move(h));
    // Entry 0 gives the "--" text that a row with a cleared code shows after it is read back.
    kinds.SetEntry(0, "--");
    kinds.SetEntry(3, "Školení řidičů");
    kinds.SetEntry(4, "Svařování");
    firms.SetEntry(0, "--");
    firms.SetEntry(8, "Poliklinika Jih");
  }

  // A course row: name, course code, start, end, firm code, price.
  static TRowCells Row(const std::string& name, const std::string& code, const std::string& start,
                       const std::string& end, const std::string& firm = "8", const std::string& price = "") {
    // The two "ignored" texts must never reach the file: the write skips these columns, and the
    // tests expect the texts of the code lists in their place.
    return {{"UHKTe", "ignored"}, {"UHKCi", code},      {"RevUH003", "2026.01.31"},
            {"Rev3UH01", start},  {"Rev3UH02", end},    {"UH001", name},
            {"UHFTe", "ignored"}, {"UHFCi", firm},      {"UH003", price}};
  }

  // The file's courses read anew: name, code and kind text, start.
  std::vector<std::string> Stored() {
    // A separate list object, so the result comes from the file and not from the records the write
    // left in memory.
    pd::TExtObjectListKurs again(kOwner, 1, &kinds, &firms);
    EXPECT_EQ(again.Load(nullptr), core::LoadResult::Loaded);
    std::vector<std::string> out;
    for (int i = 0; i < again.Count(); ++i) {
      pd::Type_Kurs_obj& c = *again.ItemAt(i);
      out.push_back(c.ItemText("UH001") + "|" + c.ItemText("UHKCi") + "|" + c.ItemText("UHKTe") + "|" +
                    c.ItemText("Rev3UH01") + "|" + c.ItemText("UHFTe"));
    }
    return out;
  }

  std::unique_ptr<pd::TExtObjectListKurs> Loaded() {
    auto list = std::make_unique<pd::TExtObjectListKurs>(kOwner, 1, &kinds, &firms);
    // Only EXPECT checks are possible here, because the ASSERT macros return without a value and
    // this function returns the list.
    EXPECT_TRUE(list->EnsureFile());
    EXPECT_EQ(list->Load(nullptr), core::LoadResult::Loaded);
    return list;
  }

  static constexpr std::int32_t kOwner = 123;
  samples::CompanyFixture company{{.company = 4, .month = 3}};
  // Not owned; it points into the host held by dialogs and is valid only after SetUp.
  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> dialogs;
  pd::TExtObjectListCis kinds{5};
  pd::TExtObjectListCis firms{8};
};

// Takes one employee's file through growing, shrinking and emptying, reading it back after each
// write. The steps build on each other: every block starts from the records the one before it
// stored.
TEST_F(HistoryWrites, RowsReplaceTheListByPositionAndTheFileFollows) {
  {
    auto list = Loaded();
    ASSERT_TRUE(WriteRowsOverCourses(*list, {Row("A", "3", "2026.03.01", "2026.03.02"), Row("B", "4", "", "")},
                                     &kinds, &firms));
  }
  // The kind and firm texts follow from the codes 3, 4 and 8, and the empty start date of B reads
  // back as 0000.00.00.
  EXPECT_EQ(Stored(), (std::vector<std::string>{"A|3|Školení řidičů|2026.03.01|Poliklinika Jih",
                                                "B|4|Svařování|0000.00.00|Poliklinika Jih"}));
  {
    // Three rows over two records: the third is appended.
    auto list = Loaded();
    ASSERT_TRUE(WriteRowsOverCourses(*list,
                                     {Row("A2", "3", "2026.03.01", "2026.03.02"), Row("B2", "4", "", ""),
                                      Row("C", "", "2026.05.01", "2026.05.01", "")},
                                     &kinds, &firms));
    EXPECT_EQ(list->Count(), 3);
  }
  // C was written with empty codes for course and firm; both were stored as "0", so both texts
  // read "--".
  EXPECT_EQ(Stored(), (std::vector<std::string>{"A2|3|Školení řidičů|2026.03.01|Poliklinika Jih",
                                                "B2|4|Svařování|0000.00.00|Poliklinika Jih",
                                                "C|0|--|2026.05.01|--"}));
  {
    // One row of three removed: the last record goes, the first two are rewritten.
    auto list = Loaded();
    // Rows are matched by position, not by identity: record 2 is deleted, then C3 overwrites the
    // record that held B2 and A3 the one that held A2.
    ASSERT_TRUE(WriteRowsOverCourses(*list, {Row("A3", "4", "", ""), Row("C3", "3", "", "")}, &kinds, &firms));
  }
  EXPECT_EQ(Stored(),
            (std::vector<std::string>{"A3|4|Svařování|0000.00.00|Poliklinika Jih",
                                      "C3|3|Školení řidičů|0000.00.00|Poliklinika Jih"}));
  {
    auto list = Loaded();
    // With no rows the loop only deletes, index 1 and then index 0, and the empty list is still
    // saved.
    ASSERT_TRUE(WriteRowsOverCourses(*list, {}, &kinds, &firms));
  }
  EXPECT_TRUE(Stored().empty());
  // The length of a single record remains, which shows that the file was cut down and that no
  // deleted course was left behind.
  EXPECT_EQ(fs::file_size(company.params().GetPersonnelEmployeeFilePath(kOwner, 1)),
            static_cast<std::uintmax_t>(pd::kUzBudHistRecordLength))
      << "only the label is left";
  // None of the successful writes and reads above may have raised a message.
  EXPECT_TRUE(host->entries().empty());
}

// Checks the price as a number after a round trip through the file: the empty text reads back as
// 0, and "1250 " loses its trailing space and reads as 1250.
TEST_F(HistoryWrites, AnEmptyPriceIsStoredAsZero) {
  auto list = Loaded();
  ASSERT_TRUE(WriteRowsOverCourses(*list, {Row("A", "3", "", "", "8", ""), Row("B", "3", "", "", "8", "1250 ")},
                                   &kinds, &firms));
  pd::TExtObjectListKurs again(kOwner, 1, &kinds, &firms);
  ASSERT_EQ(again.Load(nullptr), core::LoadResult::Loaded);
  ASSERT_EQ(again.Count(), 2);
  EXPECT_DOUBLE_EQ(again.ItemAt(0)->ItemValue("UH003"), 0.0);
  EXPECT_DOUBLE_EQ(again.ItemAt(1)->ItemValue("UH003"), 1250.0);
}

// Covers both lists, each with its own file. The file is replaced by a directory of the same name,
// which makes opening it for writing fail.
TEST_F(HistoryWrites, AFailedWriteAnswersFalseAfterTheListsMessage) {
  auto list = Loaded();
  // This first write has to succeed, so that the failure further down can only come from the
  // changed path.
  ASSERT_TRUE(WriteRowsOverCourses(*list, {Row("A", "3", "", "")}, &kinds, &firms));
  // The file turns into a folder: nothing can be written there any more.
  const std::string path = company.params().GetPersonnelEmployeeFilePath(kOwner, 1);
  fs::remove(path);
  fs::create_directory(path);
  EXPECT_FALSE(WriteRowsOverCourses(*list, {Row("B", "4", "", "")}, &kinds, &firms));
  // Exactly one message: the list reports the failure itself, and the write adds none of its own.
  EXPECT_EQ(host->entries().size(), 1u);

  pd::TExtObjectListLekProhl checks(kOwner, 5, &kinds, &firms);
  ASSERT_TRUE(checks.EnsureFile());
  ASSERT_EQ(checks.Load(nullptr), core::LoadResult::Loaded);
  const std::string checks_path = company.params().GetPersonnelEmployeeFilePath(kOwner, 5);
  fs::remove(checks_path);
  fs::create_directory(checks_path);
  EXPECT_FALSE(WriteRowsOverExaminations(checks, {{{"UHLPC", "3"}, {"Rev2UH01", "2026.04.01"}}}, &kinds, &firms));
  // The count runs on through the test, so 2 means one further message for the medical checks.
  EXPECT_EQ(host->entries().size(), 2u);
}

// Writes one medical check and reads it back with a second list object, to show that codes, texts
// and dates survive the file.
TEST_F(HistoryWrites, ExaminationRowsKeepTheirCodesAndDates) {
  pd::TExtObjectListLekProhl checks(kOwner, 5, &kinds, &firms);
  ASSERT_TRUE(checks.EnsureFile());
  ASSERT_EQ(checks.Load(nullptr), core::LoadResult::Loaded);
  ASSERT_TRUE(WriteRowsOverExaminations(
      checks,
      {{{"UHLPT", "x"}, {"UHLPC", "4"}, {"RevUH003", ""}, {"Rev2UH01", "2026.04.01"}, {"UH001", "Vstupní  "},
        {"UHFTe", "x"}, {"UHFCi", "8"}}},
      &kinds, &firms));
  pd::TExtObjectListLekProhl again(kOwner, 5, &kinds, &firms);
  ASSERT_EQ(again.Load(nullptr), core::LoadResult::Loaded);
  ASSERT_EQ(again.Count(), 1);
  pd::Type_LekProhl_obj& c = *again.ItemAt(0);
  // Comes from code 4 in the fixture's kinds, which serves both grids here; the "x" given for the
  // text column was skipped.
  EXPECT_EQ(c.ItemText("UHLPT"), "Svařování");
  EXPECT_EQ(c.ItemText("UHFTe"), "Poliklinika Jih");
  EXPECT_EQ(c.ItemText("Rev2UH01"), "2026.04.01");
  // The two trailing spaces of "Vstupní  " were dropped before storing.
  EXPECT_EQ(c.ItemText("UH001"), "Vstupní");
}

TEST(PersonnelCodeListTitles, ByNumberAndPick) {
  struct Case {
    int number;
    bool pick;
    std::string title;
  };
  // Covers the edges of the numbering: 9 and 11 name no list and get the general title, 99 is the
  // last number to get it, and 100 gets none. List 2 keeps the trailing space of its table entry.
  const std::vector<Case> cases{
      {5, false, "Personální Číselník - Odborné kurzy"},
      {5, true, "Personální Číselník - Odborné kurzy  - výběr"},
      {2, false, "Personální Číselník - Pracoviště "},
      {10, false, "GUID identifikátory formulářů JMHZ (999999 je pro souhrn)"},
      {9, false, " Číselník"},
      {11, true, " Číselník  - výběr"},
      {99, false, " Číselník"},
      {100, false, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(PersonnelCodeListTitle(c.number, c.pick), c.title) << c.number;
  const TPersonnelCodeListInfo* firms = FindPersonnelCodeList(8);
  ASSERT_NE(firms, nullptr);
  EXPECT_EQ(firms->form, 68);
  EXPECT_STREQ(firms->table_code, "W69T");
  EXPECT_EQ(FindPersonnelCodeList(9), nullptr);
  // The zeros and the second 5 drop out, and the rest keeps the order of marking: 5, 3, 12.
  EXPECT_EQ(ChosenCodes({0, 5, 3, 5, 0, 12}), (std::vector<int>{5, 3, 12}));
}

// Shows when the holder reads and that it reads once: an entry saved after the holder was made is
// still found, and a file deleted after the first Get does not matter.
TEST(PersonnelCodeListHolder, AListIsReadOnceAndKept) {
  samples::CompanyFixture company{{.company = 4, .month = 3}};
  // Made before the entry is written: the list is read when first asked for.
  TPersonnelCodeLists lists;
  {
    // Writes the entry through a list of its own, closed before the holder reads, so the text can
    // reach the holder only through the file.
    pd::TExtObjectListPersCis courses(kCourseCodeList);
    ASSERT_EQ(courses.Load(nullptr), core::LoadResult::Loaded);
    courses.SetEntry(3, "Školení řidičů");
    ASSERT_TRUE(courses.BeginEdit());
    ASSERT_TRUE(courses.SaveAll());
    courses.EndEdit();
  }
  pd::TExtObjectListCis* first = lists.Get(kCourseCodeList);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->ContentByNumber(3), "Školení řidičů");
  // Gone from the disk: the second opening still has the list it read.
  fs::remove(pd::PersonnelCodeListPath(kCourseCodeList));
  // Comparing pointers proves that the same object is returned, not an equal one read again.
  EXPECT_EQ(lists.Get(kCourseCodeList), first);
  // A number missing from the table gives null, without a slot being touched.
  EXPECT_EQ(lists.Get(9), nullptr);
}

}  // namespace
}  // namespace pel::editors::personnel::history
