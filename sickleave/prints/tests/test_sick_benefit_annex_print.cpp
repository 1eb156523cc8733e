// The annex to a benefit claim of the older cases: two pages per case in
// turn, the computed boxes of the form, the company's lines and the PDF
// read back.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "core/text/S_NUM.h"
#include "reportengine/definition/ReportHost.h"
#include "reportengine/output/SestVystup.h"
#include "sickleave/prints/SickBenefitAnnexPrint.h"
#include "sickleave/prints/tests/print_fixture.h"
#include "testsupport/fixtures/outside_tool.h"
#include "reportengine/definition/TakingReportHost.h"

namespace pel::sickleave::prints {
namespace annextest {

using testsupport::PageHas;

struct ClaimCase : sickleave::xml::IFilingCase {
  std::map<int, std::string> items;
  std::string ItemText(int code) const override {
    const auto it = items.find(code);
    return it == items.end() ? std::string() : it->second;
  }
  double ItemValue(int code) const override {
    // Read with a point whatever the machine's locale, as the case items store it.
    return core::StrToFloatDotDef(ItemText(code), 0.0);
  }
  bool HasMasterRecord() const override { return false; }
  std::string MasterText(const std::string&) const override { return {}; }
  double MasterValue(const std::string&) const override { return 0; }
  std::int32_t InternalId() const override { return 1; }
};

struct ClaimCases : sickleave::xml::IFilingCases {
  std::vector<ClaimCase> cases;
  int CurrentCount() const override { return static_cast<int>(cases.size()); }
  bool HasIndexToRestore() const override { return false; }
  void RestoreIndex() override {}
  const sickleave::xml::IFilingCase& CaseAt(int p) const override { return cases.at(static_cast<std::size_t>(p)); }
};

ClaimCase Claim(const std::string& surname, const std::string& place) {
  ClaimCase c;
  c.items = {{11735, "0"},          {11504, "1234567890"}, {11506, surname}, {11505, "Jan"},
             {11508, "850101/1234"}, {11588, "01.02.2020"}, {11675, place},   {11676, "05.03.2026"},
             {11637, "0"},          {11851, "3/2025"},     {11863, "31000"}, {11875, "2"},
             {11847, "372000"},     {11848, "4"}};
  return c;
}

class SickBenefitAnnex : public testing::SickLeavePrintTest {
 protected:
  void TearDown() override {
    FreeSickBenefitAnnex();
    SickLeavePrintTest::TearDown();
  }
  AnnexCases View() { return AnnexCases{&list, [](int row) { return row == 0 ? 2 : 0; }}; }
  std::string Value(const ClaimCase& c, int column) {
    ClaimCases one;
    one.cases = {c};
    return SickBenefitAnnexColumnValue(AnnexCases{&one, {}}, 0, column);
  }
  ClaimCases list;
};

TEST_F(SickBenefitAnnex, TwoCasesPrintTheirTwoPagesInTurn) {
  list.cases = {Claim("Prvníková", "Brno"), Claim("Druhý", "Ostrava")};
  int shown = 0;
  std::vector<std::string> parameters;
  const auto pages = testsupport::CapturePreviewPages(
      [&] {
        PrintSickBenefitAnnexPage1(nullptr, View());
        PrintSickBenefitAnnexPage2(nullptr, View());
        parameters = SickBenefitAnnexJob(1)->Report().Parametry;
        EXPECT_TRUE(SickBenefitAnnexJob(2)->Report().Parametry.empty());
      },
      &shown);
  FreeSickBenefitAnnex();
  EXPECT_EQ(SickBenefitAnnexJob(1), nullptr);
  EXPECT_EQ(shown, 1);
  ASSERT_EQ(pages.size(), 4u);
  // 1/1, 1/2, 2/1, 2/2: surnames on the first pages, the places on the second.
  EXPECT_TRUE(PageHas(pages[0], "Prvníková"));
  EXPECT_TRUE(PageHas(pages[1], "Brno"));
  EXPECT_TRUE(PageHas(pages[2], "Druhý"));
  EXPECT_TRUE(PageHas(pages[3], "Ostrava"));
  EXPECT_FALSE(PageHas(pages[1], "Prvníková"));
  EXPECT_FALSE(PageHas(pages[0], "Brno"));
  EXPECT_FALSE(PageHas(pages[3], "Brno"));
  EXPECT_TRUE(PageHas(pages[0], "00001234"));
  EXPECT_FALSE(PageHas(pages[1], "00001234"));
  EXPECT_TRUE(PageHas(pages[1], "2"));  // the first case's attachments
  ASSERT_EQ(parameters.size(), 4u);
  EXPECT_EQ(parameters[1], "00001234");
  EXPECT_EQ(parameters[2], "9876543210");
  EXPECT_EQ(parameters[3].rfind("111 ", 0), 0u) << parameters[3];
}

TEST_F(SickBenefitAnnex, BoxesOfTheForm) {
  struct Row {
    const char* what;
    std::map<int, std::string> changes;
    int column;
    std::string expected;
  } rows[] = {
      {"sickness cross", {}, 65067, "X"},
      {"no care cross for sickness", {}, 65068, ""},
      {"sickness number", {}, 65006, "1234567890"},
      {"care mark, own number hidden", {{11735, "2"}, {11504, "123456#89"}}, 65068, "X"},
      {"care own number", {{11735, "2"}, {11504, "123456#89"}}, 65007, ""},
      {"care number", {{11735, "2"}, {11504, "123456789"}}, 65007, "123456789"},
      {"long-term care number", {{11735, "6"}}, 65076, "1234567890"},
      {"month of row 1", {}, 65101, "03"},
      {"year of row 1", {}, 65137, "2025"},
      {"base of row 1", {}, 65113, "31000"},
      {"excluded days of row 1", {}, 65125, "2"},
      {"total base", {}, 65004, "372000"},
      {"probable income shown", {{11637, "15000"}}, 65025, "15000"},
      {"probable income empties the table", {{11637, "15000"}}, 65113, ""},
      {"probable income empties the totals", {{11637, "15000"}}, 65004, ""},
      {"no probable income", {}, 65025, ""},
      {"period start", {{11850, "1.3.2025"}}, 65002, "01.03.2025"},
      {"worked hours", {{11638, "1"}, {11639, "7.5"}}, 65009, " 7,50"},
      {"not worked", {}, 65009, " "},
      {"shift length", {{11638, "1"}, {11640, "8"}}, 65010, " 8,00 h"},
      {"worked yes", {{11638, "1"}}, 65049, "X"},
      {"worked no", {}, 65050, "X"},
      {"pension kind 8", {{11642, "1"}, {11643, "8"}}, 65012, "invalidní důchod 1. nebo 2. stupně"},
      {"pension kind 5", {{11642, "1"}, {11643, "5"}}, 65012, " "},
      {"no pension", {{11643, "1"}}, 65012, " "},
      {"pension yes", {{11642, "1"}}, 65051, "X"},
      {"pension no", {{11642, "1"}}, 65052, " "},
      {"account cross", {{11656, "1"}}, 65077, "X"},
      {"account number", {{11656, "1"}, {11658, "987654321"}}, 65080, "987654321"},
      {"care by account: no mark", {{11735, "2"}, {11656, "1"}}, 65077, " "},
      {"care by account: no number", {{11735, "2"}, {11656, "1"}, {11658, "987654321"}}, 65080, ""},
      {"postal street", {{11656, "3"}, {11665, "Dlouhá"}}, 65084, "Dlouhá"},
      {"no child date without birth", {{11651, "2.4.2026"}}, 65018, " "},
      {"child born", {{11650, "1"}, {11651, "2.4.2026"}}, 65018, "02.04.2026"},
      {"empty leave date", {{11648, "0.0.0"}}, 65016, " "},
      {"contact", {{11670, "Eva"}, {11671, "Malá"}}, 65024, "Eva Malá"},
      {"a case item as it stands", {}, 11508, "850101/1234"},
      {"another item by its code", {{11999, "x"}}, 11999, "x"},
      {"the files the attachment sends", {{11831, "3"}}, 65083, "3"},
  };
  for (const Row& r : rows) {
    ClaimCase c = Claim("Novák", "Praha");
    for (const auto& [code, text] : r.changes) c.items[code] = text;
    EXPECT_EQ(Value(c, r.column), r.expected) << r.what;
  }
  list.cases = {Claim("A", "B")};
  EXPECT_EQ(SickBenefitAnnexColumnValue(View(), 0, 65083), "2");
  EXPECT_EQ(SickBenefitAnnexColumnValue(View(), 1, 65083), "");  // no such row
}

TEST_F(SickBenefitAnnex, ThePdfReadsBack) {
  list.cases = {Claim("Dvořáková", "Plzeň")};
  struct PdfHost : reportengine::TTakingReportHost {
    std::string pdf;
    int pages = 0;
    void Take(reportengine::TPreviewRequest& r) override {
      if (!r.output) return;
      pages = r.output->PageCount();
      (void)r.output->WritePdf(pdf);
    }
  } host;
  {
    reportengine::ScopedReportHost scope(&host);
    PrintSickBenefitAnnex(nullptr, View());
  }
  EXPECT_EQ(SickBenefitAnnexJob(2), nullptr);
  ASSERT_EQ(host.pages, 2);
  const std::string pdf = ::testing::TempDir() + "sick_benefit_annex.pdf";
  std::ofstream(pdf, std::ios::binary) << host.pdf;
  const auto check = testsupport::RunTool({"qpdf", "--check", pdf});
  EXPECT_EQ(check.exit_code, 0) << check.output;
  const char* expected[] = {"Dvořáková", "Plzeň"};
  for (int page = 1; page <= 2; ++page) {
    const auto text = testsupport::RunTool(
        {"pdftotext", "-f", std::to_string(page), "-l", std::to_string(page), "-layout", pdf, "-"});
    ASSERT_EQ(text.exit_code, 0) << text.output;
    EXPECT_NE(text.output.find(expected[page - 1]), std::string::npos) << text.output;
    if (page == 1) {
      // Amounts print in the engine's amount format.
      EXPECT_NE(text.output.find("372 000"), std::string::npos) << text.output;
      EXPECT_NE(text.output.find("31 000"), std::string::npos) << text.output;
    }
  }
}

TEST_F(SickBenefitAnnex, TemplatesOfBothPages) {
  const auto page = [](int n) {
    std::ostringstream out;
    BuildSickBenefitAnnexLayoutFor(out, n);
    return core::ToUtf8(core::CodeTable::Windows1250, out.str());
  };
  const std::string p1 = page(1), p2 = page(2);
  EXPECT_NE(p1.find("Příloha k žádosti o dávky NP"), std::string::npos);
  EXPECT_NE(p1.find("SES_DpnPPN1.jpg"), std::string::npos);
  EXPECT_NE(p1.find("AA65067"), std::string::npos);
  EXPECT_NE(p1.find("_Mes12"), std::string::npos);
  EXPECT_EQ(p1.find("AA65083"), std::string::npos);
  EXPECT_NE(p2.find("SES_DpnPPN2.jpg"), std::string::npos);
  EXPECT_NE(p2.find("AA65083"), std::string::npos);
  EXPECT_NE(p2.find("DalsiSdeleni"), std::string::npos);
}

}  // namespace annextest
}  // namespace pel::sickleave::prints
