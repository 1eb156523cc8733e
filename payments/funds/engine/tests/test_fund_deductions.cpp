// The fund deductions: each deduction checked against its fund's rules
// (kind, contract number, master link, birth number), the symbols of the
// per-employee payment, the totals of positive amounts, and the fund
// deductions file written and read back sorted by name.
#include <gtest/gtest.h>

#include "core/protocol/ExtInfotext.h"
#include "payments/funds/engine/FundDeductions.h"
#include "payments/funds/engine/tests/fund_fixture.h"

namespace pel::payments::test {
namespace {

std::string FundDeductionsLines(const core::TExtInfotext& p) {
  std::string all;
  for (const auto& l : p.Lines()) all += std::to_string(l.Kind) + ": " + l.Text + "\n";
  return all;
}

struct FundDeductions : FundFixture {};

TEST_F(FundDeductions, ChecksOfOneDeduction) {
  struct Case {
    const char* what;
    int fund;
    bool per_employee;
    std::uint8_t kind;
    std::string contract;
    bool linked;
    bool ok;
    std::string csml;
    const char* error;  // nullptr: no error line
  };
  const Case cases[] = {
      {"kind 15 in a fund of kind 1", 2, false, 15, "123", true, false, "123",
       "2: Novák Jan: má \"Druh srážky\" (15 ), který není určen pro zpracování ve fondu č. (2)"},
      {"kind 74 in a fund of kind 4", 7, false, 74, "123", true, true, "123", nullptr},
      {"contract of 10 characters", 2, false, 24, "  1234567890 ", true, true, "1234567890", nullptr},
      {"contract of 11 characters", 2, false, 24, "12345678901", true, false, "000",
       "2: Novák Jan: má \"Číslo smlouvy\" delší než 10 znaků (12345678901)"},
      {"empty contract", 2, false, 24, "", true, false, "", "2: Novák Jan: nemá vyplněno \"Číslo smlouvy\""},
      {"life insurance per employee, 9 characters", 17, true, 15, "123456789", true, false, "123456789",
       "2: Novák Jan: nemá \"Číslo smlouvy\" na deset číslic"},
      {"life insurance collectively, 9 characters", 17, false, 15, "123456789", true, true, "123456789", nullptr},
      {"no master record", 2, false, 24, "55", false, false, "55",
       "2: Kontaktujte naši firmu: Nenaplněn odkaz na kmenová data ve větě srážek"},
      {"a fund of kind 0 takes no kind", 0, false, 24, "55", true, false, "55", "který není určen"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    core::TExtInfotext protocol;
    TFundDeduction* d = Deduction(c.fund, 100, 50, c.contract, "Novák", "Jan", "800101", "1234", c.kind);
    if (!c.linked) d->master = nullptr;
    Type_FondDSes_obj r;
    const payrolldata::TFundTableEntry* e = payrolldata::FundTableEntry(c.fund);
    EXPECT_EQ(r.FillFromDeduction(c.fund, c.per_employee, protocol, *d, e->kind, env.company_id), c.ok)
        << FundDeductionsLines(protocol);
    EXPECT_EQ(r.FCsml, c.csml);
    EXPECT_EQ(protocol.HasErrorLines(), c.error != nullptr) << FundDeductionsLines(protocol);
    if (c.error) {
      EXPECT_NE(FundDeductionsLines(protocol).find(c.error), std::string::npos) << FundDeductionsLines(protocol);
    }
    if (!c.linked) {
      EXPECT_EQ(r.FPrKr(), "xxx xxx");
      EXPECT_EQ(r.FRCBL(), "000000000");
      EXPECT_EQ(r.FIDza, 0);
    }
  }
}

TEST_F(FundDeductions, SymbolsOfThePaymentPerEmployee) {
  struct Case {
    int fund;
    std::string sr_vs, pr_vs, sr_ss, pr_ss;
  };
  // C = 4711, B = 7801010008 (a valid birth number), company 12345678.
  const Case cases[] = {
      {2, "4711", "4711", "", "999900"},
      {4, "4711", "4711", "7801010008", "333"},
      {5, "7801010008", "0012345678", "4711", "7801010008"},
      {26, "4711", "4711", "", "12345678"},
      {7, "0000004711", "0000004711", "7801010008", "7801010008"},
      {9, "4711", "4711", "7801010008", "0012345678"},
      {11, "4711", "4711", "", "8812345678"},
      {16, "4711", "4711", "7801010008", "777"},
      {21, "4711", "0012345678", "7801010008", "7801010008"},
      {28, "4711", "4711", "7801010008", "0012345678"},
      {27, "4711", "4711", "", "999900"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("fund " + std::to_string(c.fund));
    core::TExtInfotext protocol;
    const int kind = payrolldata::FundTableEntry(c.fund)->kind;
    TFundDeduction* d = Deduction(c.fund, 100, 50, "4711", "Novák", "Jan", "780101", "0008");
    Type_FondDSes_obj r;
    EXPECT_TRUE(r.FillFromDeduction(c.fund, true, protocol, *d, kind, env.company_id)) << FundDeductionsLines(protocol);
    EXPECT_EQ(r.FSrVS, c.sr_vs);
    EXPECT_EQ(r.FPrVS, c.pr_vs);
    EXPECT_EQ(r.FSrSS, c.sr_ss);
    EXPECT_EQ(r.FPrSS, c.pr_ss);
  }
}

TEST_F(FundDeductions, BirthNumberIsCheckedWhereTheFundNeedsIt) {
  // A wrong birth number fails a fund that pays per employee with it in
  // its symbols, and fund 26 only when it is paid collectively.
  struct Case {
    int fund;
    bool per_employee;
    bool ok;
    const char* start;
  };
  const Case cases[] = {{4, true, false, "2: Novák Jan "}, {2, true, true, nullptr},
                        {26, false, false, "2: Chybné rodné číslo Novák Jan "}, {26, true, true, nullptr},
                        {4, false, true, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE("fund " + std::to_string(c.fund) + (c.per_employee ? " per employee" : " collectively"));
    core::TExtInfotext protocol;
    TFundDeduction* d = Deduction(c.fund, 100, 0, "4711", "Novák", "Jan", "781301", "1230");
    Type_FondDSes_obj r;
    EXPECT_EQ(r.FillFromDeduction(c.fund, c.per_employee, protocol, *d, payrolldata::FundTableEntry(c.fund)->kind,
                                  env.company_id),
              c.ok)
        << FundDeductionsLines(protocol);
    if (c.start) {
      EXPECT_NE(FundDeductionsLines(protocol).find(c.start), std::string::npos) << FundDeductionsLines(protocol);
    }
    if (c.fund == 26 && c.per_employee) {
      EXPECT_EQ(r.FPrSS, "12345678");
    }
  }
}

TEST_F(FundDeductions, FileKeepsTheRecordsSortedByName) {
  core::TExtInfotext protocol;
  TExtObjectListFondDSes list(2, env.data_dir);
  EXPECT_EQ(list.FilePath(), env.data_dir + "SPF_F.DTA");
  std::vector<TFundDeduction*> in = {Deduction(2, 300, 0, "C1", "Šimek", "Petr", "700101", "1111"),
                                     Deduction(2, 0, 200, "C2", "Čech", "Adam", "710101", "2222"),
                                     Deduction(2, 100, 400, "C3", "Cibulka", "Ivo", "720101", "333")};
  EXPECT_TRUE(list.FillFromDeductions(in, true, protocol, 1, env.company_id)) << FundDeductionsLines(protocol);
  EXPECT_EQ(list.PartSum(1), 400);
  EXPECT_EQ(list.PartCount(1), 2);
  EXPECT_EQ(list.PartSum(2), 600);
  EXPECT_EQ(list.PartCount(2), 2);
  EXPECT_EQ(list.TotalCount(), 4);
  ASSERT_TRUE(list.SaveAll());
  EXPECT_EQ(std::filesystem::file_size(list.FilePath()), 3u * kFondDSesFileRecordLength);

  TExtObjectListFondDSes back(2, env.data_dir);
  back.Load();
  ASSERT_EQ(back.Count(), 3);
  // Czech order: C before Č before Š.
  EXPECT_EQ(back.RecordAt(0)->FPrKr(), "Cibulka Ivo");
  EXPECT_EQ(back.RecordAt(1)->FPrKr(), "Čech Adam");
  EXPECT_EQ(back.RecordAt(2)->FPrKr(), "Šimek Petr");
  const Type_FondDSes_obj& r = *back.RecordAt(0);
  EXPECT_EQ(r.FRc1 + "/" + r.FRc2, "720101/333");
  EXPECT_EQ(r.FSraz, 100);
  EXPECT_EQ(r.FPris, 400);
  EXPECT_EQ(r.FCsml, "C3");
  EXPECT_EQ(r.FIDza, in[2]->employee_id);
  EXPECT_EQ(r.FDrSr, 24);
  EXPECT_EQ(r.FDrMp, 89);
  EXPECT_EQ(r.FOsCi, 0);
  EXPECT_EQ(r.FSrVS + r.FPrSS, "");
  EXPECT_EQ(back.PartSum(2), 600);
  EXPECT_EQ(back.RecordAt(3), nullptr);
}

TEST_F(FundDeductions, MissingFileIsEmptyAndABrokenOneIsRefused) {
  TExtObjectListFondDSes list(5, env.data_dir);
  list.Load();
  EXPECT_EQ(list.Count(), 0);
  dir.write_file("FONDY/DTA/CPF_F.DTA", std::string(kFondDSesFileRecordLength + 3, '\0'));
  EXPECT_THROW(list.Load(), std::exception);
}

}  // namespace
}  // namespace pel::payments::test
