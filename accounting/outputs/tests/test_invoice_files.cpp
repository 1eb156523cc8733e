// The invoice files of format 51: their records, the 990-record limit, the
// balancing record and the removal of an earlier run's files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "accounting/outputs/invoice_files.h"
#include "accounting/outputs/output_dispatch.h"
#include "accounting/outputs/tests/iconv_check.h"
#include "accounting/outputs/tests/output_fixture.h"
#include "testsupport/fixtures/outside_tool.h"
#include "core/codepages/code_pages.h"
#include "samples/TempDir.h"

using namespace pel;
using namespace pel::accounting;
using namespace pel::accounting::outputs;
using namespace pel::accounting::outputs::testing;

namespace {

namespace fs = std::filesystem;

// Returns the records without their CRLF, read in binary mode so that offsets count stored bytes.
// The closing CRLF adds no empty line, and a file that cannot be opened gives an empty list, which
// the tests' size checks catch.
std::vector<std::string> InvoiceFilesLines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::vector<std::string> lines;
  for (std::size_t from = 0; from < bytes.size();) {
    const std::size_t end = bytes.find("\r\n", from);
    lines.push_back(bytes.substr(from, end - from));
    from = end + 2;
  }
  return lines;
}

// Knows one payee, code 5, and one insurer, 111, that leads to it. Any other code gives an empty
// optional, which is how the tests reach the records with a blank payee.
class PayeeServices : public ScriptedServices {
 public:
  std::optional<Payee> LookupPayee(int code) override {
    if (code != 5) return std::nullopt;
    Payee p;
    // The blanks are deliberate input: the records must show this account as 19-1234567 and the
    // variable symbol as 42 set to the right of its ten places.
    p.prefix = "    19";
    p.number = "   1234567";
    p.variable_symbol = " 42 ";
    p.constant_symbol = "0558";
    p.bank_code = 800;
    return p;
  }
  std::vector<int> SocialLevyRecipients() override { return social; }
  std::optional<int> InsurerPayeeCode(int insurer) override {
    return insurer == 111 ? std::optional<int>(5) : std::nullopt;
  }
  std::vector<int> social;
};

struct InvoiceMonth {
  InvoiceMonth() : settings(May2026(51)) {
    // December makes the due date cross the year: the records carry 22.01.2027 beside a heading
    // for 12/2026.
    settings.month = 12;
    settings.accounting_dir = dir.make_dir("ucto");
    settings.report_dir = dir.make_dir("ses");
  }
  void Run() { WriteOutputsByFormat(settings, lists, services, window); }
  // The name is appended without a separator, so accounting_dir must end with one.
  std::string Path(const std::string& name) const { return settings.accounting_dir + name; }

  pel::samples::TempDir dir;
  OutputSettings settings;
  PostingLists lists;
  PayeeServices services;
  MessageLines window;
};

// Puts together the 362 characters of one expected record from the parts that vary. Arguments must
// come at full width, since nothing is padded here: 5 for the centre, 10 for the activity, 15 for
// the amount, 64 for the text. That puts the amount at offset 45, the text at 77, the account at
// 169, the bank text at 190, the variable symbol at 208, the bank code at 239 and the payee at
// 244, which are the offsets the tests cut at.
std::string Record(const std::string& side, const std::string& centre, const std::string& activity,
                   const std::string& amount, const std::string& text, const std::string& account,
                   const std::string& bank_text, const std::string& variable, const std::string& constant,
                   const std::string& bank_code, const std::string& payee_account) {
  const std::string zero = "000000000000.00";
  return side + " " + centre + " " + activity + " 0000 " + zero + " " + amount + " " + zero + " " + text + " " +
         std::string(10, ' ') + " " + zero + " " + account + " 22.01.2027 02 " + bank_text + "        0 " +
         variable + " " + constant + " " + std::string(10, ' ') + " " + bank_code + " " + payee_account + " " +
         std::string(64, ' ') + "      0 " + std::string(13, ' ');
}

TEST(AccountingInvoiceFiles, RecordsOfAWagePostingAndTheInsurerCredit) {
  InvoiceMonth m;
  auto wage = MakePosting(521100, 10, 0, "Mzda č.");
  // Centre 12, Vykon 5 and OsUc 77 come back in the record as 00012, 005 and, in the place of the
  // variable symbol, 77.
  wage.NaklS = 12, wage.Vykon = 5, wage.OsUc = 77;
  auto insurer = MakePosting(336100, 0, 4, "");
  // The last three digits name the insurer: 1000111 leads to insurer 111 and so to payee 5, and
  // 1000201 below to the unknown 201.
  insurer.OsUc = 1000111;
  auto refund = MakePosting(521100, -3, 0, "Vratka");
  m.lists.wage_items = std::vector{wage, insurer, refund};
  m.Run();
  const auto lines = InvoiceFilesLines(m.Path("FAKTURY1.TXT"));
  // The heading, one record for each of the three postings and the balancing record.
  ASSERT_EQ(lines.size(), 5U);
  EXPECT_EQ(lines[0], "H 9999   93100012 31.12.2026 31.12.2026 31.12.2026" + std::string(103, ' ') +
                          "MZDY ZA MESIC 12/2026");
  // A debit is written as P 0001 and a credit as P 0002. The text loses its accents, and its 7
  // characters are filled up to 64.
  EXPECT_EQ(lines[1], Record("P 0001", "00012", "005       ", "          10.00", "Mzda c." + std::string(57, ' '),
                             "521100", std::string(8, ' '), "        77", "038     ", "   0", std::string(32, ' ')));
  EXPECT_EQ(lines[1].size(), 362U);
  EXPECT_EQ(lines[2], Record("P 0002", "00000", std::string(10, ' '), "           4.00", std::string(64, ' '),
                             "336100", "41197518", "  12345678", "558     ", " 800",
                             "19-1234567" + std::string(22, ' ')));
  // A negative debit is a credit record of the amount; debit 10, credit 4 + 3.
  EXPECT_EQ(lines[3].substr(0, 6), "P 0002");
  EXPECT_EQ(lines[3].substr(45, 15), "           3.00");
  // The balancing record comes last and without a centre. Debits exceed credits by 10 - 7 = 3, so
  // it is a credit of 3.
  EXPECT_EQ(lines[4].substr(0, 12), "P 0002 00000");
  EXPECT_EQ(lines[4].substr(45, 15), "           3.00");
  EXPECT_EQ(lines[4].substr(169, 6), "395100");
  EXPECT_TRUE(m.window.Lines().empty() || m.window.Lines().back().style != LineStyle::Error);

  // An insurer whose payee is unknown keeps a blank payee and is listed once.
  InvoiceMonth unknown;
  auto other = insurer;
  other.OsUc = 1000201;
  // Two postings of the same insurer, so that a message given for each posting would be counted
  // twice.
  unknown.lists.wage_items = std::vector{other, other};
  unknown.Run();
  int listed = 0;
  for (const auto& line : unknown.window.Lines())
    listed += line.text == "Nenalezen příjemce platby zdravotní pojišťovny 201" ? 1 : 0;
  EXPECT_EQ(listed, 1);
  EXPECT_EQ(InvoiceFilesLines(unknown.Path("FAKTURY1.TXT"))[1].substr(244, 32), std::string(32, ' '));
}

TEST(AccountingInvoiceFiles, The990thRecordClosesTheFileAndEarlierFilesGo) {
  InvoiceMonth m;
  // The run must clear numbered files beyond those it writes itself, and in lower case too.
  // FAKTURYX.TXT has no number and has to survive.
  for (const char* old : {"FAKTURY1.TXT", "FAKTURY12.TXT", "faktury3.txt"})
    pel::samples::write_file_at(m.Path(old), "old");
  pel::samples::write_file_at(m.Path("FAKTURYX.TXT"), "kept");
  // One posting more than a file takes, each with a debit of 10.
  std::vector<payrolldata::TWVetaUcSes> postings(991, MakePosting(521100, 10, 0));
  m.lists.wage_items = postings;
  m.Run();
  const auto first = InvoiceFilesLines(m.Path("FAKTURY1.TXT"));
  // The balancing record comes on top of the 990 and does not count towards them. It credits what
  // this file alone debited, 990 * 10 = 9900.
  ASSERT_EQ(first.size(), 1 + 990 + 1U);
  EXPECT_EQ(first.back().substr(45, 15), "        9900.00");
  EXPECT_EQ(first.back().substr(0, 6), "P 0002");
  const auto second = InvoiceFilesLines(m.Path("FAKTURY2.TXT"));
  // The second file starts again with its own heading and holds the 991st posting and a balancing
  // credit of 10.
  ASSERT_EQ(second.size(), 3U);
  EXPECT_EQ(second[1].substr(45, 15), "          10.00");
  EXPECT_FALSE(fs::exists(m.Path("FAKTURY12.TXT")));
  EXPECT_FALSE(fs::exists(m.Path("faktury3.txt")));
  EXPECT_TRUE(fs::exists(m.Path("FAKTURYX.TXT")));
  // The listing goes to the report folder, not beside the invoices.
  EXPECT_TRUE(fs::exists(m.settings.report_dir + kListingFileName));
}

TEST(AccountingInvoiceFiles, BalancedFileHasNoBalancingRecord) {
  InvoiceMonth m;
  // One posting with both amounts makes two records, a debit and a credit of 10. With the heading
  // that is three lines, and a fourth would be a needless balancing record.
  m.lists.wage_items = std::vector{MakePosting(521100, 10, 10)};
  m.Run();
  EXPECT_EQ(InvoiceFilesLines(m.Path("FAKTURY1.TXT")).size(), 3U);
}

TEST(AccountingInvoiceFiles, SocialLevyWithoutRecipientsIsToldNotDropped) {
  InvoiceMonth m;
  auto levy = MakePosting(524100, 900, 0, "Sociální");
  // In a wage posting an OsUc of 1 leads to the social levy, whose payee comes from
  // SocialLevyRecipients; that list is empty in this first month.
  levy.OsUc = 1;
  m.lists.wage_items = std::vector{levy};
  m.Run();
  // Only the heading is left. The levy was not written, so there is no difference to balance
  // either.
  EXPECT_EQ(InvoiceFilesLines(m.Path("FAKTURY1.TXT")).size(), 1U);
  ASSERT_FALSE(m.window.Lines().empty());
  EXPECT_EQ(m.window.Lines().back().text,
            "Prázdný seznam odvodů sociálního pojištění, nezapsáno na fakturu: Sociální 900 0 Kč");
  EXPECT_EQ(m.window.Lines().back().style, LineStyle::Error);

  InvoiceMonth paid;
  // The same levy with a recipient is written: heading, debit of 900 and balancing credit.
  paid.services.social = {5};
  paid.lists.wage_items = std::vector{levy};
  paid.Run();
  const auto lines = InvoiceFilesLines(paid.Path("FAKTURY1.TXT"));
  ASSERT_EQ(lines.size(), 3U);
  EXPECT_EQ(lines[1].substr(190, 8), "3333    ");
}

// Adds the deductions, the taxes and the table of kinds to the payees above. Each kind has a name
// and the account it is credited to; a kind outside the table, such as 60 in the test, gives no
// record.
class DeductionServices : public PayeeServices {
 public:
  std::vector<InvoiceDeduction> InvoiceDeductions() override { return deductions; }
  std::vector<InvoiceTax> InvoiceTaxes() override { return taxes; }
  InvoiceDeductionTable InvoiceDeductionKinds() override {
    InvoiceDeductionTable t;
    t.kinds = {{1, {"Výživné", 379100}},     {16, {"Pojistné", 379200}}, {19, {"Zdravotní", 336200}},
               {23, {"Důchodové", 342300}},  {51, {"Deponované", 379500}}};
    // The two accounts for the debit side, told apart by the employee type of the deduction.
    t.employees_account = 379000;
    t.partners_account = 379300;
    return t;
  }
  std::vector<InvoiceDeduction> deductions;
  std::vector<InvoiceTax> taxes;
};

TEST(AccountingInvoiceFiles, DeductionsAreCreditedByKindAndDebitedByEmployeeType) {
  InvoiceMonth m;
  // Handed to WriteOutputsByFormat directly, because InvoiceMonth::Run takes the fixture's own
  // services, which have no deductions.
  DeductionServices services;
  // Code 7 stands first but has no payee here; the record of kind 23 is still expected to carry
  // the account of payee 5.
  services.social = {7, 5};
  // The two deductions of kind 16 must end in one record of 200 + 100 = 300, with the 100 of
  // employee type 3 debited to the partners' account. Insurer code 1111 must find insurer 111. The
  // unknown kind and the zero amounts leave no trace.
  services.deductions = {
      {.kind = 1, .amount = 500, .creditor_pays = true, .creditor_code = 5, .document = "DOK1",
       .centre = 12, .variable_symbol = 777},
      {.kind = 16, .amount = 200},
      {.kind = 16, .amount = 100, .employee_type = 3},
      {.kind = 19, .amount = 300, .insurer_code = 1111},
      // A deposited deduction paid by the creditor: its credit is turned
      // and the ordinary kind takes it back.
      {.kind = 51, .amount = 250, .creditor_pays = true, .creditor_code = 5, .document = "DOK2",
       .centre = 3, .variable_symbol = 9},
      {.kind = 60, .amount = 999},  // no kind of the invoices
      {.kind = 1, .amount = 0},
  };
  services.taxes = {{.kind = 23, .amount = 400}, {.kind = 23, .amount = 0}};
  // No wage postings: the deduction part closes the file alone.
  WriteOutputsByFormat(m.settings, m.lists, services, m.window);
  const auto lines = InvoiceFilesLines(m.Path("FAKTURY1.TXT"));
  // The parts of a record this test compares; the loop below cuts them out at the offsets that
  // Record produces.
  struct Expected {
    std::string side, centre, amount, account, bank_text, variable, constant, bank_code, payee, document;
  };
  const std::string none(32, ' '), blank(8, ' '), no_doc(10, ' '), zero = "         0";
  const std::string payee = "19-1234567" + std::string(22, ' ');
  // The order matters as well: deductions paid to a creditor first, then the sums by kind, the
  // tax, the two debits and the balancing record. The credits are 500 - 250 + 250 + 300 + 300 +
  // 400 = 1500.
  const Expected expected[] = {
      // The creditor's account and document, the deduction's own centre
      // and variable symbol.
      {"P 0002", "00012", "         500.00", "379100", blank, "       777", "038     ", " 800", payee, "DOK1      "},
      {"P 0002", "00003", "        -250.00", "379500", blank, "         9", "038     ", "   0", none, no_doc},
      {"P 0002", "00003", "         250.00", "379100", blank, "        42", "038     ", " 800", payee, "DOK2      "},
      // The closing records keep the centre the last deduction left.
      {"P 0002", "00003", "         300.00", "379200", blank, zero, "038     ", "   0", none, no_doc},
      {"P 0002", "00003", "         300.00", "336200", "41197518", "  12345678", "558     ", " 800", payee, no_doc},
      {"P 0002", "00003", "         400.00", "342300", "2222    ", "        42", "558     ", " 800", payee, no_doc},
      {"P 0001", "00000", "        1150.00", "379000", blank, zero, "038     ", "   0", none, no_doc},
      {"P 0001", "00000", "         100.00", "379300", blank, zero, "038     ", "   0", none, no_doc},
      // Credits 1500 against debits 1250.
      {"P 0001", "00000", "         250.00", "395100", blank, zero, "038     ", "   0", none, no_doc},
  };
  // Fatal on purpose: the loop reads lines[i + 1] and would run past the end of a shorter file.
  ASSERT_EQ(lines.size(), 1 + std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    const Expected& e = expected[i];
    const std::string& l = lines[i + 1];
    // Checked before the cuts, because substr throws when its start lies beyond the end of the
    // line.
    ASSERT_EQ(l.size(), 362U);
    EXPECT_EQ(l.substr(0, 6), e.side);
    EXPECT_EQ(l.substr(7, 5), e.centre);
    EXPECT_EQ(l.substr(45, 15), e.amount);
    EXPECT_EQ(l.substr(169, 6), e.account);
    EXPECT_EQ(l.substr(190, 8), e.bank_text);
    EXPECT_EQ(l.substr(208, 10), e.variable);
    EXPECT_EQ(l.substr(219, 8), e.constant);
    EXPECT_EQ(l.substr(228, 10), e.document);
    EXPECT_EQ(l.substr(239, 4), e.bank_code);
    EXPECT_EQ(l.substr(244, 32), e.payee);
  }
  // The text is the name of the kind, without its accents.
  EXPECT_EQ(lines[1].substr(77, 7), "Vyzivne");

  // An insurer without a payee keeps a blank payee and is told.
  InvoiceMonth unknown;
  // The same services object is used again, so the earlier deductions are replaced and the taxes
  // cleared; otherwise their records would be mixed in.
  services.deductions = {{.kind = 19, .amount = 80, .insurer_code = 205}};
  services.taxes.clear();
  WriteOutputsByFormat(unknown.settings, unknown.lists, services, unknown.window);
  const auto insurer = InvoiceFilesLines(unknown.Path("FAKTURY1.TXT"));
  // The heading, the insurer's credit of 80 and the debit of 80 on the employees' account. They
  // balance, so nothing follows.
  ASSERT_EQ(insurer.size(), 3U);
  EXPECT_EQ(insurer[1].substr(190, 8), "47672234");
  EXPECT_EQ(insurer[1].substr(244, 32), std::string(32, ' '));
  bool told = false;
  for (const auto& line : unknown.window.Lines())
    told = told || line.text == "Nenalezen příjemce platby zdravotní pojišťovny 205";
  EXPECT_TRUE(told);
}

}  // namespace

namespace {

// The third value of a payee is the code of its payer. Payee 5 leads to payer 2 and payee 7 to
// payer 3, while payee 6 names payer 9, which does not exist.
class BankServices : public ScriptedServices {
 public:
  std::optional<Payee> LookupPayee(int code) override {
    if (code == 5) return Payee{"    19", "   1234567", 2, " 42 ", " 558", "   9", 800};
    if (code == 6) return Payee{"      ", "1234567890", 9, "", "", "", 100};
    if (code == 7) return Payee{"", "77", 3, "", "", "SP", 300};
    return std::nullopt;
  }
  std::optional<Payer> LookupPayer(int code) override {
    if (code == 2) return Payer{" 35", "  99", "0300"};
    if (code == 3) return Payer{"", "12", "0100"};
    return std::nullopt;
  }
  std::vector<DeductionPayment> Deductions() override { return deductions; }
  std::vector<LevyPayment> LevyPayments() override { return levies; }
  std::vector<DeductionPayment> deductions;
  std::vector<LevyPayment> levies;
};

TEST(AccountingBankPaymentList, PaymentsOfDeductionsAndLeviesInKamenicky) {
  pel::samples::TempDir dir;
  OutputSettings s = May2026(56);
  s.month = 3;
  s.accounting_dir = dir.make_dir("ucto");
  s.report_dir = dir.make_dir("ses");
  BankServices services;
  // Of the four deductions only the first becomes a line. The second has no payer and must be
  // reported, the third has no payee code and the fourth no amount; the levy with code 0 is left
  // out in the same way.
  services.deductions = {{5, 1500, "Exekuce č.1"}, {6, 10, "x"}, {0, 5, "none"}, {5, 0, "zero"}};
  services.levies = {{7, 300}, {0, 99}};
  PostingLists lists;
  lists.wage_items = std::vector{MakePosting(521, 10, 331)};
  MessageLines window;
  WriteOutputsByFormat(s, lists, services, window);
  const std::string file = [&] {
    std::ifstream in(s.accounting_dir + "MZBANK03.CSV", std::ios::binary);
    return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }();
  // With a prefix the number is filled to ten digits behind it: 35 and 99 give 350000000099, 19
  // and 1234567 give 190001234567. Without one it stands alone, as 12 and 77 do. The deduction
  // brings its own text, whereas the levy shows the payee's SP.
  EXPECT_EQ(core::ToUtf8(core::CodeTable::Kamenicky, file),
            "2026;3;350000000099;0300;190001234567;800;42;558;Exekuce č.1;1500.00;22106\r\n"
            "2026;3;12;0100;77;300;;;SP;300.00;22106\r\n");
  // The payee 6 has no payer: told, not silently left out.
  bool told = false;
  for (const auto& line : window.Lines())
    told = told || line.text == "Platba bez plátce nezapsána do seznamu plateb: kód příjemce 6, 10 Kč";
  EXPECT_TRUE(told);
}

TEST(AccountingBankPaymentList, NoDeductionsNoFile) {
  pel::samples::TempDir dir;
  OutputSettings s = May2026(56);
  s.accounting_dir = dir.make_dir("ucto");
  s.report_dir = dir.make_dir("ses");
  BankServices services;
  // A levy with a known payee and payer, so that only the empty list of deductions can be the
  // reason for the absent file.
  services.levies = {{7, 300}};
  PostingLists lists;
  lists.wage_items = std::vector{MakePosting(521, 10, 331)};
  MessageLines window;
  WriteOutputsByFormat(s, lists, services, window);
  EXPECT_FALSE(fs::exists(s.accounting_dir + "MZBANK05.CSV"));
}

}  // namespace

namespace {

// The batch of format 52 as a dBASE reader takes it: one header record with
// the designation, and the posting lines beside it.
TEST(AccountingImportBatch, HeaderFileHoldsOneRecordWithTheDesignation) {
  pel::samples::TempDir dir;
  OutputSettings s = May2026(52);
  s.accounting_dir = dir.make_dir("ucto");
  s.report_dir = dir.make_dir("ses");
  ScriptedServices services;
  // The blanks around the designation must be gone in both files.
  services.answers = {std::string(" DÁVKA7 ")};
  PostingLists lists;
  lists.wage_items = std::vector{MakePosting(311100, 1234, 331100), MakePosting(311100, 5, 331100)};
  MessageLines window;
  // An old file under the same name must be replaced as a whole: the three letters in it are no
  // table, and the reader would fail on them.
  pel::samples::write_file_at(s.accounting_dir + "MZUCE05.DBF", "old");
  WriteOutputsByFormat(s, lists, services, window);
  // An independent dBASE reader opens the file, so the test does not rely on the suite's own idea
  // of the format. Strict decoding turns a byte that is not valid Windows-1250 into a failure, and
  // an empty MENA is printed as a hyphen.
  const std::string script =
      "import sys, dbfread\n"
      "t = dbfread.DBF(sys.argv[1], encoding='cp1250', char_decode_errors='strict')\n"
      "print(t.header.dbversion, len(t.fields))\n"
      "for r in t:\n"
      "    print(r['DATUM_VYST'], r['DOKLAD_1'], r['POPIS_TEXT'], r['F_POZN_1'], r['MENA'] or '-')\n";
  const auto r = pel::testsupport::RunTool({pel::testsupport::kSystemPython, "-c", script,
                                            s.accounting_dir + "MZUCE05.DBF"});
  ASSERT_EQ(r.exit_code, 0) << r.output;
  // The date is the fixture's today, 28.12.2026, not a day of the posting month. A second record
  // in the table would add another line to this output.
  EXPECT_EQ(r.output, "131 65\n2026-12-28 DÁVKA7 Importní dávka z mezd Importní dávka z mezd -\n");
  const std::string batch = [&] {
    std::ifstream in(s.accounting_dir + "MZUCE05.DBX", std::ios::binary);
    return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }();
  // One line of 130 bytes and its CRLF for each of the two postings, 264 bytes in all.
  EXPECT_EQ(batch.size(), 2 * (130 + 2U));
  // The first field is 12 bytes wide: the six letters of the designation, with Á as one byte, and
  // six blanks.
  EXPECT_EQ(Iconv(batch.substr(0, 12), "CP1250"), "DÁVKA7      ");
}

}  // namespace
