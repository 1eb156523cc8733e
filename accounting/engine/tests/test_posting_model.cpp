// The posting model: the first-match lookups, the merge rules, the
// capacities that end a run, and the protocol built from the counters.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "accounting/engine/posting_model.h"
#include "accounting/engine/posting_protocol.h"
#include "accounting/engine/run_start.h"
#include "core/archive/stored_text_scrambler.h"
#include "core/codepages/code_pages.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/recording_dialog_host.h"

using namespace pel;
using namespace pel::accounting;

namespace {

// Fills the columns of categories 1 and 2; the groups are indexed by category, so column 0 is not
// used.
WageTypeRow Row(int code, std::int32_t column1, std::int32_t column2 = 0) {
  WageTypeRow row;
  row.code = code;
  row.groups[1] = column1;
  row.groups[2] = column2;
  return row;
}

TEST(AccountingPostingModel, LookupsTakeTheFirstRowAndCategorySevenReadsColumnOne) {
  WageTypeGroupTable table;
  table.Add(Row(10, 11, 12));
  table.Add(Row(10, 91, 92));  // a second row of the same type is never read
  const WageTypeRow* ten = table.Find(10);
  ASSERT_NE(ten, nullptr);
  // Category 2 reads its own column, while category 7 has none in this table and shares column 1.
  EXPECT_EQ(GroupForCategory(*ten, 2), 12);
  EXPECT_EQ(GroupForCategory(*ten, 7), 11);
  // 11 is a group in the row of type 10, not a wage type, so the search finds nothing.
  EXPECT_EQ(table.Find(11), nullptr);
  // A category outside the columns throws instead of reading past the row.
  EXPECT_THROW((void)GroupForCategory(*ten, 10), AccountingRangeError);

  InsurerGroupTable one;
  InsurerEntry vzp;
  vzp.code = 111;
  vzp.groups[3] = 40;
  one.Add(vzp);
  EXPECT_EQ(one.InsurerGroup(207, 3), 40) << "one row serves every insurer";

  // Works on a copy, so the one-row table above keeps its rule. From the second row on an insurer
  // must match by code, and an unknown one such as 999 gets group 0 instead of the first row's.
  InsurerGroupTable several = one;
  InsurerEntry other;
  other.code = 207;
  other.groups[3] = 41;
  several.Add(other);
  EXPECT_EQ(several.InsurerGroup(207, 3), 41);
  EXPECT_EQ(several.InsurerGroup(999, 3), 0);
}

TEST(AccountingPostingModel, CapacitiesEndTheRunWithARangeError) {
  WageTypeGroupTable wage_types;
  // The codes may repeat, because Add does not refuse a second row of the same type; the number of
  // rows is what counts against the capacity.
  for (int i = 0; i < kMaxWageTypeRows; ++i) wage_types.Add(Row(i % 256, 1));
  EXPECT_THROW(wage_types.Add(Row(1, 1)), AccountingRangeError);

  InsurerGroupTable insurers;
  for (int i = 0; i < kMaxInsurers; ++i) insurers.Add({});
  EXPECT_THROW(insurers.Add({}), AccountingRangeError);

  PostingGroupTable groups;
  for (int i = 0; i < kMaxPostingGroups; ++i) groups.Add({});
  EXPECT_THROW(groups.Add({}), AccountingRangeError);

  GeneralPostingList general;
  // A different centre for each posting keeps them from merging, so the list really fills up.
  for (int i = 0; i < kMaxPostingEntries; ++i) general.Post({.group = 1, .centre = i, .amount = 1}, false);
  general.Post({.group = 1, .centre = 5, .amount = 1}, false);  // a merge still fits
  // Group 2 has no entry to merge with and would need a new one, which the full list cannot give.
  EXPECT_THROW(general.Post({.group = 2, .amount = 1}, false), AccountingRangeError);

  GeneralPostingList sums;
  // The next posting would merge to 2147484000, above the 32-bit limit of 2147483647. The list
  // throws instead of letting the sum wrap.
  sums.Post({.group = 3, .amount = 2147483000}, false);
  EXPECT_THROW(sums.Post({.group = 3, .amount = 1000}, false), AccountingRangeError);

  MessageLines messages;
  // The list is still full from above, so the step throws. RunAccountingSteps writes the closing
  // error line and then passes the exception on to its caller.
  EXPECT_THROW(RunAccountingSteps([&] { general.Append({}); }, messages), AccountingRangeError);
  ASSERT_FALSE(messages.Lines().empty());
  EXPECT_EQ(messages.Lines().back().text, kRunAbortedText);
  EXPECT_EQ(messages.Lines().back().style, LineStyle::Error);

  // Steps that end normally add the finished text behind the lines already there.
  RunAccountingSteps([] {}, messages);
  EXPECT_EQ(messages.Lines().back().text, kRunFinishedText);
}

TEST(AccountingPostingModel, CategoriesSeparatePostingsOnlyInFormat51) {
  struct Case {
    bool by_category;
    std::int32_t group;
    int entries;
  };
  // Format 51 keeps categories apart except for the groups of wage types 102 and 71.
  for (const Case& c : {Case{false, 12, 1}, Case{true, 12, 2}, Case{true, 40, 1}, Case{true, 41, 1}}) {
    GeneralPostingList list;
    // The two postings differ in nothing but the category, 1 against 4. The last two arguments are
    // the groups exempt from the separation, so groups 40 and 41 merge to 150 even when categories
    // are kept apart.
    list.Post({.group = c.group, .centre = 5, .amount = 100, .category = 1}, c.by_category, 40, 41);
    list.Post({.group = c.group, .centre = 5, .amount = 50, .category = 4}, c.by_category, 40, 41);
    EXPECT_EQ(list.Count(), c.entries) << c.group;
    if (c.entries == 1) {
      EXPECT_EQ(list.Entries()[0].amount, 150);
    }
  }
}

TEST(AccountingPostingModel, GeneralListSortsByRightAlignedTextKeys) {
  // Numbers are compared as padded text. Without the padding "12" would come before "5" and centre
  // "20" before "7"; right-aligned, they sort as numbers do.
  GeneralPostingList list;
  list.Append({.group = 12, .centre = 3});
  list.Append({.group = 5, .activity = 9, .centre = 20});
  list.Append({.group = 5, .activity = 1, .centre = 20, .category = 2});
  list.Append({.group = 5, .activity = 2, .centre = 7});
  list.Sort(1);
  std::vector<std::string> keys;
  for (const auto& e : list.Entries()) keys.push_back(std::to_string(e.group) + "/" + std::to_string(e.centre) + "/" +
                                                      std::to_string(e.activity));
  // Activity 9 stands before activity 1 in centre 20, so the activity does not order the rows
  // ahead of the category.
  EXPECT_EQ(keys, (std::vector<std::string>{"5/7/2", "5/20/9", "5/20/1", "12/3/0"}));
  // The group takes eight places and the centre six.
  EXPECT_EQ(GeneralSortKey({.group = 5, .centre = 20}, 2), "       5    20");
}

TEST(AccountingPostingModel, CountersSkipWageTypesBelowTenAndRefuseSlotsOutsideTheirTable) {
  PostingErrorCounters counters;
  // Type 9 would fall on slot 0, below the table; it is dropped without an error, and HasErrors
  // stays false.
  counters.CountMissingWageType(9, 500);
  EXPECT_FALSE(counters.HasErrors());
  counters.CountMissingWageType(15, 700);
  counters.CountMissingWageType(15, 500);
  counters.CountMissingGroupAccounts(3012, 80);
  EXPECT_TRUE(counters.HasErrors());
  // Slot 6 belongs to type 15 (15 - 9), and repeated findings add up: 700 + 500 = 1200.
  EXPECT_EQ(counters.A(6), 1200);
  // Group 3012 counts at slot 12, without its thousands. Group 304 has no thousands to drop and
  // lies outside the table, so it throws below.
  EXPECT_EQ(counters.C(12), 80);
  // Type 370 would need slot 361. Types too low are ignored, but types too high end the run.
  EXPECT_THROW(counters.CountMissingWageType(370, 1), AccountingRangeError);
  EXPECT_THROW(counters.CountMissingGroupAccounts(304, 1), AccountingRangeError);
}

TEST(AccountingPostingModel, GroupTableAddsTheBuiltInRowAndTellsRowsWithoutAccounts) {
  const std::vector<PostingGroupRow> records = {
      {.group = 1, .name = "Mzdy", .debit = 521000, .credit = 331000},
      {.group = 2, .name = "Bez účtu", .debit = 0, .credit = 331000},
      {.group = 97, .name = "SP", .debit = 524000, .credit = 336100, .activity = 3, .centre = 8},
      {.group = 101, .name = "Zák. poj.", .debit = 0, .credit = 0},
  };
  struct Case {
    int format, p004;
    std::int32_t debit_100, credit_100;
  };
  // The accounts of row 100 come from the social group 97, debit 524000 and credit 336100. The
  // first case swaps them, the second takes them as they are, and the third uses the credit
  // account as debit and leaves the credit at zero.
  for (const Case& c : {Case{21, 0, 336100, 524000}, Case{51, 1, 524000, 336100}, Case{10, 2, 336100, 0}}) {
    MessageLines messages;
    PostingProtocol protocol(messages, 1, "03/2026");
    PostingGroupTable table;
    table.Load(records, {.format_number = c.format, .p004 = c.p004, .social_group = 97, .only_rows_with_accounts = true},
               &protocol);
    // Groups 1 and 97 and the added 100. Group 2 lacks its debit account and is dropped with a
    // message; 101 lacks both and is dropped silently. The filter does not touch the built-in row,
    // which stays even with a zero credit.
    ASSERT_EQ(table.Count(), 3) << c.format;
    const PostingGroupRow* half = table.Find(100);
    ASSERT_NE(half, nullptr);
    EXPECT_EQ(half->name, "1/2 náhrad při prac.neschop.");
    EXPECT_EQ(half->debit, c.debit_100) << c.format;
    EXPECT_EQ(half->credit, c.credit_100) << c.format;
    EXPECT_EQ(table.Find(2), nullptr);
    ASSERT_EQ(protocol.Lines().size(), 2u) << "the heading and group 2; group 101 is not told";
    EXPECT_EQ(protocol.Lines()[1], "Zúčt.skup. 2  Chybí zúčt.skupina v tab 2.4.1 Zúčtovací skupiny - účty");
  }
}

TEST(AccountingPostingModel, Format32AddsTheOrganisationsInsuranceRows) {
  PostingGroupTable table;
  // For group 5 the load adds rows 3000 + 5 and 4000 + 5. Their debits are the row's own social
  // and health accounts, their credits those of groups 97 and 98.
  table.Load({{.group = 97, .debit = 524000, .credit = 336100},
              {.group = 98, .debit = 524100, .credit = 336200},
              {.group = 5, .name = "Dílna", .debit = 521000, .credit = 331000, .social_debit = 524500,
               .health_debit = 524600}},
             {.format_number = 32, .social_group = 97, .health_group = 98}, nullptr);
  const PostingGroupRow* social = table.Find(3005);
  const PostingGroupRow* health = table.Find(4005);
  ASSERT_NE(social, nullptr);
  ASSERT_NE(health, nullptr);
  EXPECT_EQ(social->name, "Soc.Poj.Org.(Dílna)");
  EXPECT_EQ(social->debit, 524500);
  EXPECT_EQ(social->credit, 336100);
  EXPECT_EQ(health->name, "Zdr.Poj.Org.(Dílna)");
  EXPECT_EQ(health->credit, 336200);
  // Each credit account once, in ascending order. 524000 is no credit in the records: it comes
  // from the built-in row 100, which has the accounts of group 97 swapped.
  EXPECT_EQ(table.CollectCreditAccounts(), (std::vector<std::int32_t>{331000, 336100, 336200, 524000}));
}

// Reads in binary mode, so that the line ends and the scrambled bytes arrive unchanged. A file
// that cannot be opened gives an empty string.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(AccountingPostingProtocol, MissingWageTypeGivesItsLineUnderTheHeading) {
  samples::TempDir dir;
  MessageLines messages;
  messages.Add("Výpis :");
  PostingProtocol protocol(messages, 7, "03/2026");
  protocol.Open(dir.path());
  PostingErrorCounters counters;
  counters.CountMissingWageType(15, 1200);
  // Type 97 has a row but no group for the category, a different finding from the missing row of
  // type 15, and it gets its own wording.
  counters.CountMissingCategoryGroup(97, 300);
  counters.CountMissingGroupAccounts(12, 80);
  protocol.WriteErrorSection(2, counters);
  protocol.WriteErrorSection(2, counters);  // a second step reports the same findings
  const std::vector<std::string> want = {
      "  7  Protokol o chybách při zúčtování mezd za období 03/2026",
      " ",
      "Chyby zjištěné při zúčtování mezd",
      "Druh mzdy: 15   Kč:     1200  Chybí druh mzdy v tab 2.4.2 Druhy mezd - zúčtovací skupiny",
      "Druh mzdy: 97   Kč:      300  Chybí zúčt.skup. v tab 2.4.2 Druhy mezd - zúčtovací skupiny ",
      "Zúčt.skup: 12   Kč:       80  Chybí zúčt.skupina v tab 2.4.1 Zúčtovací skupiny - účty",
  };
  EXPECT_EQ(protocol.Lines(), want) << "the separator and every line once";

  ASSERT_TRUE(protocol.Save(dir.path(), 21));
  // Saving also empties the list, so the expected lines are compared once before and once from the
  // file.
  EXPECT_TRUE(protocol.Lines().empty());
  std::string stored = ReadAll(dir.path() + "MZ_UCERR.SES");
  std::vector<std::string> lines;
  // Splits at the line ends before decoding, since each line was scrambled by itself. The loop
  // counts on a line end after the last line too, because the next start is end + 2.
  for (std::size_t at = 0; at < stored.size();) {
    const auto end = stored.find("\r\n", at);
    // The order matters: first the scrambling is undone, then the Kamenický bytes that come out
    // are turned into UTF-8.
    lines.push_back(core::ToUtf8(core::CodeTable::Kamenicky, core::UnscrambleStoredText(stored.substr(at, end - at))));
    at = end + 2;
  }
  EXPECT_EQ(lines, want);
}

TEST(AccountingPostingProtocol, ACleanRunLeavesNoProtocolAndRemovesAnOldOne) {
  samples::TempDir dir;
  dir.write_file("MZ_UCERR.SES", "old");
  MessageLines messages;
  PostingProtocol protocol(messages, 1, "01/2026");
  protocol.Open(dir.path());
  // The old protocol goes already on opening, so a run that ends early cannot leave the findings
  // of the one before.
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "MZ_UCERR.SES"));
  PostingErrorCounters counters;
  counters.CountMissingWageType(9, 100);  // never counted
  protocol.WriteErrorSection(2, counters);
  // Nothing to save counts as success, and no file is created.
  EXPECT_TRUE(protocol.Save(dir.path(), 21));
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "MZ_UCERR.SES"));
}

TEST(AccountingPostingProtocol, DeductionAndInsurerSectionsListTheirSlots) {
  MessageLines messages;
  messages.Add("Výpis :");
  PostingProtocol protocol(messages, 1, "01/2026");
  PostingErrorCounters counters;
  // Puts the amount straight into slot 4, without the offset of 9 that wage types have; section 3
  // prints the slot as the number of the deduction.
  counters.CountMissingWageTypeAt(4, 250);
  protocol.WriteErrorSection(3, counters);
  // Separate counters, so that section 4 does not list the deduction's slot as well. The value
  // kept here is the insurer's code 201, not an amount.
  PostingErrorCounters insurers;
  insurers.CountMissingWageTypeAt(1, 201);
  protocol.WriteErrorSection(4, insurers);
  // The protocol's heading is written once; a later section starts after an empty line with its
  // own title.
  const std::vector<std::string> want = {
      "  1  Protokol o chybách při zúčtování mezd za období 01/2026",
      " ",
      "Chyby zjištěné při zúčtování srážek",
      "Srážka:  4   Kč:      250  Chybí účet v tabulce 2.4.3 Druhy srážek ze mzdy  - účty",
      "",
      "Chyby zjištěné při tvorbě převodního souboru",
      "Zdravotní pojišťovna 201 není v Tabulce účtů pro odvody",
  };
  EXPECT_EQ(protocol.Lines(), want);
}

TEST(AccountingRunStart, AMonthNotComputedIsRefusedAndAnEarlierRunsFilesGo) {
  auto recording = std::make_unique<::platform::RecordingDialogHost>();
  // Kept before the ownership moves to the scoped host; the pointer is good for as long as that
  // host lives.
  auto* host = recording.get();
  ::platform::ScopedDialogHost scoped(std::move(recording));
  EXPECT_TRUE(CheckMonthComputed(true));
  EXPECT_TRUE(host->entries().empty());
  EXPECT_FALSE(CheckMonthComputed(false));
  ASSERT_EQ(host->entries().size(), 1u);
  EXPECT_EQ(host->texts(), kMonthNotComputedText);

  samples::TempDir dir;
  const std::string data = dir.make_dir("DATA");
  const std::string reports = dir.make_dir("SES");
  // One set for each directory, with a file that must survive in both: the table MZ_UCET1.TAB and
  // the report MZ_UCETP.SES.
  for (const char* name : {"MZ_UCETD.DTA", "MZ_UCEMK.DTA", "MZ_UCET1.TAB"}) dir.write_file(std::string("DATA/") + name, "x");
  for (const char* name : {"MZ_UCERR.SES", "MZ_UCETM.SES", "MZ_UCETP.SES"}) dir.write_file(std::string("SES/") + name, "x");
  DeleteAccountingWorkFiles(data, reports);
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path()))
    if (entry.is_regular_file()) left.push_back(entry.path().filename().string());
  // Directories are walked in no fixed order, so the names are sorted before the comparison.
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"MZ_UCET1.TAB", "MZ_UCETP.SES"}));
}

}  // namespace
