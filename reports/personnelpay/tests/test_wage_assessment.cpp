// Report 93: the wording of the wage and salary assessment and the letter
// printed by number, one per marked employee in the selection's order.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/archive/stored_text_scrambler.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "reports/frame/ReportSelection.h"
#include "reports/frame/ReportUnits.h"
#include "reports/personnelpay/u_P_Plat.h"
#include "testsupport/reports/ReportPages.h"
#include "testsupport/reports/ReportRunTest.h"

namespace pel::reports::personnelpay {
namespace {

TEST(PersonnelPayWording, WageLineByWageFormAndEmployerKind) {
  const struct Case {
    int form;
    bool wages;
    const char* line;
  } cases[] = {
      {0, true, "- měsíční mzdu  25000,- Kč"},
      {0, false, "- měsíční plat  25000,- Kč"},
      {1, true, "- hodinovou mzdu  25000,- Kč"},
      {1, false, "- hodinový plat  25000,- Kč"},
      {2, true, "- měsíční mzdu  25000,- Kč pro stanovenou týdenní pracovní dobu 37,5 hodin."},
      {3, true, ""},
      {255, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.form) + (c.wages ? " wages" : " salary"));
    EXPECT_EQ(AssessmentWageLine(c.form, "25000", "37,5", c.wages), c.line);
  }
}

TEST(PersonnelPayWording, VariablePartEmptyOnlyForExactlyZero) {
  const struct Case {
    int form;
    const char* amount;
    bool wages;
    const char* line;
  } cases[] = {
      {0, "0", true, ""},
      {1, "0", false, ""},
      {0, "", true, "- pohyblivou měsíční část mzdy  ,- Kč"},
      // a zero written with decimals is no variable part either
      {1, "0.00", true, ""},
      {0, "0,00", true, ""},
      {0, "0.50", true, "- pohyblivou měsíční část mzdy  0.50,- Kč"},
      {1, "1500", true, "- pohyblivou hodinovou část mzdy  1500,- Kč"},
      {2, "1500", false, "- pohyblivou měsíční část platu  1500,- Kč"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount);
    EXPECT_EQ(AssessmentVariablePart(c.form, c.amount, c.wages), c.line);
  }
}

TEST(PersonnelPayWording, EmployerKindChoosesHeadingAndConditions) {
  const struct Case {
    const char* p004;
    bool wages;
  } cases[] = {{"", true}, {"0", true}, {"4", true}, {"1", false}, {"2", false}, {"3", false}, {"260", true}};
  for (const Case& c : cases) EXPECT_EQ(PaysWages(c.p004), c.wages) << c.p004;
  EXPECT_EQ(AssessmentHeading(true), "MZDOVÝ VÝMĚR");
  EXPECT_EQ(AssessmentHeading(false), "PLATOVÝ VÝMĚR");
  for (bool wages : {true, false})
    EXPECT_EQ(AssessmentCondition(1, wages),
              "na základě Vašeho pracovního zařazení a v souladu se Zákoníkem práce č. 262/2006 Sb. Vám stanovuji");
  EXPECT_TRUE(AssessmentCondition(2, true).starts_with("Mzda je stanovena za předpokladu splnění všech úkolů"));
  EXPECT_TRUE(AssessmentCondition(2, false).starts_with("Plat je stanoven za předpokladu splnění všech úkolů"));
  EXPECT_TRUE(AssessmentCondition(3, true).starts_with(
      "Mzda se vyplácí v předem stanoveném výplatním termínu v kalendářním měsíci následujícím po měsíci,"));
  EXPECT_TRUE(AssessmentCondition(3, false).starts_with(
      "Plat se vyplácí v předem stanoveném výplatním termínu v kalendářním měsíci následujícím po měsíci,"));
  EXPECT_EQ(AssessmentCondition(4, true), "");
}

std::string WageAssessmentLines(const testsupport::ReportPage& page) {
  std::string out;
  for (const std::string& line : page) out += line + "\n";
  return out;
}

// Two employees of a company in March 2026, the second hourly paid.
class PersonnelPayWageAssessment : public testsupport::ReportRunTest {
 protected:
  void ResetHooks() override { (void)SetReportEmployeeSelector({}); }
  void Start(const char* p004) {
    samples::RunOptions options;
    options.month = 3;
    run = std::make_unique<samples::RunFixture>(options);
    auto a = testsupport::NumberedEmployee(101);
    a.surname = core::ScrambleStoredText("Novak");
    a.first_name = core::ScrambleStoredText("Jan");
    a.basic_wage = 25000;
    a.start_day = 15;
    a.start_month = 2;
    a.start_year = 2021;
    auto b = testsupport::NumberedEmployee(102);
    b.surname = core::ScrambleStoredText("Mala");
    b.first_name = core::ScrambleStoredText("Eva");
    b.wage_form = 1;
    b.basic_wage = 18000;  // hundredths of a crown an hour
    WriteCompany(*run, {a, b});
    RegisterReportUnits();
    ASSERT_TRUE(params::CompanyParams().SetItemByKey("P004", p004));
    ASSERT_TRUE(params::CompanyParams().SetItemByKey("P085", "Ing. Petr Dvořák"));
  }
  // The selection marks `ids` in this order.
  void Choose(std::vector<int> ids) {
    (void)SetReportEmployeeSelector([this, ids](tableview::TExtTableIndexFilter& v, const std::string& key,
                                                int& list) {
      selection_key = key;
      if (ids.empty()) return false;
      list = v.EOLKmen->CreateEmptyIndexList();
      for (int id : ids) v.EOLKmen->AddToIndexList(v.EOLKmen->FindById(id), list);
      return true;
    });
  }
  std::unique_ptr<samples::RunFixture> run;
  std::string selection_key;
};

TEST_F(PersonnelPayWageAssessment, WageEmployerGetsOneLetterPerMarkedEmployeeInTheSelectionsOrder) {
  Start("4");
  Choose({102, 101});
  int shown = 0;
  const auto pages = testsupport::RunReportPages(93, &shown);
  EXPECT_EQ(selection_key, "S13T");
  EXPECT_EQ(shown, 1);
  ASSERT_EQ(pages.size(), 2u) << ::testing::PrintToString(pages);
  using testsupport::PageHas;
  for (const auto& page : pages) {
    for (const char* text : {"MZDOVÝ VÝMĚR", "Zkusebni firma s.r.o.", "Zastoupené:", "Ing. Petr Dvořák", "Trvalé bydliště:",
                             "podpis zaměstnance", "1. Mzda je stanovena", "2. Mzda se vyplácí", "3. Tento výměr nabývá platnosti dnem"})
      EXPECT_TRUE(PageHas(page, text)) << text << "\n" << WageAssessmentLines(page);
    EXPECT_FALSE(PageHas(page, "PLATOVÝ VÝMĚR"));
  }
  EXPECT_TRUE(PageHas(pages[0], "Mala Eva")) << WageAssessmentLines(pages[0]);
  EXPECT_TRUE(PageHas(pages[1], "Novak Jan")) << WageAssessmentLines(pages[1]);
  // The grid of the page text widens the two blanks before the amount.
  EXPECT_TRUE(PageHas(pages[0], "- hodinovou mzdu"));
  EXPECT_TRUE(PageHas(pages[0], " 180.00,- Kč"));
  // an hourly variable part of 0.00 is no variable part
  EXPECT_FALSE(PageHas(pages[0], "pohyblivou"));
  EXPECT_FALSE(PageHas(pages[0], "25000"));
  EXPECT_TRUE(PageHas(pages[1], "- měsíční mzdu")) << ::testing::PrintToString(pages[1]);
  EXPECT_TRUE(PageHas(pages[1], " 25000,- Kč"));
  EXPECT_TRUE(PageHas(pages[1], "Tento výměr nabývá platnosti dnem 15.02.2021"));
}

TEST_F(PersonnelPayWageAssessment, SalaryEmployerAndNothingWhenTheSelectionIsClosed) {
  Start("1");
  Choose({});
  int shown = 0;
  EXPECT_TRUE(testsupport::RunReportPages(93, &shown).empty());
  EXPECT_EQ(shown, 0);
  EXPECT_TRUE(dialogs->entries().empty());
  Choose({101});
  const auto pages = testsupport::RunReportPages(93, &shown);
  ASSERT_EQ(pages.size(), 1u);
  using testsupport::PageHas;
  EXPECT_TRUE(PageHas(pages[0], "PLATOVÝ VÝMĚR")) << ::testing::PrintToString(pages[0]);
  EXPECT_TRUE(PageHas(pages[0], "- měsíční plat"));
  EXPECT_TRUE(PageHas(pages[0], " 25000,- Kč"));
  EXPECT_TRUE(PageHas(pages[0], "Plat je stanoven"));
}

}  // namespace
}  // namespace pel::reports::personnelpay
