/*
 * Exercises report 137, the list of archived payees, by putting tables on disk and running the
 * report by its number. Each test calls Start first, because the table paths are then read from
 * the start parameters, and brings the archive into one of three states: removed, filled, or saved
 * without rows. The recorded dialogs tell the two outcomes without pages apart: a removed archive
 * has its own message, an archive without rows must give some other one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/banks/PayeeTables.h"
#include "reports/statistics/tests/statistics_run_fixture.h"
#include "testsupport/reports/ReportPages.h"

using namespace pel;

namespace cancelled_payees_test {

using pel::testsupport::PageHas;

struct CancelledPayeesPayee {
  std::int32_t code;
  const char *prefix, *account, *note;
};

class CancelledPayeesRun : public testsupport::statistics::StatisticsRun {
 protected:
  // The payees into the archive (or the current table) of the bank folder.
  static void WritePayees(bool archive, const std::vector<CancelledPayeesPayee>& payees) {
    // Succeeds also when the folder is already there, so a test can call this helper twice, once
    // for each table.
    std::filesystem::create_directories(base::StartParams().GetBankTabDir());
    // Declared before the payee list so that it is destroyed after it: the list and each row are
    // given its address.
    payrolldata::TExtObjectListBankPrik payers;
    ASSERT_EQ(payers.Load(nullptr), core::LoadResult::Loaded);
    payrolldata::TExtObjectListBankPrij list(&payers, archive);
    ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
    for (const CancelledPayeesPayee& p : payees) {
      auto r = std::make_unique<payrolldata::Type_BankPrij_obj>(&payers);
      r->SetRecipientCode(p.code);
      r->SetPrefix(p.prefix);
      r->SetAccount(p.account);
      r->SetBankCode(800);
      r->SetNote(p.note);
      list.Add(std::move(r));
    }
    ASSERT_TRUE(list.BeginEdit());
    ASSERT_TRUE(list.SaveAll());
    (void)list.EndEdit();
  }
};

TEST_F(CancelledPayeesRun, AMissingArchiveIsToldAndNothingIsBuilt) {
  Start(3);
  std::filesystem::remove(base::StartParams().GetRecipientsArchiveTablePath());
  int shown = 0;
  EXPECT_TRUE(testsupport::RunReportPages(137, &shown).empty());
  EXPECT_EQ(shown, 0);
  EXPECT_NE(dialogs->texts().find("Archiv zrušených příjemců je prázdný, sestava se nevytvoří."), std::string::npos)
      << dialogs->texts();
  // The archive is not made by asking for it.
  EXPECT_FALSE(std::filesystem::exists(base::StartParams().GetRecipientsArchiveTablePath()));
}

TEST_F(CancelledPayeesRun, EveryArchivedRecipientOnALineByCodeAndNoCurrentOne) {
  Start(3);
  // Code 52 is added before 7, so the order checked below cannot come from the order of adding.
  WritePayees(true, {{52, "19", "77881", "Druhý"}, {7, "", "14539", "První"}});
  WritePayees(false, {{99, "", "555", "Současný"}});
  const auto pages = testsupport::RunReportPages(137);
  ASSERT_EQ(pages.size(), 1u);
  const std::string all = ::testing::PrintToString(pages);
  EXPECT_TRUE(PageHas(pages[0], "Tabulka příjemců - účty zrušené optimalizací v roce 2026")) << all;
  for (const char* text : {"Kod", "Poznámka", "Swift", "IBAN"})
    EXPECT_TRUE(PageHas(pages[0], text)) << text << all;
  std::size_t first = std::string::npos, second = std::string::npos;
  // Finds each payee's line by its account number; npos left in either index means that payee was
  // not printed.
  for (std::size_t i = 0; i < pages[0].size(); ++i) {
    if (pages[0][i].find("14539") != std::string::npos) first = i;
    if (pages[0][i].find("77881") != std::string::npos) second = i;
  }
  ASSERT_NE(first, std::string::npos) << all;
  ASSERT_NE(second, std::string::npos) << all;
  EXPECT_LT(first, second) << all;
  EXPECT_NE(pages[0][first].find("První"), std::string::npos) << all;
  // The line starts with the code; an empty prefix leaves its cell empty.
  EXPECT_EQ(pages[0][first].rfind("7 ", 0), 0u) << all;
  // rfind with position 0 can match only at the start of the line, so this is a prefix test.
  EXPECT_EQ(pages[0][second].rfind("52", 0), 0u) << all;
  EXPECT_NE(pages[0][second].find("19"), std::string::npos) << all;
  EXPECT_FALSE(PageHas(pages[0], "Současný")) << all;
}

TEST_F(CancelledPayeesRun, AnEmptyArchiveGetsTheEmptyReportMessage) {
  Start(3);
  // Saves a table without rows instead of removing the file, which is what separates this case
  // from the missing archive.
  WritePayees(true, {});
  int shown = 0;
  EXPECT_TRUE(testsupport::RunReportPages(137, &shown).empty());
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(dialogs->texts().find("Archiv zrušených příjemců"), std::string::npos) << dialogs->texts();
  EXPECT_FALSE(dialogs->entries().empty());
}

}  // namespace cancelled_payees_test
