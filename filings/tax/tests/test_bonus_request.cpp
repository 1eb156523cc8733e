// The monthly tax-bonus request file: six blocks byte for byte, the codes
// fixed both ways, the new/edited pair and the second editor.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "filings/tax/BonusRequest.h"
#include "platform/bytes/record.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "filings/tax/tests/tax_test_files.h"
#include "records/layouts/dpvident.h"
#include "records/layouts/mesdanbon.h"
#include "samples/TempDir.h"

namespace pel::filings::tax {
namespace {

namespace fs = std::filesystem;
using namespace testfiles;

// Noise in the six blocks (and, when asked, in the gaps), the codes right.
Bytes FixtureFile(bool noise_in_gaps) {
  // Each pair is an offset and a length: the first gap covers bytes 1043 to 1498, so the second
  // block starts at 1499. The last gap ends at 3783 + 1216 = 4999, and the record must be at least
  // that long for the zeroing to stay inside it. The fixed seed gives the same noise on each call,
  // so a test can call this again for the bytes it expects.
  Bytes b = NoiseFile(7901, kBonusRequestFileRecordLength,
                      {{1043, 456}, {1535, 463}, {2244, 253}, {2519, 477}, {3073, 422}, {3783, 1216}}, noise_in_gaps);
  platform::ByteView f{std::span(b)};
  // Loading corrects these codes, so noise left here would make the saved file differ from the one
  // written. Noise in the representative's code could also claim more than two characters and come
  // back as "--".
  PutText(f.writable_bytes(mesdanbon::DOKUMENT), "MB1");
  PutText(f.writable_bytes(mesdanbon::K_ULADIS), "DPZ");
  PutText(f.writable_bytes(payrolldata::dpvident::ZAST_KOD), "12");
  return b;
}

// A first save moves a request from New() to Edited(), so a test that loads again has to know
// which of the two files exists by then.
class BonusRequestFile : public TaxFileTest {
 protected:
  std::string New() const { return dir_.path() + "/MZ_NMDB.DTA"; }
  std::string Edited() const { return dir_.path() + "/MZ_EMDB.DTA"; }
};

TEST_F(BonusRequestFile, AFileReadAndSavedBackIsTheSameBytesWithZeroGaps) {
  for (const bool noise : {false, true}) {
    SCOPED_TRACE(noise ? "noise in the gaps" : "clean file");
    WriteAll(New(), FixtureFile(noise));
    {
      TMesDanBon_obj request(New(), Edited());
      ASSERT_EQ(request.Load(), 0);
      ASSERT_EQ(request.OpenForEdit(""), 0);
      ASSERT_TRUE(request.Save());
    }
    // Both passes expect the clean file: noise in the gaps is not carried into the saved copy,
    // while the blocks come back unchanged.
    EXPECT_EQ(ReadAll(Edited()), FixtureFile(false));
    // An edited file is read ahead of a new one, so leaving it here would make the second pass
    // load the first pass's result.
    fs::remove(Edited());
  }
}

TEST_F(BonusRequestFile, FieldsLandAtTheirFileOffsetsAndTheCodesAreAlwaysMB1AndDPZ) {
  WriteAll(New(), Bytes(kBonusRequestFileRecordLength, 0));
  {
    TMesDanBon_obj request(New(), Edited());
    ASSERT_EQ(request.Load(), 0);
    ASSERT_EQ(request.OpenForEdit(""), 0);
    request.SetInt(mb1::bonus_mesic, 3);
    request.SetInt(mb1::bonus_rok, 2026);
    request.SetInt(mb1::kc_zalohy, 2500);
    request.SetText(mb1::zad_typ, "B");
    request.SetInt(mb1::kc_vraceni, 99);
    request.SetText(mb1::vr_psc, "11000");
    request.SetText(mb1::vr_zpusob, "U");
    // A wrong code set on purpose; the stored field must still hold "MB1".
    request.SetText(mb1::dokument, "XXX");
    ASSERT_TRUE(request.Save());
  }
  const Bytes b = ReadAll(Edited());
  // This has to stop the test, because in a shorter file the fields read below would lie outside
  // the buffer.
  ASSERT_EQ(b.size(), static_cast<std::size_t>(kBonusRequestFileRecordLength));
  auto bytes = [](std::span<const std::uint8_t> f) { return Bytes(f.begin(), f.end()); };
  const platform::ConstByteView stored{std::span(b)};
  EXPECT_EQ(stored.u8(mesdanbon::BONUS_MESIC), 3);
  // 2026 is 0x07EA, stored with the low byte first.
  EXPECT_EQ(bytes(stored.field_bytes(mesdanbon::BONUS_ROK)), (Bytes{0xEA, 0x07}));
  EXPECT_EQ(bytes(stored.field_bytes(mesdanbon::DOKUMENT)), (Bytes{3, 'M', 'B', '1'}));
  EXPECT_EQ(bytes(stored.field_bytes(mesdanbon::K_ULADIS)), (Bytes{3, 'D', 'P', 'Z'}));
  EXPECT_EQ(stored.i32(mesdanbon::KC_ZALOHY), 2500);
  EXPECT_EQ(stored.ch(mesdanbon::ZAD_TYP), 'B');
  EXPECT_EQ(stored.i32(mesdanbon::KC_VRACENI), 99);
  EXPECT_EQ(bytes(stored.field_bytes(mesdanbon::VR_PSC)), (Bytes{5, '1', '1', '0', '0', '0'}));
  EXPECT_EQ(stored.ch(mesdanbon::VR_ZPUSOB), 'U');
}

TEST_F(BonusRequestFile, ReadingFixesTheCodesAndARepresentativeCodeOverTwoCharacters) {
  Bytes b(kBonusRequestFileRecordLength, 0);
  // A representative's code longer than its field, as a damaged file may
  // hold it: written at its place as bytes.
  PutText(b, payrolldata::dpvident::ZAST_KOD.kOffset, "ABC");
  // This text fits its field, so the checked PutText can place it. For "ABC" above, that overload
  // would throw std::length_error.
  PutText(platform::ByteView{std::span(b)}.writable_bytes(mesdanbon::DOKUMENT), "VD6");
  WriteAll(New(), b);
  TMesDanBon_obj request(New(), Edited());
  ASSERT_EQ(request.Load(), 0);
  // Load alone makes these corrections; the request is neither opened for editing nor saved.
  EXPECT_EQ(request.Text(mb1::zast_kod), "--");
  EXPECT_EQ(request.Text(mb1::dokument), "MB1");
  EXPECT_EQ(request.Text(mb1::k_uladis), "DPZ");
}

TEST_F(BonusRequestFile, LoadAnswersForAMissingOrShortFile) {
  TMesDanBon_obj request(New(), Edited());
  // The answer is 4 when neither file is there and 3 for a file of 1000 bytes, which is shorter
  // than the record. The same object can load again after a failure.
  EXPECT_EQ(request.Load(), 4);
  WriteAll(New(), Bytes(1000, 0));
  EXPECT_EQ(request.Load(), 3);
}

TEST_F(BonusRequestFile, AnEditedRequestIsReadFirstAndASavedNewOneTakesItsName) {
  WriteAll(New(), FixtureFile(false));
  {
    TMesDanBon_obj request(New(), Edited());
    ASSERT_EQ(request.Load(), 0);
    ASSERT_EQ(request.OpenForEdit(""), 0);
    request.SetInt(mb1::kc_bonus_celk, 1234);
    ASSERT_TRUE(request.Save());
  }
  // The saved request now exists under the edited name only, so New() is written again to have
  // both files side by side.
  EXPECT_FALSE(fs::exists(New()));
  WriteAll(New(), FixtureFile(false));
  {
    TMesDanBon_obj request(New(), Edited());
    ASSERT_EQ(request.Load(), 0);
    EXPECT_EQ(request.Int(mb1::kc_bonus_celk), 1234);
    ASSERT_EQ(request.OpenForEdit(""), 0);
    ASSERT_TRUE(request.Save());
  }
  EXPECT_EQ(ReadAll(New()), FixtureFile(false)) << "saving the edited file leaves the new one alone";
}

TEST_F(BonusRequestFile, ASecondEditorInAnotherProcessGetsTheInfoAndAReadOnlyRequest) {
  WriteAll(New(), FixtureFile(false));
  // One pipe for each direction: through ready the child tells that it has the file open, and on
  // done it waits until the parent has finished its attempt. Without that wait the child could let
  // go of the file too early.
  int ready[2], done[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(done), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    int code = 0;
    try {
      // The request is destroyed at the end of the try block, before _exit. As _exit runs no
      // destructors, the fixture that fork copied is not torn down in the child.
      TMesDanBon_obj first(New(), Edited());
      if (first.Load() != 0 || first.OpenForEdit("") != 0) code = 2;
      (void)!::write(ready[1], "r", 1);
      char c = 0;
      (void)!::read(done[0], &c, 1);
    } catch (...) {
      code = 3;
    }
    ::_exit(code);
  }
  char c = 0;
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  {
    TMesDanBon_obj second(New(), Edited());
    // Reading works while the other process is editing; what is refused is opening for edit, which
    // answers 1 and leaves the request read-only.
    ASSERT_EQ(second.Load(), 0);
    EXPECT_EQ(second.OpenForEdit("Zkuste prosím později"), 1);
    EXPECT_TRUE(second.IsReadOnly());
    EXPECT_FALSE(second.Save());
    EXPECT_TRUE(host().saw("Soubor měsíčního daňového bonusu nelze otevřít v režimu pro zápis,\r"
                           "Pravděpodobně v něm edituje jiný uživatel.\rZkuste prosím později"));
  }
  (void)!::write(done[1], "d", 1);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  // Neither process saved, so the request still has its new name.
  EXPECT_TRUE(fs::exists(New()));
  EXPECT_FALSE(fs::exists(Edited()));
}

}  // namespace
}  // namespace pel::filings::tax

#include "filings/tax/BonusRequestGenerator.h"
#include "filings/tax/BonusRequestXml.h"
#include "testsupport/main/test_dirs.h"
#include "xml/bindings/XmlSchemaCheck.h"

namespace pel::filings::tax {
namespace {

TEST(BonusRequestAmounts, RowsTwoAndThreeSplitRowOne) {
  struct Case {
    const char* what;
    std::vector<TBonusWageRows> rows;
    TBonusAmounts want;
  };
  // The first case adds 1000 + 500 + 200 = 1700 for the total and 300 + 100 + 100 = 500 for the
  // advances, which leaves 1200. In the second the advances come to 900 + 200 = 1100 but count
  // only up to the total of 1000, so nothing is left.
  const Case cases[] = {
      {"advances cover part", {{1000, 500, 300, 100, 0, 0, 0}, {200, 0, 100, 0, 0, 0, 0}}, {1700, 500, 1200}},
      {"advances cover all", {{1000, 0, 900, 0, 0, 200, 0}}, {1000, 1000, 0}},
      {"negative advances count as none", {{800, 0, -100, 0, 0, 0, 0}}, {800, 0, 800}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TBonusRequestInput in;
    in.employees = c.rows;
    const auto a = SumBonusAmounts(in);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->total, c.want.total);
    EXPECT_EQ(a->advances, c.want.advances);
    EXPECT_EQ(a->own, c.want.own);
  }
  TBonusRequestInput overflow;
  // INT32_MAX + 1 does not fit in 32 bits, and the answer is then no amounts at all instead of a
  // wrapped sum.
  overflow.employees = {{INT32_MAX, 1, 0, 0, 0, 0, 0}};
  EXPECT_FALSE(SumBonusAmounts(overflow));
}

TEST_F(BonusRequestFile, AGeneratedRequestKeepsTheEditsUntilItIsCompleteAndFilesValid) {
  TBonusRequestInput in;
  in.company.processed_month = 12;
  in.company.P401 = "2000";
  in.company.P403 = "P";
  in.company.P604 = "12345678";
  in.company.P608 = "Kovárna s.r.o.";
  in.pay_day = 31;
  in.employees = {{3000, 0, 1000, 0, 0, 0, 0}};
  in.bank_payer = TBonusBankPayer{"19", "123457", "Banka", 100};
  WriteAll(Edited(), Bytes(kBonusRequestFileRecordLength, 0));

  // An overflow fails before anything is touched.
  TBonusRequestInput bad = in;
  bad.employees.push_back({INT32_MAX, 0, 0, 0, 0, 0, 0});
  host().queue_answer(platform::Answer::Yes);
  EXPECT_FALSE(CreateBonusFile(bad, New(), Edited()));
  EXPECT_TRUE(fs::exists(Edited()));
  EXPECT_FALSE(fs::exists(New()));

  host().queue_answer(platform::Answer::Yes);
  ASSERT_TRUE(CreateBonusFile(in, New(), Edited()));
  EXPECT_FALSE(fs::exists(Edited()));
  TZastresMesDanBon_obj request(New(), Edited());
  ASSERT_EQ(request.Load(), 0);
  // 3000 less the advances of 1000.
  EXPECT_EQ(request.Bonus().Int(mb1::kc_bonus_vl), 2000);
  // The payment falls in the month after the processed one, so month 12 with pay day 31 gives 31
  // January of the next year.
  EXPECT_EQ(request.Bonus().Date(mb1::d_bonus), (core::TYPDATUM{31, 1, 2027}));
  // The numeric bank code 100 is padded to four digits.
  EXPECT_EQ(request.Bonus().Text(mb1::vr_k_bank), "0100");
  EXPECT_EQ(request.Bonus().Text(mb1::vr_zpusob), "U");
  const std::string doc = request.XmlBytes();
  const std::string xsd = testsupport::SourcePath("filings/schemas/mfcr/dpzmb1.xsd");
  if (!fs::exists(xsd)) FAIL() << "the published schema " << xsd << " is missing";
  EXPECT_EQ(xml::SchemaErrors(xsd, doc), "") << doc;
}

}  // namespace
}  // namespace pel::filings::tax
