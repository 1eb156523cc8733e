// Editing the premium statement: one editor and viewers, the save and the
// move to the edited name, the dependent premiums and the checks.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <memory>
#include <string>

#include "filings/pvpoj/PvpojEditing.h"
#include "payrolldata/accounting/premium_rebates.h"
#include "platform/dialogs/dialog_host.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/recording_dialog_host.h"

namespace pel::filings::pvpoj {
namespace {

// Opens statement files as an editor and as a viewer, then tests the functions behind the editing
// dialog: the recomputation, the completeness check and the rebate list's cells. The fixture gives
// each test its own folder and a dialog host that records messages instead of showing them. An
// opened file hands out a record, the test changes its own copy, and Save is what brings the copy
// back to disk. The remaining tests need neither folder nor dialogs and work on records in memory.
struct PvpojEditing : ::testing::Test {
  samples::TempDir dir;
  platform::RecordingDialogHost* dialogs = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scope;

  void SetUp() override {
    auto d = std::make_unique<platform::RecordingDialogHost>();
    // The raw pointer is taken before the host is moved into the scope, which owns it from then
    // on; `dialogs` is valid only as long as `scope` lives.
    dialogs = d.get();
    scope = std::make_unique<platform::ScopedDialogHost>(std::move(d));
  }
  TPvpSPRec Stored(const std::string& path) const {
    TPvpSPRec r;
    // EXPECT and not ASSERT, because gtest's fatal checks cannot be used in a function that
    // returns a value. After a failed read the caller gets the record as it was left.
    EXPECT_EQ(ReadStatementFile(path, r), PvpojFileError::None) << path;
    return r;
  }
  // Puts a statement under the computed name only, with just the amount to pay filled in, enough
  // to recognise whose values a later read finds.
  void WriteComputed(std::int32_t to_pay) const {
    TPvpSPRec r;
    r.set(pvpsp::POJISTNE_UHRADA, to_pay);
    ASSERT_EQ(WriteStatementFile(NewStatementPath(dir.path()), r), PvpojFileError::None);
  }
};

TEST_F(PvpojEditing, ASaveIntoTheComputedFileEndsUpAsTheEditedStatement) {
  WriteComputed(100);
  {
    // The inner block ends the file's life before the folder is examined, since the move to the
    // edited name belongs to closing and not to opening.
    auto file = PvpojStatementFile::Open(dir.path());
    ASSERT_NE(file, nullptr);
    EXPECT_FALSE(file->ViewOnly());
    EXPECT_EQ(file->Record().i32(pvpsp::POJISTNE_UHRADA), 100);
    TPvpSPRec r = file->Record();
    r.set(pvpsp::POJISTNE_UHRADA, 555);
    ASSERT_TRUE(file->Save(r));
  }
  EXPECT_FALSE(std::filesystem::exists(NewStatementPath(dir.path())));
  EXPECT_EQ(Stored(EditedStatementPath(dir.path())).i32(pvpsp::POJISTNE_UHRADA), 555);
  EXPECT_TRUE(dialogs->entries().empty()) << dialogs->texts();

  // The edited statement is opened from now on and stays where it is.
  auto again = PvpojStatementFile::Open(dir.path());
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->Path(), EditedStatementPath(dir.path()));
  TPvpSPRec r = again->Record();
  r.set(pvpsp::POJISTNE_UHRADA, 556);
  ASSERT_TRUE(again->Save(r));
  // Closed by hand, because `again` would otherwise stay open until the end of the test.
  again->Close();
  EXPECT_EQ(Stored(EditedStatementPath(dir.path())).i32(pvpsp::POJISTNE_UHRADA), 556);
}

TEST_F(PvpojEditing, ASecondUserOnlyViewsAndCannotSave) {
  WriteComputed(100);
  auto editor = PvpojStatementFile::Open(dir.path());
  ASSERT_NE(editor, nullptr);
  // The editor is still open here, and that alone makes this second opening view-only.
  auto viewer = PvpojStatementFile::Open(dir.path());
  ASSERT_NE(viewer, nullptr);
  EXPECT_TRUE(viewer->ViewOnly());
  EXPECT_TRUE(dialogs->saw(kViewOnlyText));
  EXPECT_EQ(viewer->Record().i32(pvpsp::POJISTNE_UHRADA), 100);
  TPvpSPRec r = viewer->Record();
  r.set(pvpsp::POJISTNE_UHRADA, 1);
  // The refusal is reported by the return value; the 100 read back below shows that the 1 never
  // reached the file.
  EXPECT_FALSE(viewer->Save(r));
  viewer->Close();
  // The viewer's closing moves nothing: the editor's file is where it was.
  EXPECT_TRUE(std::filesystem::exists(NewStatementPath(dir.path())));
  EXPECT_EQ(Stored(NewStatementPath(dir.path())).i32(pvpsp::POJISTNE_UHRADA), 100);
}

TEST_F(PvpojEditing, AStatementThatCannotBeReadDoesNotOpen) {
  EXPECT_EQ(PvpojStatementFile::Open(dir.path()), nullptr);
  // With neither file in the folder the message names the computed statement's path.
  EXPECT_TRUE(dialogs->saw(std::string(kOpenFailedText) + NewStatementPath(dir.path())));
  // Cleared so that the message of the first refusal cannot satisfy the second check.
  dialogs->clear();
  dir.write_file(kPvpojNewFileName, std::string(100, '\0'));
  EXPECT_EQ(PvpojStatementFile::Open(dir.path()), nullptr);
  EXPECT_TRUE(dialogs->saw(kOpenFailedText));
  // A file of 100 bytes is too short for a statement, and the refused opening neither extends nor
  // replaces it.
  EXPECT_EQ(std::filesystem::file_size(NewStatementPath(dir.path())), 100u);
}

TEST(PvpojRecompute, AnEditedBaseCarriesThroughToThePremiumToPay) {
  PvpojRates rates;
  rates.employer_ordinary = 0.248;
  rates.employer_rescue = 0.268;
  rates.employer_high_risk = 0.298;
  rates.employer_rebate = 0.05;
  TPvpSPRec r;
  r.set(pvpsp::BEZNI_ZAKLAD, 100000);
  r.set(pvpsp::ZACHRANARI_ZAKLAD, 1000);
  // The employees' premium is an input: the rates set here have no share for it, and it enters the
  // total as it stands.
  r.set(pvpsp::POJISTNE_ZAMESTNANCE, 7100);
  r.set(pvpsp::SLEVA_ZAMESTNAVATELE_ZAKLAD, 20000);
  r.set(pvpsp::ZAMESTNANCI_SLEVY, 300);
  r.set(pvpsp::OVOCNARI_SLEVY, 200);
  RecomputeStatementPremiums(r, rates);
  EXPECT_EQ(r.i32(pvpsp::BEZNI_POJISTNE), 24800);
  EXPECT_EQ(r.i32(pvpsp::ZACHRANARI_POJISTNE), 268);
  EXPECT_EQ(r.i32(pvpsp::RIZIK_POJISTNE), 0);
  EXPECT_EQ(r.i32(pvpsp::ZAMESTNAVATEL_CELKEM), 25068);
  // 24800 + 268 = 25068 from the employer, plus the employees' 7100.
  EXPECT_EQ(r.i32(pvpsp::POJISTNE_CELKEM), 32168);
  EXPECT_EQ(r.i32(pvpsp::SLEVA_ZAMESTNAVATELE), 1000);
  // The employer's rebate is 0.05 x 20000 = 1000; together with the two other rebates it leaves
  // 30668 to pay.
  EXPECT_EQ(r.i32(pvpsp::POJISTNE_UHRADA), 32168 - 1000 - 300 - 200);

  r.set(pvpsp::BEZNI_ZAKLAD, 100001);
  RecomputeStatementPremiums(r, rates);
  // 0.248 x 100001 = 24800.248, rounded up. The second run replaces the earlier results and does
  // not add to them.
  EXPECT_EQ(r.i32(pvpsp::BEZNI_POJISTNE), 24801);
  EXPECT_EQ(r.i32(pvpsp::POJISTNE_UHRADA), 32169 - 1000 - 300 - 200);
}

TEST(PvpojChecks, TheFirstMissingItemIsNamedInOrder) {
  TPvpSPRec good;
  good.set(pvpsp::KOD_OSSZ, 1234);
  good.set(pvpsp::TYP_PODANI, 'N');
  good.SetText(TPvpSPRec::kNazev, "Firma");
  good.SetText(TPvpSPRec::kVs, "0123456789");
  good.SetText(TPvpSPRec::kCisloDomu, "12");
  good.SetText(TPvpSPRec::kObec, "Brno");
  good.SetText(TPvpSPRec::kPSC, "60200");
  good.SetText(TPvpSPRec::kStat, "CZ");
  // 2028 is a leap year, so this 29 February exists; a case below uses the same day in 2026.
  good.SetDate(TPvpSPRec::kDatumVyplneni, {29, 2, 2028});
  EXPECT_EQ(FirstMissingStatementItem(good), std::nullopt);  // a company ID of 0 is no missing item

  // Each case spoils one thing in a fresh copy of the complete record, so the code returned can
  // only stem from that change.
  struct Case {
    const char* what;
    std::function<void(TPvpSPRec&)> change;
    std::optional<int> missing;
  };
  const Case cases[] = {
      {"no office", [](TPvpSPRec& r) { r.set(pvpsp::KOD_OSSZ, 0); }, 5103},
      {"corrective without ID", [](TPvpSPRec& r) { r.set(pvpsp::TYP_PODANI, 'Z'); }, 5105},
      {"cancelling without note",
       [](TPvpSPRec& r) {
         r.set(pvpsp::TYP_PODANI, 'S');
         // The ID is filled in so that the note is what remains missing.
         r.SetText(TPvpSPRec::kCorrIDstorna, "ID-1");
       },
       5106},
      {"blank name", [](TPvpSPRec& r) { r.SetText(TPvpSPRec::kNazev, "   "); }, 5108},
      {"letters in the symbol", [](TPvpSPRec& r) { r.SetText(TPvpSPRec::kVs, "12A"); }, 5114},
      {"no house number", [](TPvpSPRec& r) { r.SetText(TPvpSPRec::kCisloDomu, ""); }, 5110},
      {"no town", [](TPvpSPRec& r) { r.SetText(TPvpSPRec::kObec, ""); }, 5112},
      {"no postcode", [](TPvpSPRec& r) { r.SetText(TPvpSPRec::kPSC, ""); }, 5111},
      {"no country", [](TPvpSPRec& r) { r.SetText(TPvpSPRec::kStat, ""); }, 5113},
      {"29 February of a common year", [](TPvpSPRec& r) { r.SetDate(TPvpSPRec::kDatumVyplneni, {29, 2, 2026}); },
       5142},
      {"empty date", [](TPvpSPRec& r) { r.SetDate(TPvpSPRec::kDatumVyplneni, {}); }, 5142},
  };
  for (const Case& c : cases) {
    TPvpSPRec r = good;
    c.change(r);
    EXPECT_EQ(FirstMissingStatementItem(r), c.missing) << c.what;
  }
}

TEST(PvpojRebateCells, ReasonGLeavesTheShorterTimeEmpty) {
  payrolldata::TWVetaSezSlevZam rec;
  rec.Prijmeni = "Nováková";
  rec.VymerovaciZaklad = 25000;
  rec.KratsiPracovniDoba = 20;
  rec.DuvodSlevy = 'g';
  payrolldata::Type_SezSlevZamPVPOJ_obj g(rec);
  EXPECT_EQ(RebateListCellText(g, "kratsiPracovniDoba"), "");
  EXPECT_EQ(RebateListCellText(g, "Y104a"), "Nováková");
  // The cell shows the plain number, whereas the printed list groups it as "25 000".
  EXPECT_EQ(RebateListCellText(g, "VymerovaciZaklad"), "25000");
  rec.DuvodSlevy = 'A';
  payrolldata::Type_SezSlevZamPVPOJ_obj a(rec);
  EXPECT_EQ(RebateListCellText(a, "kratsiPracovniDoba"), "20,00");
}

}  // namespace
}  // namespace pel::filings::pvpoj
