// The rules of the computation-parameters form: each row is a value the clerk
// types and what the form must answer.

#include <gtest/gtest.h>

#include <string>

#include "params/company/ComputationParamChecks.h"

namespace pel::params {
namespace {

bool ends_with(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

struct HolidayCase {
  int category;
  double days;
  bool passes;
};

TEST(ComputationParamChecks, HolidayEntitlementByCategory) {
  const HolidayCase cases[] = {
      {2, 21, true},  {2, 24, true},  {2, 26, true},  {2, 29, true},  {2, 31, true},
      {2, 39, true},  {2, 20, false}, {2, 25, false}, {2, 30, false}, {2, 40, false},
      {8, 30, true},  {8, 31, false}, {0, 20, true},  {0, 21, false}, {1, 40, true},
      {6, 25, true},  {7, 24, false}, {5, 0, true},   {5, 10, false},
  };
  for (const auto& c : cases) {
    const std::string message = CheckHolidayEntitlement(c.category, c.days);
    EXPECT_EQ(message.empty(), c.passes) << c.category << " / " << c.days << ": " << message;
  }
  EXPECT_EQ(CheckHolidayEntitlement(8, 31),
            "Pro Kategorii dovolené: 8 je povolená hodnota ročního nároku pouze: 30.0");
  EXPECT_EQ(CheckHolidayEntitlement(2, 25),
            "Pro Kategorii dovolené: 2 nejsou povolené hodnoty ročního nároku: \rmenší nebo rovno "
            "20, 25, 30 nebo větší nebo rovno 40");
  // Changing the category fills the entitlement; category 2 keeps what was typed.
  EXPECT_EQ(HolidayEntitlementForCategory(2, 33), 33);
  EXPECT_EQ(HolidayEntitlementForCategory(7, 33), 25);
  EXPECT_EQ(HolidayEntitlementForCategory(3, 33), 0);
  EXPECT_TRUE(HolidayEntitlementEditable(2));
  EXPECT_FALSE(HolidayEntitlementEditable(8));
}

TEST(ComputationParamChecks, WholeOrHalfDaysAndHourCountedTypes) {
  const std::pair<double, bool> cases[] = {{2.5, true}, {3, true}, {0, true}, {2.3, false},
                                           {0.1, false}, {10.5, true}, {1.25, false}};
  for (const auto& [value, passes] : cases) EXPECT_EQ(IsWholeOrHalfDay(value), passes) << value;
  EXPECT_EQ(HalfDaysMessage("Zdravotní volno", 2.3),
            "Zdravotní volno: přípustné pouze celé dny nebo půlden\r\"       2.3\"");
  EXPECT_FALSE(SickDaysTypeCountsHours(2));
  EXPECT_TRUE(SickDaysTypeCountsHours(10));
}

TEST(ComputationParamChecks, TypingIntoFortyHourColumnDerivesTheOthers) {
  HourlyMinimumWages w;
  w.value[0] = 130;
  EXPECT_TRUE(UpdateHourlyMinimumWages(w, 1, false));
  EXPECT_DOUBLE_EQ(w.value[1], 134.2);
  EXPECT_DOUBLE_EQ(w.value[2], 138.7);
  EXPECT_DOUBLE_EQ(w.value[3], 148.6);
  // Further typing in the same field keeps the derived columns in step.
  w.value[0] = 140;
  EXPECT_TRUE(UpdateHourlyMinimumWages(w, 1, false));
  EXPECT_DOUBLE_EQ(w.value[1], 144.5);
  // Once the field is left they count as entered values.
  ClearDerivedMarks(w);
  w.value[0] = 150;
  EXPECT_FALSE(UpdateHourlyMinimumWages(w, 1, false));
  EXPECT_DOUBLE_EQ(w.value[1], 144.5);
}

TEST(ComputationParamChecks, EnteredColumnsStayAndLowValuesAreRaised) {
  HourlyMinimumWages w;
  w.value = {130, 200, 0, 0};
  UpdateHourlyMinimumWages(w, 1, false);
  EXPECT_DOUBLE_EQ(w.value[1], 200);
  EXPECT_DOUBLE_EQ(w.value[2], 138.7);

  HourlyMinimumWages low;
  low.value[0] = 100;
  EXPECT_TRUE(UpdateHourlyMinimumWages(low, 1, true));
  EXPECT_DOUBLE_EQ(low.value[0], 124.4);
  EXPECT_DOUBLE_EQ(low.value[1], 128.5);  // 128.4 derived, raised to its own minimum
  EXPECT_DOUBLE_EQ(low.value[2], 132.7);
  EXPECT_DOUBLE_EQ(low.value[3], 142.2);

  // Editing another column derives nothing.
  HourlyMinimumWages other;
  other.value = {0, 0, 100, 0};
  EXPECT_TRUE(UpdateHourlyMinimumWages(other, 3, true));
  EXPECT_DOUBLE_EQ(other.value[2], 132.7);
  EXPECT_DOUBLE_EQ(other.value[1], 0);

  EXPECT_DOUBLE_EQ(RaiseMonthlyMinimumWage(15000, 20800, true), 20800);
  EXPECT_DOUBLE_EQ(RaiseMonthlyMinimumWage(15000, 20800, false), 15000);
  EXPECT_DOUBLE_EQ(RaiseMonthlyMinimumWage(25000, 20800, true), 25000);
}

struct EnvironmentCase {
  int organisation_type;
  double amount;
  double percent;
  bool passes;
};

TEST(ComputationParamChecks, DifficultEnvironment) {
  const EnvironmentCase cases[] = {
      {2, 0, 5, true},   {2, 0, 15, true},  {2, 0, 4, false},  {2, 0, 16, false},
      {0, 0, 10, true},  {0, 0, 9, false},  {4, 0, 9, false},  {1, 0, 0, true},
      {2, 10, 5, false}, {0, 12.44, 0, true}, {0, 12.43, 0, false}, {2, 6.22, 0, true},
      {2, 6.21, 0, false},
  };
  for (const auto& c : cases) {
    const std::string a = CheckDifficultEnvironmentAmount(c.amount, c.percent, c.organisation_type, 124.4);
    const std::string p = CheckDifficultEnvironmentPercent(c.percent, c.amount, c.organisation_type);
    EXPECT_EQ(a.empty() && p.empty(), c.passes)
        << c.organisation_type << " " << c.amount << " " << c.percent << ": " << a << p;
  }
  // Both set fail from either field.
  EXPECT_FALSE(CheckDifficultEnvironmentAmount(10, 5, 2, 124.4).empty());
  EXPECT_FALSE(CheckDifficultEnvironmentPercent(5, 10, 2).empty());
  EXPECT_EQ(CheckDifficultEnvironmentAmount(12, 0, 0, 124.4),
            "Sazba za ztížené prostředí může být BUĎ nulová NEBO >= 12.44 Kč (10% Minimální mzdy)");
  EXPECT_EQ(CheckDifficultEnvironmentPercent(16, 0, 3),
            "Maximální sazba za ztížené prostředí u nepodnikatelské spol. může max 15%");
  EXPECT_EQ(RateJoinLabel(10, 5), "min.");
  EXPECT_EQ(RateJoinLabel(0, 5), "nebo");
}

TEST(ComputationParamChecks, SickPayAndUnionLimits) {
  EXPECT_TRUE(CheckFirstDaysSickPay(0).empty());
  EXPECT_TRUE(CheckFirstDaysSickPay(100).empty());
  EXPECT_TRUE(ends_with(CheckFirstDaysSickPay(101), "nesmí přesáhnout 100%"));
  EXPECT_EQ(CheckQuarantinePay(0),
            "Náhrada za neschopnost nad rámec zákona\r(První 3 pracovní dny karantény)\rnesmí být "
            "menší než 60%");
  EXPECT_TRUE(CheckQuarantinePay(60).empty());
  EXPECT_TRUE(ends_with(CheckSickPayFromDay4(0), "nesmí být menší než 60%"));
  EXPECT_TRUE(ends_with(CheckSickPayFromDay4(100.6), "nesmí přesáhnout 100%"));
  EXPECT_TRUE(CheckSickPayFromDay4(100.4).empty());  // compared as whole numbers
  EXPECT_EQ(CheckUnionRate(0), "Není vyplněno procento sazby odborům");
  EXPECT_TRUE(CheckUnionRate(0.5).empty());
  EXPECT_FALSE(CheckUnionContributionLimits(101, 100).empty());
  EXPECT_TRUE(CheckUnionContributionLimits(100.4, 100).empty());
}

TEST(ComputationParamChecks, ReportPasswordListsExactlyTheBadCharacters) {
  const std::pair<std::string, std::string> cases[] = {
      {"Abc123!#-", ""},
      {"ab cd", " "},
      {"it's", "'"},
      {"čřšžě", "čřšžě"},
      {"xč y'z", "č '"},
  };
  for (const auto& [password, bad] : cases) {
    const std::string message = CheckReportPassword(password);
    if (bad.empty())
      EXPECT_TRUE(message.empty()) << password;
    else
      EXPECT_EQ(message, "Heslo nesmí obsahovat znaky: " + bad + "\r") << password;
  }
  EXPECT_EQ(DefaultAccountingCategoryAbbreviation(3), "Učni");
  EXPECT_EQ(DefaultAccountingCategoryName(5), "dělník výrobní");
}

TEST(ComputationParamChecks, IdentityAndAddressForms) {
  EXPECT_TRUE(TaxOfficeDicFromCompany('P'));
  EXPECT_TRUE(TaxOfficeDicFromCompany('F'));
  EXPECT_FALSE(TaxOfficeDicFromCompany('L'));
  EXPECT_EQ(TaxOfficeDic(" CZ12345678 "), "12345678");
  EXPECT_EQ(TaxOfficeDic("CZ"), "");

  const std::pair<std::string, std::string> postcodes[] = {
      {"11000", "110 00"}, {"110 00", "110 00"}, {"1100", "110 00"}, {"", " 00000"}};
  for (const auto& [stored, shown] : postcodes) EXPECT_EQ(PostcodeForDisplay(stored), shown);
  EXPECT_EQ(PostcodeForStore("110 00"), "11000");
  EXPECT_EQ(PostcodeForStore(PostcodeForDisplay("11000")), "11000");

  EXPECT_EQ(Lau1ForDisplay(""), "--");
  EXPECT_EQ(Lau1ForStore("--"), "");
  EXPECT_EQ(Lau1ForStore("CZ0100"), "CZ0100");
}

TEST(ComputationParamChecks, RepresentativeCodeAndOtherMedium) {
  EXPECT_FALSE(CheckRepresentativeCode('F', "4c", false).empty());
  EXPECT_FALSE(CheckRepresentativeCode('P', "1", false).empty());
  EXPECT_FALSE(CheckRepresentativeCode('P', "4b", false).empty());
  EXPECT_TRUE(CheckRepresentativeCode('F', "1", false).empty());
  EXPECT_TRUE(CheckRepresentativeCode('P', "4b", true).empty());  // after the computation

  const std::tuple<std::string, std::string, bool> media[] = {
      {" E ", "E:\\", true}, {"E:\\firma1", "E:\\firma1\\", true}, {"", "", false},
      {"firma", "firma\\", false}};
  for (const auto& [typed, completed, passes] : media) {
    std::string folder = typed;
    EXPECT_EQ(CheckOtherMedium(folder).empty(), passes) << typed;
    EXPECT_EQ(folder, completed);
  }
}

}  // namespace
}  // namespace pel::params
