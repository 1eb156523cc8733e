// The field helpers, the saved reports and the two work-record layouts, read
// back the way the sheets and outputs read them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "accounting/engine/general_items.h"
#include "accounting/engine/posting_model.h"
#include "accounting/engine/posting_protocol.h"
#include "accounting/engine/text_helpers.h"
#include "accounting/engine/work_files.h"
#include "core/archive/stored_text_scrambler.h"
#include "core/codepages/code_pages.h"
#include "payrolldata/accounting/posting_files.h"
#include "samples/TempDir.h"
#include "platform/bytes/record.h"
#include "records/layouts/sraz.h"
#include "records/layouts/ucses.h"
#include "samples/stored_records.h"

using namespace pel;
using namespace pel::accounting;

namespace {

// Checks the texts and bytes that the accounting step leaves behind. Numbers are laid out in fixed
// widths, reports are saved line by line, work records are encoded, appended to a WorkFile and
// read back as postings, and the general items are sorted by text keys. A WorkFile has to be
// created before a record is appended and is closed before its content is read. ReadAll returns a
// file's raw bytes without any change of line ends, and an empty string if the file cannot be
// opened.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(AccountingTextHelpers, FieldsKeepTheirWidthAndSign) {
  struct Case {
    std::string got, want;
  };
  // Blanks in front become zeros and the sign moves to the front: " -12" gives "-012". A width is
  // a minimum, so 1234567 in width 3 stays whole. The inserted character lands at the given place
  // counted from 1: 12345 in width 7 with place 5 gives " 123.45". Zero leaves the field blank,
  // separator included.
  const std::vector<Case> cases = {
      {ZeroPadSignedText(" -12"), "-012"},
      {ZeroPadSignedText("  345"), "00345"},
      {ZeroPadSignedText("12"), "12"},
      {IntToStrWidthBlankZero(0, 5), "     "},
      {IntToStrWidthBlankZero(-42, 5), "  -42"},
      {IntToStrWidthBlankZero(1234567, 3), "1234567"},
      {IntToStrWidthInsertChar(12345, 7, '.', 5), " 123.45"},
      {IntToStrWidthInsertChar(0, 7, '.', 5), "       "},
      {FloatToStrWidthDecimals(1234.5, 10, 2), "   1234.50"},
      {FloatToStrWidthDecimals(-0.125, 0, 1), "-0.1"},
      {PadRightZeros("311", 6), "311000"},
      {TrimLeadingSpaces("   x y "), "x y "},
      {RepeatChar('=', 3), "==="},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
  // A short number is not filled up with zeros around the separator: the comma takes the third
  // place, with the sign in front of it and the digit behind.
  EXPECT_EQ(IntToStrWidthInsertChar(-5, 4, ',', 3), " -,5");

  struct Number {
    const char* text;
    std::int64_t value;
  };
  // Blanks in front and between digits count as zeros, while those at the end are dropped: " 1 2 "
  // is read as 0102, so 102 and not 1020. One wrong character makes the whole text 0, so "12a"
  // does not give 12.
  for (const Number& n : {Number{" 1 2 ", 102}, Number{"", 0}, Number{"12a", 0}, Number{" -7", -7}})
    EXPECT_EQ(TextToIntSpacesAsZeros(n.text), n.value) << n.text;
}

TEST(AccountingTextHelpers, OnlyTheRunsReportsAreScrambledAndXmlNever) {
  struct Case {
    const char* path;
    int format;
    bool scrambled;
  };
  // File name and format decide together: MZ_UCETN.TXT is scrambled in format 21 but not in 20 or
  // 45, and EXPORT.TXT is not scrambled even in 21. The lower-case path shows that the case of the
  // letters does not matter.
  for (const Case& c : {Case{"/r/MZ_UCERR.SES", 20, true}, Case{"/r/mz_ucetp.ses", 10, true},
                        Case{"/r/MZ_UCETN.TXT", 20, false}, Case{"/r/MZ_UCETN.TXT", 21, true},
                        Case{"/r/MZ_UCETN.TXT", 45, false}, Case{"/r/MZ_UCERR.XML", 21, false},
                        Case{"/r/EXPORT.TXT", 21, false}})
    EXPECT_EQ(ScramblesAccountingTextFile(c.path, c.format), c.scrambled) << c.path << " " << c.format;
}

TEST(AccountingTextHelpers, ASavedReportIsWholeAndAFailedOneIsToldInRed) {
  samples::TempDir dir;
  MessageLines messages;
  const std::vector<std::string> lines = {"a", "b"};
  EXPECT_TRUE(SaveAccountingTextFile(&lines, dir.path() + "OUT.XML", 21, messages));
  // The last line gets its CR LF too. The XML name keeps the text readable in format 21.
  EXPECT_EQ(ReadAll(dir.path() + "OUT.XML"), "a\r\nb\r\n");
  // No list at all gives false without a message; the count of one below, taken after both
  // failures, proves it.
  EXPECT_FALSE(SaveAccountingTextFile(nullptr, dir.path() + "NONE.TXT", 21, messages));

  // Saving does not create missing folders, so this path fails on opening.
  const std::string unreachable = dir.path() + "missing/folder/OUT.TXT";
  EXPECT_FALSE(SaveAccountingTextFile(&lines, unreachable, 21, messages));
  ASSERT_EQ(messages.Lines().size(), 1u);
  EXPECT_EQ(messages.Lines()[0].text, "Chyba přístupu k souboru " + unreachable);
  EXPECT_EQ(messages.Lines()[0].style, LineStyle::Error);
}

TEST(AccountingWorkFiles, AWorkRecordReadsBackAsAPostingWithItsTextsCut) {
  samples::TempDir dir;
  WorkFile file(dir.path() + std::string(WorkFileName(3)), kWorkRecordLength);
  // Create alone already leaves an empty file on the disk, before a record is appended.
  file.Create();
  EXPECT_TRUE(std::filesystem::exists(file.Path()));
  EXPECT_EQ(std::filesystem::file_size(file.Path()), 0u);

  AccountingWorkRecord r;
  r.debit_account = 521100;
  r.group = 12;
  r.secondary_key = 7;
  r.centre = 300;
  r.employee_key = 4711;
  r.amount = 15000;
  r.credit_account = 331000;
  r.text = "Účetní text";  // eleven characters: one too many
  r.extra_key = 300;
  r.code_text = "  112";
  r.name = "Žluťoučký kůň";
  file.Append(EncodeWorkRecord(r));
  // An empty record takes its full length and is counted as a posting, so the stream below reports
  // two.
  file.Append(EncodeWorkRecord(AccountingWorkRecord{}));
  // Closed first, so that the size and the bytes read next are those of the finished file.
  file.Close();
  ASSERT_EQ(std::filesystem::file_size(file.Path()), 2 * kWorkRecordLength);

  const std::string bytes = ReadAll(file.Path());
  const auto* raw = reinterpret_cast<const std::uint8_t*>(bytes.data());
  // The first record carries -1 as its FORMAT, and the stream below reports this file as one of
  // the newer format.
  EXPECT_EQ(samples::StoredView(std::string_view(bytes).substr(0, kWorkRecordLength)).i32(payrolldata::ucses::FORMAT),
            -1);
  // The length byte of the text. It counts characters of the one-byte code page and not UTF-8
  // bytes: the eleven characters are cut to 10, although "Účetní tex" takes 13 bytes in UTF-8.
  EXPECT_EQ(raw[36], 10);
  EXPECT_EQ(std::string(bytes.data() + 115, 22), std::string(22, '\0'));

  payrolldata::TUcSesStream stream(file.Path());
  ASSERT_TRUE(stream.IsNewerFormat());
  // Kind and output are chosen before postings are counted or read.
  stream.SetKind(1);
  stream.SetAccountingOutput(40);
  ASSERT_EQ(stream.PostingCount(), 2);
  payrolldata::TWVetaUcSes got;
  ASSERT_TRUE(stream.ReadPosting(got, 0));
  // The reader has its own field names: the debit account comes back as MDuc, the credit account
  // as Ducet, the group as Druh and the secondary key as Vykon.
  EXPECT_EQ(got.MDuc, 521100);
  EXPECT_EQ(got.Ducet, 331000);
  EXPECT_EQ(got.KcMD, 15000);
  EXPECT_EQ(got.Druh, 12);
  EXPECT_EQ(got.Vykon, 7);
  EXPECT_EQ(got.NaklS, 300);
  EXPECT_EQ(got.OsUc, 4711);
  EXPECT_EQ(got.KJ, "Účetní tex");
  EXPECT_EQ(got.KmenS, 300);
  // The blanks in front of the code text are gone after reading.
  EXPECT_EQ(got.Doklad, "112");
  EXPECT_EQ(got.Nazev, "Žluťoučký kůň");
}

TEST(AccountingWorkFiles, AppendingWithoutCreateOrAWrongLengthIsRefused) {
  samples::TempDir dir;
  WorkFile file(dir.path() + "MZ_UCETD.DTA", kEmployeeItemRecordLength);
  // The constructor does not open the file, so appending right after it is an input/output error.
  EXPECT_THROW(file.Append(EncodeEmployeeItemRecord({})), AccountingIoError);
  file.Create();
  // The length given to the constructor is the rule for every record, so a work record does not
  // fit a file of employee items.
  EXPECT_THROW(file.Append(EncodeWorkRecord({})), AccountingRangeError);
  EXPECT_THROW((void)WorkFileName(5), AccountingRangeError);

  WorkFile unwritable(dir.path() + "no/such/MZ_UCETM.DTA", kWorkRecordLength);
  EXPECT_THROW(unwritable.Create(), AccountingIoError);
}

TEST(AccountingWorkFiles, AnEmployeeItemRecordKeepsTheFirst28CharactersOfTheNameRightAligned) {
  struct Case {
    std::string name, stored;
  };
  const std::string thirty = "Abcdefghijklmnopqrstuvwxyz1234";
  // The first name has 30 characters and loses its last two. The second has 11 and gets 28 - 11 =
  // 17 blanks in front, counted in characters and not in bytes.
  for (const Case& c : {Case{thirty, thirty.substr(0, 28)}, Case{"Šťastný Jan", std::string(17, ' ') + "Šťastný Jan"}}) {
    EmployeeItemRecord r;
    r.employee_id = 81;
    r.plant = 2;
    r.personal_number = 1005;
    r.name = c.name;
    r.code = 23;
    r.amount = -450;
    r.kind = 3;
    const auto raw = EncodeEmployeeItemRecord(r);
    const ::platform::ConstByteView rec{std::span<const std::uint8_t>(raw)};
    EXPECT_EQ(rec.i32(payrolldata::sraz::ID_ZAM), 81);
    EXPECT_EQ(rec.i32(payrolldata::sraz::OSCIS), 1005);
    // The length byte stands at 12 and the text fills bytes 13 to 40, so the code follows directly
    // at 41.
    ASSERT_EQ(raw[12], 28);
    const std::string stored(reinterpret_cast<const char*>(raw.data() + 13), 28);
    // The stored name is first unscrambled and then converted from the Kamenický code page; in the
    // other order the conversion would work on scrambled bytes.
    EXPECT_EQ(core::ToUtf8(core::CodeTable::Kamenicky, core::UnscrambleStoredText(stored)), c.stored);
    EXPECT_EQ(raw[41], 23);
    EXPECT_EQ(rec.i32(payrolldata::sraz::SRAZKA), -450);
    EXPECT_EQ(raw[56], 50);
    EXPECT_EQ(raw[57], ' ');
    EXPECT_EQ(raw[107], 3);
    EXPECT_EQ(raw[400], 0);
  }
}

TEST(AccountingGeneralItems, KeysSortAsTextAndItemAtEndsAtTheCount) {
  TLisTObecUcetPrvekObj list;
  // The items go in almost in reverse, so the sort has to move them.
  list.AddWageItem(331, 12, 1, 100);
  list.AddWageItem(331, 5, 1, 200);
  list.AddWageItem(0, 1, 1, 300);
  list.AddWageItem(-5, 1, 1, 400);
  list.AddWageItem(-15, 1, 1, 500);
  list.SortByAccountAndCentre();
  std::vector<std::int32_t> amounts;
  for (int i = 0; i < list.Count(); ++i) amounts.push_back(list.ItemAt(i)->amount);
  // The keys are compared as padded text, where "-" stands before "0": "00000-15" comes before
  // "000000-5", and both before account 0. Padding also puts centre 5 before centre 12, which bare
  // text would turn round.
  EXPECT_EQ(amounts, (std::vector<std::int32_t>{500, 400, 300, 200, 100}));
  EXPECT_EQ(ItemKeyPart(-5), "000000-5");
  // An index at the count or below zero gives a null pointer and no exception, so callers may use
  // it as the end of the list.
  EXPECT_EQ(list.ItemAt(list.Count()), nullptr);
  EXPECT_EQ(list.ItemAt(-1), nullptr);

  TLisTObecUcetPrvekObj deductions;
  deductions.AddDeductionItem(379, 2, 2, 3, 50);
  // Added second but sorted first, since account 336 comes before 379. A deduction keeps its sum
  // in deduction_amount and leaves amount at 0.
  deductions.AddDeductionItem(336, 9, 2, 0, 70);
  deductions.SortByDeductionAccountAndCentre();
  EXPECT_EQ(deductions.ItemAt(0)->deduction_amount, 70);
  EXPECT_EQ(deductions.ItemAt(1)->deduction_code, 3);
  EXPECT_EQ(deductions.ItemAt(1)->kind, 2);
  EXPECT_EQ(deductions.ItemAt(1)->amount, 0);
}

}  // namespace
