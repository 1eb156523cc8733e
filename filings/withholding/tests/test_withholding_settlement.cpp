// The withholding settlement's record and file: the file layout byte for
// byte, the codes read as the forms expect them, the taxpayer type rules,
// the checks that keep a record out of the file, item access by number,
// the new/edited pair and the second writer.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "filings/tax/tests/tax_test_files.h"
#include "filings/withholding/WithholdingSettlement.h"
#include "platform/bytes/record.h"
#include "records/layouts/dpvident.h"
#include "records/layouts/dpvsraz.h"

namespace pel::filings::withholding {
namespace {

namespace fs = std::filesystem;
using namespace tax::testfiles;

// The reserved areas of the file record: (offset, length).
constexpr std::pair<std::size_t, std::size_t> kReserved[] = {
    {1043, 456}, {1551, 946}, {3397, 599}, {4040, 959}};

// A file as another installation might have written it: noise in every
// stored block, small amounts in the month table, proper codes in place.
// The file record's fields through its kinds (dpvident the identification
// block, dpvsraz the settlement's own), whose places the kinds' test counts
// by hand.

Bytes FixtureFile(bool noise_in_reserved) {
  // The four ranges repeat kReserved, so the two lists must change together. Calls with the same
  // flag must give the same bytes, because the tests build the expected content anew.
  Bytes b = NoiseFile(23, kWithholdingFileRecordLength,
                      {{1043, 456}, {1551, 946}, {3397, 599}, {4040, 959}}, noise_in_reserved);
  platform::ByteView own{std::span(b)};
  // Each cell gets a value of its own, from 0 for month 1, column 1 to 357 (119 times 3) for month
  // 12, column 10, so swapped rows or columns show up as different bytes.
  for (int m = 1; m <= 12; ++m)
    for (int c = 1; c <= 10; ++c) own.set(dpvsraz::MONTH_CELL, m, c, (10 * (m - 1) + c - 1) * 3);
  for (int m = 1; m <= 12; ++m) PutText(own.writable_bytes(dpvsraz::CJ_DPSI07, m), "c.j. " + std::to_string(m - 1));
  for (int m = 1; m <= 12; ++m) own.set(dpvsraz::KC_DPSI08A, m, m - 1);
  // These totals do not agree with the months: column 1 adds up to 1980 over the year, while 0 is
  // stored here. A write that put its own sums in the file would therefore fail the byte
  // comparison.
  for (int c = 1; c <= 10; ++c) own.set(dpvsraz::TOTAL, c, 10 * (c - 1));
  own.set(dpvsraz::S_KC_DPSI08A, 100);
  // From here on the codes are ones a load leaves as they are, so reading and writing back can
  // give identical bytes; an empty distinction would come back as "--".
  own.set(payrolldata::dpvident::TYP_DS, 'P');
  PutText(own.writable_bytes(payrolldata::dpvident::ZAST_KOD), "AB");
  own.set(dpvsraz::C_DRP, 771);
  PutText(own.writable_bytes(dpvsraz::DOKUMENT), "VD2");
  PutText(own.writable_bytes(dpvsraz::K_ROZL), "XY");
  PutText(own.writable_bytes(dpvsraz::K_ULADIS), "DPS");
  return b;
}

class WithholdingFile : public TaxFileTest {
 protected:
  std::string New() const { return dir_.path() + "/RZ26NDSPV.DTA"; }
  std::string Edited() const { return dir_.path() + "/RZ26EDSPV.DTA"; }
};

TEST_F(WithholdingFile, AFileReadAndWrittenBackIsTheSameBytesWithItsReservedAreasZero) {
  for (const bool noise : {false, true}) {
    SCOPED_TRACE(noise ? "noise in the reserved bytes" : "clean file");
    WriteAll(New(), FixtureFile(noise));
    {
      // The inner block matters: the saved file takes the edited name when this object is freed,
      // so reading Edited() any earlier would find nothing.
      TSrazDanPrijVyuct_obj s(New(), Edited());
      ASSERT_EQ(s.Load(), kWithholdingRead);
      // Bytes 1095-1163 are not kept: whatever the memory holds there.
      for (std::size_t i = 1095; i < 1164; ++i) s.RecordBuffer().SetU8(i, 0xAB);
      ASSERT_EQ(s.OpenForWrite(""), 0);
      ASSERT_TRUE(s.WriteRecord());
    }
    const Bytes written = ReadAll(Edited());
    EXPECT_EQ(written, FixtureFile(false));
    for (auto [at, n] : kReserved)
      EXPECT_EQ(std::count(written.begin() + static_cast<long>(at), written.begin() + static_cast<long>(at + n), 0),
                static_cast<long>(n))
          << "reserved area at " << at;
    TSrazDanPrijVyuct_obj again(New(), Edited());
    ASSERT_EQ(again.Load(), kWithholdingRead);
    for (std::size_t i = 1095; i < 1164; ++i) ASSERT_EQ(again.RecordBuffer().U8(i), 0) << i;
    // Without this the second pass would load the first pass's edited file, which takes precedence
    // over the new one, and the noisy file would go unread.
    fs::remove(Edited());
  }
}

TEST_F(WithholdingFile, FieldsLandAtTheirFileOffsets) {
  Type_SrazDanPrijVyuct_obj r;
  r.SetText(vd2::zkrobchjm, "Dvořák & syn");
  r.SetText(vd2::typ_ds, "P");
  r.SetInt(vd2::c_drp, 772);
  r.SetInt(vd2::c_ufo_cil, 2000);
  r.SetInt(vd2::c_pracufo, 3001);
  r.SetDate(vd2::zdobd_do, core::TYPDATUM{31, 3, 2026});
  r.SetMonthValue(12, 10, 777);
  r.SetMonthValue(1, 1, 100);
  r.SetMonthValue(1, 7, 30);
  r.SetText(vd2::Reference(12), "12/2026");
  {
    auto stream = TSrazDanPrijVyuctStream::CreateForUpdate(New(), 1);
    ASSERT_TRUE(stream->WriteRecord(r));
  }
  const Bytes b = ReadAll(New());
  ASSERT_EQ(b.size(), 4999u);
  // A text as stored: its length byte and its Windows-1250 bytes.
  auto text = [](std::span<const std::uint8_t> f) { return std::string(f.begin() + 1, f.begin() + 1 + f[0]); };
  auto bytes = [](std::span<const std::uint8_t> f) { return Bytes(f.begin(), f.end()); };
  const platform::ConstByteView stored{std::span(b)};
  EXPECT_EQ(text(stored.field_bytes(payrolldata::dpvident::FU_NAZEVPRAVNICKE)), "Dvo\xF8\xE1k & syn");
  EXPECT_EQ(stored.ch(payrolldata::dpvident::TYP_DS), 'P');
  EXPECT_EQ(stored.i32(payrolldata::dpvident::C_PRACUFO), 3001);
  EXPECT_EQ(stored.u16(dpvsraz::C_DRP), 772);
  EXPECT_EQ(text(stored.field_bytes(dpvsraz::DOKUMENT)), "VD2");
  EXPECT_EQ(text(stored.field_bytes(dpvsraz::K_ULADIS)), "DPS");
  // Day and month take one byte each and the year two, low byte first: 2026 is 0x07EA, so EA comes
  // before 07.
  EXPECT_EQ(bytes(stored.field_bytes(dpvsraz::ZDOBD_DO)), (Bytes{31, 3, 0xEA, 0x07}));
  EXPECT_EQ(stored.i32(dpvsraz::C_UFO_CIL), 2000);
  EXPECT_EQ(stored.i32(dpvsraz::MONTH_CELL, 12, 10), 777);
  EXPECT_EQ(text(stored.field_bytes(dpvsraz::CJ_DPSI07, 12)), "12/2026");
  // The checks only decide: what they compute is not put in the file.
  EXPECT_EQ(stored.i32(dpvsraz::KC_DPSI08A, 1), 0);
  // December's 777 would stand here if the column sum were stored, and January's column 8a would
  // be 100 less 30, which is 70.
  EXPECT_EQ(stored.i32(dpvsraz::TOTAL, 10), 0);
}

TEST_F(WithholdingFile, EveryReadFixesTheCodesAndMarksAnUnsetRepresentativeOrDistinction) {
  struct Case {
    const char* what;
    std::string zast_kod, k_rozl;
    std::string want_zast_kod, want_k_rozl;
  };
  const Case cases[] = {
      {"codes as stored", "AB", "XY", "AB", "XY"},
      {"empty distinction", "7", "", "7", "--"},
      {"representative of three characters", "ABC", "X", "--", "X"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes b = FixtureFile(false);
    // A representative's code longer than its field runs into the next
    // byte, as a damaged file may hold it: written as plain bytes.
    b[705] = static_cast<std::uint8_t>(c.zast_kod.size());
    // The length byte sits at 705 and the text starts at 706, so ABC ends at 708, one past a field
    // of two characters. For "7" the fixture's B stays at 707, beyond the length of 1, and must
    // not be read.
    std::memcpy(&b[706], c.zast_kod.data(), c.zast_kod.size());
    platform::ByteView own{std::span(b)};
    PutText(own.writable_bytes(dpvsraz::K_ROZL), c.k_rozl);
    // These two codes differ from the expected ones: a load puts VD2 and DPS in memory whatever
    // the file says.
    PutText(own.writable_bytes(dpvsraz::DOKUMENT), "XX6");
    PutText(own.writable_bytes(dpvsraz::K_ULADIS), "DPZ");
    WriteAll(New(), b);
    TSrazDanPrijVyuct_obj s(New(), Edited());
    ASSERT_EQ(s.Load(), kWithholdingRead);
    EXPECT_EQ(s.Text(vd2::zast_kod), c.want_zast_kod);
    EXPECT_EQ(s.Text(vd2::k_rozl), c.want_k_rozl);
    EXPECT_EQ(s.Text(vd2::dokument), "VD2");
    EXPECT_EQ(s.Text(vd2::k_uladis), "DPS");
  }
}

TEST(WithholdingTaxpayerType, TheTypeAndTheKindOfIncomeAreSetRight) {
  struct Case {
    char type;
    int kind;
    char want_type;
    int want_kind;
  };
  // In these rows F and P keep their kind. L keeps 771 or 772 and otherwise gets 0, so 5 becomes
  // 0. A blank, an X or a zero byte becomes F with 772, even where the kind was 771.
  const Case cases[] = {
      {'F', 5, 'F', 5}, {'P', 0, 'P', 0}, {'L', 5, 'L', 0}, {'L', 771, 'L', 771},
      {'L', 772, 'L', 772}, {' ', 0, 'F', 772}, {'X', 771, 'F', 772}, {0, 0, 'F', 772},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.type) + " " + std::to_string(c.kind));
    Type_SrazDanPrijVyuct_obj r;
    r.RecordBuffer().SetU8(vd2::typ_ds.offset, static_cast<std::uint8_t>(c.type));
    r.SetInt(vd2::c_drp, c.kind);
    NormalizeTaxpayerType(r, "Fyzická osoba");
    EXPECT_EQ(r.RecordBuffer().U8(vd2::typ_ds.offset), static_cast<std::uint8_t>(c.want_type));
    EXPECT_EQ(r.Int(vd2::c_drp), c.want_kind);
  }
}

TEST_F(WithholdingFile, ARecordWhoseArithmeticLeaves32BitsIsNotWrittenAndTheFileKeepsItsContent) {
  struct Case {
    const char* what;
    void (*spoil)(Type_SrazDanPrijVyuct_obj&);
    const char* message;
  };
  // Month 4 gives INT_MIN less 1 in column 8a. Its column 1 total would also break row 5 of part
  // II (0 less INT_MIN), so the expected message depends on the months being checked first. Column
  // 2 gives INT_MAX plus 1. In the last row the totals INT_MIN and 1 fit, but their difference
  // does not.
  const Case cases[] = {
      {"column 8a of a month", [](Type_SrazDanPrijVyuct_obj& r) { r.SetMonthValue(4, 1, INT_MIN); r.SetMonthValue(4, 7, 1); },
       "Zkontrolujte prosím částky v řádku (měsíci)\rPravděpodobně výsledek vzorce pro sloupec 8 nebo 8a\r"
       "přesahuje možné maximální použitelné číslo"},
      {"a column total", [](Type_SrazDanPrijVyuct_obj& r) { r.SetMonthValue(1, 2, INT_MAX); r.SetMonthValue(2, 2, 1); },
       "Zkontrolujte prosím částky ve sloupci\rPravděpodobně součet přesahuje možné maximální použitelné číslo"},
      {"row 5 of part II", [](Type_SrazDanPrijVyuct_obj& r) { r.SetMonthValue(1, 10, INT_MIN); r.SetMonthValue(1, 1, 1); },
       "Zkontrolujte prosím částky \rPravděpodobně výsledek vzorce pro řádek 3 nebo 5\r"
       "přesahuje možné maximální použitelné číslo"},
  };
  const Bytes before = FixtureFile(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteAll(New(), before);
    host().clear();
    {
      TSrazDanPrijVyuct_obj s(New(), Edited());
      ASSERT_EQ(s.Load(), kWithholdingRead);
      ASSERT_EQ(s.OpenForWrite(""), 0);
      // The fixture's own amounts would blur the limits: in the last case they would raise column
      // 10 by 2277 and column 1 by 1980, bringing row 5 back to INT_MIN plus 296, which fits.
      for (int m = 1; m <= 12; ++m)
        for (int k = 1; k <= 10; ++k) s.SetMonthValue(m, k, 0);
      c.spoil(s);
      const Type_SrazDanPrijVyuct_obj::Record kept = s.RecordBuffer();
      EXPECT_FALSE(s.WriteRecord());
      EXPECT_TRUE(s.RecordBuffer() == kept) << "the record in memory stays as it was";
    }
    ASSERT_FALSE(host().entries().empty());
    EXPECT_EQ(host().entries().back().message.caption, "Chyba");
    EXPECT_EQ(host().entries().back().message.text, c.message);
    EXPECT_EQ(ReadAll(New()), before);
    EXPECT_FALSE(fs::exists(Edited())) << "a refused write marks nothing edited";
  }
}

TEST(WithholdingChecks, MonthsTotalsAndPartTwoFollowTheirFormulas) {
  Type_SrazDanPrijVyuct_obj r;
  for (int m = 1; m <= 12; ++m) {
    r.SetMonthValue(m, 1, 100 * m);
    r.SetMonthValue(m, 7, 30);
    r.SetMonthValue(m, 8, 55);  // column 8 is always 0
    r.SetMonthValue(m, 10, 90 * m);
  }
  r.SetInt(vd2::kc_dpsii03, 9);
  ASSERT_TRUE(ValidateSettlementRecord(r));
  EXPECT_EQ(r.MonthValue(1, 8), 55) << "validation works on a copy";
  // These steps write their results into r, unlike the validation above. Months go first, then the
  // column totals, then part II, which works from whole columns.
  for (int m = 1; m <= 12; ++m) ASSERT_TRUE(RowFormulaChecked(r, m));
  for (int c = 1; c <= 10; ++c) ASSERT_TRUE(SumTwelveChecked(r, c));
  ASSERT_TRUE(PartTwoFormulaChecked(r));
  // Column 1 less column 7: 100 less 30 for January, 1200 less 30 for December. The 55 put in
  // column 8 takes no part.
  EXPECT_EQ(r.Int(vd2::Column8a(1)), 70);
  EXPECT_EQ(r.Int(vd2::Column8a(12)), 1170);
  EXPECT_EQ(r.MonthValue(5, 8), 0);
  // 1 to 12 add up to 78, hence 7800. Column 8 would come to 660 if its twelve 55s counted.
  EXPECT_EQ(r.TotalValue(1), 7800);
  EXPECT_EQ(r.TotalValue(7), 360);
  EXPECT_EQ(r.TotalValue(8), 0);
  EXPECT_EQ(r.Int(vd2::kc_dpsii03), 0);
  EXPECT_EQ(r.Int(vd2::kc_dpsii05), 7020 - 7800);
}

TEST(WithholdingItems, EveryItemNumberReachesItsPlace) {
  struct Case {
    int item;
    std::uint16_t offset;
    TaxFieldKind kind;
  };
  // Month amounts are numbered row by row: 6951 plus ten for each further month and one for each
  // further column, at four bytes apiece, so 7070 lies at 1164 plus 119 times 4, or 1640. The
  // references 7071 to 7082 take 31 bytes each (1985 less 1644 is 341, eleven steps). Elsewhere
  // numbers need not follow memory order: 7130 lies at 496, and 6937 before 6930.
  const Case cases[] = {
      {6902, 4, TaxFieldKind::Text},     {6928, 783, TaxFieldKind::Text},   {7130, 496, TaxFieldKind::Byte},
      {7131, 1038, TaxFieldKind::Int32}, {6929, 1043, TaxFieldKind::UInt16}, {6930, 1087, TaxFieldKind::Int32},
      {6937, 1067, TaxFieldKind::Int32}, {6941, 1083, TaxFieldKind::Date},  {6951, 1164, TaxFieldKind::Int32},
      {6960, 1200, TaxFieldKind::Int32}, {6961, 1204, TaxFieldKind::Int32}, {7070, 1640, TaxFieldKind::Int32},
      {7071, 1644, TaxFieldKind::Text},  {7082, 1985, TaxFieldKind::Text},  {7083, 2016, TaxFieldKind::Int32},
      {7094, 2060, TaxFieldKind::Int32}, {7095, 2064, TaxFieldKind::Int32}, {7104, 2100, TaxFieldKind::Int32},
      {7105, 2104, TaxFieldKind::Int32},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    const auto f = vd2::FieldOfItem(c.item);
    ASSERT_TRUE(f.has_value());
    EXPECT_EQ(f->offset, c.offset);
    EXPECT_EQ(f->kind, c.kind);
    EXPECT_LE(f->offset + tax::TaxFieldWidth(*f), kWithholdingRecordSize);
  }
  for (const int none : {6901, 6942, 6950, 7106, 7129, 7198, 7199}) EXPECT_FALSE(vd2::FieldOfItem(none)) << none;
  // Rows 2 and 4 of part II share the item numbers of the totals of columns 8 and 10: 7095 plus 7
  // and 7095 plus 9.
  EXPECT_EQ(vd2::PartTwoRow(2).item, 7102);
  EXPECT_EQ(vd2::PartTwoRow(4).item, 7104);
}

TEST(WithholdingItems, TextsGoInAndOutByItemNumber) {
  Type_SrazDanPrijVyuct_obj r;
  std::string text;
  std::int32_t value = 0;
  ASSERT_TRUE(r.SetItemText(6906, "Černošice"));
  ASSERT_TRUE(r.SetItemText(6903, "1520"));
  ASSERT_TRUE(r.SetItemText(6940, "01.01.2026"));
  ASSERT_TRUE(r.SetItemText(6918, "L"));
  // 6962 is 6951 plus 10 plus 1: month 2, column 2.
  ASSERT_TRUE(r.SetItemInt(6962, -45));
  ASSERT_TRUE(r.GetItem(6906, text, value));
  EXPECT_EQ(text, "Černošice");
  ASSERT_TRUE(r.GetItem(6903, text, value));
  EXPECT_EQ(value, 1520);
  ASSERT_TRUE(r.GetItem(6940, text, value));
  EXPECT_EQ(text, "01.01.2026");
  EXPECT_EQ(r.Date(vd2::zdobd_od), (core::TYPDATUM{1, 1, 2026}));
  ASSERT_TRUE(r.GetItem(6918, text, value));
  EXPECT_EQ(text, "L");
  EXPECT_EQ(r.MonthValue(2, 2), -45);
  ASSERT_TRUE(r.GetItem(6941, text, value));
  EXPECT_EQ(text, "") << "the empty date";
  // What an item cannot take is refused and changes nothing.
  EXPECT_FALSE(r.SetItemText(6903, "12a"));
  EXPECT_FALSE(r.SetItemText(6940, "31.02.2026"));
  EXPECT_FALSE(r.SetItemText(6940, "1.1.2026.1"));
  // 6929 is a 16-bit unsigned field, so 65535 is the largest number it holds.
  EXPECT_FALSE(r.SetItemInt(6929, 70000));
  EXPECT_FALSE(r.SetItemText(6901, "x"));
  EXPECT_FALSE(r.GetItem(7199, text, value));
  EXPECT_EQ(r.Int(vd2::c_pop), 1520);
  EXPECT_EQ(r.Date(vd2::zdobd_od), (core::TYPDATUM{1, 1, 2026}));
}

TEST_F(WithholdingFile, AShortFileOrNoFileIsAFailedLoad) {
  TSrazDanPrijVyuct_obj s(New(), Edited());
  // This number stands for a record already in memory: neither failed load may overwrite it, which
  // the last check confirms.
  s.SetInt(vd2::c_pop, 12);
  EXPECT_EQ(s.Load(), kWithholdingNotOpened);
  EXPECT_TRUE(host().saw("Při otevírání {pro čtení} souboru : Vyúčtování DP došlo k chybě"));
  WriteAll(New(), Bytes(100, 1));
  EXPECT_EQ(s.Load(), kWithholdingReadFailed);
  EXPECT_EQ(s.Int(vd2::c_pop), 12);
}

TEST_F(WithholdingFile, ASavedNewFileBecomesTheEditedOneAndAnEditedFileIsNeverMoved) {
  WriteAll(New(), FixtureFile(false));
  {
    TSrazDanPrijVyuct_obj s(New(), Edited());
    ASSERT_EQ(s.Load(), kWithholdingRead);
    ASSERT_EQ(s.OpenForWrite(""), 0);
    s.SetInt(vd2::c_pop, 4242);
    ASSERT_TRUE(s.WriteRecord());
    s.CloseFile();
    EXPECT_TRUE(fs::exists(New())) << "moved only when the object is freed";
  }
  EXPECT_FALSE(fs::exists(New()));
  ASSERT_TRUE(fs::exists(Edited()));

  // With both files there the edited one is used, and saving it moves nothing.
  WriteAll(New(), FixtureFile(false));
  {
    TSrazDanPrijVyuct_obj s(New(), Edited());
    ASSERT_EQ(s.Load(), kWithholdingRead);
    EXPECT_EQ(s.FilePath(), Edited());
    // 4242 was saved to the edited file alone, so the number tells which of the two was read.
    EXPECT_EQ(s.Int(vd2::c_pop), 4242);
    ASSERT_EQ(s.OpenForWrite(""), 0);
    s.SetInt(vd2::c_pop, 5);
    ASSERT_TRUE(s.WriteRecord());
  }
  EXPECT_EQ(ReadAll(New()), FixtureFile(false));
  TSrazDanPrijVyuct_obj again(New(), Edited());
  ASSERT_EQ(again.Load(), kWithholdingRead);
  EXPECT_EQ(again.Int(vd2::c_pop), 5);
}

TEST_F(WithholdingFile, ASecondWriterInAnotherProcessGetsTheMessageAndAReadOnlyCopy) {
  WriteAll(New(), FixtureFile(false));
  // ready carries one byte from the child once it has tried to open the file; done carries one
  // back when the parent has finished its checks.
  int ready[2], done[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(done), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child reports through its exit status: 2 for a failed load or open, 3 for an exception. It
  // leaves by _exit, so the test framework's clean-up and the fixture's destructor run in the
  // parent alone.
  if (child == 0) {
    int code = 0;
    try {
      TSrazDanPrijVyuct_obj first(New(), Edited());
      // After a failed load or open the child still signals, so the parent goes on and finds the 2
      // in the status. The file is held until the parent's byte arrives.
      if (first.Load() != kWithholdingRead || first.OpenForWrite("") != 0) code = 2;
      (void)!::write(ready[1], "r", 1);
      char c = 0;
      (void)!::read(done[0], &c, 1);
    } catch (...) {
      code = 3;
    }
    ::_exit(code);
  }
  char c = 0;
  // Blocks until the child has had its turn at opening; without it the parent might open first and
  // become the writer itself.
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  {
    TSrazDanPrijVyuct_obj second(New(), Edited());
    ASSERT_EQ(second.Load(), kWithholdingRead);
    EXPECT_EQ(second.OpenForWrite("Zkuste prosím později"), 1);
    EXPECT_TRUE(second.IsReadOnly());
    second.SetInt(vd2::c_pop, 99);
    EXPECT_FALSE(second.WriteRecord());
    ASSERT_FALSE(host().entries().empty());
    EXPECT_EQ(host().entries().back().message.caption, "Info");
    EXPECT_EQ(host().entries().back().message.text,
              "Soubor Vyúčtování DP nelze otevřít v režimu pro zápis,\r"
              "Pravděpodobně v něm edituje jiný uživatel.\rZkuste prosím později");
  }
  (void)!::write(done[1], "d", 1);
  int status = 0;
  // Waiting here also makes sure the child has freed its object before the two files are looked
  // at.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(ReadAll(New()), FixtureFile(false)) << "the read-only copy writes nothing";
  EXPECT_FALSE(fs::exists(Edited()));
}

}  // namespace
}  // namespace pel::filings::withholding
