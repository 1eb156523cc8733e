// The confirmations of taxable income built from the master records: the
// month texts, children and disability rows of one confirmation, who gets
// one, and the creation run writing MZ_NPZP.DTA (the edited file asked
// about first, a failed write leaving the period's files as they were).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "testsupport/fixtures/recording_dialog_host.h"
#include "tableview/engine/TableFormOpeners.h"
#include "payrolldata/certificates/tests/certificate_fields.h"
#include "reports/incomeconfirm/IncomeConfirmationFile.h"
#include "reports/incomeconfirm/tests/income_confirm_fixture.h"
#include "reports/incomeconfirm/tests/income_confirm_period.h"
#include "testsupport/fixtures/recording_protocol_viewer.h"

namespace {

using pel::payrolldata::Type_PotZdP_obj;
using pel::payrolldata::Type_PotZdpSlevaDeti_obj;
using pel::reports::BuildIncomeConfirmation;
using pel::reports::TIncomeConfirmationRun;
using pel::testsupport::incomeconfirm::ClaimedChild;
using pel::testsupport::incomeconfirm::DeclaredMonths;
using pel::testsupport::incomeconfirm::Employee;
using pel::testsupport::incomeconfirm::IncomeConfirmPeriod;
using pel::testsupport::incomeconfirm::MakeEmployee;
namespace icp = ::pel::payrolldata;

// Builds single confirmations straight from in-memory employees, without the creation run or its
// files. The run state and the protocol live as long as one test, so settings and warnings carry
// over from one Build to the next.
class IncomeConfirmationRecord : public IncomeConfirmPeriod {
 protected:
  void SetUp() override {
    IncomeConfirmPeriod::SetUp();
    // No employees are needed here, but Start lays out the period and company parameters that the
    // build runs under.
    Start({});
    run_state.protocol = &protocol;
  }
  // Sets only the month of the shared run state; a test that changes another setting, such as
  // settled, keeps it for its later builds.
  std::unique_ptr<Type_PotZdP_obj> Build(const Employee& wanted, int month = 12) {
    auto e = MakeEmployee(wanted);
    run_state.month = month;
    auto r = std::make_unique<Type_PotZdP_obj>();
    r->Record().fill(0xAB);  // anything the build does not set must come out cleared
    BuildIncomeConfirmation(*e, run_state, *r);
    return r;
  }
  std::vector<std::string> ProtocolLines() const {
    std::vector<std::string> lines;
    for (const auto& l : protocol.Lines()) lines.push_back(l.Text);
    return lines;
  }
  // n counts from 1 separately on the form and in the annex, so the fifth child is annex entry 1.
  static Type_PotZdpSlevaDeti_obj ChildBlock(const std::unique_ptr<Type_PotZdP_obj>& r, bool annex, int n) {
    return Type_PotZdpSlevaDeti_obj(r->ChildEntry(annex, n));
  }
  // Counts the dialogs instead of just finding one, because some messages must appear exactly once
  // per confirmation.
  int InfoMessages(const std::string& fragment) const {
    int n = 0;
    for (const auto& e : dialogs->entries())
      if (e.message.text.find(fragment) != std::string::npos) ++n;
    return n;
  }
  pel::core::TExtInfotext protocol;
  TIncomeConfirmationRun run_state;
};

// The period's months and the declaration months: bounds and lists of the
// qualifying months; twelve declaration months give the tax period.
TEST_F(IncomeConfirmationRecord, PeriodAndDeclarationMonths) {
  // first and last are the expected bounds of the period; whole is 1 when each month of those
  // bounds is a declaration month.
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> items;
    int month;
    int first, last;
    const char* income_months;
    const char* declaration_months;
    int declared, whole;
    const char* tax_period;
  };
  auto with = [](std::vector<std::pair<std::string, std::string>> a,
                 const std::vector<std::pair<std::string, std::string>>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  // Without period months the bounds fall back to 1 and the processed month, while the list stays
  // empty. A gap does not split the bounds: months 2-4 and 6 give 2 to 6, and only the list shows
  // that 5 is missing. Declaration value 4 does not count, which leaves eleven months and no tax
  // period. With month 5 processed, five declared months already make the period whole.
  const std::vector<Case> cases = {
      {"no period month", {}, 7, 1, 7, "", "", 0, 0, ""},
      {"period 2-4 and 6", {{"Y26-2", "1"}, {"Y26-3", "1"}, {"Y26-4", "1"}, {"Y26-6", "1"}}, 12, 2, 6, "2,3,4,6", "",
       0, 0, ""},
      {"twelve declaration months of values 1, 2, 3 and 6",
       with(DeclaredMonths(9, "1"), {{"Y23y10", "2"}, {"Y23y11", "3"}, {"Y23y12", "6"}}), 12, 1, 12, "",
       "1,2,3,4,5,6,7,8,9,10,11,12", 1, 1, "2026"},
      {"eleven declaration months", with(DeclaredMonths(11), {{"Y23y12", "4"}}), 12, 1, 12, "",
       "1,2,3,4,5,6,7,8,9,10,11", 1, 0, ""},
      {"declaration months beyond the processed month do not count", DeclaredMonths(12), 5, 1, 5, "", "1,2,3,4,5", 1,
       1, "2026"},
  };
  // The build starts from a record filled with 0xAB, so the empty texts and zeros expected here
  // also show that those fields were cleared.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto r = Build({101, c.items}, c.month);
    EXPECT_EQ(r->Byte(icp::kPzpFirstMonth), c.first);
    EXPECT_EQ(r->Byte(icp::kPzpLastMonth), c.last);
    EXPECT_EQ(r->Text(icp::kPzpIncomeMonths), c.income_months);
    EXPECT_EQ(r->Text(icp::kPzpDeclarationMonths), c.declaration_months);
    EXPECT_EQ(r->Byte(icp::kPzpDeclared), c.declared);
    EXPECT_EQ(r->Byte(icp::kPzpWholePeriod), c.whole);
    EXPECT_EQ(r->Text(icp::kPzpTaxPeriod), c.tax_period);
  }
}

// Amounts copied from the master record, the marks beside them, and the
// insurance total of row 14 only for a resident foreigner outside a
// concurrent employment.
TEST_F(IncomeConfirmationRecord, AmountsAndMarks) {
  // The small amounts 5 to 9 all differ, so two fields swapped in the build would show up below.
  const auto r = Build({101,
                                   {{"Y66a", "250000"},
                                    {"Y22b", "31000"},
                                    {"Y22e", "1200"},
                                    {"Y66e", "5"},
                                    {"Y66h", "6"},
                                    {"Y66j", "7"},
                                    {"Y66m", "8"},
                                    {"Y66k", "9"},
                                    {"Y104c", "Ing."},
                                    {"Y10g", "2"},
                                    {"Y2h", "1"},
                                    {"Y23e", "1"},
                                    {"Y991", "4321"},
                                    {"Y10abc", "01.07.2026"}}});
  // MakeEmployee sets the ID and the personal number from the same value, hence 101 twice.
  EXPECT_EQ(r->EmployeeId(), 101);
  EXPECT_EQ(r->PersonalNumber(), 101);
  // One master item, Y66a, feeds both the income and the income up to row 31.
  EXPECT_EQ(r->Amount(icp::kPzpIncome), 250000);
  EXPECT_EQ(r->Amount(icp::kPzpIncomeTo31), 250000);
  EXPECT_EQ(r->Amount(icp::kPzpAdvancesRow2), 31000);
  EXPECT_EQ(r->Amount(icp::kPzpBonusPaid), 1200);
  EXPECT_EQ(r->Amount(icp::kPzpAdditionalIncome), 0);
  EXPECT_EQ(r->Amount(icp::kPzpAdvancesRow4), 0);
  EXPECT_EQ(r->Amount(icp::kPzpLifeInsurance), 5);
  EXPECT_EQ(r->Amount(icp::kPzpPensionInsuranceSupplement), 6);
  EXPECT_EQ(r->Amount(icp::kPzpPensionSavings), 7);
  EXPECT_EQ(r->Amount(icp::kPzpPensionInsurance), 8);
  EXPECT_EQ(r->Amount(icp::kPzpInvestmentProduct), 9);
  EXPECT_EQ(r->Amount(icp::kPzpInsuranceRow14), 4321);
  EXPECT_EQ(r->Amount(icp::kPzpOverpaidBySettlement), 0);
  EXPECT_EQ(r->Name(icp::kPzpTitle), "Ing.");
  EXPECT_EQ(r->Name(icp::kPzpSurname), "Novák101");
  EXPECT_EQ(r->Name(icp::kPzpFirstName), "Jan");
  EXPECT_TRUE(pel::payrolldata::certificate_test::MarkSet(*r, Type_PotZdP_obj::Mark::EmploymentCode2));
  EXPECT_FALSE(pel::payrolldata::certificate_test::MarkSet(*r, Type_PotZdP_obj::Mark::NoIncome));
  EXPECT_FALSE(pel::payrolldata::certificate_test::MarkSet(*r, Type_PotZdP_obj::Mark::NoAdvances));
  // Y66b is not among the items above, so the mark for its zero is expected.
  EXPECT_TRUE(pel::payrolldata::certificate_test::MarkSet(*r, Type_PotZdP_obj::Mark::ZeroY66b));
  // The last day of the employment, not the day after it.
  EXPECT_EQ(r->EmployeeDate(), (pel::core::TYPDATUM{30, 6, 2026}));
  EXPECT_EQ(r->Byte(icp::kPzpSettled), 0);

  // The first case meets all three conditions and gets the amount; each of the others breaks
  // exactly one of them and must give 0.
  struct Case {
    const char* foreigner;
    const char* resident;
    bool concurrent;
    std::int32_t row14;
  } cases[] = {{"1", "1", false, 4321}, {"0", "1", false, 0}, {"1", "0", false, 0}, {"1", "1", true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.foreigner) + c.resident + (c.concurrent ? " concurrent" : ""));
    auto e = MakeEmployee({101, {{"Y2h", c.foreigner}, {"Y23e", c.resident}, {"Y991", "4321"}}});
    // Set on the record itself, after MakeEmployee and before the build, because the concurrent
    // employment is not among the items passed in.
    e->m().set_u8(pel::master::kmen::SOUBEH, c.concurrent ? 1 : 0);
    Type_PotZdP_obj x;
    BuildIncomeConfirmation(*e, run_state, x);
    EXPECT_EQ(x.Amount(icp::kPzpInsuranceRow14), c.row14);
  }
  // Stays set for the rest of the test, so it must come after the check above that expects an
  // unsettled confirmation.
  run_state.settled = true;
  // Zero income and no advances at all: both "none" marks must appear, the opposite of the first
  // confirmation.
  const auto settled = Build({101, {{"Y66a", "0"}}});
  EXPECT_EQ(settled->Byte(icp::kPzpSettled), 1);
  EXPECT_TRUE(pel::payrolldata::certificate_test::MarkSet(*settled, Type_PotZdP_obj::Mark::NoIncome));
  EXPECT_TRUE(pel::payrolldata::certificate_test::MarkSet(*settled, Type_PotZdP_obj::Mark::NoAdvances));
}

// A child's benefit months as runs ("1-3,5-7"), the ZTP/P months as runs
// of their own ("5-5"), the birth number joined by "/", and a warning for
// each month of a benefit without the employee's monthly rebate flag.
TEST_F(IncomeConfirmationRecord, ChildBlock) {
  // The position in the text is the month: "1" stands in months 1-3 and 5-7, "2" in months 9-12,
  // and the blanks at 4 and 8 end the runs. The ZTP/P text has its mark at the fifth place, so
  // month 5.
  ClaimedChild c;
  c.kinds = "111 111 2222";
  c.ztp = "    1";
  Employee e{101, DeclaredMonths(12), {c}};
  // Items are applied in order, so this later value replaces the 1 that DeclaredMonths gave month
  // 9. The child draws a benefit in that month, which makes it the one month to warn about.
  e.items.emplace_back("Y23y9", "2");  // a declaration month, but not the rebate flag 1
  const auto r = Build(e);
  const Type_PotZdpSlevaDeti_obj b = ChildBlock(r, false, 1);
  EXPECT_EQ(b.FirstName(), "Anna");
  EXPECT_EQ(b.Surname(), "Malá");
  EXPECT_EQ(b.BirthNumber(), "150101/1234");
  EXPECT_EQ(b.RebateMonths(1), "1-3,5-7");
  EXPECT_EQ(b.RebateMonths(2), "9-12");
  EXPECT_EQ(b.RebateMonths(3), "");
  EXPECT_EQ(b.ZtpMonths(), "5-5");
  const auto lines = ProtocolLines();
  // One warning takes four lines, from the employee's heading to the closing dashes. A second
  // month in the warning would raise the count.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "Varování: 101 Novák101 Jan");
  EXPECT_EQ(lines[1],
            "nemá pro dítě: Anna Malá zadáno na záložce \"Nápočty\" zadán údaj 23y-Sleva měsíc pro měsíc: 9");
  EXPECT_EQ(lines[3], "----------");
  EXPECT_EQ(protocol.GetStoredLine(3).Kind, pel::core::kLineInfo);
}

// Texts longer than the form's fields are cut and reported.
TEST_F(IncomeConfirmationRecord, MonthTextsTooLongForTheForm) {
  ClaimedChild c;
  c.kinds = "11 1 1 1 1 1";  // 1-2,4,6,8,10,12: 15 characters
  c.ztp = "1 1 1";           // 1-1,3-3,5-5: 11 characters
  // All twelve months carry the rebate flag, so the protocol holds just the two warnings about
  // length and none about a missing flag.
  const auto r = Build({101, DeclaredMonths(12), {c}});
  const Type_PotZdpSlevaDeti_obj b = ChildBlock(r, false, 1);
  // The cut is by length, not at a whole month: 13 of the 15 characters remain, so the text ends
  // in a comma and month 12 is lost.
  EXPECT_EQ(b.RebateMonths(1), "1-2,4,6,8,10,");
  EXPECT_EQ(b.ZtpMonths(), "1-1,3-3,");
  const auto lines = ProtocolLines();
  // Two warnings of four lines each: indices 0-3 concern the rebate months, 4-7 the ZTP/P months.
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_NE(lines[1].find("zadáno pro výši slevy \"1\" tolik období"), std::string::npos);
  EXPECT_EQ(lines[2], "viz: \"1-2,4,6,8,10,12\". Údaj zkrátíme na 13 znaků, a prosíme o vaši kontrolu a řešení");
  EXPECT_EQ(lines[6], "viz: \"1-1,3-3,5-5\". Údaj zkrátíme na 8 znaků, a prosíme o vaši kontrolu a řešení");
}

// Children 1-4 on the form, 5-12 in the annex, the annex message once (at
// the fifth child); children without a benefit month are left out.
TEST_F(IncomeConfirmationRecord, ChildrenBeyondTheFormGoToTheAnnex) {
  // Seven children with a benefit in month 1 fill the four form entries and three of the annex.
  Employee e{101, DeclaredMonths(12)};
  for (int i = 0; i < 7; ++i) {
    ClaimedChild c;
    c.first = "Dítě" + std::to_string(i + 1);
    // Gives "100101" to "160101", so sorting by birth number keeps the order in which the children
    // are made.
    c.birth1 = "1" + std::to_string(i) + "0101";  // the list's order: by birth number
    c.kinds = "3";
    e.children.push_back(c);
  }
  ClaimedChild none;
  none.first = "Bez slevy";
  // This birth number sorts before the others. If the child were not left out, it would take form
  // entry 1 and push each of the others one place on.
  none.birth1 = "000101";
  none.kinds = "           1";  // only in month 12, beyond the processed month
  e.children.push_back(none);
  const auto r = Build(e, 6);
  EXPECT_EQ(ChildBlock(r, false, 1).FirstName(), "Dítě1");
  EXPECT_EQ(ChildBlock(r, false, 4).FirstName(), "Dítě4");
  EXPECT_EQ(ChildBlock(r, true, 1).FirstName(), "Dítě5");
  EXPECT_EQ(ChildBlock(r, true, 3).FirstName(), "Dítě7");
  // A month standing alone is written as a run from itself to itself.
  EXPECT_EQ(ChildBlock(r, true, 3).RebateMonths(3), "1-1");
  // The entry after the last child must be blank although the record started filled with 0xAB.
  EXPECT_EQ(ChildBlock(r, true, 4).FirstName(), "");
  // Three children go to the annex, yet the message comes once, not once per child.
  EXPECT_EQ(InfoMessages("má více dětí než počet kolonek ve formuláři."), 1);
  // Clears both halves of the birth number of Dítě7. The result must be an empty text, not a lone
  // "/".
  e.children[6].birth1.clear();
  e.children[6].birth2.clear();
  EXPECT_EQ(ChildBlock(Build(e, 6), false, 1).BirthNumber(), "");  // sorted first now, without a birth number

  // The dialogs of the builds above would otherwise be counted in the check below.
  dialogs->clear();
  // Keeps Dítě1 to Dítě4, which fill the form exactly: four children are the most that need no
  // annex and no message.
  e.children.resize(4);
  (void)Build(e, 6);
  EXPECT_EQ(InfoMessages("má více dětí"), 0);
}

// Runs of equal disability degrees in the months with a declaration, from
// the start to the end of the employment; a third run is told and dropped.
TEST_F(IncomeConfirmationRecord, DisabilityRows) {
  // rows holds the first and last month expected in each of the two form rows; 0 stands for a row
  // left empty.
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> items;
    int rows[2][2];
    const char* texts[2];
  };
  auto degrees = [](std::initializer_list<std::pair<int, const char*>> months) {
    std::vector<std::pair<std::string, std::string>> items = DeclaredMonths(12);
    for (const auto& [m, v] : months) items.emplace_back("Y25-" + std::to_string(m), v);
    return items;
  };
  auto months = [](int from, int to, const char* v) {
    std::vector<std::pair<int, const char*>> out;
    for (int m = from; m <= to; ++m) out.emplace_back(m, v);
    return out;
  };
  // Starts from twelve declared months, so a run ends only where the degree changes or is missing,
  // unless a case appends something else.
  auto join = [&](std::vector<std::pair<int, const char*>> a, const std::vector<std::pair<int, const char*>>& b) {
    a.insert(a.end(), b.begin(), b.end());
    std::vector<std::pair<std::string, std::string>> items = DeclaredMonths(12);
    for (const auto& [m, v] : a) items.emplace_back("Y25-" + std::to_string(m), v);
    return items;
  };
  // The date item is the day after the employment's last day, so the employment ends on 30 June
  // and the run of months 5-12 is cut to 5-6.
  auto left_in_june = join(months(1, 4, "2"), months(5, 12, "3"));
  left_in_june.emplace_back("Y10abc", "01.07.2026");
  // A start on 15 March counts March as a whole month: the run becomes 3-12.
  auto started_in_march = join(months(1, 12, "1"), {});
  started_in_march.emplace_back("Y3abc", "15.03.2026");
  // The item's value picks the text: 1 is the ZTP-P card, 2 and 3 are the disability degrees, 5 is
  // the card together with the third degree. The "--" texts are placeholders that are not
  // compared, because an empty row is expected to have an empty text.
  const std::vector<Case> cases = {
      {"two degrees", join(months(1, 4, "2"), months(5, 12, "3")), {{1, 4}, {5, 12}},
       {"invalidita 1. nebo 2. stupně", "invalidita 3. stupně"}},
      {"one degree in months 1-4", join(months(1, 4, "2"), {}), {{1, 4}, {0, 0}},
       {"invalidita 1. nebo 2. stupně", "--"}},
      {"left in June", left_in_june, {{1, 4}, {5, 6}}, {"invalidita 1. nebo 2. stupně", "invalidita 3. stupně"}},
      {"started in March", started_in_march, {{3, 12}, {0, 0}}, {"držitel průkazu ZTP-P", "--"}},
      {"degree 5 in May", degrees({{5, "5"}}), {{5, 5}, {0, 0}},
       {"ZTP-P a současně invalidita 3. stupně", "--"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto r = Build({101, c.items});
    for (int row = 1; row <= 2; ++row) {
      // The flag chooses the end of the run: false reads its first month, true its last.
      EXPECT_EQ(r->DisabilityMonth(row, false), c.rows[row - 1][0]) << row;
      EXPECT_EQ(r->DisabilityMonth(row, true), c.rows[row - 1][1]) << row;
      // The text slots count from 0 while the disability rows count from 1, hence row - 1.
      EXPECT_EQ(r->SlotText(row - 1), c.rows[row - 1][0] == 0 ? "" : c.texts[row - 1]) << row;
    }
  }

  // Degree 2, then 3, then 2 again in December: a third run.
  dialogs->clear();
  // December has the same degree as months 1-4 but does not join them: runs are made of
  // neighbouring months, so it would need a third row.
  auto three = join(months(1, 4, "2"), months(5, 11, "3"));
  three.emplace_back("Y25-12", "2");
  const auto r = Build({101, three});
  // The second row still ends in November; the dropped run neither extends nor replaces it.
  EXPECT_EQ(r->DisabilityMonth(2, true), 11);
  EXPECT_EQ(InfoMessages("má pro invaliditu více řádků než počet kolonek ve formuláři..."), 1);
  // Nothing empties the protocol between the builds of this test, so the single line also shows
  // that the cases above wrote no warnings.
  ASSERT_EQ(ProtocolLines(), std::vector<std::string>{"----------"});

  // A month without a declaration has no degree.
  auto gap = join(months(1, 12, "2"), {});
  // Overrides the 1 set for June. The same degree on both sides then gives two rows, 1-5 and 7-12,
  // instead of one.
  gap.emplace_back("Y23y6", "0");
  const auto g = Build({101, gap});
  EXPECT_EQ(g->DisabilityMonth(1, true), 5);
  EXPECT_EQ(g->DisabilityMonth(2, false), 7);
}

// Who gets a confirmation.
TEST_F(IncomeConfirmationRecord, Selection) {
  // state_out tells whether the month has been computed; taken is the expected answer with month 6
  // processed.
  struct Case {
    const char* name;
    Employee employee;
    bool state_out;
    bool taken;
  };
  // The employee always has income, so the work status and the month's state alone decide these
  // cases.
  auto status = [](std::uint8_t s) {
    Employee e{101, {{"Y66a", "1000"}}};
    e.status = s;
    return e;
  };
  // Value 4 in month 3 is enough to be taken here, although the list of declaration months in the
  // confirmation leaves that value out. A running employment is taken only once the month is
  // computed.
  const std::vector<Case> cases = {
      {"income", {101, {{"Y66a", "1000"}}}, true, true},
      {"no income and no declaration month", {101, {}}, true, false},
      {"no income and one declaration month", {101, {{"Y23y3", "4"}}}, true, true},
      {"no income, declaration month beyond the processed month", {101, {{"Y23y7", "1"}}}, true, false},
      {"state IN, employment running", status(0), false, false},
      {"state IN, employment ended", status(21), false, true},
      {"state OUT, employment running", status(0), true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto e = MakeEmployee(c.employee);
    EXPECT_EQ(pel::reports::IsIncomeConfirmationEmployee(*e, 6, c.state_out, nullptr), c.taken);
  }
  struct Field {
    const char* name;
    std::function<void(pel::master::Type_Kmen_obj&)> change;
  };
  // Each change is applied alone to an employee who would otherwise be taken.
  const std::vector<Field> refusals = {
      {"marked", [](pel::master::Type_Kmen_obj& e) { (void)e.SetLoadMarker(1); }},
      {"no payroll sheet", [](pel::master::Type_Kmen_obj& e) { e.m().set_i32(pel::master::kmen::MZLPOSPRVNINENULMES, 0); }},
      {"category 9", [](pel::master::Type_Kmen_obj& e) { e.m().set_u8(pel::master::kmen::KATZPRAC, 9); }},
      {"concurrent employment", [](pel::master::Type_Kmen_obj& e) { e.m().set_u8(pel::master::kmen::SOUBEH, 1); }},
      {"state IN, finished, month byte set", [](pel::master::Type_Kmen_obj& e) { e.m().set_u8(pel::master::kmen::MESP, 1); }},
  };
  for (const Field& f : refusals) {
    SCOPED_TRACE(f.name);
    auto e = MakeEmployee(status(21));
    // Checks the unchanged employee first, so that the refusal below can come only from the
    // change.
    ASSERT_TRUE(pel::reports::IsIncomeConfirmationEmployee(*e, 6, false, nullptr));
    f.change(*e);
    EXPECT_FALSE(pel::reports::IsIncomeConfirmationEmployee(*e, 6, false, nullptr));
  }
}

// Two linked employments of one person give one confirmation, for the
// later one; a link to an employee not loaded removes nobody.
TEST_F(IncomeConfirmationRecord, LinkedEmploymentsKeepTheLast) {
  struct Case {
    const char* name;
    std::vector<Employee> employees;
    std::vector<std::int32_t> kept;
  };
  // repeated marks employments that belong together and next names the ID that follows; 0 means
  // none. Income is set so that each of them passes the selection.
  auto emp = [](std::int32_t id, std::int32_t repeated, std::int32_t next) {
    Employee e{id, {{"Y66a", "1000"}}};
    e.repeated = repeated;
    e.next = next;
    return e;
  };
  // In the chain, 1 leads to 2 and 2 to 3, so both drop out and 3 stays; 4 has no link and is
  // untouched. In the last case employee 2 carries no repeated-employment ID, so the link from 1
  // does not remove anybody.
  const std::vector<Case> cases = {
      {"two linked", {emp(1, 7, 2), emp(2, 7, 0)}, {2}},
      {"chain of three", {emp(1, 7, 2), emp(2, 7, 3), emp(3, 7, 0), emp(4, 0, 0)}, {3, 4}},
      {"the later one not taken", {emp(1, 7, 2)}, {1}},
      {"a following ID without the repeated employment", {emp(1, 7, 2), emp(2, 0, 0)}, {1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pel::master::TExtObjectListKmen list;
    std::vector<std::int32_t> repeated;
    for (const Employee& e : c.employees) {
      auto k = MakeEmployee(e);
      // The selection collects the repeated-employment IDs as it goes, so it must have seen all
      // the employees before the linked ones are removed below.
      ASSERT_TRUE(pel::reports::IsIncomeConfirmationEmployee(*k, 12, true, &repeated));
      list.Add(std::move(k));
    }
    pel::reports::KeepLastLinkedEmployments(list, repeated);
    std::vector<std::int32_t> kept;
    for (int i = 0; i < list.Count(); ++i)
      kept.push_back(static_cast<pel::master::Type_Kmen_obj*>(list.Items(i))->EmployeeId());
    EXPECT_EQ(kept, c.kept);
  }
}

// ---- the creation run ---------------------------------------------------------------

using IncomeConfirmationFileRun = IncomeConfirmPeriod;

// Gives an empty text when the file cannot be opened, so a comparison with expected contents then
// fails.
std::string IncomeConfirmationFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The label slot, then one confirmation per employee taken, numbered from
// 1; the settlement answer for everybody; the protocol shown when it holds
// lines.
TEST_F(IncomeConfirmationFileRun, BuildsTheFile) {
  // A rebate of kind 1 in month 1 for an employee without declared months: this brings the warning
  // that makes the protocol appear.
  ClaimedChild c;
  c.kinds = "1";
  Employee warned{103, {{"Y66a", "5000"}}, {c}};  // a rebate without the monthly flag
  // Employee 102 has neither income nor a declaration month and is left out, so 103 gets number 2.
  Start({{101, {{"Y66a", "1000"}}}, {102, {}}, warned});
  // A single answer is queued although two confirmations are written: the question comes once per
  // run.
  dialogs->queue_answer(::platform::Answer::Yes);  // "Roční zúčtování?"
  ASSERT_TRUE(pel::reports::CreateIncomeConfirmationFile());
  EXPECT_TRUE(dialogs->saw("(Roční zúčtování záloh) máme přednastavenu"));
  // No edited file exists, so nothing is asked about building again.
  EXPECT_FALSE(dialogs->saw("Vytvořit znovu?"));
  const std::string file = IncomeConfirmationFileBytes(Generated());
  // Two confirmations plus the label slot, which takes one record length of zero bytes.
  ASSERT_EQ(file.size(), 3u * icp::kPotZdPFileRecordLength);
  EXPECT_EQ(file.substr(0, icp::kPotZdPFileRecordLength), std::string(icp::kPotZdPFileRecordLength, '\0'));
  const auto read = ReadBack();
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0]->EmployeeId(), 101);
  EXPECT_EQ(pel::payrolldata::certificate_test::SequenceNumber(*read[0]), 1);
  EXPECT_EQ(read[1]->EmployeeId(), 103);
  EXPECT_EQ(pel::payrolldata::certificate_test::SequenceNumber(*read[1]), 2);
  EXPECT_EQ(read[1]->Byte(icp::kPzpSettled), 1);
  EXPECT_EQ(read[1]->Date(icp::kPzpIssuedOn), pel::core::TodayDate());
  ASSERT_EQ(viewer->shown.size(), 1u);
  EXPECT_EQ(viewer->shown[0].settings.caption, "Protokol varování");
  // The file is built under another name, which must be gone once the run has succeeded.
  EXPECT_FALSE(std::filesystem::exists(pel::reports::IncomeConfirmationBuildPath(Generated())));
}

// The edited file is asked about first: No keeps both files and answers
// true; Yes builds anew and drops the edits.
TEST_F(IncomeConfirmationFileRun, EditedFileIsAskedAbout) {
  Start({{101, {{"Y66a", "1000"}}}});
  // Plain words instead of records are enough, as both files are only compared byte for byte until
  // the second run replaces them.
  std::ofstream(Generated(), std::ios::binary) << "old generated";
  std::ofstream(Edited(), std::ios::binary) << "edited";

  dialogs->queue_answer(::platform::Answer::No);
  EXPECT_TRUE(pel::reports::CreateIncomeConfirmationFile());
  EXPECT_TRUE(dialogs->saw("Chcete jej vytvořit znovu?"));
  EXPECT_TRUE(dialogs->saw("V tomto případě tedy zobrazujeme vámi poeditovaný soubor"));
  // Answering No ends the run before the settlement question.
  EXPECT_FALSE(dialogs->saw("(Roční zúčtování záloh) máme přednastavenu"));
  EXPECT_EQ(IncomeConfirmationFileBytes(Edited()), "edited");
  EXPECT_EQ(IncomeConfirmationFileBytes(Generated()), "old generated");

  dialogs->clear();
  // Answers are used in the order of the questions: Yes to building again, then No to the
  // settlement, which gives the 0 checked below.
  dialogs->queue_answer(::platform::Answer::Yes);
  dialogs->queue_answer(::platform::Answer::No);
  EXPECT_TRUE(pel::reports::CreateIncomeConfirmationFile());
  EXPECT_FALSE(std::filesystem::exists(Edited()));
  // Reading one proper confirmation back shows that the old contents were replaced.
  const auto read = ReadBack();
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0]->Byte(icp::kPzpSettled), 0);
}

// A record that cannot be written ends the run with its message and leaves
// no partial file: the period's files stay as they were.
TEST_F(IncomeConfirmationFileRun, FailedWriteLeavesNoPartialFile) {
  // The second of three employees fails, so there is a written record before the failure and an
  // employee after it whom the run must not reach.
  Start({{101, {{"Y66a", "1000"}}}, {102, {{"Y66a", "2000"}}}, {103, {{"Y66a", "3000"}}}});
  int writes = 0;
  (void)pel::reports::SetIncomeConfirmationWriter([&writes](icp::TPotZdPStream& s, const Type_PotZdP_obj& r) {
    // The first call really writes its record. The second stops at the comparison and reports
    // failure without touching the stream.
    return ++writes < 2 && s.WriteCertificate(r);
  });
  for (bool old_files : {false, true}) {
    SCOPED_TRACE(old_files ? "with the files of an earlier run" : "first run");
    // The writer holds this counter by reference, so without the reset the second pass would fail
    // at its first record.
    writes = 0;
    dialogs->clear();
    if (old_files) {
      std::ofstream(Generated(), std::ios::binary) << "old generated";
      std::ofstream(Edited(), std::ios::binary) << "edited";
      dialogs->queue_answer(::platform::Answer::Yes);
    }
    EXPECT_FALSE(pel::reports::CreateIncomeConfirmationFile());
    EXPECT_TRUE(dialogs->saw("Nepodařilo se uložit záznam zaměstnance:\rNovák102 Jan\rdo souboru:\r" + Generated()));
    // Two calls, not three: the run stops at the failed record instead of going on with employee
    // 103.
    EXPECT_EQ(writes, 2);
    EXPECT_FALSE(std::filesystem::exists(pel::reports::IncomeConfirmationBuildPath(Generated())));
    // The user has agreed to build again, yet both files survive, because a failed build must not
    // cost him his edits.
    if (old_files) {
      EXPECT_EQ(IncomeConfirmationFileBytes(Generated()), "old generated");
      EXPECT_EQ(IncomeConfirmationFileBytes(Edited()), "edited");
    } else {
      EXPECT_FALSE(std::filesystem::exists(Generated()));
    }
  }
}

// A file that cannot be made or an edited file that cannot be removed is
// told and answers false; the period's files stay as they were.
TEST_F(IncomeConfirmationFileRun, FilesThatCannotBeReplaced) {
  Start({{101, {{"Y66a", "1000"}}}});
  std::ofstream(Generated(), std::ios::binary) << "old generated";

  // The file cannot be made under its building name.
  const std::string building = pel::reports::IncomeConfirmationBuildPath(Generated());
  // A folder under the building name keeps a file of that name from being opened for writing.
  std::filesystem::create_directories(building);
  EXPECT_FALSE(pel::reports::CreateIncomeConfirmationFile());
  EXPECT_TRUE(dialogs->saw("Nepodařilo se uložit jmenovku souboru:\r" + Generated()));
  // The failure comes before the settlement question, so the user is not asked in vain.
  EXPECT_FALSE(dialogs->saw("(Roční zúčtování záloh) máme přednastavenu"));
  EXPECT_EQ(IncomeConfirmationFileBytes(Generated()), "old generated");
  // Clears the first obstacle, so that the next run can fail only on the edited file.
  std::filesystem::remove(building);

  // The edited file is a folder nobody may remove this way.
  dialogs->clear();
  std::filesystem::create_directories(Edited());
  dialogs->queue_answer(::platform::Answer::Yes);  // "Vytvořit znovu?"
  EXPECT_FALSE(pel::reports::CreateIncomeConfirmationFile());
  EXPECT_TRUE(dialogs->saw("Nepodařilo se smazat soubor\r" + Edited()));
  EXPECT_EQ(IncomeConfirmationFileBytes(Generated()), "old generated");
  // The newly built file must not be left behind when the edited one cannot be removed.
  EXPECT_FALSE(std::filesystem::exists(building));
  std::filesystem::remove(Edited());
}

// Table forms 47 and 92 build the file before their screen opens.
TEST_F(IncomeConfirmationFileRun, TableFormsBuildTheFileFirst) {
  Start({{101, {{"Y66a", "1000"}}}});
  // Enters the preparations in the table form registry, where the loop looks them up by form
  // number.
  pel::reports::RegisterIncomeConfirmationPreparations();
  for (int form : {47, 92}) {
    SCOPED_TRACE(form);
    // Without this, form 92 could pass on the file that form 47 has just built.
    std::filesystem::remove(Generated());
    const auto* prepare = pel::tableview::TableFormPreparation(form);
    ASSERT_NE(prepare, nullptr);
    EXPECT_TRUE((*prepare)(0));
    EXPECT_EQ(ReadBack().size(), 1u);
  }
  // The registry outlives the test, so it is emptied for the tests that follow.
  pel::tableview::ClearTableFormOpeners();
}

// An exception while building ends the run with the general message.
TEST_F(IncomeConfirmationFileRun, FailureWhileLoadingIsTold) {
  // Start installs its own loader, so the throwing one must be set after it.
  Start({});
  (void)pel::reports::SetIncomeConfirmationLoader(
      [](const std::function<bool(pel::master::Type_Kmen_obj&)>&, int, pel::tableview::TExtTableIndexFilter&) {
        throw std::runtime_error("sheet file damaged");
      });
  EXPECT_FALSE(pel::reports::CreateIncomeConfirmationFile());
  EXPECT_TRUE(dialogs->saw("Nepodařilo se vytvořit vše správně"));
  // The exception must leave neither the finished file nor the one being built.
  EXPECT_FALSE(std::filesystem::exists(Generated()));
  EXPECT_FALSE(std::filesystem::exists(pel::reports::IncomeConfirmationBuildPath(Generated())));
}

}  // namespace

// ---- the run over the period's own files ------------------------------------------

// The employees read from MZ_KMEN.DTA through the employee table view (the
// month after its computation): every employee with income or a
// declaration month, whatever his work status.
TEST(IncomeConfirmationFromPeriodFiles, ReadsTheMasterFile) {
  // This test has no fixture class, so it loads the record definitions itself and sets up its own
  // dialog host and protocol viewer in the loop.
  pel::records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
  // IDs are one more than the employee's index, so {1, 3} means that the middle employee, without
  // income or declaration months, is left out.
  struct Case {
    int state;
    std::vector<std::int32_t> ids;
  } cases[] = {{2, {1, 3}}};
  for (const Case& c : cases) {
    ::platform::ScopedDialogHost host(std::make_unique<::platform::RecordingDialogHost>());
    pel::core::ScopedProtocolViewer viewer(std::make_unique<pel::core::RecordingProtocolViewer>());
    pel::testsupport::PeriodFilesFixture files(pel::testsupport::PeriodOptions{.month = 12, .state = c.state});
    ASSERT_TRUE(pel::testsupport::incomeconfirm::WriteConfirmationPeriod(
        files, 3, c.state == 2, [](int e, pel::master::Type_Kmen_obj& k) {
          namespace km = pel::master::kmen;
          // The first employee has income and all twelve rebate months, which gives the tax period
          // "2026" checked at the end.
          if (e == 0) {
            k.m().set_i32(km::ZDANPRIJEM, 1000);  // Y66a
            for (int m = 1; m <= 12; ++m) k.m().set_u8(km::SLEVAMES, 1, m);  // Y23y
          }
          // The third has status 0, a running employment, and is still taken because the month is
          // already computed.
          if (e == 2) {
            k.m().set_i32(km::ZDANPRIJEM, 500);
            k.m().set_u8(km::PRACSTAV, 0);
          }
        }));
    ASSERT_TRUE(pel::reports::CreateIncomeConfirmationFile());
    pel::payrolldata::TExtObjectListPotZdP list;
    ASSERT_EQ(list.Load({}), pel::core::LoadResult::Loaded);
    std::vector<std::int32_t> ids;
    for (int i = 0; i < list.Count(); ++i) ids.push_back(list.GetItem(i)->EmployeeId());
    EXPECT_EQ(ids, c.ids);
    // Stops the test on an empty list before its first item is used.
    ASSERT_FALSE(ids.empty());
    EXPECT_EQ(list.GetItem(0)->Text(icp::kPzpTaxPeriod), "2026");
    EXPECT_EQ(list.GetItem(0)->Amount(icp::kPzpIncome), 1000);
    // WriteConfirmationPeriod put this period's parameters into the global company parameters;
    // they are dropped before the files fixture goes away.
    pel::params::ResetCompanyParams();
  }
  pel::records::FreeDfdFiles();
}
