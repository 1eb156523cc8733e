#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "payrolldata/constants/LegalConstants.h"
#include "reports/statements/U_S_UNP4.h"
#include "reports/statements/tests/unp4_fixture.h"

namespace {

using pel::reports::TUnp4Statement;
using pel::testsupport::unp4::Value;
using pel::testsupport::unp4::Worker;

class Unp4Computation : public pel::testsupport::unp4::Unp4Period {};

// Worked and paid hours in hundredths, headcounts in hundredths too.
std::vector<Value> OrdinaryMonth(int month, int evid, int prep, int worked, int overtime = 0, int holiday = 0) {
  return {{"pd_EvidStav", evid, month}, {"pd_PrepStav", prep, month}, {"h_HodCelkem", worked, month},
          {"h_Prescas1", overtime, month}, {"h_Dovolena", holiday, month}};
}

std::vector<Value> Unp4StatementJoined(std::vector<std::vector<Value>> parts) {
  std::vector<Value> out;
  for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

}  // namespace

TEST(Unp4Title, OneMonthOrAPeriod) {
  const struct {
    int first, last;
    const char* title;
  } cases[] = {{3, 3, "Podklad pro Výkaz ÚNP 4-01 za měsíc 03/2026"},
               {1, 6, "Podklad pro Výkaz ÚNP 4-01 za období 01/2026 - 06/2026"},
               {10, 12, "Podklad pro Výkaz ÚNP 4-01 za období 10/2026 - 12/2026"}};
  for (const auto& c : cases) EXPECT_EQ(pel::reports::Unp4Title(c.first, c.last, 2026), c.title);
}

// A101 over a quarter: a full-time employee in all three months, a
// part-time one (weekly hours 40 and 20) in two, and his third month out of
// the headcount (work state 4), which adds nothing although it has hours.
// Headcounts are averaged over the months, hours added; row 9 is the
// company's week, row 10 the sum of rows 1 to 9.
TEST_F(Unp4Computation, HeadcountsAndHoursOfAQuarter) {
  Worker full{.sheet = Unp4StatementJoined({OrdinaryMonth(1, 100, 100, 16000, 200, 800), OrdinaryMonth(2, 100, 100, 16000, 200, 800),
                               OrdinaryMonth(3, 100, 100, 16000, 200, 800)})};
  Worker part{.sheet = Unp4StatementJoined({OrdinaryMonth(1, 100, 50, 8000, 0, 400), OrdinaryMonth(2, 100, 50, 8000, 0, 400),
                               {{"pd_PracStav", 4, 3}, {"pd_EvidStav", 100, 3}, {"h_HodCelkem", 9900, 3}},
                               {{"h_ZakonUvazVMes", 4000, 1}, {"h_SkutUvazVMes", 2000, 1}}}),
              .actual_week = 2000};
  const TUnp4Statement& s = Compute({full, part}, 1, 3);
  const double expected[] = {5.0 / 3, 2.0 / 3, 4.0 / 3, 640, 160, 6, 32, 4, 40};
  double sum = 0;
  for (int r = 0; r < 9; ++r) {
    EXPECT_NEAR(s.a101[r], expected[r], 1e-9) << "row " << r + 1;
    sum += expected[r];
  }
  EXPECT_NEAR(s.a101[9], sum, 1e-9);
  const struct {
    const char* key;
    const char* text;
  } cells[] = {{"_Pole11", "1.67"}, {"_Pole12", "0.67"}, {"_Pole13", "1.33"}, {"_Pole14", "640.00"},
               {"_Pole19", "40.0"}, {"Text1_9", "Stanovená týdenní pracovní doba (nejtypičtější pro zpravodajskou "
                                                "jednotku) v hod./týden [1]"}};
  for (const auto& c : cells) EXPECT_EQ(Cell(1, c.key), c.text) << c.key;
  EXPECT_NEAR(s.a108[0][0], 5.0 / 3, 1e-9) << "the region's average headcount";
}

// Agreement workers: two records of one person (the birth-number part and
// the surname in upper case) under agreements to complete a job count once,
// the same person under an agreement to perform work once more; their
// hours add up, their rewards are other personal costs in thousands.
TEST_F(Unp4Computation, AgreementPersonsCountOnceByKind) {
  Worker dpp1{.sheet = {{"KD_DruhCinnosti", 2, 1}, {"h_HodCelkem", 1000, 1}, {"M_MesMzd", 5000, 1},
                        {"KD_DruhCinnosti", 2, 2}, {"h_HodCelkem", 1000, 2}, {"M_MesMzd", 5000, 2}}};
  Worker dpp2{.sheet = {{"KD_DruhCinnosti", 2, 1}, {"h_HodCelkem", 500, 1}}, .surname = "NOVÁK"};
  Worker other{.sheet = {{"KD_DruhCinnosti", 2, 1}, {"h_HodCelkem", 100, 1}}, .birth = "800102"};
  Worker dpc{.sheet = {{"KD_DruhCinnosti", 1, 2}, {"h_HodCelkem", 2000, 2}, {"M_MesMzd", 3000, 2}},
             .district = "CZ0641"};
  const TUnp4Statement& s = Compute({dpp1, dpp2, other, dpc}, 1, 2);
  EXPECT_EQ(s.a102[0], 2) << "two persons under agreements to complete a job";
  EXPECT_EQ(s.a102[1], 1);
  EXPECT_DOUBLE_EQ(s.a102[2], 26);
  EXPECT_DOUBLE_EQ(s.a102[3], 20);
  EXPECT_DOUBLE_EQ(s.a102[4], 49);
  EXPECT_EQ(s.a108[0][3], 2) << "Prague: the person once and the other one";
  EXPECT_EQ(s.a108[10][3], 1) << "South Moravia";
  EXPECT_EQ(s.a103[3], 10);
  EXPECT_EQ(s.a103[4], 3);
  EXPECT_EQ(s.a103[1], 13);
  EXPECT_EQ(s.a101[0], 0) << "agreements stay out of the headcount";
  EXPECT_EQ(Cell(1, "_Pole21"), "2");
  EXPECT_EQ(Cell(1, "_Pole23"), "26.00");
}

// The rows of A104 by the chosen lists: an item in the lists of rows 04
// and 06 counts in 04, an item of "Pol1" no row lists in row 12, an item a
// row lists without "Pol1" nowhere; of "Pol2" an item no row lists counts
// only in the region's wages. Rows in thousands, halves to the even
// thousand; row 1 from the unrounded sum, row 18 from the rounded rows.
TEST_F(Unp4Computation, WageItemsGoToTheFirstRowThatListsThem) {
  pel::reports::TUnp4ItemTexts texts;
  texts["Pol1"] = "10..12";
  texts["Ed03"] = "10";
  texts["Ed04"] = "11";
  texts["Ed06"] = "11";
  texts["Ed05"] = "13";
  texts["Pol2"] = "50,52";
  texts["Ed14"] = "52";
  const auto lists = pel::reports::BuildUnp4ItemLists(texts);
  Worker w{.sheet = {{"M_MesMzd", 10000, 1},
                     {"M_CasMzd", 20000, 1},
                     {"M_UkolMzd", 1500, 1},
                     {"M_PodilMzd", 7000, 1},
                     {"M_NahrPriVyluce", 4000, 1},
                     {"M_NahrDovolena", 2600, 1}}};
  const TUnp4Statement& s = Compute({w}, 1, 1, lists, {2026, 40, 4, ""});
  const double expected[18] = {34, 32, 10, 20, 0, 0, 0, 0, 0, 0, 0, 2, 3, 3, 0, 0, 0, 104};
  for (int r = 0; r < 18; ++r) EXPECT_EQ(s.a104[r], expected[r]) << "row " << r + 1;
  EXPECT_EQ(s.a103[0], 34);
  EXPECT_EQ(s.a108[0][1], 38) << "10000 + 20000 + 1500 + 4000 + 2600";
  EXPECT_EQ(Cell(2, "_Pole418"), "104");
  EXPECT_EQ(Cell(2, "Text4_12"), "mzdy ostatní (mzdové formy neuvedené v předchozích řádcích)");
}

// Social costs: every quarter adds at least 100 CZK of accident insurance,
// also the quarters outside the month chosen (120 from the first quarter's
// base at 4 per mille, then 3 × 100), to the employer's health insurance
// of 1100; sick pay in thousands with the half to the even thousand.
TEST_F(Unp4Computation, AccidentInsuranceOfEveryQuarterAtLeastAHundred) {
  Worker w{.sheet = {{"M_ZaklSPSkutecny", 30000, 1},
                     {"M_ZaklPojZdrav", 8148, 1},
                     {"M_ZaklZPOrg", 8148, 1},
                     {"M_NahrNPVZakVysi", 2500, 1}}};
  const TUnp4Statement& s = Compute({w}, 1, 1);
  EXPECT_DOUBLE_EQ(s.accident_base[0], 30000);
  EXPECT_EQ(s.a105a[1], 2) << "1100 + 120 + 300 = 1520";
  EXPECT_EQ(s.a105a[2], 2) << "2500";
  EXPECT_EQ(s.a105a[0], 4);
  EXPECT_EQ(s.a105a[3], 8);
}

// The employer's social insurance of a month: a rescue-services base alone
// at its rate; otherwise the high-risk base at its rate and the rest at the
// normal rate, each 5 points less with the discount.
TEST_F(Unp4Computation, SocialInsuranceByTheKindOfBase) {
  const pel::core::TYPOBDOBI march{3, 2026};
  const double normal = pel::payrolldata::ProcSPOrgBezny(march), rescue = pel::payrolldata::ProcSPOrgZachranar(march),
               risk = pel::payrolldata::ProcSPOrgizikove(march);
  const struct {
    std::int32_t m3, m137, m154, m173;
    double social;
  } cases[] = {{100000, 0, 0, 0, 100000 * normal},
               {100000, 0, 1, 0, 100000 * (normal - 0.05)},
               {100000, 40000, 0, 0, 40000 * risk + 60000 * normal},
               {100000, 40000, 0, 80000, 80000 * rescue}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.social);
    Worker w{.sheet = {{"M_ZaklPojSoc", c.m3, 3},
                       {"M_VZSocPojRizikoveZam", c.m137, 3},
                       {"M_VZSocPojSleva", c.m154, 3},
                       {"M_VZSocPojHasic", c.m173, 3}}};
    const TUnp4Statement& s = Compute({w}, 3, 3);
    EXPECT_NEAR(s.social[2], c.social, 1e-6);
    const double crowns = static_cast<double>(pel::core::RoundHalfEvenToInt64(c.social + 0.499)) + 400;
    EXPECT_EQ(s.a105a[1], static_cast<double>(pel::core::RoundHalfEvenToInt64(crowns / 1000)));
  }
}

// The region of an employee: his district's first five characters, else
// the company's, else the total row.
TEST_F(Unp4Computation, RegionByTheEmployeeThenTheCompany) {
  const struct {
    const char* employee;
    const char* company;
    int row;
  } cases[] = {{"CZ0100", "", 1}, {"CZ0641", "CZ0100", 11}, {"", "CZ0806", 14}, {"XX123", "", 16},
               {"CZ0201", "", 2}, {"", "", 16}, {"CZZZZZ", "", 15}};
  Compute({Worker{}}, 1, 1);
  auto* e = view->EOLKmen->RecordAt(0);
  for (const auto& c : cases) {
    e->m().set_text(pel::master::kmen::LAU1, c.employee);
    EXPECT_EQ(view->RegionRow(*e, c.company), c.row) << c.employee << " / " << c.company;
  }
}

// Employees without a region join the total row averaged and in thousands
// like the regions' rows, not as raw sums: over two months one such
// employee and one in Prague give 2.00 employees and 4 thousand (2 + 2),
// where the raw sums gave 3 and 1502.
TEST_F(Unp4Computation, RegionlessEmployeesAveragedInTheTotal) {
  Worker none{.sheet = {{"pd_EvidStav", 100, 1}, {"pd_EvidStav", 100, 2}, {"M_MesMzd", 1500, 1}}, .district = ""};
  Worker prague{.sheet = {{"pd_EvidStav", 100, 1}, {"pd_EvidStav", 100, 2}, {"M_MesMzd", 2400, 1}}};
  const TUnp4Statement& s = Compute({none, prague}, 1, 2);
  EXPECT_DOUBLE_EQ(s.a108[0][0], 1);
  EXPECT_DOUBLE_EQ(s.a108[0][1], 2);
  EXPECT_DOUBLE_EQ(s.a108[15][0], 2);
  EXPECT_DOUBLE_EQ(s.a108[15][1], 4);
  EXPECT_EQ(Cell(3, "_8_16Pole1"), "2.00");
  EXPECT_EQ(Cell(3, "_8_16Pole2"), "4");
  EXPECT_EQ(Cell(3, "_8_01Pole2"), "2");
}

// Each sub-report answers its own keys only; another's go to the base view.
TEST_F(Unp4Computation, KeysOfOtherSubReportsAreNotAnswered) {
  Compute({Worker{.sheet = OrdinaryMonth(1, 100, 100, 16000)}}, 1, 1);
  double value = 0;
  std::string text;
  const struct {
    int sub;
    const char* key;
  } foreign[] = {{1, "_Pole41"}, {2, "_Pole11"}, {3, "_Pole11"}, {1, "_8_01Pole1"}, {1, "Text4_1"}, {2, "Text1_1"},
                 {1, "_Pole111"}, {3, "_8_17Pole1"}};
  for (const auto& f : foreign) {
    PrepareSubReport(f.sub);
    text = "?";
    (void)view->GetRowItemByKey(0, f.key, view->AktIndexOL, value, text);
    EXPECT_TRUE(text.empty() || text == "?") << f.sub << " " << f.key << " -> " << text;
  }
  EXPECT_EQ(Cell(1, "_Pole11"), "1.00");
}
