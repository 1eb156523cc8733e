// Last year's payroll ledger (report 214): its own rows where they differ
// from this year's, computed by the same machinery, and its run, which
// holds last December as the program's period and puts the program's own
// period back on every path.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/text/S_STR.h"
#include "base/sessions/TGlobal.h"
#include "platform/bytes/record.h"
#include "records/layouts/param.h"
#include "reportengine/dispatch/ReportDispatcher.h"
#include "reports/frame/ReportUnits.h"
#include "reports/ledger/PayrollLedger.h"
#include "reports/ledger/tests/ledger_fixture.h"
#include "reports/payslips/PayslipRun.h"
#include "testsupport/reports/ReportPages.h"

namespace {

using namespace pel;
using testsupport::PageHas;
using testsupport::ledger::Put;

class LastYearLedger : public testsupport::ledger::LedgerEmployee {
 protected:
  void SetUp() override {
    LedgerEmployee::SetUp();
    global_.UseVirtualMaster = true;
    global_.VirtualMasterLoaded = true;
    previous_global_ = base::SetGlobal(&global_);
    own_start_ = base::StartParamsOrNull();
    own_params_ = params::CompanyParamsOrNull();
    reports::RegisterReportUnits();
  }
  void TearDown() override {
    (void)reports::SetEmployeeChooser(std::move(previous_chooser_));
    reportengine::dispatch::ClearReportUnits();
    (void)base::SetGlobal(previous_global_);
    LedgerEmployee::TearDown();
  }

  static reports::TLedgerSettings Quarter() {
    reports::TLedgerSettings s;
    s.from_month = 1;
    s.to_month = 3;
    s.year = 2025;
    s.book = reports::TLedgerBook::LastYear;
    return s;
  }

  // Last December's OUT folder of the company, with the files named.
  std::string LastDecemberFile(const std::string& name) const {
    const base::TParamSpust_obj& sp = base::StartParams();
    auto last = base::TParamSpust_obj::CreateForCompanyAndYear(sp.GetProgramRoot(), sp.GetDataRoot(),
                                                               sp.GetCompanyNumber(), 2025);
    last->SetPeriod(12, 2);
    const std::string path = name == "param" ? last->GetParamFilePath() : last->GetWageListFilePath(false);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    return path;
  }
  void WriteLastDecemberParams() const {
    platform::ByteRecord<params::param::kSize> rec;
    rec.set(params::param::ROKZPRAC, std::int16_t{2025});
    rec.set(params::param::MESZPRAC, std::uint8_t{12});
    rec.set(params::param::MZDYIO, 'O');
    const std::string path = LastDecemberFile("param");
    // The folder's lock file, as a processed period has it.
    std::filesystem::copy_file(
        base::StartParams().GetParamFilePath().substr(0, base::StartParams().GetParamFilePath().size() - 3) + "LCK",
        path.substr(0, path.size() - 3) + "LCK", std::filesystem::copy_options::overwrite_existing);
    auto f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(std::fwrite(rec.Bytes().data(), 1, rec.kSize, f), rec.kSize);
    std::fclose(f);
  }
  void WriteLastDecemberWageLists() const {
    std::filesystem::copy_file(base::StartParams().GetWageListFilePath(false), LastDecemberFile("wages"),
                               std::filesystem::copy_options::overwrite_existing);
  }

  // The program's own period is back: the same start and company
  // parameter objects and both shared-master flags as before the run.
  void ExpectOwnPeriodBack() const {
    EXPECT_EQ(base::StartParamsOrNull(), own_start_);
    EXPECT_EQ(params::CompanyParamsOrNull(), own_params_);
    EXPECT_EQ(base::StartParams().GetYear(), 2026);
    EXPECT_EQ(params::CompanyParams().GetMonth(), 3);
    EXPECT_TRUE(global_.UseVirtualMaster);
    EXPECT_TRUE(global_.VirtualMasterLoaded);
  }
  // Installs a chooser that sees the run's period and then acts.
  void ChooseWith(std::function<bool(tableview::TExtTableIndexFilter&, int&)> act) {
    previous_chooser_ = reports::SetEmployeeChooser(
        [this, act](tableview::TExtTableIndexFilter& view, const reports::TEmployeeChoice& choice, int& list) {
          chooser_code_ = choice.table_code;
          period_seen_ = std::to_string(params::CompanyParams().GetYear()) + "/" +
                         std::to_string(params::CompanyParams().GetMonth());
          shared_seen_ = global_.UseVirtualMaster || global_.VirtualMasterLoaded;
          return act(view, list);
        });
  }

  base::TGlobal global_;
  base::TGlobal* previous_global_ = nullptr;
  base::TParamSpust_obj* own_start_ = nullptr;
  params::TParam* own_params_ = nullptr;
  reports::TEmployeeChooser previous_chooser_;
  std::string chooser_code_, period_seen_;
  bool shared_seen_ = true;
};

}  // namespace

// The rows whose items or rules differ from this year's ledger, worked by
// hand from their wage lists (items by number): months 1-3 and the total.
TEST_F(LastYearLedger, RowsOfLastYearAddUpTheirOwnItems) {
  struct Case {
    const char* what;
    std::vector<Put> puts;
    const char* title;
    double m1, m2, m3, total;
  };
  const std::vector<Case> cases = {
      {"profit rewards take the dividends (item 65)", {{1, 'M', 65, "1000"}, {2, 'M', 42, "200"}}, "Odměny ze zisku",
       1000, 200, 0, 1200},
      {"company car", {{1, 'M', 109, "700"}, {3, 'M', 109, "700"}}, "Služební auto", 700, 0, 700, 1400},
      {"tax base increase without car and taxed contributions",
       {{2, 'M', 95, "1000"}, {2, 'M', 97, "300"}, {2, 'M', 109, "200"}}, "Zvýšení základu daně", 0, 500, 0, 500},
      {"insurance base increase is an item of its own", {{3, 'M', 96, "250"}}, "Zvýšení základu pojistného", 0, 0,
       250, 250},
      {"gross wage less compensations, meal allowance, contributions and benefits",
       {{1, 'M', 111, "40000"}, {1, 'M', 71, "100"}, {1, 'M', 83, "200"}, {1, 'M', 84, "300"}, {1, 'M', 94, "400"}},
       "** Hrubá mzda ****************", 39000, 0, 0, 39000},
      {"tax-free contributions are items 87-89",
       {{1, 'M', 87, "500"}, {1, 'M', 88, "500"}, {1, 'M', 89, "500"}, {1, 'M', 139, "999"}, {1, 'M', 97, "200"}},
       "Osvobozené-přísp.na PP a ŽP", 1300, 0, 0, 1300},
      {"other deductions leave item 59 out", {{1, 'S', 59, "100"}, {1, 'S', 60, "40"}, {2, 'S', 4, "10"}},
       "Srážky ostatní", 40, 10, 0, 50},
      {"social fund contribution", {{2, 'M', 94, "600"}}, "Příspěvek ze sociálního fondu", 0, 600, 0, 600},
      {"forced-stop compensation", {{1, 'M', 50, "800"}}, "Antivirus A - nucené omezení", 800, 0, 0, 800},
      {"quarantine contribution", {{3, 'M', 84, "90"}}, "Příspěvek karanténa, izolace", 0, 0, 90, 90},
      {"severance", {{2, 'M', 67, "5000"}}, "Odstupné", 0, 5000, 0, 5000},
      {"worked days", {{2, 'P', 28, "20"}}, "Odpracované dny", 0, 20, 0, 20},
      {"worked hours", {{1, 'H', 36, "160"}, {3, 'H', 36, "8.5"}}, "Odpracované hodiny celkem", 160, 0, 8.5, 168.5},
      {"unpaid hours", {{1, 'H', 14, "4"}, {2, 'H', 41, "2"}}, "Neodprac. hodiny neplacené", 4, 2, 0, 6},
      {"sick calendar days", {{1, 'K', 1, "2"}, {1, 'K', 5, "3"}, {3, 'K', 6, "1"}}, "Neodprac. KD - nemocenská", 5,
       0, 1, 6},
      {"insured days: activity 22 is not insured in last year's book",
       {{1, 'K', 23, "31"}, {1, 'K', 24, "1"}, {2, 'K', 23, "28"}, {2, 'K', 34, "22"}}, "Dny pojištění pro NP", 30, 0,
       0, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewEmployee();
    Set(c.puts);
    reports::TLedgerData d;
    reports::ComputeEmployeeLedger(*employee, Quarter(), d);
    const int out = RowTitled(d, c.title);
    ASSERT_GT(out, 0);
    const auto& v = d.values[static_cast<std::size_t>(out)];
    EXPECT_DOUBLE_EQ(v[1], c.m1);
    EXPECT_DOUBLE_EQ(v[2], c.m2);
    EXPECT_DOUBLE_EQ(v[3], c.m3);
    EXPECT_DOUBLE_EQ(v[reports::kLedgerTotal], c.total);
  }
}

TEST_F(LastYearLedger, RowsShownFollowLastYearsRules) {
  struct Case {
    const char* what;
    int p124;
    std::vector<Put> puts;
    const char* title;
    bool shown;
  };
  const std::vector<Case> cases = {
      {"this year's partners' profit row is not one of them", 0, {{1, 'M', 65, "10"}}, "Podíl na zisku společníků",
       false},
      {"the car is always shown", 0, {}, "Služební auto", true},
      {"an empty insurance base increase is not", 0, {}, "Zvýšení základu pojistného", false},
      {"the quarantine rows only with a value", 0, {}, "Antivirus A - Karanténa", false},
      {"the bonus rows of variant F, empty too", 'F', {}, "Prémie a odměny měsíční THP", true},
      {"not without it", 0, {{1, 'M', 32, "10"}}, "Prémie a odměny měsíční THP", false},
      {"row 21 under its other title with F", 'F', {}, "Prémie a odměny z nákladu", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewEmployee();
    Set(c.puts);
    reports::TLedgerSettings s = Quarter();
    s.p124 = c.p124;
    reports::TLedgerData d;
    reports::ComputeEmployeeLedger(*employee, s, d);
    EXPECT_EQ(RowTitled(d, c.title) > 0, c.shown);
  }
  // With F row 21 adds the cost bonus and bonuses 4-8 only.
  NewEmployee();
  Set({{1, 'M', 30, "100"}, {1, 'M', 31, "1000"}, {1, 'M', 32, "1000"}, {1, 'M', 33, "1000"}, {1, 'M', 38, "5"}});
  reports::TLedgerSettings s = Quarter();
  s.p124 = 'F';
  reports::TLedgerData d;
  reports::ComputeEmployeeLedger(*employee, s, d);
  EXPECT_DOUBLE_EQ(d.values[static_cast<std::size_t>(RowTitled(d, "Prémie a odměny z nákladu"))][1], 105);
}

// A concurrent month: insurance from the bases, no tax, net wage or
// deductions; a month with another relation's wage summed in marks the
// employer's levies and adds the closing note after a blank row.
TEST_F(LastYearLedger, ConcurrentMonthsAndSummedRelations) {
  Set({{1, 'K', 44, "1"}, {1, 'M', 4, "10001"}, {1, 'M', 5, "9000"}, {1, 'M', 118, "1350"}, {1, 'S', 19, "1"},
       {1, 'S', 1, "300"}, {1, 'M', 10, "10001"}, {2, 'M', 99, "1"}, {2, 'M', 10, "20000"}});
  reports::TLedgerData d;
  reports::ComputeEmployeeLedger(*employee, Quarter(), d);
  const auto month = [&](const char* title, int m) {
    const int r = RowTitled(d, title);
    EXPECT_GT(r, 0) << title;
    return d.values[static_cast<std::size_t>(r)][static_cast<std::size_t>(m)];
  };
  EXPECT_EQ(month("Pojistné zdravotní", 1), 451);
  for (const char* zero : {"Základ 15% daně", "Záloha na daň vypočtená", "** Čistá mzda *****************",
                           "Srážky - zákonné"})
    EXPECT_EQ(month(zero, 1), 0) << zero;
  EXPECT_EQ(month("** Čistá mzda *****************", 2), 20001);
  EXPECT_GT(RowTitled(d, "** Odvod organizace na soc. poj. (*)"), 0);
  EXPECT_GT(RowTitled(d, "** Odvod organizace na zdr. poj. (*)"), 0);
  EXPECT_EQ(d.titles[static_cast<std::size_t>(d.count - 1)], "");
  EXPECT_EQ(d.titles[static_cast<std::size_t>(d.count)], "(*) Sečtená hodnota za všechny pracovní poměry zaměstnance");
}

// An employee without a link into last year's wage lists is refused by
// name before anything of the period is touched.
TEST_F(LastYearLedger, AnEmployeeWithoutLastYearsWageListIsRefused) {
  std::unique_ptr<reports::MZLTTableIndexFilter> cell;
  const auto pages = testsupport::CapturePreviewPages([&] { reports::RunLastYearLedger(cell, employee); });
  EXPECT_TRUE(pages.empty());
  EXPECT_TRUE(dialogs->saw("Zaměstnanec " + employee->FullNameWithTitles(false) +
                           " nemá žádný odkaz do souboru loňských mzdových listů.\rJeho loňský mzdový list nebude "
                           "vytvořen.."))
      << dialogs->texts();
  EXPECT_EQ(cell, nullptr);
  ExpectOwnPeriodBack();
}

// Report 214 from the menu: each refusal and a failure while choosing put
// the program's period back.
TEST_F(LastYearLedger, EveryEndOfTheRunPutsTheProgramsPeriodBack) {
  int shown = 0;
  (void)testsupport::RunReportPages(214, &shown);
  EXPECT_EQ(shown, 0);
  EXPECT_TRUE(dialogs->saw("V loňském roce v prosinci OUT není k dispozici soubor parametrů.\rloňský mzdový list "
                           "nebude vytvořen."))
      << dialogs->texts();
  ExpectOwnPeriodBack();

  // A parameter file cut short: the run stops with the error told.
  dialogs->clear();
  WriteLastDecemberParams();
  std::filesystem::resize_file(LastDecemberFile("param"), 100);
  (void)testsupport::RunReportPages(214, &shown);
  EXPECT_EQ(shown, 0);
  EXPECT_TRUE(dialogs->saw("Chyba při spuštění sestavy")) << dialogs->texts();
  ExpectOwnPeriodBack();

  dialogs->clear();
  WriteLastDecemberParams();
  (void)testsupport::RunReportPages(214, &shown);
  EXPECT_EQ(shown, 0);
  EXPECT_TRUE(dialogs->saw("V loňském roce v prosinci OUT nejsou k dispozici dostupné podklady pro mzdové listy - "
                           "neexistuje soubor.\rloňský mzdový list nebude vytvořen."))
      << dialogs->texts();
  ExpectOwnPeriodBack();

  dialogs->clear();
  WriteLastDecemberWageLists();
  ChooseWith([](tableview::TExtTableIndexFilter&, int&) -> bool { throw std::runtime_error("seznam selhal"); });
  (void)testsupport::RunReportPages(214, &shown);
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(chooser_code_, "S1T");
  EXPECT_EQ(period_seen_, "2025/12");
  EXPECT_FALSE(shared_seen_) << "the current year's shared data stood in for last year's";
  EXPECT_TRUE(dialogs->saw("seznam selhal")) << dialogs->texts();
  ExpectOwnPeriodBack();

  dialogs->clear();
  ChooseWith([](tableview::TExtTableIndexFilter&, int&) { return false; });
  (void)testsupport::RunReportPages(214, &shown);
  EXPECT_EQ(shown, 0);
  EXPECT_TRUE(dialogs->saw("Pro sestavu nejsou vybrána žádná data.")) << dialogs->texts();
  ExpectOwnPeriodBack();
}

// One employee's ledger at once over the caller's view, which the caller
// keeps: last year's title and rows, the children's label blank.
TEST_F(LastYearLedger, OneEmployeesLedgerPrintsLastYearsRows) {
  WriteLastDecemberParams();
  employee->SetPosMzlMinRok(1);
  Set({{1, 'M', 10, "25000"}, {2, 'M', 10, "25000"}, {3, 'M', 10, "26000"}, {1, 'M', 109, "700"}});
  int shown = 0;
  const auto pages = testsupport::CapturePreviewPages([&] { reports::RunLastYearLedger(view, employee); }, &shown);
  EXPECT_EQ(shown, 1) << "one ledger, no register";
  ASSERT_EQ(pages.size(), 1u) << dialogs->texts();
  // The title overlaps the department by design: looked for alone.
  EXPECT_TRUE(PageHas(pages[0], "list za rok 2025"));
  EXPECT_FALSE(PageHas(pages[0], "Vyživované děti:"));
  EXPECT_TRUE(PageHas(pages[0], "Služební auto"));
  EXPECT_FALSE(PageHas(pages[0], "Podíl na zisku společníků"));
  EXPECT_TRUE(PageHas(pages[0], "25000   25000  26000"));
  ASSERT_NE(view, nullptr) << "the caller's view stays with the caller";
  // The total stands under the end of the title: read from its column.
  const int wage = RowTitled(view->Data, "Základní mzda");
  ASSERT_GT(wage, 0);
  double value = 0;
  std::string text;
  ASSERT_TRUE(view->GetRowItemByCode(0, "", -1, value, text, 0, reports::LedgerCellColumn(wage, reports::kLedgerTotal)));
  EXPECT_EQ(text, "76000");
  EXPECT_EQ(view->Settings.to_month, 12);
  ExpectOwnPeriodBack();
}

// With every row of last year's book shown the 95 rows run out with the
// second child: the third is told and left out, and the rows past 85 are
// in the ledger but not on its page.
TEST_F(LastYearLedger, RowsPast85AreKeptButNotPrinted) {
  std::vector<Put> all;
  for (int item = 1; item <= 180; ++item) all.push_back({1, 'M', item, "10"});
  for (int item = 1; item <= 90; ++item) all.push_back({1, 'S', item, "10"});
  Set(all);
  AddChild({1, "Novák", "Petr", "150312", "1234", "1"});
  AddChild({2, "Nováková", "Eva", "185501", "5678", "2"});
  AddChild({3, "Novák", "Jan", "200101", "9999", "3"});
  reports::TLedgerSettings s = Quarter();
  s.p124 = 'F';
  s.p004 = true;
  std::vector<std::string> told;
  reports::TLedgerData d;
  reports::ComputeEmployeeLedger(*employee, s, d,
                                 [&](const std::string&, const std::string& text) { told.push_back(text); });
  EXPECT_EQ(d.count, reports::kLastYearLedgerRows);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].find("3. dítě (a případné další)"), 0u) << told[0];
  EXPECT_EQ(d.titles[95], "Nováková Eva 185501/5678");

  WriteLastDecemberParams();
  employee->SetPosMzlMinRok(1);
  const auto pages = testsupport::CapturePreviewPages([&] { reports::RunLastYearLedger(view, employee); });
  ASSERT_EQ(pages.size(), 1u) << dialogs->texts();
  // Without "F" and "P004" the children and the closing note come after
  // row 85.
  EXPECT_GT(RowTitled(view->Data, "-- Děti: daňové zvýhodnění"), 85);
  EXPECT_EQ(view->Data.titles[static_cast<std::size_t>(view->Data.count)],
            "(*) Sečtená hodnota za všechny pracovní poměry zaměstnance");
  EXPECT_TRUE(PageHas(pages[0], "Odpracované dny"));
  EXPECT_FALSE(PageHas(pages[0], "-- Děti"));
  EXPECT_FALSE(PageHas(pages[0], "Sečtená hodnota"));
  EXPECT_FALSE(PageHas(pages[0], "Nováková Eva"));
  EXPECT_FALSE(PageHas(pages[0], "Novák Petr"));
}
