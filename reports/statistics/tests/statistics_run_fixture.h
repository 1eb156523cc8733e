#pragma once
// A computed period of two employees with the report units registered, for
// running the statistical reports by their numbers as the menus do; with
// Sheets, a period of more employees whose wage sheets of the year are
// written to the period's file for the reports to read back.

#include <cstdint>
#include <fstream>
#include <functional>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "master/kmen/KmenLayout.h"
#include "params/company/ParamLayout.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/wagelist/WageListRecords.h"
#include "reports/frame/ReportFrame.h"
#include "reports/frame/ReportUnits.h"
#include "reports/recap/tests/recap_fixture.h"
#include "testsupport/reports/ReportPages.h"
#include "testsupport/reports/ReportRunTest.h"

namespace pel::testsupport::statistics {

// An employee of the period with the master fields the reports group by
// (raw values) and the values of his wage sheet.
struct SheetEmployee {
  int department = 1;
  std::vector<recap::Value> sheet{};
  std::vector<std::pair<master::Field, std::int32_t>> fields{};
  // What the employee's master record carries beside the numbered defaults
  // (names, birth number, address ...), before the files are written.
  std::function<void(samples::RunEmployee&)> person{};
};

class StatisticsRun : public ReportRunTest {
 protected:
  void ResetHooks() override {
    (void)pel::reports::SetSortChooser({});
    (void)pel::reports::SetReportMonthRangeAsker({});
  }
  // The period of `month` (2 unless told).
  void Start(int month = 2) {
    samples::RunOptions options;
    options.month = month;
    run = std::make_unique<samples::RunFixture>(options);
    WriteCompany(*run, {NumberedEmployee(101), NumberedEmployee(102)});
    pel::reports::RegisterReportUnits();
  }
  // The period of `month` with these employees (ids 101 on) and their wage
  // sheets, each master record pointing at its sheet; the reports ask for
  // the months `first` to `last`.
  void Sheets(int month, const std::vector<SheetEmployee>& people, int first, int last) {
    // The old period goes first: it takes the start parameters with it.
    run.reset();
    params::ResetCompanyParams();
    samples::RunOptions options;
    options.month = month;
    run = std::make_unique<samples::RunFixture>(options);
    std::vector<samples::RunEmployee> employees;
    for (std::size_t i = 0; i < people.size(); ++i) {
      samples::RunEmployee e = NumberedEmployee(static_cast<std::int32_t>(101 + i));
      e.department = people[i].department;
      if (people[i].person) people[i].person(e);
      employees.push_back(e);
    }
    WriteCompany(*run, employees);
    {
      auto s = payrolldata::TMzlPolStream::CreateForUpdate(base::StartParams().GetWageListFilePath(false), 1);
      ASSERT_TRUE(s->WriteFileLabel('L', false));
      for (std::size_t i = 0; i < people.size(); ++i) {
        payrolldata::TWageListDRecord r{};
        payrolldata::WageListFields(r).set(payrolldata::mzlmp::ID_ZAM, static_cast<std::int32_t>(101 + i));
        for (const recap::Value& v : people[i].sheet) recap::PutValue(r, v);
        ASSERT_TRUE(s->WriteRecord(r, static_cast<int>(i + 1)));
      }
    }
    // The master records follow their label in the employees' order.
    std::fstream kmen(base::StartParams().GetMasterFilePath(), std::ios::in | std::ios::out | std::ios::binary);
    ASSERT_TRUE(kmen.good());
    const auto put = [&kmen](std::size_t record, const master::Field& f, std::int32_t value) {
      kmen.seekp(static_cast<std::streamoff>(record * master::kmen::kSize + f.offset));
      for (std::uint16_t b = 0; b < f.width && b < 4; ++b) kmen.put(static_cast<char>((value >> (8 * b)) & 0xFF));
    };
    for (std::size_t i = 0; i < people.size(); ++i) {
      put(i + 1, master::kmen::FPOS, static_cast<std::int32_t>(i + 1));
      put(i + 1, master::kmen::MZLPOSPRVNINENULMES, static_cast<std::int32_t>(i + 1));
      for (const auto& [field, value] : people[i].fields) put(i + 1, field, value);
    }
    kmen.close();
    ASSERT_TRUE(kmen.good() || !kmen.fail());
    (void)pel::reports::SetReportMonthRangeAsker([first, last](int, int& from, int& to) {
      from = first;
      to = last;
      return true;
    });
    pel::reports::RegisterReportUnits();
  }
  // One byte of the period's parameter file by its field's name
  // ("RUZNAVERZEOSTSES" holds P124), before a report reads it.
  static void PutParameterByte(std::string_view field, std::uint8_t value) {
    const params::ParamField* at = params::FindParamField(field);
    ASSERT_NE(at, nullptr) << field;
    std::fstream f(base::StartParams().GetParamFilePath(), std::ios::in | std::ios::out | std::ios::binary);
    ASSERT_TRUE(f.good());
    f.seekp(at->file_offset);
    f.put(static_cast<char>(value));
    ASSERT_TRUE(f.good());
  }
  std::unique_ptr<samples::RunFixture> run;
};

}  // namespace pel::testsupport::statistics
