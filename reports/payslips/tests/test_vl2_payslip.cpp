// The payslip with the holiday account on one employee whose wage list of
// the year is held in memory: the figures each row adds up, who enters the
// payslips, the holiday account in hours and days, and the page as printed.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <memory>
#include <string>
#include <vector>

#include "core/text/S_NUM.h"
#include "master/kmen/KmenItems.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "params/users/installation_switches.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "payrolldata/wagelist/WageListRecords.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "printtemplates/KovraSes.h"
#include "printtemplates/tests/print_job_pages.h"
#include "records/dfd/DFDFiles.h"
#include "reportengine/definition/PageSettings.h"
#include "reportengine/definition/ReportHost.h"
#include "reports/payslips/HolidayPayslip.h"
#include "reports/payslips/U_S_VLbvst.h"
#include "reports/payslips/U_S_VlQo.h"
#include "testsupport/fixtures/period_files_fixture.h"
#include "testsupport/reports/ReportPages.h"

namespace {

using namespace pel;
using testsupport::PageHas;
namespace kmen = master::kmen;

// The master record keeps holiday and shift hours in hundredths.
std::string Hundredths(const char* hours) { return std::to_string(std::stoi(hours) * 100); }

// A wage-list value of a month: key or (slot, position), and its text.
struct Put {
  // The month runs from 1, so January is 1. Values of other months can be put too, which is how
  // the tests show that a figure reads the processed month alone or sums the year.
  int month;
  std::string key;
  std::string value;
  // -1 means the item is found by its key. From 0 up, slot, position and list name the place
  // directly and the key is left empty, as in {3, "", "50", 1, 48}: March, slot 1, position 48.
  int slot = -1;
  int position = 0;
  // Counts only together with a slot of 0 or more; an item found by key brings its own list name.
  const char* list = "MzlHo";
};

// Holds one employee, number 30, for the view, the files and the company parameters that the tests
// share. The view owns the list that owns the employee, and the employee pointer only looks into
// it, so a test that replaces the employee must do so through NewEmployee, which sets both
// together.
class VL2Payslip : public ::testing::Test {
 protected:
  // The order matters: the file definitions and the parameter file come first, the company
  // parameters are then created from that file, and NewEmployee comes after them because it writes
  // and reads a wage-list file at a path that the start parameters give.
  void SetUp() override {
    reportengine::EnsureGuiApplication();
    reportengine::ResetPageSettings();
    auto d = std::make_unique<platform::RecordingDialogHost>();
    // The raw pointer is taken before the host moves into the scope, which owns it from then on.
    dialogs = d.get();
    scope = std::make_unique<platform::ScopedDialogHost>(std::move(d));
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    period.WriteParam();
    base::StartParams().EnsureParamLockFile();
    auto p = params::TParam::Create(period.path("MZ_PARAM.DTA"));
    // The parameters in force before the test are kept, so that TearDown can put them back.
    previous_params = params::SetCompanyParams(std::move(p));
    NewEmployee();
    // The same month as the period fixture's and as the one passed to LoadWageListsForMaster. Most
    // values are put in month 3, so a test that wants another month changes the view itself.
    view.Month = 3;
    view.Year = 2026;
  }
  // Handing back the previous parameters returns the test's own ones, and the discarded result
  // destroys them there and then.
  void TearDown() override {
    (void)params::SetCompanyParams(std::move(previous_params));
    records::FreeDfdFiles();
    reportengine::ResetPageSettings();
  }

  // One employee with a wage-list record of zeros, loaded with every
  // place kept so that any item can be given a value.
  void NewEmployee() {
    // Value-initialised, so every amount starts at zero and a test sees only what it puts. The
    // employee number is the one field filled in, and it matches the master record below.
    payrolldata::TWageListDRecord r{};
    payrolldata::WageListFields(r).set(payrolldata::mzlmp::ID_ZAM, 30);
    const std::string path = base::StartParams().GetWageListFilePath(false);
    {
      // The inner block closes the writing stream before the same file is opened for reading.
      auto s = payrolldata::TMzlPolStream::CreateForUpdate(path, 1);
      ASSERT_TRUE(s->WriteFileLabel('L', false));
      ASSERT_TRUE(s->WriteRecord(r, 1));
    }
    view.EOLKmen = std::make_unique<master::TExtObjectListKmen>();
    auto k = std::make_unique<master::Type_Kmen_obj>();
    employee = k.get();
    employee->m().set_i32(kmen::ID_ZAM, 30);
    employee->m().set_u16(kmen::FPOS, 1);
    // The wage-list record was written at position 1. WhoEntersThePayslips sets this field to -1
    // to stand for an employee without a record.
    employee->m().set_i32(kmen::VFPOS, 1);
    employee->m().set_text(kmen::PRIJMENI, "Nováková");
    employee->m().set_text(kmen::KRESTNI, "Jana");
    // The personal number, which the restricted page must still show.
    ASSERT_TRUE(employee->SetItemByKey("Y1a", "1234"));
    // Only the owning pointer moves, the object stays where it is on the heap, so the employee
    // pointer remains valid for as long as the list lives. A second call of NewEmployee replaces
    // the list and with it the former employee.
    view.EOLKmen->Add(std::move(k));
    auto s = payrolldata::TMzlPolStream::CreateForRead(path, 0);
    ASSERT_TRUE(payrolldata::LoadWageListsForMaster(*employee, *s, 3, false));
    // Read by place, as the views that load every place read them.
    employee->SetSpecMzl(2);
  }

  // Writes the values straight into the loaded employee, not into the file. The assertions here
  // leave only this function when they fail: the failure is recorded and the calling test runs on.
  void Set(const std::vector<Put>& puts) {
    for (const Put& p : puts) {
      reports::TPayslipItem item = reports::PayslipItemOf(p.key);
      // A direct place overrides whatever the key lookup gave, so the empty key of such a value
      // does no harm.
      if (p.slot >= 0) item = {p.slot, p.position, p.list};
      // Number 0 is the answer for an unknown key. Without this check a misspelt key in a test
      // would pass for a value that was set.
      ASSERT_NE(item.number, 0) << p.key;
      ASSERT_TRUE(payrolldata::SetWageListItem(*employee, p.month, item.slot, item.number, {}, item.list, p.value))
          << p.key << " " << p.position;
    }
  }
  // Reads a column of row 0, the only employee, and hands back its text; the numeric value is
  // dropped.
  std::string Cell(const std::string& key) {
    double value = 0;
    std::string text;
    EXPECT_TRUE(view.GetRowItemByKey(0, key, -1, value, text));
    return text;
  }
  // Builds the layout with the view as it stands at the call, so the month, the restriction and
  // the values must be set before. The output goes into the fixture's own data directory.
  std::vector<testsupport::ReportPage> Render() {
    auto job = printtemplates::TExtKovraSes::CreateWithFilter(reports::BuildVL2PayslipLayout, view);
    job->SetOutputFile(period.data_dir() + "vl2.pts");
    reports::PrepareVL2PayslipJob(*job);
    return testsupport::RenderReportPages(*job);
  }
  // Gives the first line that holds the text, or an empty string. Tests use it to tie a figure to
  // its label, as the same number can stand in several rows.
  static std::string LineWith(const testsupport::ReportPage& page, const std::string& text) {
    for (const auto& line : page)
      if (line.find(text) != std::string::npos) return line;
    return {};
  }

  // Declared first and so destroyed last, after the view, the kept parameters and the dialog
  // scope.
  testsupport::PeriodFilesFixture period{{.month = 3}};
  platform::RecordingDialogHost* dialogs = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scope;
  std::unique_ptr<params::TParam> previous_params;
  reports::VL2TTableIndexFilter view;
  master::Type_Kmen_obj* employee = nullptr;
};

}  // namespace

TEST_F(VL2Payslip, EveryKeyAndPositionTheFiguresReadIsTheWageListsOwn) {
  // A misspelt key reads as a silent 0 on every payslip.
  for (const auto& key : reports::VL2FigureKeys()) EXPECT_NE(reports::PayslipItemOf(key).number, 0) << key;
  // The ranges the filter and the bonus and other-deduction rows take by
  // position begin and end where the key table says, and the deductions
  // left out of "other" are the ones with rows of their own.
  for (const auto& [key, position] :
       {std::pair{"M_SocPojOrg", 1}, {"M_ZvysZaklPoj", 96}, {"M_PrijemSoubeh", 99}, {"S_Vyzivne", 1},
        {"S_VratkaDane", 50}, {"S_Srz46", 46}})
    EXPECT_EQ(reports::PayslipItemOf(key).number, position) << key;
  // Each of these deductions has a row of its own, so its position must fall into a gap of the
  // ranges below. Counted there as well, it would be printed twice.
  for (const char* own : {"S_DIP", "S_SocPoj", "S_ZdrPoj", "S_DoplatekNaUc", "S_DanZeMzdy", "S_PenzPripoj",
                          "S_DanZvlSaz", "S_Srz30", "S_Srz31", "S_Srz32", "S_Srz46"}) {
    const int p = reports::PayslipItemOf(own).number;
    // The positions that make up the other deductions, written out here a second time. S_Srz46
    // shows the pattern: it sits at 46, between the ranges that end at 45 and begin at 47. A
    // change to the positions summed for figure 35 has to be repeated here.
    const bool counted = (p >= 1 && p <= 16) || p == 20 || p == 21 || p == 25 || (p >= 27 && p <= 29) ||
                         (p >= 33 && p <= 45) || (p >= 47 && p <= 49);
    EXPECT_FALSE(counted) << own << " at " << p;
  }
}

// Each case puts its values on a new employee and compares one figure, picked by number, with a
// sum worked out by hand.
TEST_F(VL2Payslip, FiguresAddUpTheirItemsOfTheMonth) {
  struct Case {
    const char* what;
    std::vector<Put> puts;
    // Decides where the concurrent remuneration goes: with 1000 and 500 put in, figure 20 is 1500
    // when this is 1 and 1000 when it is 0, and the 500 then goes to figure 46.
    int y3j;
    int figure;
    std::int32_t expected;
  };
  // The corrections work in both directions. S_Srz48 of 100 lowers the rebates, 2570 + 210 - 100 =
  // 2680, while it raises the tax advance together with S_Srz49, 4000 + 100 + 200 = 4300. In the
  // other deductions only 100 and 50 are added; the 20000, 600 and 10 belong to other rows.
  const std::vector<Case> cases = {
      {"rebates less the monthly rebate taken back",
       {{3, "M_SlevaNaPrac", "2570"}, {3, "M_SlevaNaInval", "210"}, {3, "S_Srz48", "100"}}, 0, 15, 2680},
      {"child rebate less its correction", {{3, "M_SlevaNaDeti", "1267"}, {3, "S_Srz49", "200"}}, 0, 37, 1067},
      {"tax advance with both corrections",
       {{3, "S_DanZeMzdy", "4000"}, {3, "S_Srz48", "100"}, {3, "S_Srz49", "200"}}, 0, 16, 4300},
      {"sickness calendar days", {{3, "KD_Nemoc", "10"}, {3, "KD_OCR", "3"}, {3, "KD_Karantena", "2"}}, 0, 3, 15},
      {"only the processed month counts", {{2, "M_CistyPrijem", "25000"}}, 0, 18, 0},
      {"board remuneration takes the concurrent one when Y3j is set",
       {{3, "M_OdmenyStatOrg", "1000"}, {3, "M_OdmenaStatSoubeh", "500"}}, 1, 20, 1500},
      {"without Y3j the concurrent remuneration is secondary activity",
       {{3, "M_OdmenyStatOrg", "1000"}, {3, "M_OdmenaStatSoubeh", "500"}, {3, "M_PrijemSoubeh", "300"}}, 0, 20,
       1000},
      {"secondary activity", {{3, "M_OdmenaStatSoubeh", "500"}, {3, "M_PrijemSoubeh", "300"}}, 0, 46, 800},
      {"no secondary activity with Y3j", {{3, "M_PrijemSoubeh", "300"}}, 1, 46, 0},
      {"bonuses by position: 30 and 48 count, 40 does not",
       {{3, "", "700", 1, 30}, {3, "", "50", 1, 48}, {3, "", "9999", 1, 40}}, 0, 24, 750},
      {"other deductions leave out those with rows of their own",
       {{3, "S_Vyzivne", "100"}, {3, "", "50", 2, 49}, {3, "S_DoplatekNaUc", "20000"}, {3, "S_Srz30", "600"},
        {3, "S_Srz46", "10"}},
       0, 35, 150},
      {"meal vouchers", {{3, "S_Srz30", "600"}}, 0, 31, 600},
      {"tax refund with its correction", {{3, "S_VratkaDane", "300"}, {3, "S_Srz46", "10"}}, 0, 39, 310},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Values stay on an employee once they are put, so each case needs a new one or it would add
    // up the amounts of the case before.
    NewEmployee();
    Set(c.puts);
    ASSERT_TRUE(employee->SetItemByKey("Y3j", std::to_string(c.y3j)));
    EXPECT_EQ(reports::VL2Figure(*employee, c.figure, 3, 2026), c.expected);
  }
}

TEST_F(VL2Payslip, AFigureBeyond32BitsIsARangeError) {
  // Either amount fits a signed 32-bit number, but their sum of 4 000 000 000 passes the limit of
  // 2 147 483 647. The figure must throw rather than wrap round to a wrong amount on a payslip.
  Set({{3, "M_ZaklDanMes", "2000000000"}, {3, "M_ZakladDan23", "2000000000"}});
  EXPECT_THROW((void)reports::VL2Figure(*employee, 13, 3, 2026), core::RangeError);
}

TEST_F(VL2Payslip, WhoEntersThePayslips) {
  struct Case {
    const char* what;
    std::vector<Put> puts;
    bool enters;
  };
  // One wage amount or one deduction in the month is enough to enter, hours are not. Among the
  // wage amounts, position 1 and position 99 count but 97 does not, so the filter is not a plain
  // range up to 99.
  const std::vector<Case> cases = {
      {"nothing in the month", {}, false},
      {"only hours", {{3, "h_HodCelkem", "160"}}, false},
      {"only a deduction", {{3, "S_Vyzivne", "1500"}}, true},
      {"the first wage amount", {{3, "M_SocPojOrg", "100"}}, true},
      {"concurrent income at position 99", {{3, "M_PrijemSoubeh", "100"}}, true},
      {"a wage amount past the listed positions", {{3, "", "100", 1, 97}}, false},
      {"wages of another month", {{2, "M_MesMzd", "25000"}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewEmployee();
    Set(c.puts);
    EXPECT_EQ(reports::VL2RowFilter(*employee, 3), c.enters);
  }
  NewEmployee();
  // The employee enters first, which shows that each refusal below comes from the one thing
  // changed and not from missing wages.
  Set({{3, "M_MesMzd", "25000"}});
  EXPECT_TRUE(reports::VL2RowFilter(*employee, 3));
  employee->m().set_i32(kmen::VFPOS, -1);
  EXPECT_FALSE(reports::VL2RowFilter(*employee, 3)) << "no wage-list record";
  // Put back so that the loader's marker is the only reason left for the next refusal.
  employee->m().set_i32(kmen::VFPOS, 1);
  (void)employee->SetLoadMarker(1);
  EXPECT_FALSE(reports::VL2RowFilter(*employee, 3)) << "marked by the loader";
}

TEST_F(VL2Payslip, RemainingHolidayInHalfDaysAtTheShift) {
  // 8-hour shifts: the hours left turn into days rounded to half days.
  struct Case {
    const char* entitlement;
    const char* daily;
    const char* days;
    const char* star;
  };
  view.Phase = 3;
  // The hours are divided by the shift and rounded to halves, and an exact quarter goes down: 98 /
  // 8 = 12.25 gives 12.0, 99 / 8 = 12.375 gives 12.5, 102 / 8 = 12.75 gives 12.5 and 103 / 8 =
  // 12.875 gives 13.0. A shift of 0 gives 0.0 days instead of a division by zero, and the star
  // appears only beside days above zero.
  for (const Case& c : {Case{"98", "8", "12.0", "*"}, {"99", "8", "12.5", "*"}, {"102", "8", "12.5", "*"},
                        {"103", "8", "13.0", "*"}, {"103", "0", "0.0", ""}, {"2", "8", "0.0", ""}}) {
    SCOPED_TRACE(std::string(c.entitlement) + " h at " + c.daily);
    // The items hold hundredths, so 98 hours are stored as 9800; code 1627 is the entitlement and
    // code 187 the daily shift.
    ASSERT_TRUE(employee->SetItemByCode(1627, 0, Hundredths(c.entitlement)));
    ASSERT_TRUE(employee->SetItemByCode(187, 0, Hundredths(c.daily)));
    EXPECT_EQ(Cell("_DovZustatekHod"), core::FormatRealFixed(7, 2, false, std::stod(c.entitlement)));
    EXPECT_EQ(Cell("_DovZustatekDen"), c.days);
    EXPECT_EQ(Cell("_DovZustatekDenHv"), c.star);
  }
}

TEST_F(VL2Payslip, HolidayTakenInTheMonthAndInTheYear) {
  view.Phase = 3;
  Set({{1, "h_Dovolena", "8"}, {1, "pd_DovolenaDny", "1"}, {3, "h_Dovolena", "16"}, {3, "h_HodNevybrDov", "4"},
       {3, "pd_DovolenaDny", "2"}});
  // The month adds both kinds of hours, 16 + 4 = 20.
  EXPECT_EQ(Cell("_DovCerpaniHod"), "20.00");
  EXPECT_EQ(Cell("_DovCerpaniDen"), "2.0");
  // The year up to the view's month adds h_Dovolena alone, 8 + 16 = 24; the 4 hours of
  // h_HodNevybrDov count in the month's figure but not in this one.
  EXPECT_EQ(Cell("_DCerpDenCelkHod"), "24.00");
  EXPECT_EQ(Cell("_DCerpDenCelkDen"), "3.0");
  // January sums January alone.
  view.Month = 1;
  EXPECT_EQ(Cell("_DCerpDenCelkHod"), "8.00");
  // No bonus holiday, no star after the bonus days.
  EXPECT_EQ(Cell("_DovBonusovaDenHv"), "");
  // 1600 hundredths are 16 hours, which at a shift of 8 hours make the 2.0 bonus days below.
  ASSERT_TRUE(employee->SetItemByCode(1628, 0, "1600"));
  ASSERT_TRUE(employee->SetItemByCode(187, 0, "800"));
  EXPECT_EQ(Cell("_DovBonusovaDenHv"), "*");
  EXPECT_EQ(Cell("_DovBonusovaDen"), "2.0");
}

TEST_F(VL2Payslip, ThePageShowsTheMonthsFiguresAndBlanksForZero) {
  Set({{3, "M_MesMzd", "30000"}, {3, "M_CistyPrijem", "23456"}, {3, "S_DoplatekNaUc", "23456"},
       {3, "S_Srz30", "600"}, {3, "h_HodCelkem", "160"}, {3, "pd_PocetOdprDnu", "20"}});
  // The agreed wage in the heading comes from this master item, not from the month's wage of the
  // same amount, so both have to be set.
  ASSERT_TRUE(employee->SetItemByKey("Y12a", "30000"));
  const auto pages = Render();
  ASSERT_EQ(pages.size(), 1u) << ::testing::PrintToString(pages);
  const auto& page = pages[0];
  EXPECT_TRUE(PageHas(page, "Nováková Jana"));
  EXPECT_TRUE(PageHas(page, "03/2026"));
  EXPECT_TRUE(PageHas(page, "Mzd. výměr:  30 000 Kč"));
  EXPECT_NE(LineWith(page, "Základní mzda").find("30 000"), std::string::npos);
  // Net wage and transfer to the account are the same 23 456 here, so each is looked for on the
  // line of its own label.
  EXPECT_NE(LineWith(page, "Čistý příjem").find("23 456"), std::string::npos);
  EXPECT_NE(LineWith(page, "Doplatek na účet").find("23 456"), std::string::npos);
  EXPECT_NE(LineWith(page, "stravenky").find("600"), std::string::npos);
  const std::string worked = LineWith(page, "Odpracované hod / dny");
  EXPECT_NE(worked.find("160 / 20"), std::string::npos) << worked;
  // A zero figure is an empty cell: nothing but the label on its line.
  const std::string board = LineWith(page, "Odměna statutárů");
  EXPECT_EQ(board.find_first_of("0123456789"), std::string::npos) << board;
  EXPECT_TRUE(PageHas(page, "Děkujeme za spolupráci!"));
}

TEST_F(VL2Payslip, RestrictedCompanyShowsOnlyTheNameAndPersonalNumber) {
  Set({{3, "M_MesMzd", "30000"}, {3, "M_CistyPrijem", "23456"}});
  // The values are put in all the same, so that their absence from the page is the work of this
  // switch and not of an empty month.
  view.Restricted = true;
  const auto pages = Render();
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_TRUE(PageHas(pages[0], "Nováková Jana"));
  EXPECT_TRUE(PageHas(pages[0], "1234"));
  // Labels are listed beside the figures: the rows have to vanish whole, not just lose their
  // numbers.
  for (const char* hidden : {"03/2026", "Základní mzda", "30 000", "23 456", "Středisko", "nárok 2026"})
    EXPECT_FALSE(PageHas(pages[0], hidden)) << hidden;
  EXPECT_TRUE(PageHas(pages[0], "Děkujeme za spolupráci!"));
}

TEST_F(VL2Payslip, TheClientVariantPrintsZerosAndFoldsTheBonusIntoTheEntitlement) {
  Set({{3, "M_MesMzd", "30000"}, {3, "M_ZdanitPrijem", "31000"}, {3, "M_ZvysZaklDan", "1000"},
       {3, "S_DanZvlSaz", "150"}, {3, "h_HodCelkem", "160"}});
  ASSERT_TRUE(employee->SetItemByCode(1627, 0, "16000"));
  employee->m().set_i32(master::kmen_items::HolidayAdjustmentHours, 800);
  ASSERT_TRUE(employee->SetItemByCode(1628, 0, "1600"));
  ASSERT_TRUE(employee->SetItemByCode(187, 0, "800"));
  reports::BvstTTableIndexFilter bvst;
  // From here on the other view owns the employee and the fixture's view has no list, so Cell and
  // Render cannot be used in the rest of this test. The employee pointer still points to the same
  // object.
  bvst.EOLKmen = std::move(view.EOLKmen);
  bvst.Month = 3;
  bvst.Year = 2026;
  auto job = printtemplates::TExtKovraSes::CreateWithFilter(reports::BuildVLbvstPayslipLayout, bvst);
  job->SetOutputFile(period.data_dir() + "vlbvst.pts");
  reports::PrepareVLbvstPayslipJob(*job);
  const auto pages = testsupport::RenderReportPages(*job);
  ASSERT_EQ(pages.size(), 1u) << ::testing::PrintToString(pages);
  const auto& page = pages[0];
  struct Row {
    const char* label;
    const char* figure;
  };
  // The gross wage is the taxable income less the increase of the tax base, 31000 - 1000 = 30 000.
  // The hours carry two decimals here, where the other payslip prints 160.
  for (const Row& r : {Row{"Základní mzda", "30 000"}, {"Hrubá mzda celkem", "30 000"},
                       {"Odměna statutárů", " 0"},  // a zero is printed
                       {"Srážková daň", "150"},  // the key that ends with a space
                       {"Odpracované hod / dny", "160.00"}}) {
    const std::string line = LineWith(page, r.label);
    EXPECT_NE(line.find(r.figure), std::string::npos) << r.label << ": " << line << ::testing::PrintToString(page);
  }
  // 160 + 8 + 16 hours at 8-hour shifts: the bonus is in the entitlement
  // and has no row of its own.
  EXPECT_NE(LineWith(page, "nárok 2026 hod").find("184.00"), std::string::npos) << LineWith(page, "nárok 2026");
  // No holiday was taken, so the whole entitlement is left: 184 / 8 = 23.0 days.
  EXPECT_NE(LineWith(page, "zůstatek").find("23.0"), std::string::npos) << LineWith(page, "zůstatek");
  EXPECT_FALSE(PageHas(page, "bonusov"));
  double value = 0;
  std::string text;
  for (const char* bonus : {"_DovBonusDenHvezda", "_DovBonusovaHod", "_DovBonusovaDen"}) {
    // The bonus columns are still answered, with an empty text; only their content is gone.
    EXPECT_TRUE(bvst.GetRowItemByKey(0, bonus, -1, value, text));
    EXPECT_EQ(text, "") << bonus;
  }
  // Parameter 1, the bonus footnote, is left empty.
  EXPECT_FALSE(PageHas(page, "** Podmínkou"));
  EXPECT_TRUE(PageHas(page, "Děkujeme za spolupráci!"));
}

TEST_F(VL2Payslip, TheClientVariantReadsOnlyKeysTheWageListKnows) {
  for (const auto& key : reports::VLbvstItemKeys()) EXPECT_NE(reports::PayslipItemOf(key).number, 0) << key;
}

TEST_F(VL2Payslip, TheMarkerChoosesThePayslipOfTheDistributionScreen) {
  const std::string marker = base::StartParams().GetTestsDir() + "OldVLbvst.txt";
  std::filesystem::create_directories(base::StartParams().GetTestsDir());
  // A marker left behind by an earlier run would turn the first expectation round.
  std::filesystem::remove(marker);
  EXPECT_FALSE(reports::HolidayPayslipIsOld());
  auto client = reports::NewHolidayPayslipView();
  EXPECT_NE(dynamic_cast<reports::BvstTTableIndexFilter*>(client.get()), nullptr);
  { std::ofstream(marker) << ""; }
  // The file just created is empty: its presence decides, not its content.
  EXPECT_TRUE(reports::HolidayPayslipIsOld());
  auto old = reports::NewHolidayPayslipView();
  EXPECT_NE(dynamic_cast<reports::VL2TTableIndexFilter*>(old.get()), nullptr);
  // A view of the other payslip's class is refused before anything runs.
  EXPECT_FALSE(reports::RunHolidayPayslips(client.get(), 0));
  std::filesystem::remove(marker);
}

// ---- the Qo payslip's columns on the same employee ----

namespace {

// A wage-sheet value by area letter and item number.
Put Qo(char area, int n, const char* value) {
  // Turns an area letter into a slot and a list, always for March. P and K share slot 3 and differ
  // only in the list name, while H, M and the default use slots 0, 1 and 2 of the same list.
  // Letters other than the four named fall to slot 2, the area the tests write as S.
  switch (area) {
    case 'H': return {3, "", value, 0, n, "MzlHo"};
    case 'P': return {3, "", value, 3, n, "MzlPD"};
    case 'K': return {3, "", value, 3, n, "MzlKD"};
    case 'M': return {3, "", value, 1, n, "MzlHo"};
    default: return {3, "", value, 2, n, "MzlHo"};
  }
}

}  // namespace

TEST_F(VL2Payslip, QoColumnsFromTheWageSheetByNumber) {
  struct Case {
    const char* what;
    std::vector<Put> puts;
    std::vector<std::pair<int, const char*>> items;  // master item code, text
    int column;
    const char* text;
    std::int16_t actual_week = 0;  // hundredths; code 28 of the definitions is the legal week
  };
  // The less obvious sums: the tax base goes up to the next hundred, 12301 to 12400, but 12300
  // stays. A rebate of 4020 is split at 2570, which leaves 1450 for the student's part. The payout
  // is 1000 + 500 + 20000 + 30 = 21530. Daily hours are a fifth of the week, 3000 / 5 = 600
  // hundredths or 6.00, unless code 30 gives them directly, as 750 does with 7.50.
  const std::vector<Case> cases = {
      {"tax base up to a hundred", {Qo('M', 5, "12301")}, {}, 65075, "12400"},
      {"tax base already a hundred", {Qo('M', 5, "12300")}, {}, 65075, "12300"},
      {"no tax base", {}, {}, 65075, "0"},
      {"basic rebate capped", {Qo('M', 101, "4020")}, {}, 65083, "2570"},
      {"student rebate above the cap", {Qo('M', 101, "4020")}, {}, 65084, "1450"},
      {"basic rebate below the cap", {Qo('M', 101, "2000")}, {}, 65083, "2000"},
      {"no student rebate below the cap", {Qo('M', 101, "2000")}, {}, 65084, "0"},
      {"basic wage", {Qo('M', 10, "30000"), Qo('M', 11, "500"), Qo('M', 15, "250")}, {}, 65012, "30750"},
      {"net wage less sick pay", {Qo('M', 126, "25000"), Qo('M', 86, "1200")}, {}, 65072, "23800"},
      {"payout", {Qo('S', 20, "1000"), Qo('S', 21, "500"), Qo('S', 22, "20000"), Qo('M', 7, "30")}, {}, 65114,
       "21530"},
      {"overtime hours", {Qo('H', 24, "2.5"), Qo('H', 25, "1"), Qo('H', 26, "0.25")}, {}, 65016, "3.75"},
      {"sickness calendar days", {Qo('K', 2, "5"), Qo('K', 4, "2")}, {}, 65047, "7"},
      {"old holiday is never known", {}, {}, 65044, "x.xx"},
      {"withdrawn items print 0", {}, {}, 65120, "0"},
      {"wage rate", {}, {{53, "45"}, {54, "100"}}, 65007, "145.00 Kč"},
      {"daily hours of a week of 40", {}, {}, 65006, "8.00", 4000},
      {"a fifth of the actual week, not of the legal one", {}, {{28, "4000"}}, 65006, "6.00", 3000},
      {"no actual week, no daily hours from the legal one", {}, {{28, "4000"}}, 65006, "0.00"},
      {"actual daily hours before the week", {}, {{30, "750"}}, 65006, "7.50", 4000},
      {"no daily hours", {}, {}, 65006, "0.00"},
      {"no daily hours for relation kind 2", {}, {{19, "2"}}, 65006, "", 4000},
      {"employment state 10", {}, {{47, "10"}}, 65004, "Příští měsíc - CHYBA"},
      {"employment state 4", {}, {{47, "4"}}, 65004, "NEZNÁMÝ STAV - CHYBA"},
      {"no leaving date", {}, {}, 65009, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewEmployee();
    Set(c.puts);
    for (const auto& [code, text] : c.items) ASSERT_TRUE(employee->SetItemByCode(code, 0, text)) << code;
    // Written for every case; the default 0 stands for no actual week, which must give 0.00 even
    // when a legal week is set.
    employee->m().set_i16(master::kmen_items::ActualWeeklyHours, c.actual_week);
    reports::VLQoTTableIndexFilter qo;
    qo.Month = 3;
    double value = 0;
    std::string text;
    // True means the column is known, even if its text is empty, as it is without a leaving date.
    ASSERT_TRUE(reports::PayslipQoColumn(qo, *employee, c.column, 3, value, text));
    EXPECT_EQ(text, c.text);
  }
  NewEmployee();
  ASSERT_TRUE(employee->SetItemByCode(47, 0, "31"));
  reports::VLQoTTableIndexFilter qo;
  double value = 0;
  std::string text;
  // States 4 and 10 print a text that marks them as an error, but 31 is refused with an exception.
  EXPECT_THROW((void)reports::PayslipQoColumn(qo, *employee, 65004, 3, value, text), core::RangeError);
  Set({Qo('M', 10, "2000000000"), Qo('M', 11, "2000000000")});
  EXPECT_THROW((void)reports::PayslipQoColumn(qo, *employee, 65012, 3, value, text), core::RangeError);
}

TEST_F(VL2Payslip, QoFuelDeductionFollowsTheCompanyListAndStays) {
  Set({Qo('S', 34, "100"), Qo('S', 64, "200")});
  reports::VLQoTTableIndexFilter qo;
  // Reads the column anew at each call, so it shows which deduction the switch selects at that
  // moment: 100 stands for item 34 and 200 for item 64.
  const auto fuel = [&] {
    double value = 0;
    std::string text;
    EXPECT_TRUE(reports::PayslipQoColumn(qo, *employee, 65121, 3, value, text));
    return text;
  };
  // The switch belongs to the whole program and not to the view, so the test starts from a known
  // state and resets it at the end. The company list is emptied there too, or later tests in the
  // same run would inherit both.
  reports::ResetPayslipQoFuelSwitch();
  // The list is empty by default: deduction 34 for everyone.
  reports::ApplyPayslipQoFuelSwitch("27654321");
  EXPECT_EQ(fuel(), "100");
  EXPECT_EQ(reports::PayslipQoItems()[26].code, "S34");
  EXPECT_EQ(reports::PayslipQoItems()[7].code, "M64");
  params::SetClientIdList(params::ClientIdSet::QoFuel, {"27654321"});
  reports::ApplyPayslipQoFuelSwitch("27654321");
  EXPECT_EQ(fuel(), "200");
  // The table of items changes along with the column, so the code listed there names the deduction
  // that is really read.
  EXPECT_EQ(reports::PayslipQoItems()[26].code, "S64");
  // Once switched it stays for the rest of the program's run.
  reports::ApplyPayslipQoFuelSwitch("11111111");
  EXPECT_EQ(fuel(), "200");
  reports::ResetPayslipQoFuelSwitch();
  params::SetClientIdList(params::ClientIdSet::QoFuel, {});
}

TEST_F(VL2Payslip, QoMarkersOfTheWageComponents) {
  EXPECT_EQ(reports::PayslipQoMarkText(1), "·");
  EXPECT_EQ(reports::PayslipQoMarkText(2), "°");
  EXPECT_EQ(reports::PayslipQoMarkText(0), " ");
  const auto& items = reports::PayslipQoItems();
  // An assertion and not an expectation, because the lines below index the table up to 14.
  ASSERT_EQ(items.size(), 35u);
  EXPECT_EQ(items[1].marker, 1);   // the monthly wage
  EXPECT_EQ(items[4].marker, 2);   // the basic-wage sum
  EXPECT_EQ(items[14].marker, 0);  // the employee's health insurance
}
TEST_F(VL2Payslip, ThePageLabelCarriesTheClientLogoOnlyForACompanyWithOne) {
  // The page-label line of the template: its last field is the picture.
  const auto label = [] {
    std::ostringstream out;
    // The layout is built again at each call, so the line reflects the company number and the
    // logos set just before.
    reports::BuildVL2PayslipLayout(out);
    const std::string t = out.str();
    const std::size_t at = t.find("I,7,");
    // Takes the line up to its carriage return. If it is not found, the empty string makes the
    // comparison fail, where substr at npos would throw.
    return at == std::string::npos ? std::string() : t.substr(at, t.find('\r', at) - at);
  };
  ASSERT_TRUE(params::CompanyParams().SetItemByKey("P002", "27654321"));
  // Without a logo the last field is empty, so the line ends in its comma.
  EXPECT_EQ(label(), "I,7,1,1,0,69,50,649,162,");
  // The number has to equal the one stored under P002 above, as that is how the layout finds the
  // company's picture.
  ASSERT_TRUE(base::SetClientLogo(27654321, "LogoKlient.jpg"));
  EXPECT_NE(label().find("LogoKlient.jpg"), std::string::npos) << label();
  // The logos are kept outside the fixture, so they are cleared by hand to keep this one off the
  // pages of later tests.
  base::ClearClientLogos();
}
