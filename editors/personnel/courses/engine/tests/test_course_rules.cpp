// The rules of the courses page without a window: the navigator's counter
// and buttons, what a stored record must hold, the order of the actual
// dates, the next due date of a repeat, and the numbering of templates and
// courses for several employees with what their members receive.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <memory>
#include <string>

#include "core/dates/S_DATETEXT.h"
#include "editors/personnel/courses/engine/CourseRules.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/codelists/NumberedCodeLists.h"
#include "payrolldata/courses/Courses.h"
#include "records/dfd/DFDFiles.h"
#include "samples/CompanyFixture.h"
#include "testsupport/fixtures/recording_dialog_host.h"

namespace pel::editors::personnel::courses {
namespace {

// A new multi course as the templates window makes it: the template's
// code, text and firm, the due date and the members; the list of kind 3
// writes the member file and gives each member the course when it is added.
bool AppendMultiCourse(payrolldata::TExtObjectListKurs& multi, const payrolldata::TKursImage& from,
                       core::TYPDATUM due, master::TExtObjectListKmen* members) {
  // Starting from a cleared image, only kind, firm and name come from the template; the due date
  // is the caller's and the number the multi list's, not the template's.
  payrolldata::TKursImage image;
  payrolldata::ClearNewCourseImage(image);
  image.kind = from.kind;
  image.company = from.company;
  image.SetName(from.Name());
  image.SetDate(1, due);
  image.SetCourseNumber(NextCourseNumber(multi));
  // The members are borrowed, not handed over: callers pass the address of a local list, which may
  // be empty, or nullptr.
  image.participants = members;
  return multi.AddRecord(image);
}


// Each row gives the position before the step and the state expected after it. The rows cover
// stepping off either end, where the index stays put (index 14 of 15 stepping on remains 015/015),
// a single record with both directions disabled, and an empty list, which drops a leftover index
// of 5 to 0.
TEST(CourseNavigator, CounterAndButtonsFollowTheStep) {
  struct Case {
    int index, count, step;
    int want_index;
    const char* counter;
    bool back, forward, records;
  } cases[] = {
      {0, 0, kStepLast, 0, "počet:0", false, false, false},
      {5, 0, kStepStay, 0, "počet:0", false, false, false},
      {1, 15, kStepStay, 1, "002/015", true, true, true},
      {4, 15, kStepFirst, 0, "001/015", false, true, true},
      {0, 15, kStepPrevious, 0, "001/015", false, true, true},
      {14, 15, kStepNext, 14, "015/015", true, false, true},
      {3, 15, kStepLast, 14, "015/015", true, false, true},
      {0, 1, kStepStay, 0, "001/001", false, false, true},
      // A record being entered stands behind the last one.
      {3, 3, kStepStay, 3, "004/003", true, false, true},
      {3, 3, kStepPrevious, 2, "003/003", true, false, true},
  };
  for (const Case& c : cases) {
    const TNavigatorState s = StepNavigator(c.index, c.count, c.step);
    SCOPED_TRACE(std::to_string(c.index) + " of " + std::to_string(c.count) + " step " + std::to_string(c.step));
    EXPECT_EQ(s.index, c.want_index);
    EXPECT_EQ(s.counter, c.counter);
    EXPECT_EQ(s.back_enabled, c.back);
    EXPECT_EQ(s.forward_enabled, c.forward);
    EXPECT_EQ(s.has_records, c.records);
  }
}

// Chains the two functions. With index 2 removed, 2 records remain and min(2, 1) gives index 1,
// shown as 002/002. Removing index 0 leaves the index alone, so the former second record moves up
// under it as 001/002.
TEST(CourseNavigator, RemovingTheLastOfThreeStepsBackRemovingTheOnlyEmpties) {
  EXPECT_EQ(StepNavigator(IndexAfterRemoval(2, 2), 2, kStepStay).counter, "002/002");
  EXPECT_EQ(StepNavigator(IndexAfterRemoval(0, 2), 2, kStepStay).counter, "001/002");
  EXPECT_EQ(StepNavigator(IndexAfterRemoval(0, 0), 0, kStepStay).counter, "počet:0");
}

// The second and sixth rows differ only in the due date: with a firm but no name, a date leads to
// NeedsName, while without a date the record is accepted. Either a text or a code serves as the
// name.
TEST(CourseRecordCheck, ADateNeedsANameAndAnEmptyRecordIsRefused) {
  struct Case {
    bool due, text_empty, code_empty, firm_empty;
    TRecordCheck want;
  } cases[] = {
      {true, true, true, true, TRecordCheck::NeedsName},
      {true, true, true, false, TRecordCheck::NeedsName},
      {true, false, true, true, TRecordCheck::Accepted},
      {true, true, false, true, TRecordCheck::Accepted},
      {false, true, true, true, TRecordCheck::Nothing},
      {false, true, true, false, TRecordCheck::Accepted},
      {false, false, true, true, TRecordCheck::Accepted},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CheckRequiredRecord(c.due, c.text_empty, c.code_empty, c.firm_empty), c.want)
        << c.due << c.text_empty << c.code_empty << c.firm_empty;
  // Each search text occurs in only one of the two wordings, so this also proves that
  // medical_check picks the right one.
  EXPECT_NE(RefusalText(TRecordCheck::NeedsName, false).find("obecný název kurzu"), std::string::npos);
  EXPECT_NE(RefusalText(TRecordCheck::NeedsName, true).find("datum pro prohlídku"), std::string::npos);
  EXPECT_EQ(RefusalText(TRecordCheck::Accepted, true), "");
  EXPECT_TRUE(NothingToComplete(false, true, true));
  EXPECT_FALSE(NothingToComplete(false, true, false));
}

// A row expects a wrong order, a fill or neither, but not both, because the order is compared only
// once both dates are present. Swapped dates are reported whichever field is left. The mask of
// dots and blanks is read like an empty field.
TEST(CourseActualDates, LeavingOneFieldFillsTheEmptyOtherOrChecksTheOrder) {
  struct Case {
    const char *from, *to;
    bool leaving_from;
    bool wrong;
    const char* fill;
  } cases[] = {
      {"12.03.2026", "", true, false, "12.03.2026"},
      {"", "12.03.2026", false, false, "12.03.2026"},
      {"  .  .    ", "12.03.2026", false, false, "12.03.2026"},
      {"15.03.2026", "12.03.2026", true, true, ""},
      {"15.03.2026", "12.03.2026", false, true, ""},
      {"12.03.2026", "12.03.2026", true, false, ""},
      {"28.12.2025", "02.01.2026", true, false, ""},  // the year decides, not the day
      {"02.01.2026", "28.12.2025", false, true, ""},
      {"", "", true, false, ""},
      {"", "12.03.2026", true, false, ""},  // leaving the empty OD leaves DO alone
  };
  for (const Case& c : cases) {
    const TDateOrderResult r = CheckActualDateOrder(c.from, c.to, c.leaving_from);
    EXPECT_EQ(r.wrong_order, c.wrong) << c.from << " / " << c.to;
    EXPECT_EQ(r.fill_other, c.fill) << c.from << " / " << c.to;
  }
  EXPECT_TRUE(ActualDatesOutOfOrder("15.03.2026", "12.03.2026"));
  EXPECT_FALSE(ActualDatesOutOfOrder("15.03.2026", ""));
}

// The cut day is carried from month to month and not restored. For 31.08.2026 plus 18 months and 2
// years, September gives 30, February 2027 cuts it to 28, and it is still 28 in the leap February
// of 2028; two years on that makes 28.02.2030.
TEST(CourseActualDates, TheNextDueDateStepsMonthsThenYearsCuttingTheDay) {
  struct Case {
    core::TYPDATUM actual;
    int months, years;
    const char* want;
  } cases[] = {
      {{31, 1, 2026}, 3, 0, "28.04.2026"},  // 28.02 first, then kept
      {{31, 1, 2026}, 0, 1, "31.01.2027"},
      {{31, 1, 2028}, 1, 0, "29.02.2028"},
      {{29, 2, 2028}, 0, 1, "28.02.2029"},
      {{15, 11, 2026}, 3, 0, "15.02.2027"},
      {{31, 8, 2026}, 18, 2, "28.02.2030"},
      {{31, 1, 2026}, 0, 0, "31.01.2026"},
      {core::EmptyDate(), 3, 0, ""},
  };
  // DateToDotTextBlank is used for the comparison because the last row expects an empty date to
  // give an empty text.
  for (const Case& c : cases)
    EXPECT_EQ(core::DateToDotTextBlank(NextDueDate(c.actual, c.months, c.years)), c.want)
        << core::DateToDotText(c.actual) << " +" << c.months << "m +" << c.years << "y";
  EXPECT_EQ(LeadingNumber("12"), 12);
  EXPECT_EQ(LeadingNumber("18 měsíců"), 18);
  EXPECT_EQ(LeadingNumber(""), 0);
  EXPECT_EQ(LeadingNumber("x3"), 0);
}

// ---- templates and multi courses over the files of a company ----------------------

class MultiCourses : public ::testing::Test {
 protected:
  void SetUp() override {
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    auto h = std::make_unique<platform::RecordingDialogHost>();
    // The pointer has to be taken before the move, which leaves h empty and hands the object to
    // dialogs.
    host = h.get();
    dialogs = std::make_unique<platform::ScopedDialogHost>(std::move(h));
    // Template looks up numbers 3 and 8, so these entries must exist before a test calls it.
    kinds.SetEntry(0, "--");
    kinds.SetEntry(3, "Školení řidičů");
    firms.SetEntry(0, "--");
    firms.SetEntry(8, "Autoškola Jih");
    for (std::int32_t id : {41, 42, 43}) {
      master::KmenImage image;
      image.m().set_i32(master::kmen::ID_ZAM, id);
      staff.Add(master::Type_Kmen_obj::CreateFromRecord(image));
    }
    // Two tests expect no entries at all at their end, so whatever the set-up caused must be
    // dropped first.
    host->clear();  // the bare master records' own notes
  }

  payrolldata::TKursImage Template(const std::string& name) {
    payrolldata::TKursImage image;
    payrolldata::ClearNewCourseImage(image);
    image.SetName(name);
    image.kind = kinds.FindByNumber(3);
    image.company = firms.FindByNumber(8);
    return image;
  }

  // Declared first, so it is set up before the lists below and torn down after them.
  samples::CompanyFixture company{{.company = 4, .month = 3}};
  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> dialogs;
  payrolldata::TExtObjectListCis kinds{5};
  payrolldata::TExtObjectListCis firms{8};
  master::TExtObjectListKmen staff;
};

// The next number depends on the last one given, not on the records present: two adds bring it to
// 2, both deletes leave it there, and the fresh load offers 3.
TEST_F(MultiCourses, TemplatesAreNumberedOnwardsEvenAfterDeletes) {
  payrolldata::TExtObjectListKurs templates(0, 4, &kinds, &firms);
  ASSERT_EQ(templates.Load(nullptr), core::LoadResult::Loaded);
  EXPECT_EQ(NextCourseNumber(templates), 1);
  for (const char* name : {"BOZP", "Hasiči"}) {
    payrolldata::TKursImage t = Template(name);
    t.SetCourseNumber(NextCourseNumber(templates));
    ASSERT_TRUE(templates.AddRecord(t));
  }
  EXPECT_EQ(templates.ItemAt(0)->Image().CourseNumber(), 1);
  EXPECT_EQ(templates.ItemAt(1)->Image().CourseNumber(), 2);
  // The last record goes first; after Delete(0) there would be no index 1 left to delete.
  templates.Delete(1);
  templates.Delete(0);
  ASSERT_TRUE(templates.SaveAll());

  // A fresh load sees no template but still the last number given.
  payrolldata::TExtObjectListKurs again(0, 4, &kinds, &firms);
  ASSERT_EQ(again.Load(nullptr), core::LoadResult::Loaded);
  EXPECT_EQ(again.Count(), 0);
  EXPECT_EQ(NextCourseNumber(again), 3);
  payrolldata::TKursImage third = Template("První pomoc");
  third.SetCourseNumber(NextCourseNumber(again));
  ASSERT_TRUE(again.AddRecord(third));
  EXPECT_EQ(again.ItemAt(0)->Image().CourseNumber(), 3);
  EXPECT_EQ(host->entries().size(), 0u) << host->texts();
}

// Employees 41 and 43 are members and 42 is not, so the test sees both who receives the course and
// who does not. It then changes the due date and reads it back through a member's list.
TEST_F(MultiCourses, AMultiCourseReachesEveryMemberAndItsChangesFollow) {
  payrolldata::TExtObjectListKurs multi(0, 3, &kinds, &firms, &staff);
  ASSERT_EQ(multi.Load(nullptr), core::LoadResult::Loaded);
  master::TExtObjectListKmen chosen;
  // The records belong to staff and chosen only refers to them, so ownership is turned off before
  // the first one is added.
  chosen.SetOwnsObjects(false);
  chosen.AddRef(staff.FindById(41));
  chosen.AddRef(staff.FindById(43));
  ASSERT_TRUE(AppendMultiCourse(multi, Template("BOZP"), {30, 4, 2026}, &chosen));
  ASSERT_EQ(multi.Count(), 1);
  EXPECT_EQ(multi.ItemAt(0)->Image().CourseNumber(), 1);

  for (std::int32_t id : {41, 43}) {
    // The employee's own list is given the multi list as its last argument, which lets its courses
    // show the current values of the multi course with the same number.
    payrolldata::TExtObjectListKurs required(id, 2, &kinds, &firms, nullptr, &multi);
    ASSERT_EQ(required.Load(nullptr), core::LoadResult::Loaded);
    ASSERT_EQ(required.Count(), 1) << id;
    EXPECT_EQ(required.ItemAt(0)->Image().CourseNumber(), 1);
    EXPECT_EQ(required.ItemAt(0)->ItemText("UH001"), "BOZP");
    EXPECT_EQ(required.ItemAt(0)->ItemText("UHKTe"), "Školení řidičů");
  }
  payrolldata::TExtObjectListKurs not_member(42, 2, &kinds, &firms, nullptr, &multi);
  ASSERT_EQ(not_member.Load(nullptr), core::LoadResult::Loaded);
  EXPECT_EQ(not_member.Count(), 0);

  // A later due date of the multi course is what every member sees.
  payrolldata::TKursImage changed = multi.ItemAt(0)->Image();
  changed.SetDate(1, {15, 5, 2026});
  // No SaveAll follows: UpdateRecord itself is expected to store the change, since the next list
  // is loaded anew.
  ASSERT_TRUE(multi.UpdateRecord(changed, 0));
  payrolldata::TExtObjectListKurs reloaded(0, 3, &kinds, &firms, &staff);
  ASSERT_EQ(reloaded.Load(nullptr), core::LoadResult::Loaded);
  // Tied to the reloaded list, so the new date must come from stored data and not from the objects
  // changed above.
  payrolldata::TExtObjectListKurs of43(43, 2, &kinds, &firms, nullptr, &reloaded);
  ASSERT_EQ(of43.Load(nullptr), core::LoadResult::Loaded);
  EXPECT_EQ(core::DateToDotText(of43.ItemAt(0)->Image().Date(1)), "15.05.2026");
}

// The member list here is empty, not null. The course itself is still added; all three employees
// load without error and hold no course.
TEST_F(MultiCourses, WithoutMembersNobodyReceivesIt) {
  payrolldata::TExtObjectListKurs multi(0, 3, &kinds, &firms, &staff);
  ASSERT_EQ(multi.Load(nullptr), core::LoadResult::Loaded);
  master::TExtObjectListKmen none;
  none.SetOwnsObjects(false);
  ASSERT_TRUE(AppendMultiCourse(multi, Template("BOZP"), {30, 4, 2026}, &none));
  for (std::int32_t id : {41, 42, 43}) {
    payrolldata::TExtObjectListKurs required(id, 2, &kinds, &firms, nullptr, &multi);
    ASSERT_EQ(required.Load(nullptr), core::LoadResult::Loaded);
    EXPECT_EQ(required.Count(), 0) << id;
  }
}

// The two courses get numbers 1 and 2. Deleting the first takes it out of the shared list but not
// away from employee 42, so after the reload one shared course stands against two courses of the
// member.
TEST_F(MultiCourses, ADeletedMultiCourseLeavesTheMembersCourseAsStored) {
  payrolldata::TExtObjectListKurs multi(0, 3, &kinds, &firms, &staff);
  ASSERT_EQ(multi.Load(nullptr), core::LoadResult::Loaded);
  master::TExtObjectListKmen chosen;
  chosen.SetOwnsObjects(false);
  chosen.AddRef(staff.FindById(42));
  ASSERT_TRUE(AppendMultiCourse(multi, Template("BOZP"), {30, 4, 2026}, &chosen));
  ASSERT_TRUE(AppendMultiCourse(multi, Template("Hasiči"), {31, 5, 2026}, &chosen));
  multi.Delete(0);
  ASSERT_TRUE(multi.SaveAll());

  payrolldata::TExtObjectListKurs reloaded(0, 3, &kinds, &firms, &staff);
  ASSERT_EQ(reloaded.Load(nullptr), core::LoadResult::Loaded);
  ASSERT_EQ(reloaded.Count(), 1);
  payrolldata::TExtObjectListKurs of42(42, 2, &kinds, &firms, nullptr, &reloaded);
  ASSERT_EQ(of42.Load(nullptr), core::LoadResult::Loaded);
  ASSERT_EQ(of42.Count(), 2);
  // The first keeps what the member's own file holds, the second follows
  // the multi course still there.
  EXPECT_EQ(of42.ItemAt(0)->ItemText("UH001"), "BOZP");
  EXPECT_EQ(core::DateToDotText(of42.ItemAt(0)->Image().Date(1)), "30.04.2026");
  EXPECT_EQ(of42.ItemAt(1)->ItemText("UH001"), "Hasiči");
  EXPECT_EQ(host->entries().size(), 0u) << host->texts();
  // A new multi course after the delete never takes a number again.
  ASSERT_TRUE(AppendMultiCourse(reloaded, Template("Nový"), {1, 6, 2026}, nullptr));
  // The new course is at index 1 because the surviving one sits at 0. Counting records would have
  // given number 2, which the surviving course already holds; the last number given leads to 3.
  EXPECT_EQ(reloaded.ItemAt(1)->Image().CourseNumber(), 3);
}

}  // namespace
}  // namespace pel::editors::personnel::courses
