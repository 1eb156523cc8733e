#pragma once
// A cash-payment period for the tests of the signature lists and the
// recapitulations: month 3/2026 with the employees' wage sheets written to
// the period's file and loaded back through the real accessors, the master
// items of payment place, personal number and advance set per employee.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "payrolldata/deductionkinds/DeductionKindFile.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "payrolldata/wagelist/WageListRecords.h"
#include "printtemplates/KovraSes.h"
#include "printtemplates/tests/print_job_pages.h"
#include "reports/cash/U_S_VlZ.h"
#include "reports/payslips/tests/payslip_fixture.h"
#include "testsupport/reports/ReportCompanyTest.h"
#include "testsupport/reports/ReportPages.h"

namespace pel::testsupport::cash {

struct CashPerson {
  std::string surname;
  int place = 1;
  int personal_number = 0;
  std::int32_t paid = 0;          // "M_VyplacenaMzd "
  std::int32_t extra_advance = 0; // "S_ZalohaMim"
  std::string advance = "0";      // "Y11b"
};

class CashPeriod : public ReportCompanyTest {
 protected:
  void TearDown() override {
    job.reset();
    view.reset();
    ReportCompanyTest::TearDown();
  }

  void Set(const char* key, const std::string& text) { ASSERT_TRUE(params::CompanyParams().SetItemByKey(key, text)); }

  // The member's view over the people, in their order (sorted as the run
  // sorts when `sorted`), counted as the run counts.
  reports::VlZTTableIndexFilter& View(reports::TCashMember member, const std::vector<CashPerson>& people,
                                      bool sorted = false) {
    const std::string path = period.company().params().GetWageListFilePath(false);
    const int paid_item = payrolldata::WageListItemNumberOfKey(5008, "M_VyplacenaMzd ");
    const int extra_item = payrolldata::DeductionVariableIndex("S_ZalohaMim");
    {
      auto s = payrolldata::TMzlPolStream::CreateForUpdate(path, 1);
      EXPECT_TRUE(s->WriteFileLabel('L', false));
      for (std::size_t i = 0; i < people.size(); ++i) {
        payrolldata::TWageListDRecord r{};
        payrolldata::WageListFields(r).set(payrolldata::mzlmp::ID_ZAM, static_cast<std::int32_t>(41 + i));
        payslips::PutSheetValue(r, {1, paid_item, people[i].paid});
        payslips::PutSheetValue(r, {2, extra_item, people[i].extra_advance});
        EXPECT_TRUE(s->WriteRecord(r, static_cast<int>(i + 1)));
      }
    }
    view = std::make_unique<reports::VlZTTableIndexFilter>(member);
    view->EOLKmen = std::make_unique<master::TExtObjectListKmen>();
    view->Month = 3;
    view->Rules = reports::CashDenominationRules(member);
    auto s = payrolldata::TMzlPolStream::CreateForRead(path, 0);
    for (std::size_t i = 0; i < people.size(); ++i) {
      const CashPerson& p = people[i];
      auto k = std::make_unique<master::Type_Kmen_obj>();
      k->m().set_i32(master::kmen::ID_ZAM, static_cast<std::int32_t>(41 + i));
      k->m().set_u16(master::kmen::FPOS, static_cast<std::uint16_t>(i + 1));
      k->m().set_text(master::kmen::PRIJMENI, p.surname);
      k->m().set_text(master::kmen::KRESTNI, "Jan");
      EXPECT_TRUE(k->SetItemByKey("Y7a", std::to_string(p.place)));
      EXPECT_TRUE(k->SetItemByKey("Y1a", std::to_string(p.personal_number ? p.personal_number : 100 + int(i))));
      EXPECT_TRUE(k->SetItemByKey("Y11b", p.advance));
      EXPECT_TRUE(payrolldata::LoadWageListsForMaster(*k, *s, 1, false));
      view->EOLKmen->Add(std::move(k));
    }
    if (sorted) reports::SortCashView(*view);
    return *view;
  }

  // The pages of the member's report over the view.
  std::vector<ReportPage> Render(void (*layout)(std::ostream&)) {
    job = printtemplates::TExtKovraSes::CreateWithFilter(layout, *view);
    job->SetOutputFile(period.data_dir() + "cash.pts");
    reports::PrepareCashJob(*job, *view);
    return RenderReportPages(*job);
  }

  std::unique_ptr<reports::VlZTTableIndexFilter> view;
  std::unique_ptr<printtemplates::TExtKovraSes> job;
};

// The lines of all pages that contain the text.
inline std::vector<std::string> LinesWith(const std::vector<ReportPage>& pages, const std::string& text) {
  std::vector<std::string> found;
  for (const auto& page : pages)
    for (const auto& line : page)
      if (line.find(text) != std::string::npos) found.push_back(line);
  return found;
}

}  // namespace pel::testsupport::cash
