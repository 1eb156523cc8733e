// The lines of each format family for single postings, column by column.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <string>
#include <vector>

#include "accounting/engine/posting_model.h"
#include "accounting/outputs/record909.h"
#include "records/layouts/rec909.h"
#include "accounting/outputs/tests/iconv_check.h"
#include "accounting/outputs/tests/output_fixture.h"
#include "core/codepages/code_pages.h"
#include "samples/TempDir.h"

using namespace pel;
using namespace pel::accounting;
using namespace pel::accounting::outputs;
using namespace pel::accounting::outputs::testing;

namespace {

// The expected literals are UTF-8 like this source, while the lines compared with them hold
// Windows-1250 bytes, so a text with Czech letters must be converted before a byte-for-byte
// comparison.
std::string W1250(const std::string& utf8) { return core::FromUtf8(core::CodeTable::Windows1250, utf8); }

TEST(AccountingOutputLayouts, ControlLineIsWrittenForEveryPostingInPcLatin2) {
  Harness h(26);
  auto p = MakePosting(521100, 1000, 0, "Mzda hrubá");
  // Each column gets a value of its own, so two exchanged columns would show. The blanks before
  // ABČ are dropped and the text is then filled up to ten characters, Doklad to twelve and the
  // title to thirty.
  p.Druh = 12, p.Vykon = 5, p.NaklS = 120, p.OsUc = 77, p.FaktH = 850, p.PKj = "   ABČ", p.KmenS = 44;
  p.Doklad = "D1";
  h.Write(2, p);
  // Format 26 has no posting lines of its own here: only the control line.
  ASSERT_EQ(h.ctx.control_lines.size(), 1U);
  EXPECT_TRUE(h.ctx.main_lines.empty());
  // Read back as CP852 the line gives the UTF-8 literal, which proves the step from the working
  // copy's Windows-1250 to PC Latin 2. The widths hold because each letter is a single byte in
  // both code pages.
  EXPECT_EQ(Iconv(h.ctx.control_lines[0], "CP852"),
            "521100;  12;       5;   120;    77;     850;      1000;         0;ABČ       ;    44;D1          ;"
            "Mzda hrubá                    ");
}

// The debit of -150 becomes 15000 hundredths with the sign behind the digits, followed by MD as
// the side. FaktH 850 comes out as 9, that is 8.50 rounded to a whole number, while format 23
// further down prints 850 itself.
TEST(AccountingOutputLayouts, OneSidedFixedRecordsCarrySignSideAndHundredths) {
  Harness h(24);
  auto p = MakePosting(521100, -150, 0);
  p.NaklS = 120, p.PKj = "       ABC", p.Druh = 12, p.FaktH = 850, p.Doklad = "DOK1", p.KmenS = 44;
  h.Write(2, p);
  ASSERT_EQ(h.ctx.main_lines.size(), 1U);
  EXPECT_EQ(h.ctx.main_lines[0], "2   3 5521100   120ABC          12       15000-MD     9DOK1            44");
  EXPECT_EQ(h.ctx.main_lines[0].size(), 73U);

  struct Case {
    int code;
    std::string line;
  };
  const std::vector<Case> cases = {
      // 28: the centre with a leading 0, right-aligned; the home centre left-aligned.
      {28, "2   3 5521100  0120ABC          12       15000-MD     9DOK1        044   "},
      // 20 and 29: characters 3-6 of the centre, the home centre in 4.
      {29, "2   3 5521100 120ABC          12       15000-MD     9DOK1          44"},
      // 23: both amounts, the group only in pass 1.
      {23, "2   3 5521100 120ABC           0    -15000         0    850DOK1          44"},
  };
  for (const Case& c : cases) {
    // Lines gather in the context for as long as it lives, so each code needs a fresh harness for
    // its line to be the first and single one.
    Harness k(c.code);
    k.Write(2, p);
    ASSERT_EQ(k.ctx.main_lines.size(), 1U) << c.code;
    EXPECT_EQ(k.ctx.main_lines[0], c.line) << c.code;
  }
}

// A credit of 123456789 is 12345678900 in hundredths, eleven digits for the ten columns 35-44. The
// number is written uncut, so the line grows to 77 characters and everything behind the amount
// moves right by one; the warning is the one sign of that. Doklad ABCDE, in contrast, is cut to
// ABC.
TEST(AccountingOutputLayouts, FamilyFourCreditOverTenDigitsWarnsAndIsWrittenWhole) {
  Harness h(44);
  auto p = MakePosting(331000, 0, 123456789);
  p.PKj = "  X", p.Doklad = "ABCDE", p.Vykon = 7, p.OsUc = 12;
  h.Write(3, p);
  ASSERT_EQ(h.services.warnings.size(), 1U);
  EXPECT_EQ(h.services.warnings[0], "Chyba: Pozice 35-44; Údaj KčsD je delší:12345678900");
  EXPECT_EQ(h.ctx.main_lines[0], "3   3 5331000     0         X    012345678900+D      0ABC           0 7    12");

  // The counterpart within the width: 250 gives 25000, right-aligned in ten columns from offset
  // 34, then the sign and the side. The line keeps its regular 76 characters and no warning is
  // raised.
  Harness d(44);
  d.Write(3, MakePosting(331000, 250, 0));
  EXPECT_EQ(d.ctx.main_lines[0].size(), 76U);
  EXPECT_EQ(d.ctx.main_lines[0].substr(34, 13), "     25000+MD");
  EXPECT_TRUE(d.services.warnings.empty());
}

// The first column depends on the centre: 140012345 gives 1400, 149500000 gives 1495, and the
// short 99999 gives 1495 as well. The second column is 40 for a debit and 50 for a credit.
TEST(AccountingOutputLayouts, TabLinesChooseTheKeyTextByTheCentre) {
  struct Case {
    int code;
    std::int32_t centre, debit, credit;
    std::string line;
  };
  // A negative amount changes sides and loses its sign: the credit of -80 is written as 40 with
  // 80, the debit of -300 as 50 with 300. Format 22 also leaves the activity column empty although
  // Vykon is 5.
  const std::vector<Case> cases = {
      {21, 140012345, 700, 0, "1400\t40\t521\t140012345\t5\t700"},
      {21, 149500000, 0, 80, "1495\t50\t521\t149500000\t5\t80"},
      {21, 99999, 0, -80, "1495\t40\t521\t99999\t5\t80"},
      {22, 99999, -300, 0, "1495\t50\t521\t99999\t\t300"},
  };
  for (const Case& c : cases) {
    Harness h(c.code);
    auto p = MakePosting(521, c.debit, c.credit);
    p.NaklS = c.centre, p.Vykon = 5;
    h.Write(2, p);
    ASSERT_EQ(h.ctx.main_lines.size(), 1U);
    EXPECT_EQ(h.ctx.main_lines[0], c.line) << c.centre;
  }
}

TEST(AccountingOutputLayouts, SemicolonLinesOfFormat25StarEmptyValues) {
  Harness h(25);
  auto deduction = MakePosting(336, 100, 0);
  // Twelve blanks must count as an empty document, so no column may show them; the text columns
  // carry a star instead.
  deduction.Doklad = std::string(12, ' ');
  h.Write(3, deduction);
  auto wage = MakePosting(521, 900, 40, "Mzda č.");
  wage.NaklS = 12;
  h.Write(2, wage);
  h.Write(9, wage);  // no line outside the three passes
  ASSERT_EQ(h.ctx.main_lines.size(), 2U);
  // The pass decides where the amounts go. In pass 3 the debit of 100 stands in the second column
  // and the ninth is 0.00; in pass 2 the second column holds the credit of 40 and the ninth the
  // debit as 900.00.
  EXPECT_EQ(h.ctx.main_lines[0], "336;100;0;0;*;*;*;*;0.00;Mzda;28.12.2026");
  EXPECT_EQ(Iconv(h.ctx.main_lines[1], "CP852"), "521;40;12;0;*;*;*;*;900.00;Mzda č.;28.12.2026");
}

TEST(AccountingOutputLayouts, BlockedRecordsCloseTheBlockAtLine999) {
  Harness h(30);
  h.ctx.line_number = 997;
  // In this family the third argument is the credit account and not an amount: 521 appears in the
  // account column of the second line, and both lines carry the 100 of the debit as 10000
  // hundredths.
  auto p = MakePosting(331, 100, 521);
  p.PKj = std::string(10, ' ');
  h.Write(2, p);
  ASSERT_EQ(h.ctx.main_lines.size(), 3U);
  EXPECT_EQ(h.ctx.main_lines[0],
            "MZ0001998" "331    " " 305" + std::string(20, ' ') + "  " + "         10000" + "             0");
  EXPECT_EQ(h.ctx.main_lines[0].size(), 70U);
  EXPECT_EQ(h.ctx.main_lines[1], "MZ0001999" + std::string(9, ' ') + "05" + std::string(20, ' ') +
                                     "         10000" + "             0");
  EXPECT_EQ(h.ctx.main_lines[2], "MZ0002  1" "521    " " 305" + std::string(20, ' ') + "             0" +
                                     "         10000");
  // The trailer set both totals back to 0, so the new block's credit total holds just the 10000
  // written after it.
  EXPECT_EQ(h.ctx.block_number, 2);
  EXPECT_EQ(h.ctx.block_credit_total, 10000);

  Harness c(36);
  auto centred = MakePosting(331, 1, 521);
  centred.PKj = std::string(10, ' ');
  // The centre stands on the credit line alone, and the debit line is blank in the same ten
  // columns. From 123456 the last five digits remain, left-aligned.
  centred.NaklS = 123456;
  centred.Druh = 100;
  c.Write(2, centred);
  EXPECT_EQ(c.ctx.main_lines[0].substr(20, 10), std::string(10, ' '));
  EXPECT_EQ(c.ctx.main_lines[1].substr(20, 10), "23456     ");
}

// Four formats of the family that write text lines instead of blocks. Accounts are split in
// different ways: format 34 writes 331 as .331 and 521100 as 521.100, format 35 writes 331 100/521
// 100.
TEST(AccountingOutputLayouts, FamilyThreeSemicolonAndValueLines) {
  Harness f34(34);
  f34.ctx.document_designation = "7.5.2026";
  f34.Write(2, MakePosting(331, 2500, 521100));
  EXPECT_EQ(f34.ctx.main_lines[0], "7.5.2026;MZDY_202605_001;Mzda;2500;2500;.331;521.100;;;MZDY 05-26;");

  Harness f31(31);
  f31.ctx.document_designation = "20260507";
  f31.Write(2, MakePosting(331, 0, 521100));  // only a credit: nothing
  auto p = MakePosting(331, 40, 521100, "A&B");
  p.NaklS = 12, p.Vykon = 3;
  f31.Write(2, p);
  // The posting without an amount adds nothing here, and the second posting gives two lines: one
  // for the debit account 331 with 40.00, and a counterpart with the same opening columns.
  ASSERT_EQ(f31.ctx.main_lines.size(), 2U);
  EXPECT_EQ(f31.ctx.main_lines[0], "'IDM','5','20260101','20261231','0','331','40.00','5','1','20260507','12','A&B','3'");
  EXPECT_EQ(f31.ctx.main_lines[1].substr(0, 38), "'IDM','5','20260101','20261231','1','5");

  Harness f32(32);
  f32.services.departments = {{12, "Dílna"}};
  // The ending of the title is spelled out, z. as zaměstnanec and j. as jednatel, and the
  // department's name replaces the centre number. The second posting has no centre set and leaves
  // that column empty.
  auto z = MakePosting(331, 40, 521, "Mzda z.");
  z.NaklS = 12;
  f32.Write(2, z);
  f32.Write(2, MakePosting(331, 40, 521, "Odměna j."));
  EXPECT_EQ(f32.ctx.main_lines[0], W1250("Mzda  - zaměstnanec;Dílna;331;521;40"));
  EXPECT_EQ(f32.ctx.main_lines[1], W1250("Odměna - jednatel;;331;521;40"));

  Harness f35(35);
  f35.Write(2, MakePosting(331100, 40, 521100));
  f35.Write(2, MakePosting(331100, 50, 521100));
  // The heading is written before the first posting and not repeated, hence three lines for two
  // postings.
  ASSERT_EQ(f35.ctx.main_lines.size(), 3U);
  EXPECT_EQ(f35.ctx.main_lines[0],
            W1250("číslo dokladu;Popis;Cena bez DPH;Párovací znak;Předkontace;Středisko;Zakázka"));
  EXPECT_EQ(f35.ctx.main_lines[1], ";Mzda;40;2605;331 100/521 100; - ;80mzdy;");
}

// Here one posting feeds two outputs, the binary record file and the semicolon list. The personal
// number 1234 is looked up from OsUc 77, the blanks around 15 are dropped, and an empty title
// becomes Sumace.
TEST(AccountingOutputLayouts, FormatsWithRecordsAddTheirSemicolonLine) {
  Harness h(39);
  h.services.personal_numbers = {{77, "1234"}};
  auto p = MakePosting(521, 40, 331, "");
  p.OsUc = 77, p.Vykon = 2, p.KJ = " 15 ";
  h.Write(2, p);
  auto empty = MakePosting(521, 40, 331, "");
  // No personal number is known for 99, and the posting has neither title nor activity, so the
  // semicolon line is left out. The record is still appended, which is why the file holds two
  // records against one line.
  empty.OsUc = 99;
  h.Write(2, empty);  // nothing to tell: only its record
  ASSERT_EQ(h.ctx.second_lines.size(), 1U);
  EXPECT_EQ(h.ctx.second_lines[0], "0;2;15;Sumace;521;331;40;1234;;");
  EXPECT_EQ(h.ctx.record_file.size(), 2 * kRecord909Length);
}

TEST(AccountingOutputLayouts, FamilyFiveAccountTextsAndRecord7) {
  Harness h(53);
  auto p = MakePosting(311, 1234, 331100);
  h.Write(2, p);
  auto with_activity = p;
  // With an activity and a PKj of 0 the account text becomes 311-000 instead of a bare 311-, and
  // an account of 0 leaves its twelve columns blank. These columns start at offset 33, behind five
  // leading characters and 28 blanks.
  with_activity.Vykon = 5;
  with_activity.PKj = "0";
  h.Write(2, with_activity);
  auto none = p;
  none.PUcet = 0;
  h.Write(2, none);
  ASSERT_EQ(h.ctx.main_lines.size(), 3U);
  const std::string tail = "331-100     " + std::string(4, ' ') + "    1234.00" + std::string(42, ' ');
  EXPECT_EQ(h.ctx.main_lines[0], "26 57" + std::string(28, ' ') + "311-        " + std::string(4, ' ') + tail);
  EXPECT_EQ(h.ctx.main_lines[0].size(), 118U);
  EXPECT_EQ(h.ctx.main_lines[1].substr(33, 12), "311-000     ");
  EXPECT_EQ(h.ctx.main_lines[2].substr(33, 12), std::string(12, ' '));
}

// A debit of -500 on 521100 against 331000 is written as a positive 500 with the accounts
// exchanged: 331000 follows the 40 and 521100 the 50. The column after the account is 9999, except
// for 335200, which gets the person's number 77.
TEST(AccountingOutputLayouts, CashBookLinesSwapAccountsOfANegativeAmount) {
  Harness h(57);
  auto p = MakePosting(521100, -500, 331000);
  p.NaklS = 12, p.Vykon = 3, p.OsUc = 77;
  h.Write(2, p);
  auto q = MakePosting(335200, 200, 521100);
  q.NaklS = 12, q.OsUc = 77;
  h.Write(2, q);
  ASSERT_EQ(h.ctx.main_lines.size(), 2U);
  EXPECT_EQ(h.ctx.main_lines[0],
            "A;31052026;SM;G001;31052026;CZK;31052026;Mzdy05/2026;40;331000;9999;500;;;50;521100;9999;500;12;3;");
  EXPECT_EQ(h.ctx.main_lines[1],
            "A;31052026;SM;G001;31052026;CZK;31052026;Mzdy05/2026;40;335200;77;200;;;50;521100;9999;200;12;;");
}

TEST(AccountingOutputLayouts, CashBookDocumentsAreNumberedFromTheAnswer) {
  Harness h(58);
  // One answer is supplied for two postings: the first document takes 10 and the second counts on
  // to 11, with no further question.
  h.services.answers = {std::string("10")};
  h.Write(2, MakePosting(331100, 40, 521100));
  h.Write(2, MakePosting(331100, 50, 521100));
  ASSERT_EQ(h.ctx.main_lines.size(), 3U);
  for (std::size_t i = 1; i < 3; ++i) {
    const std::string& line = h.ctx.main_lines[i];
    EXPECT_EQ(std::count(line.begin(), line.end(), ';'), 75);
    const std::string number = std::to_string(9 + i);
    EXPECT_NE(line.find(";um;" + number + ";um" + number + ";28.12.2026;28.12.2026;"), std::string::npos) << line;
    EXPECT_NE(line.find(";331100;521100;;;28.12.2026 12:00;;1;1;1;"), std::string::npos) << line;
  }
}

TEST(AccountingOutputLayouts, BatchRecordsCutALongCentreWithALine) {
  Harness h(52);
  pel::samples::TempDir dir;
  h.settings.accounting_dir = dir.make_dir("ucto");
  // The blanks around the answer are removed before it is filled up to twelve characters.
  h.services.answers = {std::string(" DAVKA7 ")};
  auto p = MakePosting(311100, 1234, 331100, "Mzda");
  // Six digits are too many for the centre, so 12345 is written and one error line appears in the
  // window. The record keeps its 130 characters, so the columns behind the centre stay in place.
  p.NaklS = 123456;
  h.Write(2, p);
  ASSERT_EQ(h.ctx.main_lines.size(), 1U);
  EXPECT_EQ(h.ctx.main_lines[0], "DAVKA7      " + std::string(18, ' ') + "311-10    331-10    1234.00        " +
                                     "     12345" + std::string(15, ' ') + std::string(10, ' ') +
                                     "Mzda                          ");
  EXPECT_EQ(h.ctx.main_lines[0].size(), 130U);
  ASSERT_EQ(h.window.Lines().size(), 1U);
  EXPECT_EQ(h.window.Lines()[0].style, LineStyle::Error);
}

// A line starting with # opens each new centre, with the department's name or, for the unknown
// centre 20, nothing behind it. Keys are brought to three characters, ABCD to ABC and 7 to 007,
// and a pair of accounts not in the table gets 000. The amount follows in hundredths, so 1234
// gives 123400.
TEST(AccountingOutputLayouts, PreAssignmentLinesOfCode255) {
  Harness h(255);
  h.services.table = PreAssignmentTable{{{"ABCD", 521, 331}, {"7", 524, 336}}, ""};
  h.services.departments = {{10, "Dílna"}};
  const auto post = [&](std::int32_t md, std::int32_t d, std::int32_t centre, std::int32_t amount) {
    auto p = MakePosting(md, amount, 0);
    // The pair is looked up by MDuc and Ducet, so both are set next to the account that
    // MakePosting fills in.
    p.MDuc = md, p.Ducet = d, p.NaklS = centre;
    h.Write(2, p);
  };
  post(521, 331, 10, 1234);
  post(524, 336, 10, 5);
  post(600, 601, 20, 1);
  post(600, 601, 20, 2);
  const std::vector<std::string> want = {W1250("#Dílna"), "ABC123400", "007500", "#", "000100", "000200"};
  EXPECT_EQ(h.ctx.main_lines, want);
  // Two postings lack the pair 600 and 601, yet the message is kept once.
  ASSERT_EQ(h.ctx.message_lines.size(), 1U);
  EXPECT_EQ(*h.ctx.message_lines.begin(), "Nenalezeny účty předkontace MD 600 - Dal 601 ...vyplňte si tabulku 2.4.5");

  // Without any table, two different accounts still share a single message, and the posting is
  // written with an empty ids element rather than dropped.
  Harness none(55);
  none.Write(2, MakePosting(521, 5, 0));
  none.Write(2, MakePosting(524, 5, 0));
  EXPECT_EQ(none.ctx.message_lines.size(), 1U);
  EXPECT_NE(none.ctx.main_lines[1].find("<int:accounting><typ:ids></typ:ids></int:accounting>"), std::string::npos);
}

// The document number follows the pass: 933 for pass 3 here, 932 for pass 2 in format 10 below.
// Castka is 1 for this credit. Centre 1234 is stored as 34, its last two digits, as the field is
// one byte wide.
TEST(AccountingOutputLayouts, Record909CarriesTheSideAndTheFixedLine) {
  Harness h(15);
  auto p = MakePosting(331000, 0, 500);
  p.NaklS = 1234, p.Vykon = 1500, p.OsUc = 77, p.FaktH = 3;
  h.Write(3, p);
  ASSERT_EQ(h.ctx.record_file.size(), kRecord909Length);
  const Record909 r = DecodeRecord909(h.ctx.record_file.data());
  EXPECT_EQ(r.Typ, 909);
  EXPECT_EQ(r.Doklad, 933);
  EXPECT_EQ(r.Kcs, 500.0);
  EXPECT_EQ(r.Castka, 1);
  EXPECT_EQ(r.Vykon, 0);
  EXPECT_EQ(r.Stred, 34);
  EXPECT_EQ(r.Radek, 1);
  EXPECT_EQ(r.DenS, 25);
  ASSERT_EQ(h.ctx.third_lines.size(), 1U);
  EXPECT_EQ(h.ctx.third_lines[0],
            "90926 5 0 3933 0331000  0  0  034     0     0  0 0     0        77         325 52026"
            "         500.001         0.00        0  1           0.00");
  EXPECT_EQ(h.ctx.third_lines[0].size(), 140U);
  EXPECT_TRUE(h.ctx.second_lines.empty());

  Harness f10(10);
  f10.Write(2, p);
  // The single posting leaves two lines in this list, and its values stand in the second.
  ASSERT_EQ(f10.ctx.second_lines.size(), 2U);
  EXPECT_EQ(f10.ctx.second_lines[1], "909;26;5;0;3;932;0;331000;0;0;0;34;0;0;0;0;0;77;3;25;5;2026;500;1;0;0;1;0;");
}

// The 909 record as the receiving programs read it: each column at its
// hand-counted place and width, each key and code reaching its field, and
// the values of every type where they belong.
TEST(AccountingOutputLayouts, Record909FieldsLieWhereTheReceiversReadThem) {
  struct Place {
    const char* key;
    std::size_t offset, width;
  };
  // Each field begins where the one before it ends, from Typ at 0 to Mena at 74 with eight bytes,
  // 82 bytes in all. The order of the rows matters too, since a field's code is its row number
  // counted from 1.
  const Place places[] = {
      {"Typ", 0, 2},     {"Rok", 2, 1},     {"Mes", 3, 1},       {"Podnik", 4, 1},  {"Zavod", 5, 1},
      {"Doklad", 6, 2},  {"ZavodP", 8, 1},  {"Ucet", 9, 4},      {"Osoba", 13, 2},  {"Osoba2", 15, 2},
      {"Vykon", 17, 2},  {"Stred", 19, 1},  {"Akce", 20, 4},     {"D30", 24, 4},    {"Vykon2", 28, 2},
      {"Stred2", 30, 1}, {"Ucet2", 31, 4},  {"OsUcet", 35, 8},   {"Faktura", 43, 4}, {"DenS", 47, 1},
      {"MesS", 48, 1},   {"RokS", 49, 2},   {"Kcs", 51, 8},      {"Castka", 59, 1}, {"Mnozstvi", 60, 8},
      {"JV", 68, 4},     {"Radek", 72, 2},  {"Mena", 74, 8},
  };
  ASSERT_EQ(std::size(rec909::kFields), std::size(places));
  std::size_t covered = 0;
  for (std::size_t i = 0; i < std::size(places); ++i) {
    const platform::FieldInfo* f = platform::FindFieldByKey(rec909::kFields, places[i].key);
    ASSERT_NE(f, nullptr) << places[i].key;
    EXPECT_EQ(f, platform::FindFieldByCode(rec909::kFields, static_cast<int>(i + 1))) << places[i].key;
    EXPECT_EQ(f->offset, places[i].offset) << places[i].key;
    EXPECT_EQ(f->width, places[i].width) << places[i].key;
    covered += f->width;
  }
  // With every offset fixed above, a sum of widths equal to the record length rules out padding
  // and unlisted bytes.
  EXPECT_EQ(covered, kRecord909Length);

  Record909 r;
  // Four different bytes reveal the byte order: 04 must come first at offset 9 and 01 last at
  // offset 12. In the same way -2 in two bytes has to be FE followed by FF.
  r.Ucet = 0x01020304;
  r.Radek = -2;
  r.Kcs = 1234.5;
  r.Mena = -0.25;
  r.RokS = 26;
  const auto bytes = EncodeRecord909(r);
  EXPECT_EQ(bytes[0] | bytes[1] << 8, 909);
  EXPECT_EQ(bytes[9], 0x04);
  EXPECT_EQ(bytes[12], 0x01);
  EXPECT_EQ(bytes[72], 0xFE);
  EXPECT_EQ(bytes[73], 0xFF);
  EXPECT_EQ(bytes[49], 26);
  // Puts the double together from its bytes, lowest first, so the check does not depend on the
  // byte order or alignment of the machine. 1234.5 and -0.25 are exact in binary, which allows a
  // plain equality.
  const auto real_at = [&](std::size_t at) {
    std::uint64_t bits = 0;
    for (std::size_t k = 0; k < 8; ++k) bits |= static_cast<std::uint64_t>(bytes[at + k]) << (8 * k);
    return std::bit_cast<double>(bits);
  };
  EXPECT_EQ(real_at(51), 1234.5);
  EXPECT_EQ(real_at(74), -0.25);
  const Record909 back = DecodeRecord909(bytes.data());
  EXPECT_EQ(back.Ucet, r.Ucet);
  EXPECT_EQ(back.Radek, -2);
  EXPECT_EQ(back.Kcs, 1234.5);
  EXPECT_EQ(back.Mena, -0.25);
  EXPECT_EQ(back.Typ, 909);
}

// The exchange concerns the record: Vykon 7 lands in Akce and KJ 12 in Vykon. The semicolon line
// keeps the order centre, Vykon, KJ that format 39 uses.
TEST(AccountingOutputLayouts, Format80ExchangesActionAndActivity) {
  Harness h(80);
  auto p = MakePosting(521, 40, 331, "Mzda");
  p.Vykon = 7, p.KJ = "12", p.NaklS = 5;
  h.Write(2, p);
  const Record909 r = DecodeRecord909(h.ctx.record_file.data());
  EXPECT_EQ(r.Akce, 7);
  EXPECT_EQ(r.Vykon, 12);
  EXPECT_EQ(h.ctx.second_lines[0], "5;7;12;Mzda-;521;331;40;;;");
}

TEST(AccountingOutputLayouts, DueDateOfFormat66IsTheNextMonth) {
  Harness h(66);
  h.settings.month = 12;
  h.Write(2, MakePosting(521, 40, 0));
  // The record is taken from a run of format 16 with the same month and returned by value, as its
  // bytes end with that harness. December 2026 must roll over to January of the next year: 27 in
  // the record, 2027 in the text line.
  const Record909 r = [&] {
    Harness k(16);
    k.settings.month = 12;
    k.Write(2, MakePosting(521, 40, 0));
    return DecodeRecord909(k.ctx.record_file.data());
  }();
  EXPECT_EQ(r.DenS, 22);
  EXPECT_EQ(r.MesS, 1);
  EXPECT_EQ(r.RokS, 27);
  ASSERT_EQ(h.ctx.dos_lines.size(), 1U);
  EXPECT_EQ(h.ctx.dos_lines[0], "909;2026;12; 3;932;   521;  0;     0;     0;     0;         0;     0;22; 1;2027;"
                                "          40.00;0;  1");
}

// Three cases: a company not listed gets the number right-aligned in six columns; a listed one
// with departments gets the name without its blanks, or nothing for an unknown centre; a listed
// one without departments gets the bare number.
TEST(AccountingOutputLayouts, NamedCentresOfThe909LinesForListedCompanies) {
  const auto centre_of = [](bool listed, bool departments) {
    Harness h(62);
    if (listed) h.settings.department_centre_company_ids = {h.settings.company_id};
    if (departments) h.services.departments = {{12, "Dílna a sklad"}};
    auto p = MakePosting(521, 40, 0);
    p.NaklS = 12;
    h.Write(2, p);
    auto unknown = MakePosting(521, 40, 0);
    unknown.NaklS = 13;
    h.Write(2, unknown);
    // Skips eight semicolons and returns the text up to the next one, which is the ninth column.
    const auto field = [](const std::string& line) {
      std::size_t at = 0;
      for (int i = 0; i < 8; ++i) at = line.find(';', at) + 1;
      return line.substr(at, line.find(';', at) - at);
    };
    return field(h.ctx.dos_lines[0]) + "|" + field(h.ctx.dos_lines[1]);
  };
  EXPECT_EQ(centre_of(false, true), "    12|    13");
  EXPECT_EQ(centre_of(true, true), W1250("Dílnaasklad") + "|");
  EXPECT_EQ(centre_of(true, false), "12|13");
}

TEST(AccountingOutputLayouts, AnErrorInOnePostingLeavesOneLineAndTheOthersWritten) {
  Harness h(32);
  // The lookup of the department throws for centre 666. By then the control line has been
  // appended, so three control lines stand against two main lines.
  h.services.throwing_centre = 666;
  h.Write(2, MakePosting(331, 1, 521));
  auto broken = MakePosting(331, 2, 521);
  broken.NaklS = 666;
  h.Write(2, broken);
  h.Write(2, MakePosting(331, 3, 521));
  EXPECT_EQ(h.ctx.main_lines.size(), 2U);
  EXPECT_EQ(h.ctx.control_lines.size(), 3U);
  ASSERT_EQ(h.window.Lines().size(), 1U);
  EXPECT_EQ(h.window.Lines()[0].text, "Chyba tvorby účetního výstupu verze uce 32");
  EXPECT_EQ(h.window.Lines()[0].style, LineStyle::Error);
}

}  // namespace
