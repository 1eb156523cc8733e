// The payment file of every fund's writer, whole: one employee paying 500
// with the employer's 1000 in December 2026 (payment period January 2027),
// company 12345678 "Alfa s.r.o.", each fund's defaults and own items; then
// the names that depend on the period, the life-insurance lines, and the
// values a writer refuses rather than cut.
#include <gtest/gtest.h>

#include "core/protocol/ExtInfotext.h"
#include "core/text/utf8.h"
#include "payments/funds/engine/FundWriters.h"
#include "payments/funds/engine/tests/fund_fixture.h"

namespace pel::payments::test {
namespace {

// One row of the table: the fund, its own items as pairs of item number (1 or 2) and text, and
// what the export must give. With name2 empty the test expects the writer to answer name1 for part
// 2 as well, but nothing to exist at the second path.
struct WriterCase {
  int fund;
  std::vector<std::pair<int, std::string>> own;  // own items
  std::string name1, name2;                      // name2 empty: one file
  std::string file1;
  std::string file2 = {};
};

// The detail lines of the one deduction. U carries the employee's 500 and Z the employer's 1000;
// 123456 is the contract number the test passes in, while the birth number and name are the ones
// the Deduction helper fills in.
const std::string U = "U;123456;8001010006;Novák;Jan;500.00;;\r\n";
const std::string Z = "Z;123456;8001010006;Novák;Jan;1000.00;;\r\n";
const std::string S = "Alfa s.r.o.";

std::vector<WriterCase> WriterCases() {
  // A one-file fund sums both parts in its first line: 500 + 1000 gives 1500.00, and the closing 2
  // counts the U and Z lines. A two-file fund has 500.00 with 3558 in one file and 1000.00 with
  // 0558 in the other, each closing with 1. Fund 4 shows an item travelling into two places:
  // company 12345678 and item 5 make 123456785, both in the file name and as the symbol.
  return {
      {2, {}, "SPF_01.TXT", "",
       "S;0012345678;0012345678;" + S + ";61672033;ČSPS;1500.00;0558;0012345678;0000000000;202701;1;2\r\n" + U + Z},
      {4, {{1, "5"}}, "PP123456785_202701.TXT", "",
       "S;12345678;;" + S + ";61859818;AXAPP;1500.00;0558;123456785;;202701;1;2\r\n" + U + Z},
      {5, {{1, "12345"}}, "TF12345010.HPA", "",
       "S;0012345678;12345;" + S + ";61858692;PF České pojišťovny;1500.00;0558;0012345010;1234567890;202701;1;2\r\n" +
           U + Z},
      {6, {{1, "54321"}}, "PFKB54321202701.TXT", "",
       "S;12345678;54321;" + S + ";61860018;PFKB;1500.00;0558;54321;12345678;202701;1;2\r\n" +
           "U;;123456;Novák;Jan;500.00;;\r\nZ;;123456;Novák;Jan;1000.00;;\r\n"},
      {7, {{1, "1234"}}, "9123470100.CSV", "",
       "S;0012345678;001234;" + S + ";63078074;NN PF;1500.00;0558;9123470100;;202701;1;2\r\n" + U + Z},
      {9, {{1, "77"}}, "12345678_TF.01", "",
       "S;0012345678;77;" + S + ";61859265;CSOBPFS;1500.00;0558;0012345678;;202701;1;2\r\n" + U + Z},
      {11, {{1, "5"}}, "B1234567.105", "A1234567.105",
       "S;12345678;;" + S + ";25612603;AZPS;500.00;3558;12345678;;202701;1;1\r\n" + U,
       "S;12345678;;" + S + ";25612603;AZPS;1000.00;0558;12345678;;202701;1;1\r\n" + Z},
      {13, {{1, "9876543210"}, {2, "3"}}, "B1234567.103", "A1234567.103",
       "S;12345678;;" + S + ";47115971;AZP;500.00;3558;9876543210;;202701;1;1\r\n" + U,
       "S;12345678;;" + S + ";47115971;AZP;1000.00;0558;9876543210;;202701;1;1\r\n" + Z},
      {16, {{1, "12"}}, "9190000012_202701_SRAZ.TXT", "9190000012_202701_PRISP.TXT",
       "S;12345678;12;" + S + ";63998475;Generali PF;500.00;3558;9190000012;;202701;1;1\r\n" + U,
       "S;12345678;12;" + S + ";63998475;Generali PF;1000.00;0558;9190000012;;202701;1;1\r\n" + Z},
      {20, {{1, "11111"}}, "CPS11111202701.TXT", "",
       "S;12345678;11111;" + S + ";27916430;CPS;1500.00;0558;11111;12345678;202701;1;2\r\n" + U + Z},
      {21, {{1, "7"}}, "C1234567.107", "",
       "S;12345678;;" + S + ";29131251;RPS;1500.00;0558;12345678;666;202701;1;2\r\n" + U + Z},
      {22, {{2, "4"}}, "0123456784.01.TXT", "",
       "S;12345678;;" + S + ";27916430;CPS;1500.00;0558;0123456784;202701;202701;1;2\r\n" + U + Z},
      {23, {{1, "50"}}, "DPS123456785_202701.TXT", "",
       "S;12345678;;" + S + ";61859818;AXAPS;1500.00;0558;123456785;;202701;1;2\r\n" + U + Z},
      {24, {{1, "33"}}, "12345678_DPS.01", "",
       "S;0012345678;33;" + S + ";61859265;CSOBPS;1500.00;0558;0012345678;;202701;1;2\r\n" + U + Z},
      {25, {{1, "222"}}, "UF222010.HPA", "",
       "S;0012345678;222;" + S + ";61858692;PS České pojišťovny;1500.00;0558;0000222010;1234567890;202701;1;2\r\n" +
           U + Z},
      {26, {{1, "654321"}}, "K654321202701.TXT", "",
       "S;12345678;654321;" + S + ";61860018;KB PS;1500.00;0558;654321;12345678;202701;1;2\r\n" + U + Z},
      {27, {}, "SPPS_01.TXT", "",
       "S;0012345678;0012345678;" + S + ";61672033;ČSPS;1500.00;0558;0012345678;0000000000;202701;1;2\r\n" + U + Z},
      {28, {}, "RENTEA_12345678_012027.TXT", "",
       "S;12345678;;" + S + ";09701125;Rentea;1500.00;0558;1234567899;;202701;1;2\r\n" + U + Z},
  };
}

// Tests build a writer with Writer(), run it with Export() and then look at the files, at protocol
// and at joint_records. Settings such as the company ID are changed in env before Writer() is
// called.
struct FundWriters : FundFixture {
  // The writer of the fund with its parameter file created and its own
  // items stored and read back.
  std::unique_ptr<TKonkrF> Writer(int fund, const std::vector<std::pair<int, std::string>>& own) {
    auto w = CreateFundWriter(fund, env);
    // These are EXPECT checks because the function returns a value, and gtest's ASSERT macros work
    // only in functions returning void.
    EXPECT_TRUE(w->OpenParamFile());
    for (const auto& [n, text] : own) w->SetOwnItem(n, text);
    // The items must be written before they are read back, since ReadData takes the file's
    // contents over those in memory. The round trip also gives them their stored form: fund 7's
    // 1234 comes back as 001234.
    EXPECT_TRUE(w->WriteData());
    EXPECT_TRUE(w->ReadData());
    return w;
  }
  // Exports the fund; the protocol's lines joined for messages.
  bool Export(TKonkrF& w, FundCompany& company, std::vector<TFundDeduction*> list) {
    w.SetFundCompany(company.get());
    // The list has to exist before it is dereferenced and filled below. The assignment replaces
    // the whole content, so one writer can be exported several times in a test.
    w.CreateDeductionList();
    *w.Deductions() = std::move(list);
    TJointPaymentFile joint(env.data_dir + "_ALL_1.DTA");
    EXPECT_TRUE(joint.Create());
    // The result is kept, not checked, because some tests expect a refusal and others look only at
    // the files. The joint file is thus closed after a failed export too.
    const bool ok = w.ExportFund(protocol, joint);
    EXPECT_TRUE(joint.Close());
    joint_records = joint.Records().size();
    return ok;
  }
  // Each line starts with its kind, so a test can search for "2: " plus a text and check the kind
  // and the wording together.
  [[nodiscard]] std::string ProtocolText() const {
    std::string all;
    for (const auto& l : protocol.Lines()) all += std::to_string(l.Kind) + ": " + l.Text + "\n";
    return all;
  }
  // Export() does not reset the protocol, so a test that must see one export's lines alone assigns
  // an empty one first.
  core::TExtInfotext protocol;
  // Set by each Export() from its own joint file, so it holds the last export's count and does not
  // add up over cases.
  std::size_t joint_records = 0;
};

TEST_F(FundWriters, EveryWriterWritesItsWholeFile) {
  for (const WriterCase& c : WriterCases()) {
    SCOPED_TRACE("fund " + std::to_string(c.fund));
    protocol = {};
    auto w = Writer(c.fund, c.own);
    // The first payee takes the employee's part and the second the employer's. Their different
    // constant symbols show which one a summary uses: a one-file fund prints the second payee's,
    // 0558.
    FundCompany company(c.fund, false, {501, 3558, false}, {502, 558, false});
    // The payees' own checks are not what this table is about: the files
    // are written whatever they find.
    (void)Export(*w, company, {Deduction(c.fund, 500, 1000, "123456")});
    EXPECT_EQ(w->OutputFileName(1), c.name1);
    EXPECT_EQ(ReadText(w->OutputPath(1)), c.file1);
    if (c.name2.empty()) {
      EXPECT_EQ(w->OutputFileName(2), c.name1);
      EXPECT_FALSE(std::filesystem::exists(w->OutputPath(2)));
    } else {
      EXPECT_EQ(w->OutputFileName(2), c.name2);
      EXPECT_EQ(ReadText(w->OutputPath(2)), c.file2);
    }
    // The collective payment: one joint record per part.
    EXPECT_EQ(joint_records, 2u);
  }
}

TEST_F(FundWriters, NamesFollowThePaymentPeriod) {
  struct Case {
    int fund, year, month;
    std::vector<std::pair<int, std::string>> own;
    std::string id, name1, name2;
  };
  // The payment period is the month after env's, so December 2026 gives 01. Funds 11, 13 and 21
  // write that month as one character, with A, B and C for 10, 11 and 12: month 9 with item 5 ends
  // in A05. Their names take the first seven digits of the ID padded to eight, so 123456 becomes
  // 00123456 and then 0012345. Fund 28 leaves 123 unpadded, and fund 4 turns item 01 into a single
  // 1.
  const Case cases[] = {
      {11, 2026, 9, {{1, "5"}}, "12345678", "B1234567.A05", "A1234567.A05"},
      {11, 2026, 10, {{1, "12"}}, "12345678", "B1234567.B12", "A1234567.B12"},
      {13, 2026, 11, {{2, "7"}}, "123456", "B0012345.C07", "A0012345.C07"},
      {21, 2026, 8, {{1, "3"}}, "12345678", "C1234567.903", "C1234567.903"},
      {2, 2026, 12, {}, "12345678", "SPF_01.TXT", "SPF_01.TXT"},
      {28, 2026, 5, {}, "123", "RENTEA_123_062026.TXT", "RENTEA_123_062026.TXT"},
      {4, 2026, 3, {{1, "01"}}, "123456", "PP001234561_202604.TXT", "PP001234561_202604.TXT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("fund " + std::to_string(c.fund) + " month " + std::to_string(c.month));
    env.year = c.year;
    env.month = c.month;
    env.company_id = c.id;
    auto w = Writer(c.fund, c.own);
    EXPECT_EQ(w->OutputFileName(1), c.name1);
    EXPECT_EQ(w->OutputFileName(2), c.name2);
    // Fund 11 comes twice, and an existing parameter file is not given its defaults again;
    // removing it lets each case start from a new one.
    std::filesystem::remove(w->ParamFilePath());
  }
}

TEST_F(FundWriters, SummaryCountsOnlyPositiveAmountsOfItsFile) {
  // GEN writes a file per part: three employee lines and five employer
  // lines give 3 and 5; a one-file fund counts both and skips zeros.
  auto gen = Writer(16, {{1, "12"}});
  FundCompany gen_company(16, false, {601, 3558}, {602, 558});
  std::vector<TFundDeduction*> list;
  // The first three deductions have 100 from the employee and the last two have 0, while all five
  // have 200 from the employer: 3 x 100 = 300.00 and 5 x 200 = 1000.00.
  for (int i = 0; i < 5; ++i) list.push_back(Deduction(16, i < 3 ? 100 : 0, 200, "C" + std::to_string(i)));
  (void)Export(*gen, gen_company, list);
  EXPECT_NE(ReadText(gen->OutputPath(1)).find(";300.00;3558;9190000012;;202701;1;3\r\n"), std::string::npos);
  EXPECT_NE(ReadText(gen->OutputPath(2)).find(";1000.00;0558;9190000012;;202701;1;5\r\n"), std::string::npos);

  auto spf = Writer(2, {});
  FundCompany spf_company(2, false, {700, 558, true}, {700, 558, true});
  (void)Export(*spf, spf_company, {Deduction(2, 0, 500, "77")});
  // The employee's zero leaves no U line and is not counted, so the summary shows 500.00 and
  // closes with 1.
  EXPECT_EQ(ReadText(spf->OutputPath(1)),
            "S;0012345678;0012345678;" + S +
                ";61672033;ČSPS;500.00;0558;0012345678;0000000000;202701;1;1\r\nZ;77;8001010006;Novák;Jan;500.00;;\r\n");
}

TEST_F(FundWriters, NoPositiveAmountsLeaveTheSummaryAlone) {
  auto w = Writer(11, {{1, "5"}});
  FundCompany company(11, false, {501, 3558}, {502, 558});
  (void)Export(*w, company, {});
  EXPECT_EQ(ReadText(w->OutputPath(1)), "S;12345678;;" + S + ";25612603;AZPS;0.00;3558;12345678;;202701;1;0\r\n");
  EXPECT_EQ(ReadText(w->OutputPath(2)), "S;12345678;;" + S + ";25612603;AZPS;0.00;0558;12345678;;202701;1;0\r\n");
  EXPECT_EQ(joint_records, 0u);
}

TEST_F(FundWriters, CompanyNameIsCutTo50AndTheConstantSymbolPadded) {
  // The two leading spaces count towards the 50 characters and are dropped after the cut, which
  // leaves 48 letters; trimming first would leave 50.
  env.company_name = "  " + std::string(60, 'x');
  env.company_id = "123456";
  auto w = Writer(2, {});
  // The payees differ in the constant symbol alone. The summary must show the second one's 7 as
  // 0007, although the employee's part is the one with an amount.
  FundCompany company(2, false, {700, 558, true}, {700, 7, true});
  (void)Export(*w, company, {Deduction(2, 10, 0, "1")});
  const std::string expected = "S;0000123456;0000123456;" + std::string(48, 'x') + ";61672033;ČSPS;10.00;0007;";
  EXPECT_EQ(ReadText(w->OutputPath(1)).substr(0, expected.size()), expected);
}

// Values a field cannot hold fail the fund with an error line; nothing is
// cut or wrapped.
TEST_F(FundWriters, RefusesWhatItsFieldsCannotHold) {
  struct Case {
    const char* what;
    int fund;
    std::string company_id;
    std::int32_t constant;
    std::vector<std::int32_t> amounts;
    std::string own;
    const char* message;
  };
  // The limit for amounts is 2147483647 hundredths. 21474837 gives 2147483700 and is refused by
  // itself; 20000000 and 2000000 each fit, but their sum gives 2200000000. Fund 2 has room for ten
  // digits of the company ID and fund 11 for eight, hence the two lengths. In the last case the
  // own item becomes part of fund 5's file name.
  const Case cases[] = {
      {"company ID of 11 digits", 2, "12345678901", 558, {10}, "", "IČO firmy (12345678901)"},
      {"company ID of 9 digits in IČO8", 11, "123456789", 558, {10}, "5", "IČO firmy (123456789)"},
      {"company ID not a number", 4, "12A45678", 558, {10}, "5", "není celé číslo"},
      {"constant symbol of 5 digits", 2, "12345678", 12345, {10}, "", "Konstantní symbol příjemce fondu (12345)"},
      {"an amount beyond 32 bits in hundredths", 2, "12345678", 558, {21474837}, "", "mimo rozsah"},
      {"a sum beyond 32 bits in hundredths", 2, "12345678", 558, {20000000, 2000000}, "", "mimo rozsah"},
      {"a file name from the parameters that is a path", 5, "12345678", 558, {10}, "1/../", "není prostý název"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    protocol = {};
    env.company_id = c.company_id;
    // An empty own text means that no item is set, so the writer keeps what its new parameter file
    // holds.
    auto w = Writer(c.fund, c.own.empty() ? std::vector<std::pair<int, std::string>>{}
                                          : std::vector<std::pair<int, std::string>>{{1, c.own}});
    FundCompany company(c.fund, false, {700, c.constant, true}, {700, c.constant, true});
    std::vector<TFundDeduction*> list;
    for (std::int32_t a : c.amounts) list.push_back(Deduction(c.fund, a, 0, "1"));
    EXPECT_FALSE(Export(*w, company, list));
    EXPECT_TRUE(protocol.HasErrorLines());
    // The messages are fragments, so the test holds whatever text stands around them in the
    // protocol line.
    EXPECT_NE(ProtocolText().find(c.message), std::string::npos) << ProtocolText();
    std::filesystem::remove(w->ParamFilePath());
  }
}

// ---- the life insurance ----

struct LifeInsurance : FundWriters {
  // The concrete type is returned because the tests replace its due date asker. The fixed answer,
  // 15 February 2026, stands at the start of the file names as 15022026.
  std::unique_ptr<TFondCPZo> Cpz(std::string contract = "1234567890") {
    auto w = std::make_unique<TFondCPZo>(env);
    EXPECT_TRUE(w->OpenParamFile());
    w->SetOwnItem(1, contract);
    EXPECT_TRUE(w->WriteData());
    EXPECT_TRUE(w->ReadData());
    w->SetDueDateAsker([] { return std::optional<core::TYPDATUM>(core::TYPDATUM{15, 2, 2026}); });
    return w;
  }
  // Both parts go to the same payee. The false means a collective payment, for which the fund
  // writes its files; true means payment per employee.
  FundCompany company{17, false, {801, 3558}, {801, 3558}};
};

TEST_F(LifeInsurance, WritesTwoFixedWidthFilesNamedByTheDueDate) {
  auto w = Cpz();
  (void)Export(*w, company,
               {Deduction(17, 1500, 0, "1111111111", "Dvořák", std::string(40, 'J')),
                Deduction(17, 0, 250, "2222222222", "Malá", "Eva"), Deduction(17, 300, 400, "3333333333")});
  EXPECT_FALSE(protocol.HasErrorLines()) << ProtocolText();
  EXPECT_EQ(w->OutputFileName(1), "15022026_1234567800_3333355555_CZK.CBD");
  EXPECT_EQ(w->OutputFileName(2), "15022026_1234567800_4444466666_CZK.CBD");
  // The widths add up to 278: contract 10, amount 10, then 2, 8, 3 and 15, two names of 35 and 160
  // spaces. Padding is counted in characters because ř and á take two bytes in UTF-8. A name
  // passed in must not exceed 35 characters, or the subtraction gives no valid length.
  const auto line = [](const std::string& contract, const std::string& amount, const std::string& first,
                       const std::string& surname) {
    return contract + amount + "00" + std::string(8, ' ') + "000" + std::string(15, ' ') + first +
           std::string(35 - core::utf8_length(first), ' ') + surname +
           std::string(35 - core::utf8_length(surname), ' ') + std::string(160, ' ') + "\r\n";
  };
  // A deduction appears in a file only if its part is positive: the first is missing from the
  // employer's file, the second from the employee's, and the third is in both. The first name of
  // 40 letters is cut to 35.
  EXPECT_EQ(ReadText(w->OutputPath(1)), line("1111111111", "0000001500", std::string(35, 'J'), "Dvořák") +
                                            line("3333333333", "0000000300", "Jan", "Novák"));
  EXPECT_EQ(ReadText(w->OutputPath(2)),
            line("2222222222", "0000000250", "Eva", "Malá") + line("3333333333", "0000000400", "Jan", "Novák"));
  // Every line is 278 characters before its CR LF.
  for (int t = 1; t <= 2; ++t) {
    const std::string text = ReadText(w->OutputPath(t));
    for (std::size_t at = 0; at < text.size();) {
      const std::size_t end = text.find("\r\n", at);
      EXPECT_EQ(core::utf8_length(text.substr(at, end - at)), 278u);
      at = end + 2;
    }
  }
}

TEST_F(LifeInsurance, ContractChecksSkipTheRecordAndCancelledDateStopsTheFund) {
  auto w = Cpz();
  // Nine characters: the record is left out, the others are written.
  EXPECT_FALSE(Export(*w, company, {Deduction(17, 100, 0, "123456789"), Deduction(17, 200, 0, "1234567890")}));
  EXPECT_NE(ProtocolText().find("2: Novák Jan: nemá \"Číslo smlouvy\" na deset číslic"), std::string::npos);
  const std::string written = ReadText(w->OutputPath(1));
  // One line of 278 characters and its CR LF make 280, so exactly one record was written. The
  // export still reports failure because of the record left out.
  EXPECT_EQ(core::utf8_length(written), 280u);
  EXPECT_EQ(written.substr(0, 22), "1234567890" "0000000200" "00");
  // Empty: the fund's deductions already refuse it.
  protocol = {};
  EXPECT_FALSE(Export(*w, company, {Deduction(17, 100, 0, "")}));
  EXPECT_NE(ProtocolText().find("2: Novák Jan: nemá vyplněno \"Číslo smlouvy\""), std::string::npos);

  protocol = {};
  w->SetDueDateAsker([] { return std::optional<core::TYPDATUM>(); });
  // The file left by the earlier exports is removed first; otherwise the last check could not tell
  // it from a newly written one.
  std::filesystem::remove(w->OutputPath(1));
  EXPECT_FALSE(Export(*w, company, {Deduction(17, 100, 0, "1234567890")}));
  EXPECT_NE(ProtocolText().find("2: Pro CPZ nebylo zadáno datum splatnosti"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(w->OutputPath(1)));
}

TEST_F(LifeInsurance, PaidPerEmployeeAsksNoDateAndWritesNoFile) {
  auto w = Cpz();
  // Calling the asker is itself the failure. ADD_FAILURE does not leave the function, so an empty
  // date is still returned.
  w->SetDueDateAsker([]() -> std::optional<core::TYPDATUM> {
    ADD_FAILURE() << "asked for the due date";
    return std::nullopt;
  });
  FundCompany single(17, true, {801, 3558}, {801, 3558});
  EXPECT_TRUE(Export(*w, single, {Deduction(17, 100, 50, "1234567890")})) << ProtocolText();
  EXPECT_FALSE(std::filesystem::exists(w->OutputPath(1)));
  // The payment still reaches the joint file, with one record for the employee's 100 and one for
  // the employer's 50.
  EXPECT_EQ(joint_records, 2u);
}

}  // namespace
}  // namespace pel::payments::test
