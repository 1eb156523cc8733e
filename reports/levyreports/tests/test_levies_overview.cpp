/*
 * Checks the levies overview from a written payment file to the rendered page. The fixture fills
 * the lists in memory, while the payments go through a binary file that the view reads back.
 * Rendering loads the payments, prepares a job over the fixture's own view and returns the pages
 * as lines of text. One test covers row order, accounts, missing recipients and both totals, the
 * other a period without payments.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/bytes/record.h"
#include "printtemplates/tests/print_job_pages.h"
#include "records/layouts/odvodyfile.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "printtemplates/KovraSes.h"
#include "records/dfd/DFDFiles.h"
#include "reportengine/definition/PageSettings.h"
#include "reportengine/definition/ReportHost.h"
#include "reports/levyreports/U_S_OdvZ.h"
#include "testsupport/fixtures/period_files_fixture.h"
#include "testsupport/reports/ReportCompanyTest.h"
#include "testsupport/reports/ReportPages.h"

namespace {

using namespace pel;
using pel::testsupport::PageHas;

// One payment as a test states it. The recipient code decides the part of the report the payment
// falls in; the payee only decides the account.
struct Levy {
  std::int32_t payee;
  std::uint8_t bank;
  std::int32_t amount;
  std::uint16_t recipient;
};

class LeviesOverview : public testsupport::ReportCompanyTest {
 protected:
  void SetUp() override {
    testsupport::ReportCompanyTest::SetUp();

    // The lists are filled by hand below instead of by LoadLevyLists, so each code used in a test
    // has to be added here or be meant as missing.
    view = std::make_unique<reports::TOdvZpsTableIndexFilter>();
    auto& l = view->Lists;
    // Each pair is the bank's code and its output code. A payment names its bank by the output
    // code, so 4 in a test row means bank 800.
    for (auto [code, out] : {std::pair{100, 3}, {800, 4}})
      l.banks.Add(std::make_unique<payrolldata::Type_BankyC_obj>(
          payrolldata::Type_BankyC_obj::Make(static_cast<std::uint8_t>(out), static_cast<std::uint16_t>(code), "B", "Banka", 0)));
    // Payee 10 with prefix 0, 11 without one, 12 with prefix 19.
    for (const auto& [code, prefix] : {std::pair{10, "0"}, {11, ""}, {12, "19"}}) {
      auto p = std::make_unique<payrolldata::Type_BankPrij_obj>(&l.payers);
      p->SetRecipientCode(code);
      p->SetPrefix(prefix);
      p->SetAccount("123456789");
      // All three payees have their account at bank 100, which is printed as "/0100" whatever bank
      // the payment itself names.
      p->SetBankCode(100);
      l.payees.Add(std::move(p));
    }
    // Only 111 and 211 exist as insurers, which leaves a code such as 205 without a recipient.
    for (auto [code, id] : {std::pair{111, 1}, {211, 2}}) {
      l.insurers.Add(std::make_unique<payrolldata::Type_Pojistovna_obj>(static_cast<std::uint16_t>(code), static_cast<std::uint8_t>(id)));
      auto h = std::make_unique<payrolldata::Type_OdvodZdrPoj_obj>(&l.payees, &l.banks, &l.insurers);
      ASSERT_TRUE(h->SetItemByKey("KodPojistovna", std::to_string(code)));
      l.health.Add(std::move(h));
    }
    // Social recipients are 1 and 2; code 0 is left out and so ends among the payments without a
    // recipient.
    for (auto [n, label] : {std::pair{1, "Sociální pojištění"}, {2, "Sociální pojištění - OSSZ"}}) {
      auto s = std::make_unique<payrolldata::Type_OdvodSocPoj_obj>(&l.payees, &l.banks);
      s->SetNumberAndLabel(static_cast<std::uint8_t>(n), label);
      l.social.Add(std::move(s));
    }
  }
  void TearDown() override {
    // The view is released while the base fixture is still set up.
    view.reset();
    testsupport::ReportCompanyTest::TearDown();
  }

  // Writes one fixed-length record per payment, zero everywhere but in the four fields set. An
  // empty list still truncates the file, which leaves a period with no payments.
  void WriteLevies(const std::vector<Levy>& levies) {
    std::vector<char> bytes;
    for (const auto& v : levies) {
      std::vector<std::uint8_t> r(payrolldata::kOdvodyFileRecordLength, 0);
      platform::ByteView levy{std::span<std::uint8_t>(r)};
      levy.set(payrolldata::odvodyfile::PRIJEMCE, v.payee);
      levy.set(payrolldata::odvodyfile::BANKA, v.bank);
      levy.set(payrolldata::odvodyfile::KC, v.amount);
      levy.set(payrolldata::odvodyfile::KZPOO, v.recipient);
      bytes.insert(bytes.end(), r.begin(), r.end());
    }
    // The stream is a temporary, closed at the end of the statement, so the bytes are in the file
    // before the view reads it.
    std::ofstream(base::StartParams().GetHpFilePath(), std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

  // Call after WriteLevies. The payments are loaded first because the job works on the fixture's
  // view, which stays usable for direct reads after the pages are made.
  std::vector<testsupport::ReportPage> Render() {
    view->LoadLevyPayments();
    auto job = printtemplates::TExtKovraSes::CreateWithFilter(reports::BuildLeviesOverviewLayout, *view);
    job->SetOutputFile(period.data_dir() + "odvody.pts");
    reports::PrepareLeviesOverviewJob(*job);
    return testsupport::RenderReportPages(*job);
  }

  std::unique_ptr<reports::TOdvZpsTableIndexFilter> view;
};

// The line of the page that holds the text, or "".
std::string LineWithLeviesOverview(const testsupport::ReportPage& page, const std::string& text) {
  // Returns the first match only, so the text searched for should occur on a single line of the
  // page.
  for (const auto& line : page)
    if (line.find(text) != std::string::npos) return line;
  return {};
}

}  // namespace

TEST_F(LeviesOverview, SocialThenInsurersThenMisusedWithBothTotals) {
  // The payments are written out of order, so the order on the page can only come from sorting and
  // splitting.
  WriteLevies({{10, 3, 1234567, 211}, {11, 3, 42000, 2}, {10, 4, 30000, 111}, {12, 3, 20000, 1},
               {11, 3, 500, 0}, {10, 3, 7000, 205}});
  const auto pages = Render();
  ASSERT_EQ(pages.size(), 1u);
  const auto& page = pages[0];
  EXPECT_TRUE(PageHas(page, "Zkušební firma s.r.o."));
  EXPECT_TRUE(PageHas(page, "Přehled odvodů za období : 03/2026"));
  EXPECT_TRUE(PageHas(page, "Účet"));

  // Rows in order: social 1, 2; insurers 111, 211; then 0 and 205 whose
  // recipients are missing.
  std::vector<std::string> amounts;
  // Collects the amounts in page order and leaves out the two total lines. None of the amount
  // texts contains another, so a row adds one entry.
  for (const auto& line : page)
    for (const char* a : {"20 000", "42 000", "30 000", "1 234 567", " 500", "7 000"})
      if (line.find(a) != std::string::npos && line.find("Celkem") == std::string::npos &&
          line.find("C e l k e m") == std::string::npos)
        amounts.push_back(a);
  EXPECT_EQ(amounts, (std::vector<std::string>{"20 000", "42 000", "30 000", "1 234 567", " 500", "7 000"}));

  EXPECT_NE(LineWithLeviesOverview(page, "20 000").find("Sociální pojištění"), std::string::npos);
  // Payee 12 has the prefix 19, which is printed before the account with a dash.
  EXPECT_NE(LineWithLeviesOverview(page, "20 000").find("19-123456789/0100"), std::string::npos);
  EXPECT_NE(LineWithLeviesOverview(page, "42 000").find("123456789/0100"), std::string::npos);
  // Payee 11 has an empty prefix and payee 10, checked next, has "0"; neither may leave a prefix
  // or dash before the account.
  EXPECT_EQ(LineWithLeviesOverview(page, "42 000").find("-123456789"), std::string::npos);
  EXPECT_EQ(LineWithLeviesOverview(page, "30 000").find("0-123456789"), std::string::npos);
  // The payee column is cut at its width on the page; the whole text is
  // the view's.
  EXPECT_NE(LineWithLeviesOverview(page, " 500").find("Chybně použitý-navázaný odvod."), std::string::npos);
  EXPECT_NE(LineWithLeviesOverview(page, "7 000").find("Chybně použitý-navázaný odvod."), std::string::npos);
  // Rows count from 0: two social and two insurer rows come first, so the payments without a
  // recipient are rows 4 and 5.
  for (const auto& [row, code] : {std::pair{4, "0"}, {5, "205"}}) {
    double v = 0;
    std::string t;
    ASSERT_TRUE(view->GetRowItemByKey(row, "_TextOdvody", -1, v, t));
    EXPECT_EQ(t, std::string("Chybně použitý-navázaný odvod. S kódem: ") + code);
  }
  // The bank output code: 4 for the payment to bank 800.
  EXPECT_NE(LineWithLeviesOverview(page, "30 000").find(" 4 "), std::string::npos) << LineWithLeviesOverview(page, "30 000");

  // Insurers: 30 000 + 1 234 567 + 7 000 (205 counts though its recipient
  // is missing); all: that + 20 000 + 42 000 + 500.
  EXPECT_NE(LineWithLeviesOverview(page, "Celkem za zdravotní pojišťovny").find("1 271 567"), std::string::npos);
  // 1 271 567 for the insurers plus 62 500 for the rest makes 1 334 067.
  EXPECT_NE(LineWithLeviesOverview(page, "C e l k e m").find("1 334 067"), std::string::npos);
  // Reading the totals again gives the same: they do not run on.
  double value = 0;
  std::string text;
  // Asked of the view itself, the total comes as digits without grouping.
  ASSERT_TRUE(view->GetRowItemByKey(0, "_SumaCelkem", -1, value, text));
  EXPECT_EQ(text, "1334067");
}

TEST_F(LeviesOverview, NoLevyPaymentsNoReport) {
  WriteLevies({});
  // With no rows there is no page at all, and the reason is the last message sent to the dialogs.
  EXPECT_TRUE(Render().empty());
  ASSERT_FALSE(dialogs->entries().empty());
  EXPECT_EQ(dialogs->entries().back().message.text, "Pro sestavu nejsou data ... sestava nebude vytvořena !");
}
