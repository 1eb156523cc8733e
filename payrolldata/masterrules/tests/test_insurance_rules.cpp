#include <functional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "payrolldata/masterrules/insurance_rules.h"
#include "payrolldata/masterrules/tests/rules_test_support.h"

using namespace pel::payrolldata;
using rules_test::D;

namespace {

struct InsuranceRulesCase {
  const char* name;
  int year, month;
  std::function<bool(TRecHlasErr&)> rule;
  // Kept apart from the code because the two are independent: an editor notice has passes set to
  // true together with code 3250 and sub-code 13.
  bool passes;
  int code, sub;     // of the finding; 0: none written
  std::string text;  // expected protocol text (empty: not compared)
};

void RunCasesInsuranceRules(const std::vector<InsuranceRulesCase>& cases) {
  for (const InsuranceRulesCase& c : cases) {
    rules_test::PeriodGuard period(c.year, c.month);
    TRecHlasErr rec = rules_test::ProtocolRecord();
    // A marker that tells "nothing written" from a finding: rows with code 0 expect to read 77
    // again.
    rec.Code = 77;
    EXPECT_EQ(c.rule(rec), c.passes) << c.name;
    EXPECT_EQ(rec.Code, c.code == 0 ? 77 : c.code) << c.name;
    if (c.code != 0) {
      EXPECT_EQ(rec.SubCode, c.sub) << c.name;
    }
    if (!c.text.empty()) {
      EXPECT_EQ(rec.Text, c.text) << c.name;
    }
  }
}

// Knows two insurers, 111 and 201. The rows use 205 for one without an account, so adding that
// code here would turn the expected finding 3284/3 into a pass.
class Levies : public ILevyAccounts {
 public:
  bool HasAccountFor(std::int32_t insurer) const override { return codes.count(insurer) != 0; }
  std::set<std::int32_t> codes{111, 201};
};
// Lives as long as the program, so the callables can pass its address without capturing it.
const Levies kLevies;

}  // namespace

TEST(InsuranceRules, Insurer) {
  // Fixes the arguments that stay the same and leaves open the three that decide the outcome. The
  // values are copied into the callable, as it runs after levy has returned.
  auto levy = [](bool skip, std::int32_t insurer, std::uint8_t ps) {
    return [=](TRecHlasErr& r) {
      return CheckInsurerInLevyTable(skip, &kLevies, 1, insurer, 0, 1, TYPDATUM{}, ps, "65c", r);
    };
  };
  // PS 10, an entry next month, has its own sub-codes: a missing insurer gives 10 instead of 1,
  // insurer 99 gives 20 instead of 2. The skip flag lets insurer 99 pass, but a missing insurer
  // with PS 10 remains a finding even with the flag set.
  RunCasesInsuranceRules({
      {"no insurer", 2026, 3, levy(false, 0, 0), false, 3284, 1,
       "Chyba (3284/1): Není vyplněno [ Údaj(-e): 65c ]"},
      {"no insurer, entry next month", 2026, 3, levy(true, 0, 10), false, 3284, 10,
       "Varování (3284/10): Není vyplněno [ Údaj(-e): 65c ]"},
      {"insurer 99 in the editor", 2026, 3, levy(true, 99, 0), true, 0, 0, ""},
      {"insurer 99 in the checks", 2026, 3, levy(false, 99, 0), false, 3284, 2, ""},
      {"insurer 99, entry next month", 2026, 3, levy(false, 99, 10), false, 3284, 20, ""},
      {"insurer without a levy account", 2026, 3, levy(false, 205, 0), false, 3284, 3,
       "Chyba (3284/3): Není uvedeno v tabulce účtů pro odvody (2.6.1.) [ Údaj(-e): 65c ]"},
      {"insurer with a levy account", 2026, 3, levy(false, 111, 0), true, 0, 0, ""},
      {"year without month", 2026, 3,
       [](auto& r) { return CheckInsurerToPeriodGiven(0, 2026, "65e, 65f", r); }, false, 3205, 1, ""},
      {"month without year", 2026, 3,
       [](auto& r) { return CheckInsurerToPeriodGiven(5, 0, "65e, 65f", r); }, false, 3205, 2, ""},
  });
}

TEST(InsuranceRules, ParticipationSeekersAndPensions) {
  // The first two rows hold the same data one month apart: pension 2 without a degree passes in
  // September 2024 and is a finding from October. A job seeker with DPP fails in both 2017 and
  // 2026, under different sub-codes. Concurrent employment is exempt from the degree check.
  RunCasesInsuranceRules({
      {"pension 2 degree 0, September 2024", 2024, 9,
       [](auto& r) { return CheckInvalidityDegree(false, 1, false, 0, 2, "56c", r); }, true, 0, 0, ""},
      {"pension 2 degree 0, October 2024", 2024, 10,
       [](auto& r) { return CheckInvalidityDegree(false, 1, false, 0, 2, "56c", r); }, false, 3250, 1,
       "Chyba (3250/1): Dle 56c-Důchod je nutné rozlišit Stupeň invalidity 1 nebo 2 [ Údaj(-e): 56c ]"},
      {"pension 4 degree 1, editor notice", 2024, 10,
       [](auto& r) { return CheckInvalidityDegree(true, 1, false, 1, 4, "56c", r); }, true, 3250, 13, ""},
      {"concurrent employment passes", 2024, 10,
       [](auto& r) { return CheckInvalidityDegree(false, 1, true, 0, 2, "56c", r); }, true, 0, 0, ""},
      {"job seeker with DPP", 2026, 3,
       [](auto& r) { return CheckJobSeekerAgreement(1, 2, 1, 3, "1d", r); }, false, 3058, 1, ""},
      {"job seeker with DPP in 2017", 2017, 10,
       [](auto& r) { return CheckJobSeekerAgreement(1, 2, 1, 1, "1d", r); }, false, 3058, 2, ""},
      {"job seeker, state pays", 2026, 3,
       [](auto& r) { return CheckJobSeekerAgreement(1, 0, 1, 3, "1d", r); }, true, 0, 0, ""},
      {"apprentice in social insurance", 2026, 3,
       [](auto& r) { return CheckActivityWithoutSocialInsurance(1, 6, 0, 1, 0, "65a", r); }, false, 3252, 1, ""},
      {"non-resident in social insurance", 2026, 3,
       [](auto& r) { return CheckActivityWithoutSocialInsurance(1, 0, 0, 1, 5, "65a", r); }, false, 3252, 5, ""},
      {"employee outside social insurance", 2026, 3,
       [](auto& r) { return CheckActivityWithSocialInsurance(1, 0, 0, 0, 0, "65a", r); }, false, 3253, 0, ""},
      {"statutory body SČ 6 outside", 2026, 3,
       [](auto& r) { return CheckActivityWithSocialInsurance(1, 6, 4, 0, 0, "65a", r); }, true, 0, 0, ""},
      {"apprentice pays health insurance", 2026, 3,
       [](auto& r) { return CheckApprenticeHealthInsurance(1, 6, 0, 1, "65b", r); }, false, 3282, 0,
       "Chyba (3282): U učňů se nesráží zdravotní pojištění [ Údaj(-e): 65b ]"},
      {"employee without health insurance", 2026, 3,
       [](auto& r) { return CheckHealthInsuranceRequired(1, 0, 0, 0, "65b", r); }, false, 3283, 0, ""},
  });
}

TEST(InsuranceRules, StatePaidHealthInsurance) {
  // Builds a student whose 26th birthday falls between the periods used: in March 2026 he is still
  // 25, in May he is 26. The same payer 3 is therefore right in March and gives sub-code 8 in May.
  auto student = [](std::uint8_t payer, TYPDATUM end_of_study) {
    return [=](TRecHlasErr& r) {
      StatePaidHealthInputs in;
      in.kz = 1;
      in.payer_65b = payer;
      in.student = 1;
      in.birth = D(10, 4, 2000);  // 26 on 10 April 2026
      // Left empty in most rows. With 15 March 2026 the study ends inside the processing month,
      // and payer 3, otherwise right for March, becomes a finding.
      in.end_of_study = end_of_study;
      return CheckStatePaidHealthInsurance(in, "65b", r);
    };
  };
  RunCasesInsuranceRules({
      {"student under 26 paying himself", 2026, 3, student(1, {}), false, 3281, 6,
       "Chyba (3281/6): Zdravotní pojištění platí stát (u studentů mladších 26 let) [ Údaj(-e): 65b ]"},
      {"student under 26, state pays", 2026, 3, student(3, {}), true, 0, 0, ""},
      {"study ends within the month", 2026, 3, student(3, D(15, 3, 2026)), false, 3281, 7, ""},
      {"student over 26, state pays", 2026, 5, student(3, {}), false, 3281, 8, ""},
      {"pensioner paying himself", 2026, 3,
       [](auto& r) {
         // Items not set here keep their defaults, so the pension alone makes payer 1 wrong.
         StatePaidHealthInputs in;
         in.kz = 1;
         in.payer_65b = 1;
         in.pension = 1;
         return CheckStatePaidHealthInsurance(in, "65b", r);
       },
       false, 3281, 1, ""},
      {"notices 9 and 10 never fail", 2026, 3,
       [](auto& r) {
         StatePaidHealthInputs in;
         in.kz = 1;
         in.payer_65b = 3;
         in.ps = 0;
         in.start_of_parental_allowance = D(1, 1, 2024);
         // Leave and allowance both end on 10 March, inside the processing month. The rule writes
         // to the record and still returns true; the record ends up with sub-code 10.
         in.end_of_parental_leave = D(10, 3, 2026);
         in.end_of_parental_allowance = D(10, 3, 2026);
         return CheckStatePaidHealthInsurance(in, "65b", r);
       },
       true, 3281, 10, ""},
  });
}
