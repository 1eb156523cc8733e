// The list of insured persons over the loaded employees, byte for byte: a
// change of insurer gives two records, a concurrent employment counts for
// its main one, work state 30 stays out, and a failed write keeps the file.
#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "payrolldata/accounting/insured_persons.h"
#include "payrolldata/monthly/tests/mso_env.h"
#include "payrolldata/monthtransfer/InsuredPersons.h"
#include "platform/files/shared_file.h"

namespace pel::payrolldata {
namespace {

using mso_test::MsoEnv;
namespace kmen = master::kmen;

// Builds the list from three prepared employees and a wage-list reader made up by the test, then
// compares the written file with records encoded by hand. SetUp moves the employees into the list,
// and the reader answers by employee ID and month. The failure test first writes a good list, then
// makes the replacement fail.
core::TYPDATUM InsuredPersonsListD(int day, int month) {
  return {static_cast<std::uint8_t>(day), static_cast<std::uint8_t>(month), 2026};
}

struct InsuredPersonsList : ::testing::Test {
  void SetUp() override {
    env.WriteStaff({{11, 101, "Nováková"}, {12, 102, "Nováková"}, {13, 103, "Malá"}});
    // The third employee differs in state alone; the reader gives him an insurer for every month,
    // so only state 30 can keep him out.
    const int states[] = {1, 1, 30};
    for (std::size_t i = 0; i < env.employees.size(); ++i) {
      // The record is changed in a copy and handed back with SetRecord below, before the employee
      // moves into the list.
      master::KmenImage image = env.employees[i]->Image();
      auto f = image.rec.f();
      f.set_u8(kmen::PRACSTAV, static_cast<std::uint8_t>(states[i]));
      f.set_u8(kmen::NASTUPD, 1);
      f.set_u8(kmen::NASTUPM, 1);
      f.set_u16(kmen::NASTUPR, 2020);
      if (i == 1) {  // a concurrent employment of the first
        f.set_u8(kmen::SOUBEH, 1);
        // Points to employee 11 by ID, so 12's insured months count under 11 in the expected
        // records.
        f.set_i32(kmen::SOUBEHOSCIS_ID, 11);
      }
      env.employees[i]->SetRecord(image, false);
      // The list owns the employee from here on, and the pointer left in env.employees is empty.
      list.Add(std::move(env.employees[i]));
    }
    path = env.dir() + "MZ_SEZP.DTA";
  }
  // Each employee's insurer by month (none: not insured).
  TMonthWageList WageLists() const {
    return [](master::Type_Kmen_obj& k, int month) -> WageListMonthReader {
      int insurer = 0;
      if (k.EmployeeId() == 11) insurer = month <= 5 ? 201 : 211;
      // Insurer 201 for January to March lies within 11's own January to May, so the two must
      // merge into one record and not add a second.
      if (k.EmployeeId() == 12 && month <= 3) insurer = 201;
      if (k.EmployeeId() == 13) insurer = 111;
      // The insurer is captured by value because this reader is used after the outer call has
      // returned.
      return [insurer](int kind, std::string_view name) {
        if (kind == kWageListCodes && name == "KD_JePojisten") return insurer != 0 ? 1.0 : 0.0;
        if (kind == kWageListStatistics && name == "pd_Pojistovna") return static_cast<double>(insurer);
        return 0.0;
      };
    };
  }
  std::vector<std::uint8_t> Bytes(const std::vector<TWVetaSeznamPoj>& records) const {
    std::vector<std::uint8_t> out(records.size() * kSeznamPojRecordLength);
    // The expected bytes come from the program's own encoder, so the comparison covers the
    // content, number and order of records rather than the layout.
    for (std::size_t i = 0; i < records.size(); ++i) InsuredToFileRecord(records[i], out.data() + i * kSeznamPojRecordLength);
    return out;
  }

  MsoEnv env;
  master::TExtObjectListKmen list;
  std::string path;
};

TEST_F(InsuredPersonsList, OneRecordPerInsurerAndMainEmploymentUpToTheMonth) {
  struct Case {
    int month;
    std::vector<TWVetaSeznamPoj> records;
  };
  // Month 12 shows the change of insurer in June. Month 4 ends the first record on 30.4. and
  // leaves out 211; it runs second, so the shorter list must replace the longer one completely.
  const Case cases[] = {
      {12, {{InsuredPersonsListD(1, 1), InsuredPersonsListD(31, 5), 201, 11}, {InsuredPersonsListD(1, 6), InsuredPersonsListD(31, 12), 211, 11}}},
      {4, {{InsuredPersonsListD(1, 1), InsuredPersonsListD(30, 4), 201, 11}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.month);
    ASSERT_TRUE(BuildInsuredPersonsList(list, c.month, 2026, path, WageLists()));
    EXPECT_EQ(MsoEnv::read(path), Bytes(c.records));
  }
}

TEST_F(InsuredPersonsList, AFailedWriteKeepsTheOldList) {
  ASSERT_TRUE(BuildInsuredPersonsList(list, 12, 2026, path, WageLists()));
  const std::vector<std::uint8_t> before = MsoEnv::read(path);
  // Fails the write at the rename, the step that would put the new content in place of the old
  // file.
  const auto previous = platform::set_safe_write_failure_hook(
      [](platform::SafeWriteStage stage) { return stage == platform::SafeWriteStage::Rename; });
  // Month 4 would give one record in place of two, so an overwritten file could not pass for the
  // old one.
  const bool ok = BuildInsuredPersonsList(list, 4, 2026, path, WageLists());
  // Put back before the checks, so that writes in later tests do not fail too.
  platform::set_safe_write_failure_hook(previous);
  EXPECT_FALSE(ok);
  EXPECT_EQ(MsoEnv::read(path), before);
}

}  // namespace
}  // namespace pel::payrolldata
