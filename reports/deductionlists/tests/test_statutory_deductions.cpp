// Report 188: the printed cells of the statutory deduction rows with their
// sums, the master tests of the variants, the pages, and the run's
// refusals.
#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/dates/S_DATE.h"
#include "core/text/S_NUM.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "master/kmen/tests/master_file_edit.h"
#include "params/company/ParamLayout.h"
#include "params/company/TParam.h"
#include "payrolldata/banks/PayeeTables.h"
#include "payrolldata/deductionkinds/DeductionKindFile.h"
#include "payrolldata/deductions/DeductionRecords.h"
#include "payrolldata/layouts/PeriodLayouts.h"
#include "payrolldata/rows/DeductionRowRecords.h"
#include "payrolldata/rows/DeductionRows.h"
#include "printtemplates/KovraSes.h"
#include "printtemplates/tests/print_job_pages.h"
#include "reports/deductionlists/U_S_szs.h"
#include "reports/frame/ReportUnits.h"
#include "reports/payslips/PayslipRun.h"
#include "testsupport/reports/ReportCompanyTest.h"
#include "testsupport/reports/ReportPages.h"
#include "testsupport/reports/ReportRunTest.h"
#include "payrolldata/deductions/tests/unlinked_deduction.h"

namespace {

using namespace pel;
using testsupport::PageHas;
using testsupport::ReportPage;
namespace kmen = master::kmen;
namespace sr = master::sr_row;
namespace bk = master::bankrot;

// Fills the struct by position and leaves the payee's account empty. The amounts run rate, paid,
// remaining here, but rate, remaining, paid in StatutoryDeductionsSlot below, so values can't be
// copied from one to the other as they stand.
reports::deductionlists::TStatutoryRow StatutoryDeductionsRow(int order, int kind, int row_number, std::int32_t rate, std::int32_t paid, std::int32_t remaining,
                  std::int32_t deducted) {
  return {order, kind, row_number, "Doklad " + std::to_string(row_number), rate, paid, remaining, "", deducted};
}

// Cells 5-20 of a line (row number .. report totals).
std::vector<std::string> Tail(const std::vector<std::string>& line) { return {line.begin() + 4, line.end()}; }

// Employee sums start again with the next employee, report sums run on. In variant 1 the deducted
// sum of 101 goes 1500, 3500 and that of 103 goes 700, 1000, while the report's goes 1500, 3500,
// 4200, 4500. The report's paid sum ends at 4000 + 700 = 4700 and its debt at 16000 + 9300 =
// 25300.
TEST(StatutoryDeductionLines, CellsAndRunningSumsOfEachVariant) {
  const std::vector<reports::deductionlists::TStatutoryEmployee> employees = {
      {5, "Dílna", "101", "Novák Jan", {StatutoryDeductionsRow(1, 2, 3, 1500, 4000, 16000, 1500), StatutoryDeductionsRow(2, 1, 1, 2000, 0, 0, 2000)}},
      {5, "Dílna", "102", "Dvořák Petr", {}},  // no rows: no line
      {7, "", "103", "Svoboda Karel", {StatutoryDeductionsRow(100, 25, 100, 0, 700, 9300, 700), StatutoryDeductionsRow(101, 27, 0, 300, 0, 0, 300)}},
  };
  struct Case {
    int variant;
    std::vector<std::vector<std::string>> tails;
  };
  // A tail holds row number, order, kind, kind text, document, rate, deducted, paid, debt and
  // account, then deducted, paid and debt summed for the employee and again for the report. In
  // variant 1 a zero rate prints as an empty cell but a zero paid or debt as "0". Variant 3
  // empties the row number, the rate, paid, debt and their sums, and shows the order 101 as a text
  // instead of the number.
  const std::vector<Case> cases = {
      {1,
       {{"3", "1", "2", "Přednostní ex.", "Doklad 3", "1500", "1500", "4000", "16000", "", "1500", "4000", "16000",
         "1500", "4000", "16000"},
        {"1", "2", "1", "Výživné", "Doklad 1", "2000", "2000", "0", "0", "", "3500", "4000", "16000", "3500", "4000",
         "16000"},
        // The insolvency record: no row number and, as a bankruptcy, no order.
        {"", "", "25", "Osob. bankrot", "Doklad 100", "", "700", "700", "9300", "", "700", "700", "9300", "4200",
         "4700", "25300"},
        {"", "101", "27", "Nepřednost.ex.", "Doklad 0", "300", "300", "0", "0", "", "1000", "700", "9300", "4500",
         "4700", "25300"}}},
      // Released from deposit: only the amounts released and their sums.
      {3,
       {{"", "1", "2", "Přednostní ex.", "Doklad 3", "", "1500", "", "", "", "1500", "", "", "1500", "", ""},
        {"", "2", "1", "Výživné", "Doklad 1", "", "2000", "", "", "", "3500", "", "", "3500", "", ""},
        {"", "", "25", "Osob. bankrot", "Doklad 100", "", "700", "", "", "", "700", "", "", "4200", "", ""},
        {"", "ručně, změna", "27", "Nepřednost.ex.", "Doklad 0", "", "300", "", "", "", "1000", "", "", "4500", "",
         ""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variant);
    const auto lines = reports::deductionlists::BuildStatutoryLines(employees, c.variant);
    ASSERT_EQ(lines.size(), c.tails.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
      SCOPED_TRACE(i);
      // Tail starts four cells into the line, so the width has to be certain before it is called.
      ASSERT_EQ(lines[i].size(), 20u);
      EXPECT_EQ(Tail(lines[i]), c.tails[i]);
    }
    EXPECT_EQ((std::vector<std::string>{lines[0].begin(), lines[0].begin() + 4}),
              (std::vector<std::string>{"5", "Dílna", "101", "Novák Jan"}));
  }
  // An order 100 of another kind prints the order 0.
  const auto kept = reports::deductionlists::BuildStatutoryLines({{1, "", "1", "A", {StatutoryDeductionsRow(100, 2, 100, 0, 0, 10, 5)}}}, 1);
  // The row number 100 prints as an empty cell, as it does for the bankruptcy row above; the order
  // cell tells the two apart, "0" here and empty there.
  EXPECT_EQ(kept[0][4], "");
  EXPECT_EQ(kept[0][5], "0");
}

// Kind 55 stands for the kinds without a text. Variant 7 gets the title of the released deposits,
// because whatever is neither 1 nor 2 falls to that one.
TEST(StatutoryDeductionLines, KindTextsTitlesAndOverflow) {
  for (const auto& [kind, text] : {std::pair{1, "Výživné"}, {2, "Přednostní ex."}, {11, "Dlužné. výživ."},
                                   {25, "Osob. bankrot"}, {27, "Nepřednost.ex."}, {59, "Zál.ins.náklady"}, {55, ""}})
    EXPECT_EQ(reports::deductionlists::StatutoryKindText(kind), text) << kind;
  EXPECT_EQ(reports::deductionlists::StatutoryTitle(1), "Přehled zákonných srážek v aktuálním měsíci: ");
  EXPECT_EQ(reports::deductionlists::StatutoryTitle(2), "Přehled všech deponovaných srážek k období: ");
  EXPECT_EQ(reports::deductionlists::StatutoryTitle(7), "Přehled \"oddeponovaných\" srážek v aktuálním měsíci: ");
  const std::int32_t big = std::numeric_limits<std::int32_t>::max();
  // The debt of two employees together beyond 32 bits.
  const std::vector<reports::deductionlists::TStatutoryEmployee> employees = {{1, "", "1", "A", {StatutoryDeductionsRow(1, 2, 1, 0, 0, big, 0)}},
                                                     {1, "", "2", "B", {StatutoryDeductionsRow(1, 2, 1, 0, 0, 1, 0)}}};
  // Each employee's own debt sum still fits, 2147483647 and 1. It is the report's running sum that
  // would reach 2147483648 on the second line, so the check has to cover that sum as well as the
  // employee's.
  EXPECT_THROW((void)reports::deductionlists::BuildStatutoryLines(employees, 1), core::RangeError);
  // Released deductions leave the debts out of every sum.
  EXPECT_EQ(reports::deductionlists::BuildStatutoryLines(employees, 3).size(), 2u);
}

// ---- master records -------------------------------------------------------------

struct StatutoryDeductionsSlot {
  // slot is the 0-based place in the master record's SR rows; the row number stored with it is
  // slot + 1. output goes to ZAPIS and payee to PENUSTAV.
  int slot, order, kind, output, payee;
  std::int32_t rate, remaining, paid, deposited;
};

// Builds the employee in memory, without a file. The id serves as personal number too. Order, kind
// and output are narrowed to a byte, so a test value above 255 would wrap without notice.
std::unique_ptr<master::Type_Kmen_obj> MakeEmployeeStatutoryDeductions(int id, const std::vector<StatutoryDeductionsSlot>& slots) {
  auto k = std::make_unique<master::Type_Kmen_obj>();
  k->m().set_i32(kmen::ID_ZAM, id);
  k->m().set_i32(kmen::OSCIS, id);
  k->m().set_text(kmen::PRIJMENI, "Zaměstnanec" + std::to_string(id));
  k->m().set_text(kmen::KRESTNI, "Jan");
  k->m().set_i32(kmen::UTVAR, 5);
  for (const StatutoryDeductionsSlot& s : slots) {
    const auto f = [&](const auto& field) { return master::Member(kmen::SR, s.slot, field); };
    k->m().set_u8(f(sr::CISLORADKU), static_cast<std::uint8_t>(s.slot + 1));
    k->m().set_u8(f(sr::PORADI), static_cast<std::uint8_t>(s.order));
    k->m().set_u8(f(sr::DRUH), static_cast<std::uint8_t>(s.kind));
    k->m().set_u8(f(sr::ZAPIS), static_cast<std::uint8_t>(s.output));
    k->m().set_i32(f(sr::PENUSTAV), s.payee);
    k->m().set_i32(f(sr::SAZBA), s.rate);
    k->m().set_i32(f(sr::ZUSTATEK), s.remaining);
    k->m().set_i32(f(sr::DOSUDUHRAZENO), s.paid);
    k->m().set_i32(f(sr::DEPONOVANO), s.deposited);
  }
  return k;
}

TEST(StatutoryDeductionEmployees, TestsOfTheFirstTwoVariants) {
  struct Case {
    const char* what;
    std::vector<StatutoryDeductionsSlot> slots;
    bool first, second;
  };
  // Variant 1 takes maintenance by its rate: 2000 lists the employee, a debt of 5000 without a
  // rate does not. An execution counts with a debt, or, at order 0, once the debt is gone and
  // something was paid: 900 paid with 0 left is listed, with 100 left it is not. Variant 2 wants
  // ZAPIS 0 and an amount on deposit, so 600 with ZAPIS 3 fails, and so does ZAPIS 0 with nothing
  // deposited.
  const std::vector<Case> cases = {
      {"maintenance with a rate", {{0, 1, 1, 1, 0, 2000, 0, 0, 0}}, true, false},
      {"maintenance without a rate", {{0, 1, 1, 1, 0, 0, 5000, 0, 0}}, false, false},
      {"execution with a debt", {{3, 2, 2, 1, 0, 0, 8000, 0, 0}}, true, false},
      {"execution paid off, no order", {{3, 0, 27, 1, 0, 0, 0, 900, 0}}, true, false},
      {"execution with no order and a debt", {{3, 0, 27, 1, 0, 0, 100, 900, 0}}, false, false},
      {"another kind", {{0, 1, 40, 1, 0, 2000, 3000, 0, 0}}, false, false},
      {"deposited execution", {{2, 1, 11, 0, 0, 0, 4000, 0, 600}}, true, true},
      {"deposited, sent to a bank", {{2, 1, 11, 3, 0, 0, 4000, 0, 600}}, true, false},
      {"deposited, nothing deposited", {{2, 1, 59, 0, 0, 0, 4000, 0, 0}}, false, false},
      {"nothing", {}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto k = MakeEmployeeStatutoryDeductions(1, c.slots);
    EXPECT_EQ(reports::deductionlists::StatutoryVariant1Employee(*k, 3, 2026), c.first);
    EXPECT_EQ(reports::deductionlists::StatutoryVariant2Employee(*k), c.second);
  }

  // The exit date: a later month keeps the employee out, the 1st of the
  // next month counts as this one's end.
  struct Exit {
    int day, month, year;
    bool listed;
  };
  // The processed month is March 2026. 1.4.2026 is still listed and 2.4.2026 is not, so the day
  // matters in the month after. 20.12.2025 is listed although 12 is greater than 3, and 1.1.2027
  // is not although 1 is less, so the year has to weigh before the month.
  for (const Exit& e : {Exit{15, 4, 2026, false}, Exit{1, 4, 2026, true}, Exit{31, 3, 2026, true},
                        Exit{2, 4, 2026, false}, Exit{1, 1, 2027, false}, Exit{20, 12, 2025, true}}) {
    SCOPED_TRACE(std::to_string(e.day) + "." + std::to_string(e.month) + "." + std::to_string(e.year));
    // Maintenance with a rate would list the employee on its own, so the exit date alone decides
    // the result. The cases above set no exit date, which keeps nobody out.
    auto k = MakeEmployeeStatutoryDeductions(1, {{0, 1, 1, 1, 0, 2000, 0, 0, 0}});
    k->m().set_date(kmen::VYSTUP, core::PackDate(e.day, e.month, e.year));
    EXPECT_EQ(reports::deductionlists::StatutoryVariant1Employee(*k, 3, 2026), e.listed);
  }

  // Personal bankruptcy: a debt or a payment in the first variant, a
  // deposit kept with the employer in the second.
  auto k = MakeEmployeeStatutoryDeductions(1, {});
  const auto b = [](const auto& field) { return master::Member(kmen::BANKROT, 0, field); };
  // The same employee is changed step by step from here, so each expectation rests on the lines
  // before it. A beginning date alone lists him nowhere; 100 paid is enough for variant 1 but not
  // for variant 2.
  k->m().set_date(b(bk::ZACATEK), core::PackDate(5, 1, 2026));
  EXPECT_FALSE(reports::deductionlists::StatutoryVariant1Employee(*k, 3, 2026));
  k->m().set_i32(b(bk::DOSUDUHRAZENO), 100);
  EXPECT_TRUE(reports::deductionlists::StatutoryVariant1Employee(*k, 3, 2026));
  EXPECT_FALSE(reports::deductionlists::StatutoryVariant2Employee(*k));
  // Variant 2 needs both the deposit and ZAPIS 0, which the record has until the next step: with
  // ZAPIS 2 the same 100 no longer counts.
  k->m().set_i32(b(bk::DEPONOVANO), 100);
  EXPECT_TRUE(reports::deductionlists::StatutoryVariant2Employee(*k));
  k->m().set_u8(b(bk::ZAPIS), 2);
  EXPECT_FALSE(reports::deductionlists::StatutoryVariant2Employee(*k));
}

// ---- pages ----------------------------------------------------------------------

class StatutoryDeductionPages : public testsupport::ReportCompanyTest {
 protected:
  // Fills the lists of the view that Add and Render rely on: employees, deduction kinds and
  // payees. They have to exist before Add, which hands the kinds and the payees to each report row
  // and appends the employee to EOLKmen.
  void SetUp() override {
    ReportCompanyTest::SetUp();
    view.EOLKmen = std::make_unique<master::TExtObjectListKmen>();
    view.EOLUcSraz = std::make_unique<payrolldata::TExtObjectListUcSraz>(nullptr, 0);
    for (int kind : {1, 2, 25, 27}) {
      payrolldata::TWVetaUcSraz record{};
      record[0] = static_cast<std::uint8_t>(kind);
      view.EOLUcSraz->Add(std::make_unique<payrolldata::Type_UcSraz_obj>(nullptr, record, ""));
    }
    // The payee list and the payee below take a plain pointer to this list, so it is made first
    // and stays owned by the fixture.
    payers = std::make_unique<payrolldata::TExtObjectListBankPrik>();
    view.EOLBankPrij = std::make_unique<payrolldata::TExtObjectListBankPrij>(payers.get(), false);
    auto payee = std::make_unique<payrolldata::Type_BankPrij_obj>(payers.get());
    // Slots refer to this payee by the code 3. The bank code 800 is printed with four digits, so
    // the account reads 123456789/0800 on the page.
    payee->SetRecipientCode(3);
    payee->SetAccount("123456789");
    payee->SetBankCode(800);
    view.EOLBankPrij->Add(std::move(payee));
  }

  // An employee's report rows from his slots, each with the month's
  // deduction of `deducted[i]`.
  void Add(int id, const std::vector<StatutoryDeductionsSlot>& slots, const std::vector<std::int32_t>& deducted) {
    auto k = MakeEmployeeStatutoryDeductions(id, slots);
    auto rows = std::make_unique<payrolldata::TExtObjectListKmenRadekSrazky>();
    // deducted is read by the slot's position without a check, so it needs at least as many
    // amounts as there are slots.
    for (std::size_t i = 0; i < slots.size(); ++i) {
      auto row = payrolldata::FillDeductionReportRow(payrolldata::DeductionRowFromRecord(*k, slots[i].slot), 8,
                                                     view.EOLUcSraz.get(), nullptr, view.EOLBankPrij.get());
      // A failure returns from Add before the employee reaches the view; the test itself runs on
      // without him.
      ASSERT_NE(row, nullptr);
      payrolldata::TVetaSrazekProTisk file;
      file.set(payrolldata::sraz::SRAZKA, deducted[i]);
      auto month = pel::payrolldata::deduction_test::UnlinkedDeduction();
      month->ReadFileRecord(file);
      row->SetMonthDeduction(month.get());
      // The row was given a plain pointer, so the deduction has to live until the pages are
      // rendered, which months sees to. Moving the unique_ptr leaves the object where it is, and
      // the row's pointer stays good.
      months.push_back(std::move(month));
      rows->Add(std::move(row));
    }
    k->SetDeductionReportRows(std::move(rows));
    view.EOLKmen->Add(std::move(k));
  }

  // The variant goes in twice, to the layout and to the job that fills it. Both must get the same
  // one, since variant 3 has other columns than variant 1. The layout writer keeps its own copy,
  // as it is handed over to the job.
  std::vector<ReportPage> Render(int variant) {
    auto job = printtemplates::TExtKovraSes::CreateWithFilter(
        [variant](std::ostream& out) { reports::deductionlists::BuildStatutoryDeductionsLayout(out, variant); }, view);
    job->SetOutputFile(period.data_dir() + "szs.pts");
    reports::deductionlists::PrepareStatutoryDeductionsJob(*job, view, variant, -1);
    return testsupport::RenderReportPages(*job);
  }

  reports::deductionlists::TSzsTableIndexFilter view;
  std::unique_ptr<payrolldata::TExtObjectListBankPrik> payers;
  std::vector<std::unique_ptr<payrolldata::Type_Srazky_obj>> months;
};

std::vector<std::string> LinesWithStatutoryDeductions(const std::vector<ReportPage>& pages, const std::string& text) {
  std::vector<std::string> found;
  for (const auto& page : pages)
    for (const auto& line : page)
      if (line.find(text) != std::string::npos) found.push_back(line);
  return found;
}

TEST_F(StatutoryDeductionPages, EmployeesWithTheirSumsAndTheOrganisationTotal) {
  // Novák: an execution paid to a known payee and maintenance to one the
  // payee list does not know; Svoboda: one execution.
  Add(1, {{0, 1, 2, 1, 3, 1500, 16000, 4000, 0}, {1, 2, 1, 1, 77, 2000, 0, 0, 0}}, {1500, 2000});
  // With this employee the organisation has deducted 1500 + 2000 + 900 = 4400, paid 4000 + 0 +
  // 1200 = 5200 and a debt of 16000 + 0 + 5000 = 21000. The slots list the debt before what is
  // paid.
  Add(2, {{0, 1, 27, 1, 3, 900, 5000, 1200, 0}}, {900});
  const auto pages = Render(1);
  ASSERT_EQ(pages.size(), 1u);
  const ReportPage& page = pages[0];
  EXPECT_TRUE(PageHas(page, "Zkušební firma s.r.o."));
  EXPECT_TRUE(PageHas(page, "Přehled zákonných srážek v aktuálním měsíci: "));
  EXPECT_TRUE(PageHas(page, "Sraženo"));
  EXPECT_TRUE(PageHas(page, "Dluh /")) << ::testing::PrintToString(page);
  EXPECT_TRUE(PageHas(page, "Zaměstnanec1 Jan"));
  EXPECT_TRUE(PageHas(page, "Výživné"));
  // The known payee's account; the unknown one's row has none.
  ASSERT_EQ(LinesWithStatutoryDeductions(pages, "123456789/0800").size(), 2u) << ::testing::PrintToString(page);
  const auto maintenance = LinesWithStatutoryDeductions(pages, "Výživné");
  ASSERT_EQ(maintenance.size(), 1u);
  // "/0" is how the bank part of an account would begin, so its absence shows that payee 77, not
  // in the list, left the cell empty.
  EXPECT_EQ(maintenance[0].find("/0"), std::string::npos) << maintenance[0];
  // Novák's footer sums his two rows; the end sums both employees.
  EXPECT_EQ(LinesWithStatutoryDeductions(pages, "3 500").size(), 1u) << ::testing::PrintToString(page);
  const auto total = LinesWithStatutoryDeductions(pages, "Organizace celkem");
  ASSERT_EQ(total.size(), 1u);
  EXPECT_NE(total[0].find("4 400"), std::string::npos) << total[0];
  EXPECT_NE(total[0].find("5 200"), std::string::npos) << total[0];
  EXPECT_NE(total[0].find("21 000"), std::string::npos) << total[0];
}

// The row has a rate, a debt of 16000 and 4000 paid, so the absence of these amounts comes from
// the variant and not from empty data. What is printed is the month's deduction of 600.
TEST_F(StatutoryDeductionPages, ReleasedDepositsShowOnlyWhatWasReleased) {
  Add(1, {{0, 1, 2, 0, 3, 1500, 16000, 4000, 600}}, {600});
  const auto pages = Render(3);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_TRUE(PageHas(pages[0], "Přehled \"oddeponovaných\" srážek v aktuálním měsíci: "));
  EXPECT_TRUE(PageHas(pages[0], "Oddepon")) << ::testing::PrintToString(pages[0]);  // cut to its column
  EXPECT_FALSE(PageHas(pages[0], "Dluh /"));
  EXPECT_FALSE(PageHas(pages[0], "16 000"));
  const auto total = LinesWithStatutoryDeductions(pages, "Organizace celkem");
  ASSERT_EQ(total.size(), 1u);
  EXPECT_NE(total[0].find("600"), std::string::npos) << total[0];
  EXPECT_EQ(total[0].find("4 000"), std::string::npos) << total[0];
}

// ---- the run --------------------------------------------------------------------

class StatutoryDeductionRun : public testsupport::ReportRunTest {
 protected:
  // The employee chooser is set through a free function and captures locals of a test by
  // reference, so it must not stay installed after that test.
  void ResetHooks() override { (void)reports::SetEmployeeChooser({}); }
  // Reading also empties the list, so a second call tells what was said since the first. A test
  // that needs the messages twice has to keep the result.
  std::vector<std::string> Said() {
    std::vector<std::string> texts;
    for (const auto& e : dialogs->entries()) texts.push_back(e.message.caption + ": " + e.message.text);
    dialogs->clear();
    return texts;
  }
};

TEST_F(StatutoryDeductionRun, BeforeTheComputationNothingIsBuilt) {
  // state 1 is a month not yet computed. The exact comparison below also shows that the refusal is
  // the only message, with no notice of missing data after it.
  samples::RunFixture run({.state = 1});
  WriteCompany(run, {testsupport::NumberedEmployee(101)});
  reports::RegisterReportUnits();
  int shown = -1;
  EXPECT_TRUE(testsupport::RunReportPages(188, &shown).empty());
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(Said(), std::vector<std::string>{
                        "Nelze před výpočtem: Sestavu lze použít pouze ve stavu OUT (po výpočtu), ale data jsou ve "
                        "stavu IN (před výpočtem).\rMáte možnost použít tlačítko změna období a podívat se o měsíc "
                        "zpět ve stavu OUT (identický stav, jako aktuální IN)."});
}

// The month computed: the parameter record says OUT as the folder does.
void MarkComputed(samples::RunFixture& run) {
  // Changes two fields in the stored parameter record and writes the whole record back, so the
  // other parameters keep their values. Without this step the record would not say that the month
  // is computed, and the report asks for the state OUT.
  std::vector<std::uint8_t> par = run.read_parameters();
  par.at(params::FindParamField("MZDYIO")->file_offset) = 'O';
  par.at(params::FindParamField("VYPOCETMEZD")->file_offset) = 1;
  run.write_parameters(par);
}

// Goes through the ways a run after the computation can end without pages: no employees chosen,
// employees chosen but no statutory rows, the same for variants 2 and 3, and a variant that is
// refused.
TEST_F(StatutoryDeductionRun, AfterTheComputationTheSelectionDecides) {
  samples::RunFixture run;
  WriteCompany(run, {testsupport::NumberedEmployee(101)});
  MarkComputed(run);
  reports::RegisterReportUnits();
  // Without a choice of employees the run ends without a word of its own.
  int chosen = 0;
  (void)reports::SetEmployeeChooser([&](tableview::TExtTableIndexFilter&, const reports::TEmployeeChoice& choice,
                                        int&) {
    EXPECT_EQ(choice.table_code, "S40T");
    EXPECT_EQ(choice.key_column, "Y1a");
    ++chosen;
    // false means that no choice was made. The run then stops quietly, while true lets it go on to
    // look for data.
    return false;
  });
  int shown = -1;
  EXPECT_TRUE(testsupport::RunReportPages(188, &shown).empty());
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(chosen, 1);
  for (const auto& text : Said()) EXPECT_EQ(text.find("Pro sestavu"), std::string::npos) << text;
  // Chosen, a company without statutory deductions has nothing to print.
  (void)reports::SetEmployeeChooser([](tableview::TExtTableIndexFilter&, const reports::TEmployeeChoice&, int&) {
    return true;
  });
  EXPECT_TRUE(testsupport::RunReportPages(188, &shown).empty());
  const auto said = Said();
  ASSERT_FALSE(said.empty());
  EXPECT_NE(said.back().find("Pro sestavu nejsou data"), std::string::npos) << said.back();
  // The deposited and the released variants over the same company: nothing
  // to print either.
  for (const int variant : {2, 3}) {
    SCOPED_TRACE(variant);
    // Started directly because the run by report number gives variant 1. The free procedure is
    // then called here as well, before the next variant starts.
    EXPECT_TRUE(testsupport::CapturePreviewPages([variant] { reports::deductionlists::RunStatutoryDeductionsReport(variant); }, &shown).empty());
    reports::deductionlists::FreeStatutoryDeductionsReport();
    const auto texts = Said();
    ASSERT_FALSE(texts.empty());
    EXPECT_NE(texts.back().find("Pro sestavu nejsou data"), std::string::npos) << texts.back();
  }
  // A variant outside a byte is refused.
  EXPECT_THROW(reports::deductionlists::RunStatutoryDeductionsReport(256), core::RangeError);
  reports::deductionlists::FreeStatutoryDeductionsReport();
}

// Over the company's files: the master records' rows confirmed by the
// month's deductions, an employee with nothing deducted left out, the
// employees' sums and the organisation's.
TEST_F(StatutoryDeductionRun, TheMonthsDeductionsOfTheMasterRows) {
  samples::RunFixture run;
  std::vector<samples::RunEmployee> staff;
  // The order matters: Stored.record counts these employees from 1, so record 1 is 101, and the
  // deductions below find them as staff[record - 1].
  for (const auto& [id, department] : {std::pair{101, 1}, {102, 2}, {103, 2}}) {
    auto e = testsupport::NumberedEmployee(id);
    e.department = department;
    staff.push_back(e);
  }
  WriteCompany(run, staff);
  MarkComputed(run);
  struct Stored {
    int record, slot, order, kind, creditor;
    std::int32_t rate, remaining, paid, deducted;
  };
  // Employee 101 has 1500 + 2000 = 3500 deducted with a debt of 16000, and 102 has 900. The
  // organisation comes to 4400 deducted, 4000 + 1200 = 5200 paid and 16000 + 5000 = 21000 of debt.
  // The 100 of kind 40 would make it 4500 if it were counted.
  const Stored rows[] = {{1, 0, 1, 2, 5, 1500, 16000, 4000, 1500},
                         {1, 1, 2, 1, 6, 2000, 0, 0, 2000},
                         {2, 0, 1, 27, 7, 900, 5000, 1200, 900},
                         {3, 0, 1, 40, 8, 100, 100, 0, 100}};  // not a statutory kind
  {
    // Opened for reading and writing together, which keeps the content WriteCompany stored; output
    // alone would empty the file. The block closes the stream, so the edits are on disk before the
    // run.
    std::fstream f(run.data_dir() + "MZ_KMEN.DTA", std::ios::binary | std::ios::in | std::ios::out);
    ASSERT_TRUE(f.good());
    const auto put = [&f](int record, const master::Field& field, std::int32_t v) {
      master::testing::EditStoredMasterRecord(f, record, [&](master::StoredFieldBytes& m) { m.set_num(field, v); });
    };
    for (const Stored& r : rows) {
      const auto slot = [&](const master::Field& member) { return master::Member(kmen::SR, r.slot, member); };
      put(r.record, slot(sr::CISLORADKU), r.slot + 1);
      put(r.record, slot(sr::PORADI), r.order);
      put(r.record, slot(sr::DRUH), r.kind);
      // The creditor is written to both files, here as PRIJEMCE and in the month's deduction as
      // VERITEL, along with the same kind. The two sides have to agree for a deduction to belong
      // to its master row.
      put(r.record, slot(sr::PRIJEMCE), r.creditor);
      put(r.record, slot(sr::ZAPIS), 1);
      put(r.record, slot(sr::SAZBA), r.rate);
      put(r.record, slot(sr::ZUSTATEK), r.remaining);
      put(r.record, slot(sr::DOSUDUHRAZENO), r.paid);
    }
  }
  std::string bytes;
  // The same table gives the month's deductions, one record for each master row, so debt and paid
  // amounts can't differ between the two files.
  for (const Stored& r : rows) {
    payrolldata::TVetaSrazekProTisk d;
    d.set(payrolldata::sraz::ID_ZAM, staff[static_cast<std::size_t>(r.record - 1)].id);
    d.set(payrolldata::sraz::OSCIS, staff[static_cast<std::size_t>(r.record - 1)].personal_number);
    d.set(payrolldata::sraz::DRUH, static_cast<std::uint8_t>(r.kind));
    d.set(payrolldata::sraz::SRAZKA, r.deducted);
    d.set(payrolldata::sraz::ZUSTATEK, r.remaining);
    d.set(payrolldata::sraz::DOSUDUHRAZENO, r.paid);
    d.set(payrolldata::sraz::VERITEL, static_cast<std::int16_t>(r.creditor));
    d.set(payrolldata::sraz::VYSTUP, 1);
    bytes.append(reinterpret_cast<const char*>(d.Bytes().data()), payrolldata::kSrazkyFileRecordLength);
  }
  std::ofstream(run.data_dir() + "MZ_SRAZ.DTA", std::ios::binary) << bytes;
  reports::RegisterReportUnits();
  (void)reports::SetEmployeeChooser([](tableview::TExtTableIndexFilter&, const reports::TEmployeeChoice&, int&) {
    return true;
  });
  int shown = 0;
  const auto pages = testsupport::RunReportPages(188, &shown);
  ASSERT_EQ(shown, 1) << ::testing::PrintToString(Said());
  ASSERT_EQ(pages.size(), 1u);
  const ReportPage& page = pages[0];
  EXPECT_TRUE(PageHas(page, "Přehled zákonných srážek v aktuálním měsíci: "));
  EXPECT_TRUE(PageHas(page, "Výživné"));
  // Each employee's header with his personal number; 103's deduction is of
  // no statutory kind.
  EXPECT_EQ(LinesWithStatutoryDeductions(pages, " 101").size(), 1u) << ::testing::PrintToString(page);
  EXPECT_EQ(LinesWithStatutoryDeductions(pages, " 102").size(), 1u);
  EXPECT_TRUE(LinesWithStatutoryDeductions(pages, " 103").empty());
  // The amount 3 500 occurs just in the footer of 101, whose rows show 1 500 and 2 000. Finding
  // the debt 16 000 on that same line proves that the footer sums the debt too.
  const auto footer = LinesWithStatutoryDeductions(pages, "3 500");
  ASSERT_EQ(footer.size(), 1u) << ::testing::PrintToString(page);
  EXPECT_NE(footer[0].find("16 000"), std::string::npos) << footer[0];
  // The same totals as in the page test above, this time reached from the stored files instead of
  // objects built in memory.
  const auto total = LinesWithStatutoryDeductions(pages, "Organizace celkem");
  ASSERT_EQ(total.size(), 1u);
  EXPECT_NE(total[0].find("4 400"), std::string::npos) << total[0];
  EXPECT_NE(total[0].find("5 200"), std::string::npos) << total[0];
  EXPECT_NE(total[0].find("21 000"), std::string::npos) << total[0];
}

}  // namespace
