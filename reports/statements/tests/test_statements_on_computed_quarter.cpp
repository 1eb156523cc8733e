// Reports P3-04 and 33 run by number on the company whose first quarter
// the computation console computed, checked against the wage lists the
// console wrote.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <set>
#include <string>
#include <vector>

#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "payrolldata/monthly/month_input_file.h"
#include "payrolldata/functions/PayrollFunctions.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "payrolldata/wagelist/WageListRecords.h"
#include "reportengine/dispatch/ReportDispatcher.h"
#include "reports/frame/ReportFrame.h"
#include "reports/frame/ReportUnits.h"
#include "tableview/engine/U_WTIF.h"
#include "testsupport/reports/QuarterCompanyTest.h"
#include "testsupport/reports/ReportPages.h"

namespace {

using namespace pel;
using testsupport::PageHas;
using testsupport::ReportPage;

class StatementsOnComputedQuarter : public testsupport::QuarterCompanyTest {
 protected:
  void SetUp() override {
    QuarterCompanyTest::SetUp();
    reports::RegisterReportUnits();
    (void)reports::SetReportMonthRangeAsker([](int, int& from, int& to) {
      from = 1;
      to = 3;
      return true;
    });
    dialogs->clear();
  }
  void TearDown() override {
    (void)reports::SetReportMonthRangeAsker({});
    reportengine::dispatch::ClearReportUnits();
    QuarterCompanyTest::TearDown();
  }

  struct Facts {
    std::set<std::string> ids;  // of those the statement counts nowhere for want of KZAM
    int with_kzam = 0;          // employee-months with a KZAM code
    std::int64_t agreements = 0;  // the agreements' wages
    std::size_t departments = 0;
    std::int64_t basic = 0;        // items 10-16 and 19 of the employees with a department
  };
  Facts WageListFacts() {
    params::TParam* created = nullptr;
    if (!params::CompanyParamsOrNull()) {
      (void)params::SetCompanyParams(params::TParam::Create());
      created = &params::CompanyParams();
    }
    Facts f;
    std::set<std::int32_t> departments;
    tableview::TExtTableIndexFilter view;
    view.NaplnData_Kmen_MzlPol({}, {}, 1, 3, 1, false, true, true, false);
    for (int i = 0; view.EOLKmen && i < view.EOLKmen->Count(); ++i) {
      auto* e = view.EOLKmen->RecordAt(i, -1);
      for (int m = 1; m <= 3; ++m) {
        if (!payrolldata::HasWageListInMonths(*e, m, m, 0)) continue;
        const auto item = [&](int n) { return payrolldata::WageListInteger(*e, m, 1, n, {}, "MzlHo", 0); };
        const std::int32_t kind = payrolldata::WageListInteger(
            *e, m, 3, payrolldata::CalendarDayItemIndex("KD_DruhCinnosti"), {}, "MzlKD", 0);
        const std::int32_t refunded = payrolldata::WageListInteger(
            *e, m, 3, payrolldata::WorkingDayItemIndex("pd_KatZuct"), {}, "MzlPD", 0);
        if (kind == 1 || kind == 2 || kind == 22) {
          // Everything of columns 8-11 and 13 goes to other personal costs.
          for (int n = 10; n <= 69; ++n)
            if (n != 39 && n != 65 && n != 68) f.agreements += item(n);
          f.agreements += item(80) + item(81) + item(86);
        }
        if (kind != 1 && kind != 2 && kind != 6 && kind != 22 && refunded != 7 &&
            payrolldata::WageListInteger(*e, m, 4, 0, "u_KZAM", "MzlHo", 0) == 0 && e->ItemInteger("Y6a") == 0)
          f.ids.insert(core::TrimSpaces(e->ItemText("Y1e")));
        if (payrolldata::WageListInteger(*e, m, 4, 0, "u_KZAM", "MzlHo", 0) != 0) ++f.with_kzam;
        departments.insert(e->ItemInteger("Y1b"));
        if (payrolldata::WageListInteger(*e, m, 4, 0, "u_UtvarMes", "MzlHo", 0) != 0)
          for (int n : {10, 11, 12, 13, 14, 15, 16, 19}) f.basic += item(n);
      }
    }
    f.departments = departments.size();
    if (created) params::ResetCompanyParams();
    return f;
  }
};

// Puts a month's classification item ("u_KZAM", "u_UtvarMes") of the
// employee's wage list in this year's file; false when the record is not
// found.
bool PutClassification(std::int32_t id, int month, const char* name, std::int32_t value) {
  auto s = payrolldata::TMzlPolStream::CreateSharedReadWrite(base::StartParams().GetWageListFilePath(false));
  const int item = payrolldata::WageListUItemIndex(name);
  for (std::int32_t n = 1; n < 100; ++n) {
    payrolldata::TWageListDRecord r{};
    if (s->ReadRecord(r, n) != 0) return false;
    if (payrolldata::WageListFields(r).i32(payrolldata::mzlmp::ID_ZAM) != id) continue;
    payrolldata::WageListFields(payrolldata::WageListFields(r).writable_bytes(payrolldata::mzlmp::MESIC, month))
        .set(payrolldata::mzlmes::SKUP5, item, value);
    return s->WriteRecord(r, n);
  }
  return false;
}

std::string Grouped(std::int64_t v) {
  std::string s = std::to_string(v), out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (i > 0 && (s.size() - i) % 3 == 0) out += ' ';
    out += s[i];
  }
  return out;
}

}  // namespace

// The console's employees have no KZAM code: each is named once in the
// warning, and a page per department still comes with the total last.
TEST_F(StatementsOnComputedQuarter, P304NamesTheEmployeesWithoutKzam) {
  const Facts facts = WageListFacts();
  ASSERT_FALSE(facts.ids.empty());
  ASSERT_EQ(facts.with_kzam, 0);
  ASSERT_GT(facts.agreements, 0);
  int shown = 0;
  const auto pages = testsupport::RunReportPages(61, &shown);
  EXPECT_EQ(shown, 1);
  ASSERT_EQ(pages.size(), facts.departments + 1);
  EXPECT_TRUE(PageHas(pages.back(), "Organizace celkem:"));
  EXPECT_TRUE(PageHas(pages[0], "Podklad pro výkaz práce P3-04 za období 01 - 03/2026 (zrušen)"));
  std::string list;
  for (const auto& id : facts.ids) list += (list.empty() ? "" : ",") + id;
  EXPECT_NE(dialogs->texts().find("P3-04 Chyba - chybí údaje o (6a)KZAM u zaměstnanců Idzam :" + list +
                                  "\n\rNejsou v sestavě započítáni."),
            std::string::npos)
      << dialogs->texts();
  // The agreements' wages are their other personal costs, on the
  // department's page and the total's.
  int pages_with_costs = 0;
  for (const auto& page : pages)
    for (const auto& line : page)
      if (line.starts_with(" Dohody") && line.find(" " + std::to_string(facts.agreements) + " ") != std::string::npos)
        ++pages_with_costs;
  EXPECT_EQ(pages_with_costs, 2) << facts.agreements;
  EXPECT_EQ(dialogs->texts().find("Chyba při spuštění sestavy"), std::string::npos) << dialogs->texts();
}

// The company's block holds the basic wages of the quarter as the wage
// lists have them.
TEST_F(StatementsOnComputedQuarter, CompositionTotalsTheQuarter) {
  const Facts facts = WageListFacts();
  ASSERT_GT(facts.basic, 0);
  int shown = 0;
  const auto pages = testsupport::RunReportPages(33, &shown);
  EXPECT_EQ(shown, 1);
  ASSERT_FALSE(pages.empty());
  EXPECT_TRUE(PageHas(pages.back(), "Organizace"));
  EXPECT_TRUE(PageHas(pages.back(), "CELKEM Základní mzdy"));
  EXPECT_TRUE(PageHas(pages.back(), Grouped(facts.basic))) << Grouped(facts.basic);
  EXPECT_TRUE(PageHas(pages[0], "Skladba mezd a docházky do práce za období  01 - 03 / 2026"));
}

// A KZAM code beyond the categories, or a department number beyond the
// block key, ends the report with its message and prints no page rather
// than a wrong total.
TEST_F(StatementsOnComputedQuarter, NumbersOutOfRangeEndTheReports) {
  ASSERT_TRUE(PutClassification(101, 3, "u_KZAM", 2600000));
  ASSERT_TRUE(PutClassification(103, 2, "u_UtvarMes", 123456789));
  struct Case {
    int report;
    const char* reason;
  };
  for (const Case& c : {Case{61, "KZAM 2600000 zaměstnance 101 mimo rozsah"},
                        Case{33, "číslo útvaru 123456789 zaměstnance 103 v měsíci 2"}}) {
    dialogs->clear();
    int shown = 0;
    EXPECT_TRUE(testsupport::RunReportPages(c.report, &shown).empty()) << c.report;
    EXPECT_EQ(shown, 0);
    EXPECT_NE(dialogs->texts().find("Chyba při spuštění sestavy - "), std::string::npos) << dialogs->texts();
    EXPECT_NE(dialogs->texts().find(c.reason), std::string::npos) << dialogs->texts();
  }
}
