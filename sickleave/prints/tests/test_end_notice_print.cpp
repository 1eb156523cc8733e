// The employer's notice of the end of a sick leave: the section the end
// notice reports in, the six printed periods worked, the company's lines,
// and the form of one case printed from its detail form.
#include <gtest/gtest.h>

#include "reportengine/run/TSestava.h"
#include "sickleave/prints/EndNoticePrint.h"
#include "sickleave/prints/tests/print_fixture.h"

namespace pel::sickleave::prints {
namespace {

using testing::Date;
using testsupport::PageHas;

class EndNoticePrint : public testing::SickLeavePrintTest {
 protected:
  void TearDown() override {
    FreeHuPrint();
    SickLeavePrintTest::TearDown();
  }
  // A sickness ended by the employer's (or the insured person's own)
  // report, with `periods` periods worked during it: period k from the
  // 2nd + k to the 3rd + k of March 2026.
  Case& Ended(const std::string& decision, bool employer, int periods) {
    auto c = std::make_unique<Case>();
    c->start = &AddNotice(decision, 1, 0, cases->Count() + 1);
    Notice& end = AddNotice(decision, 3, 0, cases->Count() + 1);
    end.Fields().set(sickleave::dpn25::END_DATA, static_cast<std::uint8_t>(employer ? 1 : 0));
    end.Fields().set(sickleave::dpn25::END_REPORT_DATE, Date(20, 3, 2026));
    end.Fields().set(sickleave::dpn25::EMPLOYEE_TITLES, "Ing.");
    end.Fields().set(sickleave::dpn25::RETURN_TO_WORK, std::uint8_t{1});
    end.Fields().set(sickleave::dpn25::NOT_RETURNED_REASON, testing::Cp1250("Nemocnice"));
    end.Fields().set(sickleave::dpn25::RETURN_DAY, Date(23, 3, 2026));
    end.Fields().set(sickleave::dpn25::RETURN_DAY_WORKING_TIME, std::uint16_t{8});
    end.Fields().set(sickleave::dpn25::RETURN_DAY_HOURS_WORKED, std::uint16_t{4});
    end.Fields().set(sickleave::dpn25::PAPER_REPORT_REASON, testing::Cp1250("Bez datové schránky"));
    end.Fields().set(sickleave::dpn25::EMPLOYEE_BIRTH_DATE, Date(1, 2, 1980));
    end.Fields().set(sickleave::dpn25::EMPLOYEE_BIRTH_NUMBER, "8002011234");
    for (int k = 0; k < periods; ++k) {
      end.Fields().set(sickleave::dpn25::WORKED_FROM, k, Date(2 + k, 3, 2026));
      end.Fields().set(sickleave::dpn25::WORKED_TO, k, Date(3 + k, 3, 2026));
    }
    c->end = &end;
    Case& ref = *c;
    cases->Add(std::move(c));
    return ref;
  }
  std::string Field(int n, int row = 0) {
    std::string text;
    EXPECT_TRUE(HuPrintFieldValue(cases.get(), row, "R" + std::to_string(n), text));
    return text;
  }
};

// Who reports decides the section: the employer fills R10 to R29 (with the
// crosses of R11/R12), the insured person R30 to R42; a notice with nine
// periods worked prints the first six in both.
TEST_F(EndNoticePrint, TheReportingSectionIsFilled) {
  Ended("111", true, 9);
  Ended("222", false, 9);
  struct Row {
    int row, field;
    const char* expected;
  } rows[] = {
      {0, 1, ""},           {0, 2, "X"},          {0, 3, ""},           {0, 4, "Ing."},
      {0, 5, "Jan"},        {0, 6, "Novák"},      {0, 7, "01.02.1980"}, {0, 8, "8002011234"},
      {0, 9, "111"},        {0, 10, "23.03.2026"}, {0, 11, "X"},        {0, 12, ""},
      {0, 13, "Nemocnice"}, {0, 14, "4"},         {0, 15, "8"},         {0, 16, "Bez datové schránky"},
      {0, 17, "20.03.2026"}, {0, 18, "02.03.2026"}, {0, 23, "07.03.2026"}, {0, 24, "03.03.2026"},
      {0, 29, "08.03.2026"}, {0, 30, ""},         {0, 31, ""},          {0, 42, ""},
      {1, 2, ""},           {1, 3, "X"},          {1, 5, "Jan"},        {1, 9, "222"},
      {1, 10, ""},          {1, 11, ""},          {1, 12, ""},          {1, 17, ""},
      {1, 18, ""},          {1, 29, ""},          {1, 30, "23.03.2026"}, {1, 31, "02.03.2026"},
      {1, 36, "07.03.2026"}, {1, 37, "03.03.2026"}, {1, 42, "08.03.2026"}, {1, 43, ""},
      {0, 44, ""},          {0, 0, ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.row) + " R" + std::to_string(r.field));
    EXPECT_EQ(Field(r.field, r.row), r.expected);
  }
  // The seventh period worked is on no form.
  const auto pages = testsupport::CapturePreviewPages([&] { PrepareHuPrint(cases.get()); });
  ASSERT_EQ(pages.size(), 2u);
  for (const auto& page : pages) EXPECT_FALSE(PageHas(page, "09.03.2026"));
  EXPECT_TRUE(PageHas(pages[0], "Nemocnice"));
  EXPECT_FALSE(PageHas(pages[1], "Nemocnice"));
}

// The five report parameters: office code, variable symbol, the name cut
// to 50 characters, the company ID in eight digits, the office with its
// name.
TEST_F(EndNoticePrint, CompanyParameters) {
  ASSERT_TRUE(params::CompanyParams().SetItemByKey("P002", "123456"));
  ASSERT_TRUE(params::CompanyParams().SetItemByKey("P001", std::string(50, 'A') + "BBBBBBBBBB"));
  Ended("111", true, 1);
  std::vector<std::string> parameters;
  const auto pages = testsupport::CapturePreviewPages([&] {
    PrepareHuPrint(cases.get());
    parameters = HuPrintJob()->Report().Parametry;
  });
  ASSERT_EQ(pages.size(), 1u);
  ASSERT_EQ(parameters.size(), 5u);
  EXPECT_EQ(parameters[0], "111");
  EXPECT_EQ(parameters[1], "9876543210");
  EXPECT_EQ(parameters[2], std::string(50, 'A'));
  EXPECT_EQ(parameters[3], "00123456");
  EXPECT_EQ(parameters[4].rfind("111 ", 0), 0u);
  EXPECT_GT(parameters[4].size(), 4u);  // the office's name
  EXPECT_TRUE(PageHas(pages[0], "00123456"));
  FreeHuPrint();
  EXPECT_EQ(HuPrintJob(), nullptr);
  // Without a view nothing is printed.
  PrepareHuPrint(nullptr);
  EXPECT_EQ(HuPrintJob(), nullptr);
}

// The detail form prints its own case alone, whatever the list has
// chosen, and the list keeps its choice.
TEST_F(EndNoticePrint, OneCaseFromItsDetailForm) {
  Ended("777", true, 0);
  Case& second = Ended("888", true, 0);
  Ended("999", true, 0);
  const int chosen = cases->CreateEmptyIndexList();
  cases->AddToIndexList(cases->Items(0), chosen);
  cases->AddToIndexList(cases->Items(2), chosen);
  cases->NastavAktualIndexOL(chosen);
  int shown = 0;
  const auto pages = testsupport::CapturePreviewPages([&] { PrintHuForCase(*cases, second); }, &shown);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_TRUE(PageHas(pages[0], "888"));
  EXPECT_FALSE(PageHas(pages[0], "777"));
  EXPECT_EQ(cases->PrectiIndexOL(), chosen);
  EXPECT_EQ(cases->IndexListHighIndex(), chosen);
  EXPECT_EQ(CurrentCaseCount(*cases), 2);
  EXPECT_EQ(HuPrintJob(), nullptr);
}

}  // namespace
}  // namespace pel::sickleave::prints
