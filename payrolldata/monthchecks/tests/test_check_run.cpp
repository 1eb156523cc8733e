// The check run's birth-number groups, the turning of whole-day hour
// absences and the work-state-30 reminder over employees made in memory.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/dates/S_DATE.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/errorlog/ErrorLog.h"
#include "payrolldata/monthchecks/CheckRun.h"
#include "payrolldata/monthly/month_input_file.h"
#include "payrolldata/monthly/employee_month_items.h"

namespace pel::payrolldata::monthchecks {
namespace {

// Checks the two text forms that the run's ordering rests on: birth-number parts brought to a
// fixed width, and employment keys that sort correctly as plain strings.
TEST(CheckRunKeys, BirthNumberPartsAndEmploymentKey) {
  struct Case {
    const char* first;
    const char* second;
    TBirthNumberParts want;
    // True when either part is empty or nothing but zeros: "800101" with "" is blank, and so is
    // "000000" with "0001". Such a pair must not be used to tie employments to one person.
    bool blank;
  };
  // Parts are trimmed of trailing spaces and filled with zeros on the left, to six and four
  // characters: "80101 " becomes "080101" and "34  " becomes "0034". An empty part becomes all
  // zeros, so the width stays fixed even for blank input.
  const Case cases[] = {
      {"800101", "1234", {"800101", "1234"}, false},
      {"80101 ", "34  ", {"080101", "0034"}, false},
      {"800101", "", {"800101", "0000"}, true},
      {"", "1234", {"000000", "1234"}, true},
      {"000000", "0001", {"000000", "0001"}, true},
  };
  for (const Case& c : cases) {
    const TBirthNumberParts p = BirthNumberParts(c.first, c.second);
    EXPECT_EQ(p, c.want) << c.first << "/" << c.second;
    EXPECT_EQ(p.Blank(), c.blank) << c.first << "/" << c.second;
  }
  // A concurrent employment sorts right after its main one, before the
  // next person's main employment.
  const std::string main = EmploymentKey(false, 42, 0);
  // For a concurrent employment the key takes the third argument, the number of the main
  // employment, and the 7000 appears nowhere in it. That is what places the key beside number 42.
  const std::string concurrent = EmploymentKey(true, 7000, 42);
  const std::string next = EmploymentKey(false, 43, 0);
  EXPECT_EQ(main, "000000042H");
  EXPECT_EQ(concurrent, "000000042S");
  // The string comparison follows the numbers only because they are padded to nine digits. Within
  // one number the last letter decides, and H sorts before S.
  EXPECT_LT(main, concurrent);
  EXPECT_LT(concurrent, next);
}

// Sets the fields on a record image, hands it back with SetRecord, and then reads one object
// through GroupMemberOf and both key functions, so that they are checked against the same record.
TEST(CheckRunKeys, MemberReadFromTheMasterRecord) {
  master::Type_Kmen_obj k;
  master::KmenImage image = k.Image();
  // Stored one digit short on purpose: the padding has to happen when the record is read, giving
  // 085012 here and 0077 for the second part.
  image.rec.f().set_text(master::kmen::RODNECIS1, "85012");
  image.rec.f().set_text(master::kmen::RODNECIS2, "77");
  image.rec.f().set_u8(master::kmen::PRACSTAV, 21);
  image.rec.f().set_u8(master::kmen::SOUBEH, 1);
  // With SOUBEH set, the employment key must come from this 17. The 90 in ID_ZAM differs so that a
  // key built from the wrong field would show.
  image.rec.f().set_i32(master::kmen::SOUBEHOSCIS_ID, 17);
  image.rec.f().set_i32(master::kmen::ID_ZAM, 90);
  image.rec.f().set_u8(master::kmen::MESP, 3);
  k.SetRecord(image, false);
  const TGroupMember m = GroupMemberOf(k);
  EXPECT_EQ(m.birth, (TBirthNumberParts{"085012", "0077"}));
  EXPECT_TRUE(m.concurrent);
  EXPECT_EQ(m.work_state, 21);
  // This count is taken from the record's MESP field, while the deductions come from the loaded
  // items. The two can therefore stand at 3 and -1 for the same employee, where -1 is distinct
  // from a counted 0.
  EXPECT_EQ(m.month_items, 3);
  EXPECT_EQ(m.deductions, -1);  // no month items loaded
  EXPECT_EQ(BirthNumberOrderKey(k), "0850120077");
  EXPECT_EQ(EmploymentKey(k), "000000017S");
}

// One employment in a walk, in the order the groups will see it. The defaults describe a main
// employment with no month items and with deductions not known (-1), so a table row names only
// what matters to its case.
struct Employment {
  const char* first;
  const char* second;
  int state;
  int items = 0;
  int deductions = -1;
  bool concurrent = false;
};

// What one call of the groups' callback reported: the rule and the sizes of its two lists. Sizes
// are kept instead of the lists because the members belong to Walk and are gone once it returns.
struct Fired {
  int rule;
  std::size_t out_of_state;
  std::size_t in_state;
  bool operator==(const Fired&) const = default;
};

// Runs a table row through TBirthNumberGroups and returns the fired rules in order. The members
// are completed before the first Collect, so a growing vector cannot move one while a group is
// being gathered.
std::vector<Fired> Walk(const std::vector<Employment>& walk) {
  std::vector<TGroupMember> members;
  for (const Employment& e : walk) {
    TGroupMember m;
    m.birth = BirthNumberParts(e.first, e.second);
    m.work_state = e.state;
    m.month_items = e.items;
    m.deductions = e.deductions;
    m.concurrent = e.concurrent;
    members.push_back(m);
  }
  std::vector<Fired> fired;
  TBirthNumberGroups groups([&](int rule, const auto& out, const auto& in) {
    fired.push_back({rule, out.size(), in.size()});
  });
  // The second argument is true for the last member only. A group is otherwise closed by the
  // arrival of another birth number, and after the last member none arrives. An empty walk makes
  // no call and returns no rule.
  for (std::size_t i = 0; i < members.size(); ++i) groups.Collect(members[i], i + 1 == members.size());
  return fired;
}

// The record keeps the weekly (5a) and holiday daily (52e) hours in
// hundredths; the rules compare them with the deviations' hours.
TEST(CheckRunKeys, WeeklyAndDailyHoursReachTheRulesInHours) {
  struct Case {
    std::int16_t weekly, daily;
    double weekly_hours, daily_hours;
  };
  // 3750 is the telling row: it must give 37.5, where an integer division by 100 would give 37. A
  // zero in the record stays zero hours.
  for (const Case& c : {Case{4000, 800, 40, 8}, Case{3750, 750, 37.5, 7.5}, Case{0, 0, 0, 0}}) {
    SCOPED_TRACE(c.weekly);
    master::Type_Kmen_obj k;
    master::KmenImage image = k.Image();
    // The rules mean the actual week (5a); the legal one is another field.
    image.rec.f().set_i16(master::kmen::SKUTUVAZEK, c.weekly);
    // Kept at 4000 in each row, so taking the legal week by mistake would give 40 and fail the
    // 3750 and 0 rows. The 4000 row alone could not tell the two fields apart.
    image.rec.f().set_i16(master::kmen::ZAKONUVAZEK, 4000);
    image.rec.f().set_i16(master::kmen::DENNIUVAZ, c.daily);
    k.SetRecord(image, false);
    const TMonthCheckEmployee e = MonthCheckEmployeeOf(k, 3);
    EXPECT_DOUBLE_EQ(e.weekly_hours, c.weekly_hours);
    EXPECT_DOUBLE_EQ(e.holiday_daily_hours, c.daily_hours);
  }
}

// Items the rules name by number and the field each means; the definition
// file's lines of those codes lie over other fields, which stay empty here,
// so a reader by code answers 0.
TEST(CheckRunKeys, EachItemIsReadFromTheFieldItMeans) {
  namespace kmen = master::kmen;
  // A row writes one field through record and reads one value back through read. P902 is passed to
  // MonthCheckEmployeeOf, where it selects the source of the health-leave values.
  struct Case {
    const char* what;
    std::function<void(master::FieldBytes)> record;
    int P902;
    // Returning double lets one comparison serve members of different types, since std::function
    // converts the result.
    std::function<double(const TMonthCheckEmployee&)> read;
    double want;
  };
  // Units differ between rows. The agreement hours are divided, 24050 becoming 240.5, while the
  // sick hours stay in hundredths, 4000 remaining 4000. Dates turn into year, month and day
  // digits: 1 March 2025 reads as 20250301. With P902 at 2 the health leave comes from the day
  // fields, with 3 from the hour fields.
  const Case cases[] = {
      {"calendar days of the sickness carried over (57e)", [](master::FieldBytes f) { f.set_i16(kmen::KDNYNEMOC, 5); },
       0, [](const TMonthCheckEmployee& e) { return e.sick_days_before; }, 5},
      {"sick on the last day of last month", [](master::FieldBytes f) { f.set_u8(kmen::NEMPOSLDEN, 1); }, 0,
       [](const TMonthCheckEmployee& e) { return e.sick_continues; }, 1},
      {"agreement hours of the year (42b), in hundredths",
       [](master::FieldBytes f) { f.set_i32(kmen::DOHODYODPRHOD, 24050); }, 0,
       [](const TMonthCheckEmployee& e) { return e.agreement_hours_year; }, 240.5},
      {"start of the parental leave", [](master::FieldBytes f) { f.set_date(kmen::ZACRD, core::PackDate(1, 3, 2025)); },
       0, [](const TMonthCheckEmployee& e) { return e.maternity_from; }, 20250301},
      {"end of the parental leave", [](master::FieldBytes f) { f.set_date(kmen::KONRD, core::PackDate(31, 12, 2026)); },
       0, [](const TMonthCheckEmployee& e) { return e.maternity_to; }, 20261231},
      {"paternity days taken (57g)", [](master::FieldBytes f) { f.set_u8(kmen::DNYOTCOVSKE, 7); }, 0,
       [](const TMonthCheckEmployee& e) { return e.paternity_taken; }, 7},
      {"maternity leave balance (53b)", [](master::FieldBytes f) { f.set_i16(kmen::ZUSTATMATDOV, 12); }, 0,
       [](const TMonthCheckEmployee& e) { return e.maternity_end_day; }, 12},
      {"debt of the bankruptcy (8Ac)",
       [](master::FieldBytes f) { f.set_i32(master::Member(kmen::BANKROT, 0, master::bankrot::DLUH), 50000); }, 0,
       [](const TMonthCheckEmployee& e) { return e.insolvency; }, 50000},
      {"free days entitlement (51m)", [](master::FieldBytes f) { f.set_u8(kmen::FREEDAYSNAROK, 3); }, 0,
       [](const TMonthCheckEmployee& e) { return e.personal_leave_entitlement; }, 3},
      {"free days taken (51n)", [](master::FieldBytes f) { f.set_u8(kmen::FREEDAYSCERP, 1); }, 0,
       [](const TMonthCheckEmployee& e) { return e.personal_leave_taken; }, 1},
      {"sick days entitlement", [](master::FieldBytes f) { f.set_u8(kmen::SICKDAYSNAROK, 5); }, 2,
       [](const TMonthCheckEmployee& e) { return e.health_leave_entitlement; }, 5},
      {"sick days taken", [](master::FieldBytes f) { f.set_u8(kmen::SICKDAYSCERP, 2); }, 2,
       [](const TMonthCheckEmployee& e) { return e.health_leave_taken; }, 2},
      {"sick hours entitlement", [](master::FieldBytes f) { f.set_i32(kmen::SICKDAYSNAROKHOD, 4000); }, 3,
       [](const TMonthCheckEmployee& e) { return e.health_leave_entitlement; }, 4000},
      {"sick hours taken", [](master::FieldBytes f) { f.set_i32(kmen::SICKDAYSCERPHOD, 1600); }, 3,
       [](const TMonthCheckEmployee& e) { return e.health_leave_taken; }, 1600},
  };
  // A new object is made for each row, so a value set by an earlier row cannot make a later one
  // pass.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    master::Type_Kmen_obj k;
    master::KmenImage image = k.Image();
    c.record(image.rec.f());
    k.SetRecord(image, false);
    EXPECT_DOUBLE_EQ(c.read(MonthCheckEmployeeOf(k, c.P902)), c.want);
  }
}

// The rule number follows from how many employments of one birth number stand on each side: one
// out and one in gives 3002, one out and several in 3003, several out and one in 3004, several of
// both 3005. With either side empty nothing fires.
TEST(CheckRunGroups, RuleByGroupShape) {
  struct Case {
    const char* name;
    std::vector<Employment> walk;
    std::vector<Fired> want;
  };
  // An out-of-state employment counts only if it has month items beyond its deductions: 2 items
  // with 2 deductions do not count, 3 with 2 do. Unknown deductions (-1) do not excuse 2 items,
  // yet with 0 items the employment still does not count.
  const Case cases[] = {
      {"one out of state with items, one in state",
       {{"800101", "1234", 20, 2}, {"800101", "1234", 0}}, {{3002, 1, 1}}},
      {"out of state with only its deductions",
       {{"800101", "1234", 20, 2, 2}, {"800101", "1234", 0}}, {}},
      {"out of state with fewer deductions than items",
       {{"800101", "1234", 27, 3, 2}, {"800101", "1234", 1}}, {{3002, 1, 1}}},
      {"out of state without month items", {{"800101", "1234", 20, 0}, {"800101", "1234", 0}}, {}},
      {"one out, two in", {{"800101", "1234", 20, 1}, {"800101", "1234", 0}, {"800101", "1234", 7}},
       {{3003, 1, 2}}},
      {"two out, one in", {{"800101", "1234", 20, 1}, {"800101", "1234", 25, 4}, {"800101", "1234", 0}},
       {{3004, 2, 1}}},
      {"two of both",
       {{"800101", "1234", 20, 1}, {"800101", "1234", 25, 4}, {"800101", "1234", 0}, {"800101", "1234", 3}},
       {{3005, 2, 2}}},
      {"states 8 to 19 and 28 on count nowhere",
       {{"800101", "1234", 8, 1}, {"800101", "1234", 28, 1}, {"800101", "1234", 0}}, {}},
      {"a concurrent employment counts nowhere",
       {{"800101", "1234", 20, 1, -1, true}, {"800101", "1234", 0}}, {}},
      {"blank second part never forms a group", {{"800101", "", 20, 1}, {"800101", "", 0}}, {}},
      {"different people", {{"800101", "1234", 20, 1}, {"800102", "1234", 0}}, {}},
      {"two people, one group each",
       {{"800101", "1234", 20, 1}, {"800101", "1234", 0}, {"900101", "1111", 0}, {"900101", "1111", 21, 5}},
       {{3002, 1, 1}, {3002, 1, 1}}},
      // A blank record at the end of the walk must not swallow the group
      // collected before it.
      {"group before a blank last record",
       {{"800101", "1234", 20, 1}, {"800101", "1234", 0}, {"990101", "", 0}}, {{3002, 1, 1}}},
  };
  // Whole vectors are compared, so a surplus rule or a changed order fails as well as a missing
  // one.
  for (const Case& c : cases) EXPECT_EQ(Walk(c.walk), c.want) << c.name;
}

// Checks the decision alone, without lists or files: whether one hour deviation fills exactly the
// scheduled hours of its day.
TEST(CheckRunConversion, WholeScheduledDayOnly) {
  struct Case {
    const char* name;
    // Filled by position: code, kind, day, hours, special days. The last matters for 1021, which
    // is accepted with 7 and refused with 6.
    TFullDayCandidate item;
    // An empty value means that there is no schedule, which is different from a scheduled day of 0
    // hours; both are refused.
    std::optional<double> schedule;
    bool want;
  };
  // The hours must equal the schedule: against 7.5, both 7.49 and 8.0 are refused. Equality is not
  // enough by itself, since 0 hours on a day of 0 hours is refused too. Days 1 and 31 are
  // accepted, 0 and 32 are not.
  const Case cases[] = {
      {"1012 covering the day", {1012, 6, 15, 7.5, 0}, 7.5, true},
      {"one hundredth short", {1012, 6, 15, 7.49, 0}, 7.5, false},
      {"more than the day", {1012, 6, 15, 8.0, 0}, 7.5, false},
      {"first and last of the range", {1007, 6, 1, 8, 0}, 8, true},
      {"1018", {1018, 6, 31, 8, 0}, 8, true},
      {"1019 is not a full-day kind", {1019, 6, 15, 8, 0}, 8, false},
      {"1035, 1037, 1038, 1042, 1045", {1045, 6, 3, 6, 0}, 6, true},
      {"1021 with special days 7", {1021, 6, 3, 8, 7}, 8, true},
      {"1021 otherwise", {1021, 6, 3, 8, 6}, 8, false},
      {"a whole-day code", {12, 6, 3, 8, 0}, 8, false},
      {"kind 5", {1012, 5, 15, 7.5, 0}, 7.5, false},
      {"no schedule", {1012, 6, 15, 7.5, 0}, std::nullopt, false},
      {"day 0", {1012, 6, 0, 7.5, 0}, 7.5, false},
      {"day 32", {1012, 6, 32, 7.5, 0}, 7.5, false},
      {"a day off against no hours", {1012, 6, 6, 0, 0}, 0.0, false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsFullDayDeviation(c.item, c.schedule), c.want) << c.name;
}

// Items read from the month file: the 15th's full day of 1012 becomes a
// whole-day 12 on that day; the item one hundredth short and the one of an
// employee without a schedule stay as they were.
TEST(CheckRunConversion, ItemsOfTheLoadedLists) {
  master::TExtObjectListKmen list;
  TExtObjectListOdchylky kinds;
  // Both employees get the same two items, so any difference in the result comes from the schedule
  // alone.
  for (std::int32_t id : {1, 2}) {
    auto k = std::make_unique<master::Type_Kmen_obj>();
    master::KmenImage image = k->Image();
    image.rec.f().set_i32(master::kmen::ID_ZAM, id);
    k->SetRecord(image, false);
    auto items = std::make_unique<TKmenMonthlyItems>();
    items->deviations = std::make_unique<TExtObjectListMSO>(3, nullptr, TMsoLinks{});
    for (double hours : {7.5, 7.49}) {
      auto d = Type_MSO_obj::CreateDeviation(nullptr);
      d->SetTypPo(kMsoHourDeviation);
      d->SetKeptCode(1012);
      // Only the last day is set. The first day therefore stays 0 in the items that are not
      // turned, as the expected rows show.
      d->SetLastDay(15);
      d->SetHours(hours);
      items->deviations->Add(std::move(d));
    }
    k->SetMonthlyItems(std::move(items));
    list.Add(std::move(k));
  }
  // The return type is spelled out because the two returns, nullopt and a double, would not deduce
  // to one type. Employee 2 has no schedule; for employee 1 only the 15th has hours.
  const TScheduleHours schedule = [](const master::Type_Kmen_obj& e, int day) -> std::optional<double> {
    if (e.EmployeeId() != 1) return std::nullopt;
    return day == 15 ? 7.5 : 0.0;
  };
  ASSERT_TRUE(ConvertFullDayDeviations(list, kinds, schedule));
  struct Want {
    int code, kind, first, last;
    std::int32_t hundredths;
  };
  // Indexed by employee, then by item. Turning changes four things at once: the code to 12, the
  // kind to a day deviation, the first day to 15 and the hours to 0. The item of 7.49 hours keeps
  // its 749 hundredths.
  const Want want[2][2] = {{{12, kMsoDayDeviation, 15, 15, 0}, {1012, kMsoHourDeviation, 0, 15, 749}},
                           {{1012, kMsoHourDeviation, 0, 15, 750}, {1012, kMsoHourDeviation, 0, 15, 749}}};
  for (int e = 0; e < 2; ++e) {
    TExtObjectListMSO& items = *MonthlyItemsOf(*list.ItemAs<master::Type_Kmen_obj>(e))->deviations;
    for (int i = 0; i < 2; ++i) {
      // Code, days and hours are read from the slot form, where hours are whole hundredths; the
      // kind is read from the object itself.
      const TVetaMesp slot = items.ItemAs<Type_MSO_obj>(i)->ToSlot();
      const Want& w = want[e][i];
      EXPECT_EQ(slot.u16(mesp::KODODCH), w.code) << e << "/" << i;
      EXPECT_EQ(items.ItemAs<Type_MSO_obj>(i)->TypPo(), w.kind) << e << "/" << i;
      EXPECT_EQ(slot.u8(mesp::DENZAC), w.first) << e << "/" << i;
      EXPECT_EQ(slot.u8(mesp::DENKON), w.last) << e << "/" << i;
      EXPECT_EQ(slot.i32(mesp::HOD), w.hundredths) << e << "/" << i;
    }
  }
  // Nothing left to turn: the answer says so.
  EXPECT_FALSE(ConvertFullDayDeviations(list, kinds, schedule));
}

// Checks that the reminder both writes to the protocol and takes the employee out of the list, and
// that a load marker prevents both.
TEST(CheckRunWorkState30, OneWarningAndTheEmployeeLeavesTheRun) {
  master::TExtObjectListKmen list;
  struct Row {
    std::int32_t number;
    int state;
    bool marked;
  };
  // Numbers 2 and 4 are in state 30 without a marker, so they are warned of and removed. Number 3
  // has the same state but is marked, and number 1 is in another state, so both stay.
  for (const Row& r : {Row{1, 0, false}, Row{2, 30, false}, Row{3, 30, true}, Row{4, 30, false}}) {
    auto k = std::make_unique<master::Type_Kmen_obj>();
    master::KmenImage image = k->Image();
    image.rec.f().set_i32(master::kmen::OSCIS, r.number);
    image.rec.f().set_i32(master::kmen::UTVAR, 5);
    image.rec.f().set_u8(master::kmen::PRACSTAV, static_cast<std::uint8_t>(r.state));
    image.rec.f().set_text(master::kmen::JMENOIDX, "Novák");
    k->SetRecord(image, false);
    k->SetLoadMarker(r.marked ? 1 : 0);
    list.Add(std::move(k));
  }
  TExtObjectListMzErrorLog protocol(true);
  ASSERT_TRUE(WarnWorkState30(list, protocol));

  // The remaining records keep their order. Removal while walking from the end leaves the
  // positions still to be visited unchanged, so neither 2 nor 4 is skipped.
  std::vector<std::int32_t> left;
  for (int i = 0; i < list.Count(); ++i) left.push_back(list.ItemAs<master::Type_Kmen_obj>(i)->PersonalNumber());
  EXPECT_EQ(left, (std::vector<std::int32_t>{1, 3}));
  // An assertion that ends the test here, since the loop below reads two records and needs both to
  // exist.
  ASSERT_EQ(protocol.Count(), 2);
  // Walked from the last record to the first.
  const std::int32_t want_numbers[] = {4, 2};
  for (int i = 0; i < 2; ++i) {
    const Type_MzErrorLog_obj* e = protocol.RecordAt(i);
    EXPECT_EQ(e->MzErrorLogSubNumber(), want_numbers[i]);
    // The 5 put into UTVAR above; the entry carries the employee's own department and name, not
    // values of the run.
    EXPECT_EQ(e->MzErrorLogDepartment(), 5);
    EXPECT_EQ(e->MzErrorLogCode(), 3999);
    EXPECT_EQ(e->MzErrorLogSeverity(), 2);
    EXPECT_EQ(e->MzErrorLogName(), "Novák");
    // Searched as a part of the message, so text around it may vary, but the Czech wording and its
    // accents must match exactly.
    EXPECT_NE(e->MzErrorLogMessage().find(
                  "Pracovní stav = 30. Nezapomněli jste zaměstnance převést do stavu?"),
              std::string::npos)
        << e->MzErrorLogMessage();
    EXPECT_NE(e->MzErrorLogMessage().find("10d Pracovní stav"), std::string::npos);
  }
}

}  // namespace
}  // namespace pel::payrolldata::monthchecks
