// The deduction step: groups closed by format, transfer lines, deposited
// receivables, the record rules of single formats, the tax pass and the
// recapitulation of the debit side.
#include <gtest/gtest.h>

#include <optional>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "accounting/engine/deduction_posting.h"
#include "accounting/engine/deduction_sort.h"
#include "accounting/engine/posting_protocol.h"
#include "accounting/engine/work_files.h"
#include "core/codepages/code_pages.h"
#include "samples/TempDir.h"
#include "records/layouts/ucses.h"
#include "samples/stored_records.h"

using namespace pel;
using namespace pel::accounting;

namespace {

// Most tests here fill a Step for one format, post a list of deductions through Step::Run and
// compare what comes out. Run reads the written work file back into StoredRecord values, so the
// checks apply to the stored bytes, and it keeps the printed sheet; the protocol is read from the
// Step itself. Kinds, accounts, taxes and settings must be changed before Run is called. The last
// two tests use the text functions for accounts and invoice numbers directly, without a Step.
struct StoredRecord {
  // This is an account number, while credit below is a sum of money: three deductions of kind 5
  // give debit 379005 and credit 600.
  std::int32_t debit = 0;
  std::int32_t kind = 0;
  std::int32_t amount = 0;
  std::int32_t credit = 0;
  std::string name;
};

struct Step {
  samples::TempDir dir;
  PostingModel model;
  MessageLines messages;
  // Members are initialised in the order they are declared, so messages has to stay above the
  // protocol that is built with it.
  PostingProtocol protocol{messages, 1, "03/2025"};
  // The deposited account starts at -1, and only the test of deposited receivables sets a real
  // one.
  DeductionDebitAccounts accounts{.employees = 3311, .partners = 3651, .deposited = -1, .agreements = 0};
  DeductionPostingSettings settings;
  std::vector<DeductionKindSource> kinds;
  std::vector<DeductionRecord> taxes;
  bool taxes_available = false;
  std::vector<std::string> sheet;

  explicit Step(int format) {
    model.context.format_number = format;
    // The family is derived from the number, so both have to be set together.
    model.context.format_family = FormatFamily(format);
    model.context.month = 3;
    settings.plant = 1;
    settings.data_dir = dir.path();
    settings.report_dir = dir.path();
    settings.heading = {.company_name = "Firma", .period_text = "03/2025", .plant = 1, .plant_name = "Závod",
                        .date_text = "28.12.2026", .month = 3};
    // The account is 379000 plus the kind, so an account found in a record tells which kind it
    // came from: 379005 is kind 5.
    for (int k : {5, 7, 15, 19, 20, 23})
      kinds.push_back({.kind = k, .name = "Srážka " + std::to_string(k), .short_name = "Sr" + std::to_string(k),
                       .credit_account = 379000 + k});
    kinds.push_back({.kind = 1, .name = "Spoření", .credit_account = 379001});
    // The account 0 stands for a kind that has none, which is the case that must not reach the
    // work file.
    kinds.push_back({.kind = 9, .name = "Bez účtu", .credit_account = 0});
  }
  // Returns the existing kind or adds a new one. Adding may move the list, so the reference should
  // be used at once and not kept across another call.
  DeductionKindSource& KindDef(int kind) {
    for (auto& k : kinds)
      if (k.kind == kind) return k;
    kinds.push_back({.kind = kind, .name = "Srážka " + std::to_string(kind), .credit_account = 379000 + kind});
    return kinds.back();
  }
  std::vector<StoredRecord> Run(const std::vector<DeductionRecord>& deductions) {
    DeductionPosting posting(model, accounts, settings, messages, protocol);
    posting.PostDeductions(kinds, deductions, taxes, taxes_available);
    sheet = posting.Sheet().lines;
    std::vector<StoredRecord> out;
    // The file is read while the posting object still lives, so PostDeductions itself must have
    // finished writing it. Without a file the string is empty and no records are returned.
    std::ifstream in(dir.path() + "MZ_UCETS.DTA", std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    // Only whole records are taken; a shorter rest at the end is passed over.
    for (std::size_t at = 0; at + kWorkRecordLength <= bytes.size(); at += kWorkRecordLength) {
      const auto r = samples::StoredView(std::string_view(bytes).substr(at, kWorkRecordLength));
      // The 50 bytes of the name are cut out before the conversion. Afterwards an accented letter
      // takes two bytes in UTF-8, and the field's end would no longer be at a fixed place.
      std::string name = core::ToUtf8(core::CodeTable::Kamenicky, bytes.substr(at + 65, 50));
      while (!name.empty() && name.back() == ' ') name.pop_back();
      out.push_back({r.i32(payrolldata::ucses::UCET), r.i32(payrolldata::ucses::DRUH), r.i32(payrolldata::ucses::KCMD),
                     r.i32(payrolldata::ucses::KCD), name});
    }
    return out;
  }
  // Counts lines and not occurrences, so a line with the text twice adds one. Before the first Run
  // the sheet is empty and the count is 0.
  int SheetLinesWith(std::string_view text) const {
    int n = 0;
    for (const std::string& line : sheet) n += line.find(text) != std::string::npos;
    return n;
  }
};

// The employee number fills the id, the personal number, employee_y1a and the name, so two
// deductions with different numbers belong to different people.
DeductionRecord Deduction(int kind, std::int32_t amount, std::int32_t department = 1, int category = 0,
                          std::int32_t employee = 1, std::string document = "") {
  return {.employee_id = employee, .kind = kind, .amount = amount, .document = std::move(document),
          .person_category = category, .employee_name = "Zaměstnanec " + std::to_string(employee),
          .department = department, .personal_number = employee, .employee_y1a = employee};
}

TEST(AccountingDeductionPosting, GroupsCloseByFormat) {
  // Department 1 comes first and third. Two records in format 12, and not three, therefore show
  // that the list is sorted before the groups are closed.
  const std::vector<DeductionRecord> three = {Deduction(5, 100, 1, 0, 1), Deduction(5, 200, 2, 0, 2),
                                              Deduction(5, 300, 1, 0, 3)};
  {
    Step step(22);  // kind alone closes: one credit line with the sum
    const auto records = step.Run(three);
    int credit_records = 0;
    for (const StoredRecord& r : records)
      if (r.kind == 5) {
        ++credit_records;
        // The debit field of this record carries the kind's own credit account, and the sum 100 +
        // 200 + 300 stands in the credit value.
        EXPECT_EQ(r.debit, 379005);
        EXPECT_EQ(r.credit, 600);
      }
    EXPECT_EQ(credit_records, 1);
    EXPECT_EQ(step.SheetLinesWith("Srážka 5"), 1);
  }
  {
    Step step(12);  // kind or department: two groups, and a kind subtotal
    const auto records = step.Run(three);
    int credit_records = 0;
    for (const StoredRecord& r : records) credit_records += r.kind == 5;
    EXPECT_EQ(credit_records, 2);
    EXPECT_EQ(step.SheetLinesWith("CELKEM"), 1);
  }
}

TEST(AccountingDeductionPosting, FlagAPostsEachDeductionWithItsDocumentAsInvoice) {
  Step step(12);
  step.KindDef(5).flag = "A";
  // Both deductions share kind and department, which in format 12 would make one group; the flag
  // keeps them apart. The blank before 4712 does not change how it is printed.
  step.Run({Deduction(5, 100, 1, 0, 1, "4711"), Deduction(5, 200, 1, 0, 2, " 4712")});
  int lines = 0;
  for (const std::string& line : step.sheet)
    if (line.starts_with("  5 Sr5")) {
      // The count goes up before the check, so 1 means the first line, with 4711, and 2 the
      // second.
      ++lines;
      EXPECT_NE(line.find(lines == 1 ? "  4711" : "  4712"), std::string::npos) << line;
    }
  EXPECT_EQ(lines, 2);
}

TEST(AccountingDeductionPosting, DepositedReceivablesByBankOutputCode) {
  Step step(22);
  step.accounts.deposited = 3781;
  // Both deductions are of kind 1. The one without a bank output code is stored as kind 51 on the
  // deposited account 3781, the other stays kind 1 on 379001.
  DeductionRecord paid_out = Deduction(1, 100, 1, 0, 1);
  DeductionRecord by_bank = Deduction(1, 50, 1, 0, 2);
  by_bank.bank_output_code = 1;
  const auto records = step.Run({paid_out, by_bank});
  bool deposited = false, ordinary = false;
  for (const StoredRecord& r : records) {
    if (r.kind == 51 && r.debit == 3781 && r.credit == 100) deposited = true;
    if (r.kind == 1 && r.debit == 379001 && r.credit == 50) ordinary = true;
  }
  EXPECT_TRUE(deposited);
  EXPECT_TRUE(ordinary);
  EXPECT_EQ(step.SheetLinesWith("Deponované pohledávky"), 1);
}

TEST(AccountingDeductionPosting, KindWithoutAccountGoesOnlyToTheProtocol) {
  Step step(22);
  const auto records = step.Run({Deduction(9, 700)});
  // The 700 appears neither in the records nor on the sheet, so the protocol line is where the
  // user learns of the amount that was not posted.
  for (const StoredRecord& r : records) EXPECT_NE(r.kind, 9);
  EXPECT_EQ(step.SheetLinesWith("Bez účtu"), 0);
  EXPECT_EQ(step.model.errors.A(9), 700);
  bool told = false;
  for (const std::string& line : step.protocol.Lines()) told = told || line.starts_with("Srážka:  9   Kč:      700");
  EXPECT_TRUE(told);
}

TEST(AccountingDeductionPosting, SingleFormatRecordRules) {
  {
    Step step(32);  // a partner's health insurance is named " j."
    // The last argument, category 3, is what makes this a partner; with the default 0 it would be
    // an employee.
    const auto records = step.Run({Deduction(19, 100, 1, 3)});
    bool partner = false;
    for (const StoredRecord& r : records) partner = partner || (r.kind == 19 && r.name.ends_with(" j."));
    EXPECT_TRUE(partner);
  }
  {
    Step step(63);  // every record twice, the second on the employees' account
    const auto records = step.Run({Deduction(5, 100)});
    int on_employees = 0;
    // The credit value 0 singles out the second record, since the first one carries the 100.
    for (const StoredRecord& r : records) on_employees += r.kind == 5 && r.debit == 3311 && r.credit == 0;
    EXPECT_EQ(on_employees, 1);
  }
  {
    Step step(22);  // variant 56: a negative credit value with amount 0 becomes an amount on the debit account
    step.model.context.variant_code = 56;
    const auto records = step.Run({Deduction(5, -100)});
    bool moved = false;
    for (const StoredRecord& r : records) moved = moved || (r.kind == 5 && r.amount == 100 && r.debit == 3311);
    EXPECT_TRUE(moved);
  }
}

TEST(AccountingDeductionPosting, TransferAccountsByFormat) {
  for (const int format : {52, 33}) {
    SCOPED_TRACE(format);
    Step step(format);
    // Kind 7 is already in the list, so both calls change the same entry.
    step.KindDef(7).transfer_debit = 395000;
    step.KindDef(7).transfer_credit = 396000;
    const auto records = step.Run({Deduction(7, 100, 1, 0, 1), Deduction(7, 250, 1, 0, 2)});
    int transfer_records = 0;
    for (const StoredRecord& r : records) transfer_records += r.kind == 7 && r.debit == 395000 && r.credit == 396000;
    // Format 33 stores a transfer record for each of the two deductions, format 52 stores none.
    // The sheet shows one transfer line in both, with the sum 100 + 250 = 350.
    EXPECT_EQ(transfer_records, format == 33 ? 2 : 0);
    int transfer_debit_lines = 0;
    for (const std::string& line : step.sheet)
      transfer_debit_lines += line.find("395000") != std::string::npos && line.find("350 ") != std::string::npos;
    EXPECT_EQ(transfer_debit_lines, 1);
  }
}

TEST(AccountingDeductionPosting, TaxPassByFormat) {
  struct Case { int format; bool heading; bool kind20; };
  // The heading and the tax of kind 20 vary independently: format 29 posts kind 20 without a
  // heading, 31 prints the heading without kind 20, and 32 does both.
  for (const Case c : {Case{29, false, true}, Case{31, true, false}, Case{32, true, true}}) {
    SCOPED_TRACE(c.format);
    Step step(c.format);
    step.taxes = {Deduction(23, 1500), Deduction(20, 300)};
    step.taxes_available = true;
    const auto records = step.Run({Deduction(5, 100)});
    EXPECT_EQ(step.SheetLinesWith(" DANĚ:"), c.heading ? 1 : 0);
    bool kind20 = false;
    for (const StoredRecord& r : records) kind20 = kind20 || r.kind == 20;
    EXPECT_EQ(kind20, c.kind20);
  }
  Step without(32);
  without.taxes = {Deduction(23, 1500)};
  // The list is filled, but the flag decides: no tax section is printed, while the recapitulation
  // still is.
  without.taxes_available = false;  // no item file of the wage step
  without.Run({Deduction(5, 100)});
  EXPECT_EQ(without.SheetLinesWith(" DANĚ:"), 0);
  EXPECT_EQ(without.SheetLinesWith("Rekapitulace:"), 1);
}

TEST(AccountingDeductionPosting, RecapitulationByCategory) {
  Step step(22);
  step.accounts.partners = 0;
  // The 100 of category 0 goes to the employees' account 3311. The 40 of category 3 finds the
  // partners' account 0 and is only told in the protocol. The total checked at the end is thus 100
  // + 40 from the lines plus 100 posted on the debit side, 240.
  const auto records = step.Run({Deduction(5, 100, 1, 0), Deduction(5, 40, 1, 3)});
  bool employees = false;
  for (const StoredRecord& r : records)
    employees = employees || (r.name == "Srážky celkem Zaměstnanci" && r.debit == 3311 && r.amount == 100);
  EXPECT_TRUE(employees);
  bool told = false;
  for (const std::string& line : step.protocol.Lines())
    told = told || line == "Chybí účet MD pro rekapitulaci( tab. 2.4.3 dole ) - nezaúčtovaná částka (Společníci)      40";
  EXPECT_TRUE(told);
  // Outside the document formats the total line shows total 2 (the lines and
  // the posted debit side) twice.
  EXPECT_EQ(step.SheetLinesWith("          Úhrnem za doklad " + std::string(24, ' ') + "          240           240"), 1);
}

TEST(AccountingDeductionPosting, MissingDebitAccountsPostNothing) {
  Step step(22);
  step.accounts = {};
  step.Run({Deduction(5, 100)});
  EXPECT_FALSE(std::filesystem::exists(step.dir.path() + "MZ_UCETS.DTA"));
  // The message is the protocol's second line, so there must be at least two before it is read.
  ASSERT_GE(step.protocol.Lines().size(), 2u);
  EXPECT_EQ(step.protocol.Lines()[1], "Neexistují účty MD srážek - zadejte v tabulce 2.4.3");
}

TEST(AccountingDeductionPosting, MoreDeductionsThanTheSortTableEndTheRun) {
  Step step(22);
  // Each deduction takes one entry because its amount is not zero, which puts the list one above
  // the limit.
  std::vector<DeductionRecord> many(kMaxDeductionSortEntries + 1, Deduction(5, 1));
  EXPECT_THROW(step.Run(many), AccountingRangeError);
}

TEST(AccountingDeductionPosting, PersonalAccountAndInvoiceTexts) {
  // The plant number replaces "zz", right-aligned in two places: 5 gives a blank and 5. A plant of
  // three digits also takes the place before it, so 123 turns "33zz10" into "312310", while "331zz
  // " is left as it is.
  EXPECT_EQ(PersonalAccountWithPlant("33zz10", 5), "33 510");
  EXPECT_EQ(PersonalAccountWithPlant("3310zz", 42), "331042");
  EXPECT_EQ(PersonalAccountWithPlant("33zz10", 123), "312310");
  EXPECT_EQ(PersonalAccountWithPlant("331zz ", 123), "331zz ");
  EXPECT_EQ(PersonalAccountWithPlant("3311zz", 123), "331123");
  // In the text "202mm" the month 3 becomes 03, giving 20203. Outer blanks are ignored, and a text
  // that is no number gives no value instead of 0.
  EXPECT_EQ(InvoiceNumberOfText("202mm", 3), 20203);
  EXPECT_EQ(InvoiceNumberOfText(" 4711 ", 3), 4711);
  EXPECT_FALSE(InvoiceNumberOfText("abc", 3).has_value());
}

}  // namespace

namespace {

// The invoice number of a deduction kind's postings from its two items of
// table 2.4.3, as the kind is read and then posted in May.
TEST(AccountingDeductionPosting, InvoiceNumberFromTheKindsInvoiceMonthItems) {
  struct Case {
    const char* fak_m1;
    const char* fak_m2;
    const char* text;
    std::optional<std::int32_t> invoice;
  };
  const Case cases[] = {
      {"12", "mm", "001205", 1205},  {"12", "MM", "001205", 1205}, {"123", "", "000123", 123},
      {"", "", "000000", 0},         {" 7 ", "mm", "000705", 705}, {"1x", "", "00001x", std::nullopt},
      {"123456", "", "123456", 123456},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.fak_m1) + "/" + c.fak_m2);
    const std::string text = DeductionInvoiceMonthText(c.fak_m1, c.fak_m2, 5);
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(InvoiceNumberOfText(text, 5), c.invoice);
  }
  EXPECT_EQ(DeductionInvoiceMonthText("12", "mm", 11), "001211");
}

}  // namespace
