// The credit certificate read back as the new employer reads it: the
// texts its variables get from the certificate and the employee, the
// table of open deductions, the template, the previews' pages and the PDF.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/codepages/code_pages.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "params/company/param_services.h"
#include "payrolldata/banks/PayeeTables.h"
#include "reports/leavercertprint/LeaverCertificatePrint.h"
#include "reports/leavercertprint/tests/leaver_certificate_fixture.h"
#include "testsupport/fixtures/outside_tool.h"
#include "testsupport/reports/ReportCompanyTest.h"

namespace pel::reports {
namespace {

namespace kmen = master::kmen;
namespace sr = master::sr_row;
using leavercerttest::CertificateView;
using leavercerttest::MakeCertificate;
using leavercerttest::PrintOutputs;
using leavercerttest::TestCertificate;
using testsupport::PageHas;

// One deduction as a test states it; AddDeductions stores order and kind in one byte each, so both
// must stay within 0 to 255.
struct CreditCertificateDeduction {
  int order, kind, balance, instalment, paid;
  const char* decision;
  // Comes last with a default, so a row written with six values has creditor 0.
  int creditor = 0;
};

// AddLeaver appends one employee and one certificate together, so a record number picks the
// matching pair in both lists. Value reads single texts without the report engine, while Print
// runs the whole job into a host.
class CreditCertificatePrint : public testsupport::ReportCompanyTest {
 protected:
  void SetUp() override {
    ReportCompanyTest::SetUp();
    // Only id 44 of kind 1 has a text. Its two spaces on either side are deliberate: the line is
    // expected as "Druh konaných prací: Skladník", so the print has to trim it.
    params::SetExtCodeListHook([](int kind, std::int32_t id) {
      return kind == 1 && id == 44 ? std::string("  Skladník  ") : std::string();
    });
  }
  void TearDown() override {
    // The hook is set through a free function and does not go away with the fixture; left in
    // place, it would answer in later tests of the same process.
    params::SetExtCodeListHook(nullptr);
    // Done while the base class still has its company up. The employees and certificates also
    // still exist, because members are destroyed only after TearDown returns.
    FreeCreditCertificateJob();
    ReportCompanyTest::TearDown();
  }

  // A certificate linked to an employee of its own.
  TestCertificate& AddLeaver(int number, const std::string& name) {
    auto k = std::make_unique<master::Type_Kmen_obj>();
    master::FieldBytes m = k->m();
    m.set_i32(kmen::OSCIS, number);
    // The same 100 + number that MakeCertificate gives the certificate, so both sides agree:
    // number 7 has ID 107 and its group reads "OsCis_7 [107]".
    m.set_i32(kmen::ID_ZAM, 100 + number);
    m.set_text(kmen::ADRESAULICE, "Dlouhá");
    m.set_text(kmen::ADRESACISLO, "12");
    m.set_text(kmen::ADRESAOBEC, "Brno");
    m.set_text(kmen::ADRESAPSC, "60200");
    // The one id the hook in SetUp knows. A certificate with its own item 8123 is expected to
    // print that text instead, as record 1 does with "Účetní".
    m.set_i32(kmen::PROFESE, 44);
    employees.push_back(std::move(k));
    TestCertificate& c = cv.Add(MakeCertificate(number, name));
    // The vector keeps the ownership. When it grows only the unique_ptrs move, not the employees,
    // so this pointer stays good.
    c.SetEmployee(employees.back().get());
    return c;
  }
  // Counts from 0 in the order of the AddLeaver calls, without a range check.
  master::Type_Kmen_obj& EmployeeOf(int record) { return *employees[static_cast<std::size_t>(record)]; }

  // Row i goes to slot i of the employee's deductions whatever its order says, so a test can store
  // them unsorted. The caller keeps the number of rows within the slots of the record.
  static void AddDeductions(master::Type_Kmen_obj& k, const std::vector<CreditCertificateDeduction>& rows) {
    master::FieldBytes m = k.m();
    for (std::size_t i = 0; i < rows.size(); ++i) {
      // Turns a field of a single deduction into the same field within slot i.
      const auto slot = [&](const master::Field& field) { return master::Member(kmen::SR, static_cast<int>(i), field); };
      const CreditCertificateDeduction& d = rows[i];
      m.set_u8(slot(sr::PORADI), static_cast<std::uint8_t>(d.order));
      m.set_u8(slot(sr::DRUH), static_cast<std::uint8_t>(d.kind));
      m.set_i32(slot(sr::ZUSTATEK), d.balance);
      m.set_i32(slot(sr::SAZBA), d.instalment);
      m.set_i32(slot(sr::DOSUDUHRAZENO), d.paid);
      m.set_text(slot(sr::CISDOKL), d.decision);
      m.set_i32(slot(sr::PENUSTAV), d.creditor);
    }
  }

  std::string Value(int record, int column) { return CreditCertificateItemValue(cv.list, record, column); }
  PrintOutputs Print() {
    // Declared before the scope, so it is destroyed after it: the report code never holds a host
    // that is already gone.
    PrintOutputs host;
    reportengine::ScopedReportHost scope(&host);
    PrintCreditCertificate(&cv.view, cv.list);
    return host;
  }

  // Must stay above cv: members are destroyed in reverse order, so the certificates go before the
  // employees they are linked to.
  std::vector<std::unique_ptr<master::Type_Kmen_obj>> employees;
  CertificateView cv;
};

// The texts built for the certificate's lines, over the cases each tells
// apart.
TEST_F(CreditCertificatePrint, LinesFollowTheItems) {
  // Item 19 chooses the wording of column 65004: 0, 22 and 1 each have a phrase of their own,
  // while the 5 of record 3 leaves the bare "od: ... do: ".
  auto& a = AddLeaver(7, "Novák Jan");
  // The third period date, 8107, has no 8108 beside it, so the second period prints its start and
  // "---" as its end.
  a.Set({{19, "0"}, {17, "01.02.2020"}, {8104, "15.01.2026"}, {8121, "1"}, {8105, "01.02.2020"},
         {8106, "15.01.2026"}, {8107, "01.03.2019"}, {8122, "16.01.2026"}});
  // The letter is looked up in the list of education levels: V, Z and A give texts, and the '-' of
  // record 2 gives none, leaving only the label.
  EmployeeOf(0).m().set_ch(kmen::VZDELANI, 'V');
  auto& b = AddLeaver(8, "Malá Eva");
  b.Set({{19, "22"}, {17, "01.06.2025"}, {8121, "0"}, {8105, "01.06.2025"}, {8123, "Účetní"}});
  EmployeeOf(1).m().set_ch(kmen::VZDELANI, 'Z');
  auto& c = AddLeaver(9, "Černý Ota");
  c.Set({{19, "1"}, {17, "01.01.2024"}});
  EmployeeOf(2).m().set_ch(kmen::VZDELANI, '-');
  auto& d = AddLeaver(10, "Bílá Ida");
  d.Set({{19, "5"}, {17, "01.01.2024"}});
  EmployeeOf(3).m().set_ch(kmen::VZDELANI, 'A');
  // The dotted lines to be filled in by hand: 69 dots where P405 gives no place and 37 where there
  // is no date.
  const std::string dots69(69, '.'), dots37(37, '.');
  // The spacing is part of the expectation. It is wider than that of an unused period of an
  // insured leaver ("od:  ---  do:  ---"), and here the last of the four periods keeps its
  // trailing spaces too.
  const std::string none = "od:    ---    do:    ---         ";
  struct Case {
    int record, column;
    std::string expected;
  } cases[] = {
      {0, 65001, "Dlouhá 12"},
      {0, 65002, "60200  Brno"},
      {0, 65004, "v pracovním poměru od:  01.02.2020   do:  15.01.2026"},
      {1, 65004, "na dohodu o provedení práce od:  01.06.2025   do:  "},
      {2, 65004, "na dohodu o pracovní činnosti od:  01.01.2024   do:  "},
      {3, 65004, "od: 01.01.2024 do: "},
      {0, 65012,
       "od: 01.02.2020  do: 15.01.2026     od: 01.03.2019  do:  ---     od:  ---  do:  ---     od:  ---  do:  ---"},
      {1, 65012, none + none + none + none},  // not insured: dates stored or not
      {0, 65013, "Dosažená kvalifikace: vysokoškolské doktorské vzdělání"},
      {1, 65013, "Dosažená kvalifikace: Nerelevantní"},  // the last code of the list
      {2, 65013, "Dosažená kvalifikace: "},
      {3, 65013, "Dosažená kvalifikace: bez vzdělání"},
      {0, 65014, "Druh konaných prací: Skladník"},  // the profession's text
      {1, 65014, "Druh konaných prací: Účetní"},
      {0, 65016, "Srážky ze mzdy k 31.12.2025"},  // the month before January
      {1, 65016, "Srážky ze mzdy k 28.02.2026"},  // no end: before the processing month
      {0, 65015, "V " + dots69 + " dne 16.01.2026"},
      {1, 65015, "V " + dots69 + " dne " + dots37},
      {0, kLeaverGroupKey, "OsCis_7 [107]"},
      {0, 2992, "Novák Jan"},
  };
  for (const Case& k : cases) EXPECT_EQ(Value(k.record, k.column), k.expected) << k.record << " " << k.column;
  // The company's place, and today's date when the company prints it.
  ASSERT_TRUE(params::CompanyParams().SetItemByKey("P405", "Brně"));
  ASSERT_TRUE(params::CompanyParams().SetItemByKey("P406", "1"));
  // Record 0 has a date in item 8122, and that goes before today's date even with P406 on.
  EXPECT_EQ(Value(0, 65015), "V Brně dne 16.01.2026");
  // Record 1 has no item 8122, so today's date fills in. The day changes with each run, so only
  // the beginning and the length are compared.
  const std::string today = Value(1, 65015);
  EXPECT_EQ(today.rfind("V Brně dne ", 0), 0u) << today;
  EXPECT_EQ(today.size(), std::string("V Brně dne 01.01.2026").size()) << today;
}

// The number rises by one where an order differs from the one before it, not where it is larger:
// 2, 1, 2 gives 1, 2, 3. The results fit a count that starts from a previous order of 0, which is
// why a leading 0 gets number 0.
TEST_F(CreditCertificatePrint, OrderNumbersGrowWhenTheOrderChanges) {
  struct Case {
    std::vector<int> orders, numbers;
  } cases[] = {
      {{3, 3, 5}, {1, 1, 2}},
      {{0, 4, 4}, {0, 1, 1}},  // a first order 0 keeps number 0
      {{2, 1, 2}, {1, 2, 3}},
      {{}, {}},
  };
  for (const Case& k : cases) EXPECT_EQ(DeductionOrderNumbers(k.orders), k.numbers);
}

// Of 20 open deductions the first 17 in their order print, with the kinds'
// texts, the amounts and the creditor's account; rows beyond print nothing.
TEST_F(CreditCertificatePrint, SeventeenDeductionsInTheirOrder) {
  AddLeaver(7, "Novák Jan");
  std::vector<CreditCertificateDeduction> rows;
  // The orders run against the slots: slot 0 has order 20 and slot 3 has order 17 with balance
  // 4000, which is the last one expected in print. Orders 18 to 20 fall away.
  for (int i = 0; i < 20; ++i) rows.push_back({20 - i, 1, 1000 * (i + 1), 100, 10 * i, "EX 1/26"});
  // The last slot gets order 1, so it prints first only if the rows are sorted. Kind 59 is
  // expected to have no text, and creditor 7 is the payee added below.
  rows[19] = {1, 59, 9000, 300, 1500, "Ins 5/26", 7};  // the first in order
  rows[18] = {2, 27, 8000, 200, 0, "EX 9/25", 99};      // a creditor the list lacks
  AddDeductions(EmployeeOf(0), rows);
  AddLeaver(8, "Malá Eva");  // no deductions

  payrolldata::TExtObjectListBankPrij payees(nullptr, false);
  auto payee = std::make_unique<payrolldata::Type_BankPrij_obj>(nullptr, payrolldata::Type_BankPrij_obj::Buffer{});
  payee->SetRecipientCode(7);
  payee->SetAccount("123456789");
  // Stored as a number and expected with four digits, as "/0100".
  payee->SetBankCode(100);
  (void)payees.Add(std::move(payee));

  // Value takes no payee list, so the account it is expected to return has to come from the table
  // built here beforehand.
  const TCreditDeductionTable& table = BuildCreditDeductionTable(cv.list, &payees);
  ASSERT_EQ(table.size(), 2u);
  // Each kind of value has 50 column numbers, one per printed row: 65050 is the order number of
  // row 1 and 65066 that of row 17, and the balance of row 17 is 65150 + 16 = 65166.
  struct Case {
    int column;
    std::string expected;
  } cases[] = {
      {65050, "1"}, {65100, ""}, {65150, "9000"}, {65200, "300"}, {65250, "1500"}, {65350, "Ins 5/26"},
      {65300, "123456789/0100"},
      {65051, "2"}, {65101, "Nepřednost.ex."}, {65301, ""},  // unknown creditor: no account
      {65052, "3"}, {65102, "Výživné"}, {65152, "18000"},
      {65066, "17"}, {65166, "4000"},  // the 17th in order: "Poradi" 17 of slot 4
  };
  for (const Case& k : cases) EXPECT_EQ(Value(0, k.column), k.expected) << k.column;
  // Counts the filled rows of the first employee: 17 of the 20 stored.
  int present = 0;
  for (const TCreditDeduction& d : table[0]) present += d.present;
  EXPECT_EQ(present, 17);
  // An employee without deductions gets empty texts, not zeros, in the amounts as well.
  for (int column : {65050, 65100, 65150, 65300}) EXPECT_EQ(Value(1, column), "") << column;
  EXPECT_TRUE(dialogs->saw("99"));  // the list told of the unknown code
}

// The template: its title and group, the 17 deduction bands down to 859
// and no 18th.
TEST_F(CreditCertificatePrint, TemplateHoldsSeventeenBands) {
  std::ostringstream out;
  BuildCreditCertificateLayout(out);
  // The layout is written in Windows-1250; the Czech texts below are UTF-8 and would not be found
  // without the conversion.
  const std::string t = core::ToUtf8(core::CodeTable::Windows1250, out.str());
  EXPECT_NE(t.find("Zápočtový list"), std::string::npos);
  EXPECT_NE(t.find("POTVRZENÍ  O  ZMĚNĚ  ZAMĚSTNÁNÍ"), std::string::npos);
  EXPECT_NE(t.find(LeaverCertificateColumn(kLeaverGroupKey)), std::string::npos);
  EXPECT_NE(t.find(LeaverCertificateColumn(65066)), std::string::npos);
  // 65067 would be the order number of an 18th row.
  EXPECT_EQ(t.find(LeaverCertificateColumn(65067)), std::string::npos);
  EXPECT_NE(t.find("Poradi17"), std::string::npos);
  EXPECT_EQ(t.find("Poradi18"), std::string::npos);
  EXPECT_EQ(t.find(".jpg"), std::string::npos);
  // The band names jump after the sixth: rows 1 to 6 are row + 31 (32 to 37) and rows 7 to 17 are
  // row + 45 (52 to 62).
  EXPECT_EQ(DeductionBand(1), "CtsRad32");
  EXPECT_EQ(DeductionBand(6), "CtsRad37");
  EXPECT_EQ(DeductionBand(7), "CtsRad52");
  EXPECT_EQ(DeductionBand(17), "CtsRad62");
  EXPECT_EQ(DeductionTextRow(9), "CtsR09");
  EXPECT_EQ(DeductionTextRow(17), "CtsR17");
}

// One page per employee with his lines and deductions; the PDF reads back.
TEST_F(CreditCertificatePrint, OnePagePerEmployeeAndThePdfReadsBack) {
  auto& a = AddLeaver(7, "Novák Jan");
  a.Set({{19, "0"}, {17, "01.02.2020"}, {8104, "15.01.2026"}});
  AddDeductions(EmployeeOf(0), {{1, 1, 24000, 2000, 6000, "EX 1/26"}});
  AddLeaver(8, "Malá Eva");
  PrintOutputs out = Print();
  // The outer vector has one entry per output and the inner one per page, so this is a single job
  // with two pages.
  ASSERT_EQ(out.pages.size(), 1u);
  ASSERT_EQ(out.pages[0].size(), 2u);
  const auto& first = out.pages[0][0];
  EXPECT_TRUE(PageHas(first, "POTVRZENÍ  O  ZMĚNĚ  ZAMĚSTNÁNÍ"));
  EXPECT_TRUE(PageHas(first, "Novák Jan"));
  EXPECT_FALSE(PageHas(first, "Malá Eva"));
  EXPECT_TRUE(PageHas(first, "Zkušební firma s.r.o."));
  EXPECT_TRUE(PageHas(first, "Srážky ze mzdy k 31.12.2025"));
  EXPECT_TRUE(PageHas(first, "Výživné"));
  EXPECT_TRUE(PageHas(first, "EX 1/26"));
  EXPECT_TRUE(PageHas(out.pages[0][1], "Malá Eva"));
  // The deduction of the first employee must not carry over to the next page.
  EXPECT_FALSE(PageHas(out.pages[0][1], "EX 1/26"));

  ASSERT_EQ(out.pdfs.size(), 1u);
  const std::string pdf = ::testing::TempDir() + "credit_certificate.pdf";
  // Binary mode keeps the PDF's bytes as they are. The temporary stream closes at the end of the
  // statement, so the file is complete before qpdf opens it.
  std::ofstream(pdf, std::ios::binary) << out.pdfs[0];
  const auto check = testsupport::RunTool({"qpdf", "--check", pdf});
  EXPECT_EQ(check.exit_code, 0) << check.output;
  const auto text = testsupport::RunTool({"pdftotext", "-layout", pdf, "-"});
  ASSERT_EQ(text.exit_code, 0) << text.output;
  // The page groups the thousands ("24 000"), unlike Value, which gives amounts as plain digits.
  for (const char* e : {"Novák Jan", "Malá Eva", "24 000", "Zaměstnavatel:", "podpis a razítko organizace"})
    EXPECT_NE(text.output.find(e), std::string::npos) << e << "\n" << text.output;
}

TEST_F(CreditCertificatePrint, NothingChosenOrNoViewPrintsNothing) {
  PrintOutputs out = Print();
  EXPECT_TRUE(out.pages.empty());
  EXPECT_TRUE(dialogs->saw("Výběru neodpovídají žádné položky."));
  AddLeaver(7, "Novák Jan");
  PrintOutputs host;
  {
    reportengine::ScopedReportHost scope(&host);
    // The list has a certificate by now, so the missing view alone must stop the print.
    PrintCreditCertificate(nullptr, cv.list);
  }
  EXPECT_TRUE(host.pages.empty());
  EXPECT_TRUE(dialogs->saw("Interní chyba při vytváření sestavy - iETIF=nil"));
}

}  // namespace
}  // namespace pel::reports
