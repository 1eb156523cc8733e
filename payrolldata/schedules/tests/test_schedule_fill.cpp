// The schedule fill of an employee view and its repair of the schedule
// references: one employee's checks, the orphan clean-up before and after
// the computation, and the calls that are refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/protocol/ExtInfotext.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "payrolldata/errorlog/ErrorLog.h"
#include "payrolldata/schedules/ScheduleFill.h"
#include "payrolldata/schedules/WorkScheduleList.h"
#include "payrolldata/schedules/WorkScheduleAttach.h"
#include "records/calendar/RocKal.h"
#include "records/layouts/rozpd.h"
#include "payrolldata/startcheck/tests/startcheck_test_support.h"
#include "testsupport/fixtures/recording_protocol_viewer.h"

namespace pel::payrolldata {
namespace {

using namespace startcheck_test;
namespace km = master::kmen;

struct ScheduleFillCase : PeriodCase {
  ScheduleFillCase() { viewer_ = std::make_unique<core::ScopedProtocolViewer>(std::make_unique<core::RecordingProtocolViewer>()); }
  ~ScheduleFillCase() override { params::ResetCompanyParams(); }

  // The schedule file: positions 1-99 general (number = position where
  // given), then the numbers of the specific ones from position 100.
  void WriteScheduleFile(const std::vector<int>& general, const std::vector<std::int32_t>& specific) {
    std::vector<std::int32_t> ids(99, 0);
    for (int g : general) ids[static_cast<std::size_t>(g - 1)] = g;
    ids.insert(ids.end(), specific.begin(), specific.end());
    f.WriteSchedules(ids, 800);
  }
  std::int32_t StoredNumber(int position) {
    const std::vector<std::uint8_t> r = f.ReadRecord("MZ_ROZPD.DTA", rozpd::kSize, position);
    return platform::ConstByteView(std::span<const std::uint8_t>(r)).i32(rozpd::KALENDAR);
  }
  void LoadMaster(bool with_params = true) {
    if (with_params) (void)params::SetCompanyParams(params::TParam::Create(start().GetParamFilePath()));
    list = std::make_unique<master::TExtObjectListKmen>();
    ASSERT_EQ(list->LoadWithStatuses({}, 31, true, true, true), core::LoadResult::Loaded);
  }
  master::Type_Kmen_obj& Employee(std::int32_t id) { return *list->FindById(id); }
  void SetReferences(std::int32_t id, std::uint8_t number, std::uint16_t position) {
    Employee(id).m().set_u8(km::KALENDAR, number);
    Employee(id).m().set_u16(km::KALPOS, position);
  }
  std::vector<std::string> Findings() const {
    std::vector<std::string> out;
    for (const auto& x : state.findings) out.push_back(std::to_string(x.code) + "/" + std::to_string(x.sub));
    return out;
  }

  std::unique_ptr<core::ScopedProtocolViewer> viewer_;
  std::unique_ptr<master::TExtObjectListKmen> list;
  TScheduleFillState state;
};

TEST_F(ScheduleFillCase, OneEmployeesReferencesAreCheckedAndRepaired) {
  const struct {
    const char* what;
    int type;
    std::uint8_t number, position;
    std::vector<std::int32_t> specific;  // from position 100
    std::vector<std::string> findings;
    std::uint8_t number_after, position_after;
    bool shown;
  } cases[] = {
      {"general number, no position: the position follows the number", kFillNumber, 5, 0, {}, {}, 5, 5, false},
      {"general schedule in place", kFillGeneralAndNumber, 5, 5, {}, {}, 5, 5, false},
      {"specific number without position", kFillEmployee, 150, 0, {}, {"4010/2"}, 0, 0, false},
      {"specific number at a general position", kFillEmployee, 150, 5, {}, {"4010/5"}, 0, 0, false},
      {"specific schedule in place", kFillEmployee, 150, 100, {11}, {}, 150, 100, false},
      {"another employee's schedule at the position", kFillNumber, 150, 100, {150},
       {"4011/6", "4012/0"}, 0, 0, true},
      {"position without any schedule", kFillEmployee, 150, 101, {11}, {"4011/2", "4012/0"}, 0, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteEmployees(2);
    WriteScheduleFile({5}, c.specific);
    LoadMaster();
    SetReferences(11, c.number, c.position);
    EXPECT_TRUE(NaplnObjectListRozPrD(list.get(), state, c.type, 11, -1, nullptr)) << host->texts();
    EXPECT_EQ(Findings(), c.findings);
    EXPECT_EQ(Employee(11).m().u8(km::KALENDAR), c.number_after);
    EXPECT_EQ(Employee(11).m().u16(km::KALPOS), c.position_after);
    EXPECT_EQ(state.protocol_shown, c.shown);
    params::ResetCompanyParams();
  }
}

TEST_F(ScheduleFillCase, SurplusSpecificScheduleOfTheEmployeeIsCancelledInTheFile) {
  WriteEmployees(2);
  WriteScheduleFile({}, {11, 12, 11});  // positions 100, 101, 102
  LoadMaster();
  SetReferences(11, 150, 100);
  ASSERT_TRUE(NaplnObjectListRozPrD(list.get(), state, kFillEmployee, 11, -1, nullptr)) << host->texts();
  EXPECT_EQ(Findings(), (std::vector<std::string>{"4011/2"}));
  EXPECT_EQ(StoredNumber(100), 11);  // the employee's own stays
  EXPECT_EQ(StoredNumber(101), 12);  // another employee's is not touched
  EXPECT_EQ(StoredNumber(102), 0);   // the surplus one is cancelled
  EXPECT_TRUE(state.protocol_shown);
}

TEST_F(ScheduleFillCase, OrphanSchedulesAreCancelledBeforeTheComputationOnly) {
  for (const int state_letter : {1, 2}) {
    SCOPED_TRACE(state_letter == 1 ? "before computation" : "after computation");
    host->clear();
    WriteEmployees(2);
    // 500 and 501 have no employee; 12 has no schedule any more; 11 keeps his.
    WriteScheduleFile({}, {11, 500, 12, 501});
    LoadMaster();
    ASSERT_TRUE(params::CompanyParams().SetItemByKey("P023", state_letter == 2 ? "1" : "0"));
    SetReferences(11, 150, 100);
    EXPECT_TRUE(NaplnObjectListRozPrD(list.get(), state, kFillOrphanRepair, 0, -1, nullptr)) << host->texts();
    EXPECT_EQ(Findings(), (std::vector<std::string>{"4014/1", "4014/1"}));
    EXPECT_FALSE(state.protocol_shown);  // warnings of this kind alone show nothing
    const bool written = state_letter == 1;
    EXPECT_EQ(StoredNumber(100), 11);
    EXPECT_EQ(StoredNumber(101), written ? 0 : 500);
    EXPECT_EQ(StoredNumber(102), written ? 0 : 12);
    EXPECT_EQ(StoredNumber(103), written ? 0 : 501);
    // After the computation the user hears once, not once per orphan.
    int told = 0;
    for (std::string t = host->texts(); t.find("se spustila po výpočtu") != std::string::npos;
         t = t.substr(t.find("se spustila po výpočtu") + 1))
      ++told;
    EXPECT_EQ(told, written ? 0 : 1) << host->texts();
    params::ResetCompanyParams();
  }
}

TEST_F(ScheduleFillCase, RefusedCallsSayWhyAndAnswerFalse) {
  WriteEmployees(1);
  WriteScheduleFile({}, {});
  EXPECT_FALSE(NaplnObjectListRozPrD(nullptr, state, kFillAll, 0, -1, nullptr));
  EXPECT_TRUE(host->saw("není naplněno \"EOLKmen\""));
  LoadMaster(false);
  const struct {
    int type;
    std::int32_t id;
    const char* message;
  } cases[] = {
      {11, 0, "s neplatným parametrem \"TypPlneni\" - 11"},
      {kFillEmployee, 99, "s parametrem \"KmenID\" - 99, který nebyl nalezen"},
      {kFillOrphanRepair, 0, "nemá naplněnu proměnnou PARAM"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    host->clear();
    EXPECT_FALSE(NaplnObjectListRozPrD(list.get(), state, c.type, c.id, -1, nullptr));
    EXPECT_TRUE(host->saw(c.message)) << host->texts();
  }
}

TEST_F(ScheduleFillCase, FailedAssignmentIsAnErrorThatShowsTheProtocol) {
  WriteEmployees(2);
  WriteScheduleFile({5}, {});
  LoadMaster();
  // Employee 12 has his own schedule number and the file holds none of his.
  SetReferences(12, 150, 100);
  EXPECT_FALSE(NaplnObjectListRozPrD(list.get(), state, kFillAllAssignEach, 0, -1, nullptr));
  ASSERT_EQ(state.findings.size(), 1u);
  EXPECT_EQ(state.findings[0].code, kScheduleMissingEmployee);
  EXPECT_NE(state.findings[0].text.find("Chybí rozvrh č. 12"), std::string::npos) << state.findings[0].text;
  EXPECT_TRUE(state.protocol_shown);
  // With a caller's log the entry goes there and nothing is shown here.
  TExtObjectListMzErrorLog log(true);
  EXPECT_TRUE(NaplnObjectListRozPrD(list.get(), state, kFillYearWrite, 0, -1, &log));
  EXPECT_FALSE(state.protocol_shown);
  ASSERT_EQ(log.Count(), 1);
  EXPECT_NE(log.RecordAt(0)->MzErrorLogMessage().find("Chybí rozvrh č. 12"), std::string::npos);
}

TEST_F(ScheduleFillCase, AttachingTheWorkScheduleFollowsTheScheduleNumber) {
  records::Type_RocKal_obj calendar(2026);
  calendar.Generate();
  const struct {
    const char* what;
    std::uint8_t number;
    std::uint16_t position;
    bool clear_only;
    std::int16_t hours;                  // of every schedule in the file
    std::vector<std::int32_t> specific;  // from position 100
    bool result;
    int code;
    std::string text;        // the start of what follows the detail-less name
    std::int32_t attached;   // number of the attached schedule, -1 none, 0 own
    int kind;                // its kind afterwards
  } cases[] = {
      {"own schedule from the weekly hours", 0, 0, false, 800, {}, true, 0, "", 0, 1},
      {"own schedule cleared", 0, 0, true, 800, {}, true, 0, "", -1, 0},
      {"general schedule", 5, 5, false, 800, {}, true, 0, "", 5, 4},
      {"general schedule cleared", 5, 5, true, 800, {}, true, 0, "", -1, 0},
      {"general schedule missing", 7, 0, false, 800, {}, false, 4001, ": Chybí rozvrh č. 7", -1, 0},
      {"general schedule without hours", 5, 5, false, 0, {}, false, 4004,
       ": Rozvrh č. 5 - obecný - nemá vyplněny žádné hodiny", 5, 4},
      {"specific schedule", 150, 100, false, 800, {11}, true, 0, "", 11, 6},
      {"specific schedule missing", 150, 100, false, 800, {12}, false, 4002, ": Chybí rozvrh č. 11", -1, 0},
      {"specific schedule at another position", 150, 101, false, 800, {11}, false, 4003,
       ": Uložená pozice (101) pracovní doby č.: 11/150 neodpovídá pozici načtené: 100", -1, 0},
      {"specific schedule without hours", 150, 100, false, 0, {11}, false, 4004,
       ": Rozvrh č. 150 - konkrétní - nemá vyplněny žádné hodiny", 11, 6},
      {"no schedule", 250, 0, false, 800, {11}, true, 0, "", -1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteEmployees(2);
    std::vector<std::int32_t> ids(99, 0);
    ids[4] = 5;
    ids.insert(ids.end(), c.specific.begin(), c.specific.end());
    f.WriteSchedules(ids, c.hours);
    LoadMaster();
    SetReferences(11, c.number, c.position);
    TExtObjectListRozvrhPD schedules;
    ASSERT_EQ(schedules.LoadAll(), TScheduleLoadResult::Writable);
    master::Type_Kmen_obj& e = Employee(11);
    Type_RozvrhPD_obj stale;
    e.SetWorkSchedule(&stale);  // what an earlier attachment left
    core::TRecHlasErr check;
    check.Code = 99;
    TSchedulePeriod period = CurrentSchedulePeriod();
    period.calendar = &calendar;
    for (const bool details : {false, true}) {
      EXPECT_EQ(AttachWorkSchedule(e, schedules, check, c.clear_only, details, period), c.result);
      EXPECT_EQ(check.Code, c.code);
      if (c.code == 0) continue;
      const std::string name = "Rozvrh pracovní doby č. " + std::to_string(c.code) + "\r";
      EXPECT_EQ(check.Text.substr(0, name.size() + c.text.size()), name + c.text);
      const std::string detail = "\rzaměstnance: " + e.ItemText("Y1a") + " " + e.ItemText("Jmeno") +
                                 "\rOPRAVTE PROSÍM !!";
      EXPECT_EQ(check.Text, name + c.text + (details ? detail : std::string()));
    }
    auto* attached = static_cast<Type_RozvrhPD_obj*>(e.WorkSchedule());
    if (c.number >= 200 || c.code == 4001 || c.code == 4002 || c.code == 4003) {
      EXPECT_EQ(attached, &stale);  // nothing attached
    } else if (c.attached < 0) {
      EXPECT_EQ(attached, nullptr);
    } else {
      ASSERT_NE(attached, nullptr);
      ASSERT_NE(attached, &stale);
      EXPECT_EQ(attached->Number(), c.attached);
      EXPECT_EQ(attached->Stav(), c.kind);
    }
    // The own schedule belongs to the list, one per attachment.
    EXPECT_EQ(schedules.SideList().Count(), c.number == 0 && !c.clear_only ? 2 : 0);
    params::ResetCompanyParams();
  }
}

// The weekly hours 5a are kept in hundredths: a fifth of them, in hours,
// lies on each working day of the employee's own schedule.
TEST_F(ScheduleFillCase, AnOwnScheduleLaysAFifthOfTheWeeklyHoursInHoursOnEachWorkingDay) {
  WriteEmployees(1);
  f.WriteSchedules(std::vector<std::int32_t>(99, 0), 800);
  LoadMaster();
  SetReferences(11, 0, 0);
  TSchedulePeriod period = CurrentSchedulePeriod();
  records::Type_RocKal_obj calendar(period.year);
  calendar.Generate();
  period.calendar = &calendar;
  int working = 0, free = 0;
  for (int d = 1; d <= 28; ++d) {
    const char kind = calendar.DayKind(period.month, d);
    if (kind == 'P' && working == 0) working = d;
    if (kind != 'P' && kind != 'S' && free == 0) free = d;
  }
  ASSERT_GT(working, 0);
  ASSERT_GT(free, 0);
  struct Case {
    std::int16_t stored;
    double daily;
  };
  for (const Case& c : {Case{4000, 8.0}, Case{3750, 7.5}, Case{2000, 4.0}}) {
    SCOPED_TRACE(c.stored);
    TExtObjectListRozvrhPD schedules;
    ASSERT_EQ(schedules.LoadAll(), TScheduleLoadResult::Writable);
    master::Type_Kmen_obj& e = Employee(11);
    e.m().set_i16(km::SKUTUVAZEK, c.stored);
    core::TRecHlasErr check;
    ASSERT_TRUE(AttachWorkSchedule(e, schedules, check, false, false, period));
    auto* own = static_cast<Type_RozvrhPD_obj*>(e.WorkSchedule());
    ASSERT_NE(own, nullptr);
    EXPECT_DOUBLE_EQ(own->DayHours(working), c.daily);
    EXPECT_DOUBLE_EQ(own->DayHours(free), 0);
    e.SetWorkSchedule(nullptr);
  }
  params::ResetCompanyParams();
}

TEST_F(ScheduleFillCase, TheFillAttachesEachEmployeesScheduleAndReportsWhatIsMissing) {
  WriteEmployees(2);
  WriteScheduleFile({5}, {});
  LoadMaster();
  SetReferences(11, 5, 5);
  SetReferences(12, 7, 7);
  EXPECT_FALSE(NaplnObjectListRozPrD(list.get(), state, kFillAllAssignEach, 0, -1, nullptr));
  ASSERT_EQ(state.findings.size(), 1u) << host->texts();
  EXPECT_EQ(state.findings[0].code, 4001);
  EXPECT_NE(state.findings[0].text.find(": Chybí rozvrh č. 7\rzaměstnance: "), std::string::npos)
      << state.findings[0].text;
  auto* attached = static_cast<Type_RozvrhPD_obj*>(Employee(11).WorkSchedule());
  ASSERT_NE(attached, nullptr);
  EXPECT_EQ(attached->Number(), 5);
  EXPECT_EQ(attached->Stav(), static_cast<int>(TScheduleState::GeneralAssigned));
  EXPECT_EQ(Employee(12).WorkSchedule(), nullptr);
}

// The runs over every employee (the year write and the start-up repair)
// load only the employees' own schedules: each employee with one takes it,
// the general and derived ones are cleared rather than reported missing.
TEST_F(ScheduleFillCase, TheRunsOverEveryEmployeeAttachTheirOwnSchedules) {
  for (const int type : {kFillYearWrite, kFillOrphanRepair}) {
    SCOPED_TRACE(type);
    WriteEmployees(4);
    WriteScheduleFile({5}, {11, 13});  // positions 100 and 101
    LoadMaster();
    Type_RozvrhPD_obj earlier;
    SetReferences(11, 150, 100);  // his own schedule in place
    SetReferences(12, 5, 5);      // a general one
    Employee(12).SetWorkSchedule(&earlier);
    SetReferences(13, 150, 105);  // his own, stored elsewhere than the record says
    SetReferences(14, 150, 102);  // his own, missing from the file
    EXPECT_FALSE(NaplnObjectListRozPrD(list.get(), state, type, 0, -1, nullptr));
    std::vector<std::string> findings = Findings();
    std::sort(findings.begin(), findings.end());
    EXPECT_EQ(findings, (std::vector<std::string>{"4002/0", "4003/0"})) << host->texts();

    auto* own = static_cast<Type_RozvrhPD_obj*>(Employee(11).WorkSchedule());
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->Number(), 11);
    EXPECT_EQ(own->Fpos(), 100);
    EXPECT_EQ(own->Stav(), static_cast<int>(TScheduleState::EmployeeAssigned));
    EXPECT_EQ(Employee(12).WorkSchedule(), nullptr);
    EXPECT_EQ(Employee(13).WorkSchedule(), nullptr);
    EXPECT_EQ(Employee(14).WorkSchedule(), nullptr);
    EXPECT_EQ(StoredNumber(101), 13) << "a schedule whose employee refers to it is not an orphan";

    // A later fill for one employee frees the list the others were attached
    // to: they let go of it rather than keep pointers into freed records.
    EXPECT_TRUE(NaplnObjectListRozPrD(list.get(), state, kFillGeneralAndNumber, 12, -1, nullptr)) << host->texts();
    EXPECT_EQ(Employee(11).WorkSchedule(), nullptr);
    auto* general = static_cast<Type_RozvrhPD_obj*>(Employee(12).WorkSchedule());
    ASSERT_NE(general, nullptr);
    EXPECT_EQ(general->Number(), 5);
    params::ResetCompanyParams();
  }
}

// An own schedule without hours (the computation's for an employee without
// weekly hours) is an error where one employee is attached, but only told
// in the runs over every employee: there it would stop the program's start.
TEST_F(ScheduleFillCase, AnOwnScheduleWithoutHoursIsToldNotAnErrorInTheRunsOverEveryEmployee) {
  const struct {
    int type;
    bool result;
    std::uint8_t severity;
  } cases[] = {{kFillOrphanRepair, true, 2}, {kFillYearWrite, true, 2}, {kFillEmployee, false, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    WriteEmployees(1);
    std::vector<std::int32_t> ids(99, 0);
    ids.push_back(11);
    f.WriteSchedules(ids, 0);
    LoadMaster();
    SetReferences(11, 150, 100);
    EXPECT_EQ(NaplnObjectListRozPrD(list.get(), state, c.type, 11, -1, nullptr), c.result) << host->texts();
    ASSERT_EQ(Findings(), (std::vector<std::string>{"4004/0"}));
    EXPECT_EQ(state.findings[0].severity, c.severity);
    EXPECT_NE(Employee(11).WorkSchedule(), nullptr) << "the schedule is attached all the same";
    params::ResetCompanyParams();
  }
}

}  // namespace
}  // namespace pel::payrolldata
