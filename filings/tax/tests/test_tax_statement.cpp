// The tax statement's record and file: the file layout byte for byte, the
// codes fixed on every read, the checks that keep a record out of the file,
// the new/edited pair and the second writer.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "filings/tax/TaxStatement.h"
#include "platform/bytes/record.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "filings/tax/tests/tax_test_files.h"
#include "records/layouts/dpvident.h"
#include "records/layouts/dpvzav.h"
#include "samples/TempDir.h"

namespace pel::filings::tax {
namespace {

namespace fs = std::filesystem;
using namespace testfiles;

// A file as another installation might have written it: noise in every
// stored piece, small whole amounts in the month table, the codes in place.
// The file record's fields through its kinds (dpvident the identification
// block, dpvzav the statement's own), whose places the kinds' test counts
// by hand.
Bytes StatementFixtureFile(bool noise_in_reserved) {
  Bytes b = NoiseFile(79, kTaxStatementFileRecordLength,
                      {{1043, 456}, {1639, 359}, {2011, 84}, {2108, 84}, {2205, 278}, {3383, 599}, {4026, 973}},
                      noise_in_reserved);
  // The view writes straight into b's storage, so b must keep its size while f is in use. The
  // month table gets 7 times a running count: month 1 column 1 holds 0, month 12 column 11 holds
  // (121 + 10) * 7 = 917, so a swapped month or column shows up as a different amount.
  platform::ByteView f{std::span(b)};
  // The month table, the sums and lines 3 and 5.
  for (int m = 1; m <= 12; ++m)
    for (int k = 1; k <= 11; ++k) f.set(dpvzav::MONTH_VALUE, m, k, (11 * (m - 1) + k - 1) * 7);
  // These sums deliberately disagree with the table: column 1 adds up to 5082 but is stored as 0.
  // The round trip expects them back as they stand, so a load or write that stored recalculated
  // sums would fail it.
  for (int k = 1; k <= 11; ++k) f.set(dpvzav::COLUMN_SUM, k, k - 1);
  f.set(dpvzav::KC_DPZII03, 1000);
  f.set(dpvzav::KC_DPZII04A, -500);
  for (int m = 1; m <= 12; ++m) PutText(f.writable_bytes(dpvzav::MONTH_TEXT, m), "č.j. " + std::to_string(m - 1));
  // The two fixed codes and the two-character ones below are values that a load leaves alone.
  // Another document code, or a one-character K_ROZL, would come back changed and break the byte
  // comparison.
  PutText(f.writable_bytes(dpvzav::DOKUMENT), "VD6");
  PutText(f.writable_bytes(dpvzav::K_ULADIS), "DPZ");
  PutText(f.writable_bytes(payrolldata::dpvident::ZAST_KOD), "AB");
  PutText(f.writable_bytes(dpvzav::K_ROZL), "XY");
  return b;
}

// Gives each test the two paths that a statement is built with. The names differ only in N or E,
// and a test decides which of the files exists by writing it.
class TaxStatementFile : public TaxFileTest {
 protected:
  std::string New() const { return dir_.path() + "/RZ26NDPV.DTA"; }
  std::string Edited() const { return dir_.path() + "/RZ26EDPV.DTA"; }
};

TEST_F(TaxStatementFile, AFileReadAndWrittenBackIsTheSameBytesAndItsReservedBytesZero) {
  for (const bool noise : {false, true}) {
    SCOPED_TRACE(noise ? "noise in the reserved bytes" : "clean file");
    const Bytes original = StatementFixtureFile(noise);
    WriteAll(New(), original);
    {
      TDanPrijVyuct_obj statement(New(), Edited());
      ASSERT_EQ(statement.Load(), kTaxRead);
      ASSERT_EQ(statement.OpenForWrite(""), 0);
      ASSERT_TRUE(statement.WriteRecord());
    }
    // The statement has left its scope by now, so the file is read after its destructor has run.
    // The output is at the edited path because the first successful write of a new file renames
    // it.
    const Bytes written = ReadAll(Edited());
    // Both passes are compared with the clean fixture. For the noisy one this means that the
    // reserved bytes were zeroed while every stored piece survived.
    EXPECT_EQ(written, StatementFixtureFile(false));
    // Loading prefers the edited file, so if it stayed here the second pass would read the first
    // pass's clean output and the noisy file would go untested.
    fs::remove(Edited());
  }
}

TEST_F(TaxStatementFile, FieldsLandAtTheirFileOffsets) {
  TDanPrijVyuct_obj statement(New(), Edited());
  statement.SetText(vd6::zkrobchjm, "Dvořák & syn");
  statement.SetText(vd6::zast_kod, "7");
  statement.SetText(vd6::k_rozl, "AB");
  statement.SetInt(vd6::c_ufo_cil, 451);
  statement.SetDate(vd6::zdobd_do, core::TYPDATUM{31, 12, 2026});
  // Rows, months and columns count from 1. The later rows and the last month and column are used
  // on purpose, since a wrong stride between elements would not show in the first one.
  statement.SetRefundRow(2, TTaxRefundRow{core::TYPDATUM{5, 3, 2026}, 13, 1234, -5});
  statement.SetMonthValue(12, 11, 777);
  statement.SetColumnSum(11, 777);
  statement.SetEmployees(12, 42);
  statement.SetText(Type_DanPrijVyuct_obj::MonthTextField(1), "leden");
  {
    // The record goes through the stream directly, without Load or OpenForWrite, so the bytes
    // checked below depend only on the setters and the stream's own write.
    auto stream = TDanPrijVyuctStream::CreateForUpdate(New(), 1);
    ASSERT_TRUE(stream->WriteRecord(statement));
  }
  const Bytes b = ReadAll(New());
  // This has to be an ASSERT, because the views below read at fixed places and need the whole
  // record to be there.
  ASSERT_EQ(b.size(), static_cast<std::size_t>(kTaxStatementFileRecordLength));
  // A text as stored: its length byte and its Windows-1250 bytes.
  auto text = [](std::span<const std::uint8_t> f) { return std::string(f.begin() + 1, f.begin() + 1 + f[0]); };
  auto bytes = [](std::span<const std::uint8_t> f) { return Bytes(f.begin(), f.end()); };
  const platform::ConstByteView stored{std::span(b)};
  // Each accented letter takes one byte in the file, ř as F8 and á as E1, so the stored length is
  // 12, although the UTF-8 literal passed to SetText is longer.
  EXPECT_EQ(text(stored.field_bytes(payrolldata::dpvident::FU_NAZEVPRAVNICKE)), "Dvo\xF8\xE1k & syn");
  // Neither this code nor K_ULADIS was set above, so a record that was not loaded from a file must
  // still be written with both.
  EXPECT_EQ(text(stored.field_bytes(dpvzav::DOKUMENT)), "VD6");
  EXPECT_EQ(text(stored.field_bytes(dpvzav::K_ULADIS)), "DPZ");
  EXPECT_EQ(text(stored.field_bytes(dpvzav::K_ROZL)), "AB");
  EXPECT_EQ(stored.i32(dpvzav::C_UFO_CIL), 451);
  // A date is stored as a day byte, a month byte and a two-byte year with the low byte first: 2026
  // is 0x07EA, hence EA 07.
  EXPECT_EQ(bytes(stored.field_bytes(dpvzav::ZDOBD_DO)), (Bytes{31, 12, 0xEA, 0x07}));
  EXPECT_EQ(bytes(stored.field_bytes(dpvzav::D_ZADOSTI_06, 2)), (Bytes{5, 3, 0xEA, 0x07}));
  EXPECT_EQ(stored.u8(dpvzav::MESIC_06, 2), 13);
  EXPECT_EQ(stored.i32(dpvzav::UHRNPREPL_C, 2), 1234);
  EXPECT_EQ(stored.i32(dpvzav::UHRNPREPL_Z, 2), -5);
  EXPECT_EQ(stored.i32(dpvzav::MONTH_VALUE, 12, 11), 777);
  EXPECT_EQ(stored.i32(dpvzav::COLUMN_SUM, 11), 777);
  EXPECT_EQ(stored.u16(dpvzav::EMPLOYEES, 12), 42);
  EXPECT_EQ(text(stored.field_bytes(dpvzav::MONTH_TEXT, 1)), "leden");
}

TEST_F(TaxStatementFile, EveryReadFixesTheCodesAndMarksAnUnsetRepresentativeOrDistinction) {
  // The last two members are what a load must give. There is no expected value for dokument and
  // k_uladis, as these must read VD6 and DPZ whatever the file holds.
  struct Case {
    const char* what;
    std::string zast_kod, k_rozl, dokument, k_uladis;
    std::string want_zast_kod, want_k_rozl;
  };
  // The representative's code becomes "--" when its stored length is 3, but an empty one stays
  // empty. The distinction becomes "--" when it has one character, while two characters are kept.
  for (const Case& c : {Case{"as stored", "AB", "CD", "VD6", "DPZ", "AB", "CD"},
                        Case{"three-character code", "ABC", "CD", "XXX", "ZZZ", "--", "CD"},
                        Case{"one-character distinction", "", "C", "", "", "", "--"}}) {
    SCOPED_TRACE(c.what);
    Bytes b(kTaxStatementFileRecordLength, 0);
    // A representative's code longer than its field runs into the next
    // byte, as a damaged file may hold it: written at its place as bytes.
    PutText(b, payrolldata::dpvident::ZAST_KOD.kOffset, c.zast_kod);
    platform::ByteView f{std::span(b)};
    PutText(f.writable_bytes(dpvzav::K_ROZL), c.k_rozl);
    PutText(f.writable_bytes(dpvzav::DOKUMENT), c.dokument);
    PutText(f.writable_bytes(dpvzav::K_ULADIS), c.k_uladis);
    WriteAll(New(), b);
    TDanPrijVyuct_obj statement(New(), Edited());
    ASSERT_EQ(statement.Load(), kTaxRead);
    EXPECT_EQ(statement.Text(vd6::zast_kod), c.want_zast_kod);
    EXPECT_EQ(statement.Text(vd6::k_rozl), c.want_k_rozl);
    EXPECT_EQ(statement.Text(vd6::dokument), "VD6");
    EXPECT_EQ(statement.Text(vd6::k_uladis), "DPZ");
  }
}

TEST_F(TaxStatementFile, AShortFileOrNoFileIsAFailedLoadThatKeepsTheRecord) {
  TDanPrijVyuct_obj statement(New(), Edited());
  // A value set before the failing loads serves as a marker. The single check at the end covers
  // both failures, the missing file and the 100-byte one.
  statement.SetInt(vd6::c_pop, 12);
  EXPECT_EQ(statement.Load(), kTaxNotOpened);
  EXPECT_TRUE(host().saw("Při otevírání {pro čtení} souboru : Vyúčtování DP došlo k chybě"));
  WriteAll(New(), Bytes(100, 1));
  EXPECT_EQ(statement.Load(), kTaxReadFailed);
  EXPECT_EQ(statement.Int(vd6::c_pop), 12);
}

TEST_F(TaxStatementFile, ARecordWhoseArithmeticLeaves32BitsIsNotWritten) {
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas below capture nothing.
    void (*spoil)(Type_DanPrijVyuct_obj&);
    const char* message;
  };
  const Case cases[] = {
      {"column 8 of a month", [](Type_DanPrijVyuct_obj& r) { r.SetMonthValue(4, 4, INT_MAX); r.SetMonthValue(4, 5, 1); },
       "Zkontrolujte prosím částky v řádku (měsíci)"},
      {"column 9 of a month", [](Type_DanPrijVyuct_obj& r) { r.SetMonthValue(7, 1, INT_MIN); r.SetMonthValue(7, 3, 1); },
       "Pravděpodobně výsledek vzorce pro sloupec 8 nebo 9"},
      {"a column sum", [](Type_DanPrijVyuct_obj& r) { r.SetMonthValue(1, 1, INT_MAX); r.SetMonthValue(2, 1, 1); },
       "Zkontrolujte prosím částky ve sloupci"},
      {"line 8", [](Type_DanPrijVyuct_obj& r) { r.SetInt(vd6::kc_dpzii03, INT_MAX); r.SetInt(vd6::kc_dpzii04a, 1); },
       "Pravděpodobně výsledek vzorce pro řádek 8 nebo 10"},
      {"line 10", [](Type_DanPrijVyuct_obj& r) { r.SetMonthValue(1, 11, INT_MIN); r.SetInt(vd6::kc_dpzii03, 1); },
       "Pravděpodobně výsledek vzorce pro řádek 8 nebo 10"},
  };
  const Bytes before = StatementFixtureFile(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteAll(New(), before);
    host().clear();
    {
      TDanPrijVyuct_obj statement(New(), Edited());
      ASSERT_EQ(statement.Load(), kTaxRead);
      // Opening must succeed before the record is spoiled; otherwise WriteRecord could return
      // false merely because the file is not open for writing.
      ASSERT_EQ(statement.OpenForWrite(""), 0);
      for (int m = 1; m <= 12; ++m)
        for (int k = 1; k <= 11; ++k) statement.SetMonthValue(m, k, 0);
      // Together with the cleared table this removes the fixture's amounts, so the values set by
      // spoil are the only ones in the formulas.
      statement.SetInt(vd6::kc_dpzii03, 0);
      statement.SetInt(vd6::kc_dpzii04a, 0);
      c.spoil(statement);
      EXPECT_FALSE(statement.WriteRecord());
    }
    EXPECT_TRUE(host().saw(c.message)) << host().texts();
    EXPECT_EQ(ReadAll(New()), before);
    EXPECT_FALSE(fs::exists(Edited())) << "a refused write marks nothing edited";
  }
}

// A field moves with the block of the file record that keeps it; a field a
// block keeps only in part, or that lies between blocks, is not in the file.
TEST(TaxFileFields, AFieldLandsWhereItsBlockIsKeptAndOneNoBlockKeepsWholeIsRefused) {
  // A block reads as start in the record, length, start in the file. The second one keeps record
  // bytes 20 to 27 at file bytes 100 to 107, and bytes 10 to 19 lie in neither.
  constexpr TTaxFileBlock blocks[] = {{0, 10, 0}, {20, 8, 100}};
  struct Case {
    const char* what;
    TTaxField field;
    int stored_at;  // -1: refused
  };
  // An Int32 at 24 ends at 27, the block's last byte, and lands at 100 + 4 = 104. A text of
  // capacity 6 at 21 takes 7 bytes with its length byte and just fits; capacity 7 needs byte 28
  // and is refused.
  for (const Case& c : {Case{"first block", {1, "", 2, TaxFieldKind::Int32, 0}, 2},
                        Case{"end of the second", {2, "", 24, TaxFieldKind::Int32, 0}, 104},
                        Case{"text with its length byte", {3, "", 21, TaxFieldKind::Text, 6}, 101},
                        Case{"across a block end", {4, "", 8, TaxFieldKind::Int32, 0}, -1},
                        Case{"text past the block", {5, "", 21, TaxFieldKind::Text, 7}, -1},
                        Case{"between blocks", {6, "", 12, TaxFieldKind::UInt16, 0}, -1}}) {
    SCOPED_TRACE(c.what);
    if (c.stored_at < 0) {
      EXPECT_THROW((void)TaxFileField(blocks, c.field), std::out_of_range);
      continue;
    }
    const TTaxField stored = TaxFileField(blocks, c.field);
    // Only the offset is translated; the remaining checks make sure that the field's identity and
    // size pass through unchanged.
    EXPECT_EQ(stored.offset, c.stored_at);
    EXPECT_EQ(stored.item, c.field.item);
    EXPECT_EQ(stored.kind, c.field.kind);
    EXPECT_EQ(stored.capacity, c.field.capacity);
  }
}

TEST(TaxStatementChecks, AnEmptyMonthTablePassesWithLines8And10FromTheEnteredLines) {
  Type_DanPrijVyuct_obj r;
  r.SetInt(vd6::kc_dpzii03, 300);
  r.SetInt(vd6::kc_dpzii04a, 45);
  ASSERT_TRUE(CheckTaxStatementRecord(r));
  EXPECT_EQ(r.Int(vd6::kc_dpzii08), 0) << "the check works on a copy";
  ASSERT_TRUE(CheckTaxStatementMonthTable(r));
  ASSERT_TRUE(CheckTaxStatementSummaryLines(r));
  EXPECT_EQ(r.Int(vd6::kc_dpzii08), 345);
  EXPECT_EQ(r.Int(vd6::kc_dpzii10), -345);
}

TEST(TaxStatementChecks, MonthColumnsAndLinesFollowTheirFormulas) {
  Type_DanPrijVyuct_obj r;
  for (int m = 1; m <= 12; ++m) {
    r.SetMonthValue(m, 1, 1000 * m);  // k1
    r.SetMonthValue(m, 3, 10);        // k3
    r.SetMonthValue(m, 4, 100);       // k4
    r.SetMonthValue(m, 5, 20 * m);    // k5
    r.SetMonthValue(m, 11, 7);        // k11
  }
  r.SetInt(vd6::kc_dpzii03, 50);
  r.SetInt(vd6::kc_dpzii04a, 5);
  ASSERT_TRUE(CheckTaxStatementMonthTable(r));
  ASSERT_TRUE(CheckTaxStatementSummaryLines(r));
  // For month 3, k5 is 20 * 3 = 60, so column 8 is 160 and column 9 is 2830. The months add up to
  // 78, which gives the column sums 1000 * 78 and 20 * 78.
  EXPECT_EQ(r.MonthValue(3, 8), 100 + 60);
  EXPECT_EQ(r.MonthValue(3, 9), 3000 - 10 - 100 - 60);
  EXPECT_EQ(r.ColumnSum(1), 78000);
  EXPECT_EQ(r.ColumnSum(5), 1560);
  const int line8 = 78000 - 1200 + 50 - 1560 + 5;
  EXPECT_EQ(r.Int(vd6::kc_dpzii08), line8);
  EXPECT_EQ(r.Int(vd6::kc_dpzii10), 84 - line8);
}

TEST_F(TaxStatementFile, ASavedNewFileBecomesTheEditedOneAndAnEditedFileIsNeverRenamed) {
  WriteAll(New(), StatementFixtureFile(false));
  {
    TDanPrijVyuct_obj statement(New(), Edited());
    ASSERT_EQ(statement.Load(), kTaxRead);
    ASSERT_EQ(statement.OpenForWrite(""), 0);
    statement.SetInt(vd6::c_pop, 4242);
    ASSERT_TRUE(statement.WriteRecord());
  }
  EXPECT_FALSE(fs::exists(New()));
  ASSERT_TRUE(fs::exists(Edited()));

  // A new statement generated beside the edited one: reading prefers the
  // edited file, and saving it leaves both files where they are.
  WriteAll(New(), StatementFixtureFile(false));
  {
    TDanPrijVyuct_obj statement(New(), Edited());
    ASSERT_EQ(statement.Load(), kTaxRead);
    EXPECT_EQ(statement.FilePath(), Edited());
    EXPECT_EQ(statement.Int(vd6::c_pop), 4242);
    ASSERT_EQ(statement.OpenForWrite(""), 0);
    statement.SetInt(vd6::c_pop, 5);
    ASSERT_TRUE(statement.WriteRecord());
  }
  EXPECT_EQ(ReadAll(New()), StatementFixtureFile(false));
  // A third object reads the pair afresh, so the 5 must come from the edited file and not from
  // memory.
  TDanPrijVyuct_obj again(New(), Edited());
  ASSERT_EQ(again.Load(), kTaxRead);
  EXPECT_EQ(again.Int(vd6::c_pop), 5);
}

TEST_F(TaxStatementFile, ASecondWriterInAnotherProcessGetsTheMessageAndAReadOnlyCopy) {
  WriteAll(New(), StatementFixtureFile(false));
  // The ready pipe tells the parent that the child has tried to open the file; the done pipe keeps
  // the child waiting until the parent has finished its checks.
  int ready[2], done[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(done), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child reports through its exit code, since a failed gtest check in it would not reach the
  // parent: 2 for a failed load or open, 3 for an exception. While it blocks on the read below,
  // first is still in scope and holds the file for writing.
  if (child == 0) {
    int code = 0;
    try {
      TDanPrijVyuct_obj first(New(), Edited());
      if (first.Load() != kTaxRead || first.OpenForWrite("") != 0) code = 2;
      (void)!::write(ready[1], "r", 1);
      char c = 0;
      (void)!::read(done[0], &c, 1);
    } catch (...) {
      code = 3;
    }
    ::_exit(code);
  }
  char c = 0;
  // This blocks until the child has made its attempt, so the second writer cannot get in first.
  // The child signals even if its open failed; that shows only in the exit status below.
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  {
    TDanPrijVyuct_obj second(New(), Edited());
    ASSERT_EQ(second.Load(), kTaxRead);
    EXPECT_EQ(second.OpenForWrite("Zkuste prosím později"), 1);
    EXPECT_TRUE(second.IsReadOnly());
    EXPECT_FALSE(second.WriteRecord());
    ASSERT_FALSE(host().entries().empty());
    EXPECT_EQ(host().entries().back().message.caption, "Info");
    // The text given to OpenForWrite is appended as the last line of the message, and the lines
    // are separated by a bare \r.
    EXPECT_EQ(host().entries().back().message.text,
              "Soubor Vyúčtování DP nelze otevřít v režimu pro zápis,\r"
              "Pravděpodobně v něm edituje jiný uživatel.\rZkuste prosím později");
  }
  (void)!::write(done[1], "d", 1);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_TRUE(fs::exists(New())) << "the read-only copy renames nothing";
}

}  // namespace
}  // namespace pel::filings::tax
