// The check run's walk over the employees and their real month-item blocks:
// items turned, sorted and written back in one step, the employees checked
// in birth-number order, and a damaged month file that stops the run before
// anything is written.

#include <gtest/gtest.h>

#include <filesystem>
#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "payrolldata/errorlog/ErrorLog.h"
#include "payrolldata/monthchecks/CheckRun.h"
#include "payrolldata/monthchecks/GrossWageFileCheck.h"
#include "payrolldata/monthly/tests/mso_env.h"

namespace pel::payrolldata::monthchecks {
namespace {

using mso_test::DeviationSlot;
using mso_test::MsoEnv;
using mso_test::WageSlot;

class CheckRunWalk : public ::testing::Test {
 protected:
  void SetUp() override {
    auto d = std::make_unique<Type_NazMPol_obj>();
    d->SetNumber(82);
    env.definitions.Add(std::move(d));
    env.WriteStaff({{11, 101, "Nováková"}, {12, 102, "Dvořák"}, {13, 103, "Malá"}});
    env.PutSlot(2, 1, DeviationSlot(12, 1012, 750));
    env.PutSlot(3, 23, WageSlot(13, 82, 100));
    env.PutSlot(3, 24, WageSlot(13, 30, 7));
    struct Person {
      const char* first;
      const char* second;
      int state;
      int items;
    };
    const Person people[] = {{"800101", "1234", 20, 1}, {"800101", "1234", 1, 1}, {"750101", "0001", 1, 2}};
    for (std::size_t i = 0; i < env.employees.size(); ++i) {
      master::Type_Kmen_obj& k = *env.employees[i];
      master::KmenImage image = k.Image();
      image.rec.f().set_text(master::kmen::RODNECIS1, people[i].first);
      image.rec.f().set_text(master::kmen::RODNECIS2, people[i].second);
      image.rec.f().set_u8(master::kmen::PRACSTAV, static_cast<std::uint8_t>(people[i].state));
      image.rec.f().set_u8(master::kmen::MESP, static_cast<std::uint8_t>(people[i].items));
      k.SetRecord(image, false);
    }
    list.SetFileStream(master::TKmenStream::CreateWithSecondFile(env.dir() + "MZ_KMEN.DTA"));
    for (auto& k : env.employees) list.Add(std::move(k));

    services.company.year = 2026;
    services.company.month = 5;
    services.company.days_in_month = 31;
    services.schedule = [](const master::Type_Kmen_obj& k) -> std::optional<TMonthSchedule> {
      if (k.PersonalNumber() != 102) return std::nullopt;
      TMonthSchedule s;
      s.hours[12] = 7.5;
      return s;
    };
    services.groups = [this](int rule, const auto& out, const auto& in) {
      ASSERT_EQ(out.size(), 1u);
      ASSERT_EQ(in.size(), 1u);
      groups.push_back({rule, out[0]->employee->PersonalNumber(), in[0]->employee->PersonalNumber()});
    };
    services.master_data = [this](int position, master::Type_Kmen_obj& k,
                                  const std::vector<master::Type_Kmen_obj*>& by_employment) {
      walked.push_back(k.PersonalNumber());
      EXPECT_EQ(position + 1, static_cast<int>(walked.size()));
      EXPECT_EQ(static_cast<int>(by_employment.size()), list.Count());
      return true;
    };
    services.absence_and_agreement = [this](master::Type_Kmen_obj&, const TMonthItemsSummary&) {
      ++absence_checks;
      return true;
    };
  }

  MsoEnv env;
  master::TExtObjectListKmen list;
  TExtObjectListMzErrorLog protocol{true};
  TEmployeeCheckServices services;
  std::vector<std::array<int, 3>> groups;
  std::vector<std::int32_t> walked;
  int absence_checks = 0;
};

TEST_F(CheckRunWalk, ItemsTurnedSortedWrittenAndEveryoneChecked) {
  bool converted = false;
  ASSERT_TRUE(RunEmployeeChecks(list, protocol, env.deviations, env.links(), services, converted));
  EXPECT_TRUE(converted);

  // The full scheduled day of 1012 is now a day absence of code 12 on the 12th.
  const TVetaMesp d = env.Slot(2, 1);
  EXPECT_EQ(d.u16(mesp::KODODCH), 12);
  EXPECT_EQ(d.u8(mesp::DENZAC), 12);
  EXPECT_EQ(d.u8(mesp::DENKON), 12);
  EXPECT_EQ(d.i32(mesp::HOD), 0);
  // Wage items in their standard order.
  EXPECT_EQ(env.Slot(3, 23), WageSlot(13, 30, 7));
  EXPECT_EQ(env.Slot(3, 24), WageSlot(13, 82, 100));

  EXPECT_EQ(walked, (std::vector<std::int32_t>{103, 101, 102}));
  EXPECT_EQ(absence_checks, 3);
  EXPECT_EQ(groups, (std::vector<std::array<int, 3>>{{3002, 101, 102}}));

  // Wage kind 82 is refused, for the employee who has it.
  bool found = false;
  for (int i = 0; i < protocol.Count(); ++i) {
    const Type_MzErrorLog_obj* e = protocol.RecordAt(i);
    if (e->MzErrorLogCode() == 210 && e->MzErrorLogSubNumber() == 103) found = true;
  }
  EXPECT_TRUE(found);
}

// Schedules that cannot be read stop the run before a month item is read
// or written: every scheduled day would otherwise count as not worked.
TEST_F(CheckRunWalk, UnreadSchedulesStopBeforeAnythingIsWritten) {
  const std::string path = env.dir() + "MZ_MESP.DTA";
  const std::vector<std::uint8_t> before = MsoEnv::read(path);
  services.fill_schedules = [] { return false; };
  bool converted = true;
  EXPECT_FALSE(RunEmployeeChecks(list, protocol, env.deviations, env.links(), services, converted));
  EXPECT_FALSE(converted);
  EXPECT_TRUE(env.host().saw("Nepodařilo se naplnit seznamy rozvrhů pracovní doby"));
  EXPECT_EQ(MsoEnv::read(path), before);
  EXPECT_TRUE(walked.empty());
  for (int i = 0; i < list.Count(); ++i) EXPECT_EQ(MonthlyItemsOf(*list.ItemAs<master::Type_Kmen_obj>(i)), nullptr);
}

TEST_F(CheckRunWalk, ShortMonthFileStopsBeforeAnythingIsWritten) {
  const std::string path = env.dir() + "MZ_MESP.DTA";
  std::filesystem::resize_file(path, 29 + 1914 + 100);  // the second block cut, the third gone
  const std::vector<std::uint8_t> before = MsoEnv::read(path);
  bool converted = true;
  EXPECT_FALSE(RunEmployeeChecks(list, protocol, env.deviations, env.links(), services, converted));
  EXPECT_FALSE(converted);
  EXPECT_EQ(MsoEnv::read(path), before);
  EXPECT_TRUE(walked.empty());
  EXPECT_EQ(protocol.Count(), 0);
  for (int i = 0; i < list.Count(); ++i) EXPECT_EQ(MonthlyItemsOf(*list.ItemAs<master::Type_Kmen_obj>(i)), nullptr);
  EXPECT_FALSE(env.host().entries().empty());
}

// The whole run: an employee left in work state 30 is reminded of once and
// takes no further part; a gross-wage record naming another employee stops
// the run with its message; an unexpected failure of a check stops it with
// the run's own message.
TEST_F(CheckRunWalk, TheWholeRun) {
  master::Type_Kmen_obj& first = *list.ItemAs<master::Type_Kmen_obj>(0);
  master::KmenImage image = first.Image();
  image.rec.f().set_u8(master::kmen::PRACSTAV, 30);
  first.SetRecord(image, false);
  TCheckRunServices run{services, env.dir() + "MZ_DAZUD.DTA", 0};
  bool converted = false;
  ASSERT_TRUE(RunPreComputationChecks(list, protocol, env.deviations, env.links(), run, converted));
  EXPECT_EQ(walked, (std::vector<std::int32_t>{103, 102}));
  EXPECT_TRUE(groups.empty());
  int reminders = 0;
  for (int i = 0; i < protocol.Count(); ++i)
    if (protocol.RecordAt(i)->MzErrorLogCode() == kWorkState30Code) {
      ++reminders;
      EXPECT_EQ(protocol.RecordAt(i)->MzErrorLogSubNumber(), 101);
    }
  EXPECT_EQ(reminders, 1);
}

TEST_F(CheckRunWalk, TheRunStopsOnAForeignGrossWageRecord) {
  master::Type_Kmen_obj& k = *list.ItemAs<master::Type_Kmen_obj>(2);
  master::KmenImage image = k.Image();
  image.rec.f().set_u16(master::kmen::HFPOS, 1);
  k.SetRecord(image, false);
  std::vector<std::uint8_t> dazud(2 * kGrossWageRecordLength, 0);
  dazud[kGrossWageRecordLength] = 99;  // the record at position 1 names employee 99
  MsoEnv::write(env.dir() + "MZ_DAZUD.DTA", dazud);
  TCheckRunServices run{services, env.dir() + "MZ_DAZUD.DTA", 0};
  bool converted = false;
  EXPECT_FALSE(RunPreComputationChecks(list, protocol, env.deviations, env.links(), run, converted));
  EXPECT_TRUE(env.host().saw("na jeho základní pozici chybně navázáno ID(99)"));
}

TEST_F(CheckRunWalk, AnUnexpectedFailureEndsTheRunWithItsMessage) {
  services.master_data = [](int, master::Type_Kmen_obj&, const std::vector<master::Type_Kmen_obj*>&) -> bool {
    throw std::runtime_error("broken");
  };
  TCheckRunServices run{services, env.dir() + "MZ_DAZUD.DTA", 0};
  bool converted = false;
  EXPECT_FALSE(RunPreComputationChecks(list, protocol, env.deviations, env.links(), run, converted));
  EXPECT_TRUE(env.host().saw("Nelze pokračovat, neočekávaná chyba při\rkontrole: dat zaměstnanců před výpočtem"));
}

// A check that gives up on an employee without a word of its own still
// stops the run with a message that names the employee.
TEST_F(CheckRunWalk, ACheckThatGivesUpNamesTheEmployee) {
  struct Case {
    const char* name;
    bool master_data_fails;
  };
  for (const Case c : {Case{"master data", true}, Case{"absences and agreements", false}}) {
    SCOPED_TRACE(c.name);
    env.host().clear();
    services.master_data = [&c](int, master::Type_Kmen_obj&, const std::vector<master::Type_Kmen_obj*>&) {
      return !c.master_data_fails;
    };
    services.absence_and_agreement = [&c](master::Type_Kmen_obj&, const TMonthItemsSummary&) {
      return c.master_data_fails;
    };
    TCheckRunServices run{services, env.dir() + "MZ_DAZUD.DTA", 0};
    bool converted = false;
    EXPECT_FALSE(RunPreComputationChecks(list, protocol, env.deviations, env.links(), run, converted));
    EXPECT_TRUE(env.host().saw("Nelze pokračovat, neočekávaná chyba při"));
    EXPECT_TRUE(env.host().saw("\rZaměstnanec: "));
  }
}

}  // namespace
}  // namespace pel::payrolldata::monthchecks
