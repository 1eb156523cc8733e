// The deduction result files: records read and written byte for byte, the
// bank-only load, the keys of the fund reports and a save that fails.

#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/archive/stored_text_scrambler.h"
#include "core/codepages/code_pages.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/banks/PayeeTables.h"
#include "payrolldata/deductions/DeductionRecords.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "base/start/TParamSpust_obj.h"
#include "samples/CompanyFixture.h"
#include "payrolldata/deductions/tests/unlinked_deduction.h"

namespace pel::payrolldata {
namespace {

namespace fs = std::filesystem;

TVetaSrazekProTisk FileRecord(std::int32_t id, std::uint8_t kind, std::int16_t creditor, std::uint8_t output,
                              std::int32_t payee) {
  TVetaSrazekProTisk f;
  f.set(sraz::ID_ZAM, id);
  f.set(sraz::UTVAR, 300);
  f.set(sraz::OSCIS, 4000 + id);
  // Texts as a writer stores them: through the scrambler (while it is on).
  f.set(sraz::JMENO, core::ScrambleStoredText(core::FromUtf8(core::CodeTable::Kamenicky, "Čermák Jiří")));
  f.set(sraz::DRUH, kind);
  f.set(sraz::SRAZKA, 1500);
  f.set(sraz::NEDOPLATEK, 101);
  f.set(sraz::ZUSTATEK, 20000 + id);
  f.set(sraz::VERITEL, creditor);
  f.set(sraz::CISDOKL, core::ScrambleStoredText(core::FromUtf8(core::CodeTable::Windows1250, "Ex 12/2026")));
  f.set(sraz::DRUHZAM, 1);
  f.set(sraz::PENUSTAV, payee);
  f.set(sraz::VYSTUP, output);
  f.set(sraz::DOSUDUHRAZENO, 4500);
  f.set(sraz::DOPLNENI, core::ScrambleStoredText(core::FromUtf8(core::CodeTable::Windows1250, "Exekutorský úřad")));
  f.set(sraz::POZNAMKA, core::ScrambleStoredText(core::FromUtf8(core::CodeTable::Windows1250, "Poznámka")));
  f.set(sraz::DEPONOVANO, 40);
  f.set(sraz::DATUMDORUCENI, {7, 3, 2026});
  f.set(sraz::CISLORADKU, 3);
  return f;
}

struct DeductionFiles : ::testing::Test {
  void SetUp() override {
    auto h = std::make_unique<platform::RecordingDialogHost>();
    host = h.get();
    dialogs = std::make_unique<platform::ScopedDialogHost>(std::move(h));
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    path = company.params().GetPeriodDataDir(0) + "MZ_SRAZ.DTA";
    fs::create_directories(fs::path(path).parent_path());
    for (std::int32_t code : {500, 600}) {
      auto payee = std::make_unique<Type_BankPrij_obj>(&payers);
      payee->SetRecipientCode(code);
      payees.Add(std::move(payee));
    }
  }
  void TearDown() override { records::FreeDfdFiles(); }

  void write_file(const std::vector<TVetaSrazekProTisk>& records) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (const auto& r : records) out.write(reinterpret_cast<const char*>(r.Bytes().data()), 401);
  }
  std::string file_bytes() const {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  samples::CompanyFixture company{{.company = 14, .month = 2}};
  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> dialogs;
  TExtObjectListBankPrik payers;
  TExtObjectListBankPrij payees{&payers, false};
  std::string path;
};

// The scrambling of stored texts switched for one test.
struct ScramblingSwitch {
  explicit ScramblingSwitch(bool on) : was(core::StoredTextScrambling()) { core::SetStoredTextScrambling(on); }
  ~ScramblingSwitch() { core::SetStoredTextScrambling(was); }
  bool was;
};

TEST_F(DeductionFiles, LoadAndSaveKeepEveryByteAndReadTheTexts) {
  ScramblingSwitch plain(false);
  // Given in file order; the list sorts by creditor, then kind.
  write_file({FileRecord(2, 74, 9, 2, 500), FileRecord(1, 11, 9, 0, 600), FileRecord(3, 15, 5, 3, 0)});
  const std::string before = file_bytes();
  ASSERT_EQ(before.size(), 3u * 401);

  TExtObjectListSrazky list(0, &payees, nullptr, nullptr);
  ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
  ASSERT_EQ(list.Count(), 3);
  std::vector<int> ids;
  for (int i = 0; i < 3; ++i) ids.push_back(list.RecordAt(i)->EmployeeId());
  EXPECT_EQ(ids, (std::vector<int>{3, 1, 2}));

  Type_Srazky_obj* r = list.RecordAt(2);
  EXPECT_EQ(r->Name(), "Čermák Jiří");  // Kamenický in the file
  EXPECT_EQ(r->DocumentNumber(), "Ex 12/2026");
  EXPECT_EQ(r->Supplement(), "Exekutorský úřad");
  EXPECT_EQ(r->Position(), 0);
  EXPECT_EQ(r->Payee(), payees.Items(0));
  EXPECT_EQ(r->ItemInteger("sIDz"), 2);
  EXPECT_EQ(r->ItemInteger("sSraz"), 1500);
  EXPECT_EQ(r->ItemInteger("sNedo"), 101);
  EXPECT_EQ(r->ItemInteger("sDoUh"), 4500);
  EXPECT_EQ(r->ItemText("sCisD"), "Ex 12/2026");
  EXPECT_EQ(r->ItemInteger("PjKod"), 500);
  EXPECT_EQ(r->ItemInteger("bcKVy"), 2);
  EXPECT_TRUE(host->entries().empty()) << host->texts();

  // Saved in list order: the records change places, their bytes do not.
  ASSERT_TRUE(list.SaveAll());
  const std::string after = file_bytes();
  ASSERT_EQ(after.size(), before.size());
  EXPECT_EQ(after.substr(0, 401), before.substr(2 * 401, 401));
  EXPECT_EQ(after.substr(401, 401), before.substr(401, 401));
  EXPECT_EQ(after.substr(2 * 401), before.substr(0, 401));

  // A shorter list cuts the file after its last record.
  list.Delete(0);
  ASSERT_TRUE(list.SaveAll());
  EXPECT_EQ(file_bytes().size(), 2u * 401);
}

TEST_F(DeductionFiles, ScrambledTextsReadPlainAndGoBackAsTheyWere) {
  ScramblingSwitch scrambled(true);
  const TVetaSrazekProTisk stored = FileRecord(1, 11, 9, 0, 0);
  ASSERT_NE(stored.text(sraz::CISDOKL), "Ex 12/2026");  // not plain on disk
  auto r = pel::payrolldata::deduction_test::UnlinkedDeduction();
  r->ReadFileRecord(stored);
  EXPECT_EQ(r->Name(), "Čermák Jiří");
  EXPECT_EQ(r->DocumentNumber(), "Ex 12/2026");
  EXPECT_EQ(r->Note(), "Poznámka");
  TVetaSrazekProTisk written;
  r->WriteFileRecord(written);
  EXPECT_EQ(written.Bytes(), stored.Bytes());
}

TEST_F(DeductionFiles, BankOnlyEmptyFileAndMissingPayees) {
  write_file({FileRecord(1, 11, 9, 0, 500), FileRecord(2, 11, 9, 1, 500), FileRecord(3, 11, 9, 2, 700),
              FileRecord(4, 11, 9, 7, 800)});
  TExtObjectListSrazky list(0, &payees, nullptr, nullptr);
  ASSERT_EQ(list.LoadSelected(nullptr, true), core::LoadResult::Loaded);
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.RecordAt(0)->EmployeeId(), 3);
  EXPECT_EQ(list.RecordAt(1)->EmployeeId(), 4);
  // Two payee codes missing: told once, under the list's caption.
  ASSERT_EQ(host->entries().size(), 1u) << host->texts();
  EXPECT_TRUE(host->saw("Nenašli jsme v tabulce příjemců")) << host->texts();

  write_file({});
  ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
  EXPECT_EQ(list.Count(), 0);
}

TEST_F(DeductionFiles, FundReportKeysFollowTheDeductionKind) {
  struct Case {
    std::uint8_t kind;
    std::int16_t creditor;
    std::string m87, m88, m89, rest;
  };
  const std::vector<Case> cases = {
      {15, 5, "20001", "0", "0", "0"},   {74, 5, "0", "20001", "0", "0"},
      {24, 5, "0", "0", "20001", "0"},   {11, 5, "0", "0", "0", "20001"},
      {11, 12000, "0", "0", "0", "0"},  // a creditor code of the fund range
  };
  for (const Case& c : cases) {
    auto r = pel::payrolldata::deduction_test::UnlinkedDeduction();
    r->ReadFileRecord(FileRecord(1, c.kind, c.creditor, 0, 0));
    EXPECT_EQ(r->ItemText("v_sfz_SrazkaM87"), c.m87) << int(c.kind);
    EXPECT_EQ(r->ItemText("v_sfz_SrazkaM88"), c.m88) << int(c.kind);
    EXPECT_EQ(r->ItemText("v_sfz_SrazkaM89"), c.m89) << int(c.kind);
    EXPECT_EQ(r->ItemText("v_sfz_ZustBezSpec"), c.rest) << int(c.kind) << " " << c.creditor;
    EXPECT_EQ(r->ItemValue("v_sfz_Druh74"), c.kind == 74 ? 1 : 0);
    EXPECT_EQ(r->ItemValue("v_sfz_Druh15"), c.kind == 15 ? 1 : 0);
    EXPECT_EQ(r->ItemInteger("v_sfz_KodFond"), c.creditor);
    EXPECT_EQ(r->ItemInteger("v_sfz_DruhSrazFond"), 300);
    EXPECT_EQ(r->ItemText("Jmeno"), "");  // no master record linked
  }
}

TEST_F(DeductionFiles, WritingWithAMasterTakesItsEmployeeFields) {
  write_file({FileRecord(1, 11, 9, 0, 500)});
  TExtObjectListSrazky list(0, &payees, nullptr, nullptr);
  ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
  master::Type_Kmen_obj kmen;
  kmen.m().set_i32(master::kmen::ID_ZAM, 77);
  kmen.m().set_i32(master::kmen::OSCIS, 5123);
  list.RecordAt(0)->SetMaster(&kmen);
  TVetaSrazekProTisk out;
  list.RecordAt(0)->WriteFileRecord(out);
  EXPECT_EQ(out.i32(sraz::ID_ZAM), 77);
  EXPECT_EQ(out.i32(sraz::OSCIS), 5123);
  EXPECT_EQ(out.i32(sraz::SRAZKA), 1500);
}

TEST_F(DeductionFiles, AFailedSaveIsToldAndLeavesTheFile) {
  write_file({FileRecord(1, 11, 9, 0, 500)});
  TExtObjectListSrazky list(0, &payees, nullptr, nullptr);
  ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
  // A folder where the file should be: nothing can be written there.
  const std::string blocked = company.params().GetPeriodDataDir(0) + "blocked";
  fs::create_directories(blocked + "/MZ_SRAZ.DTA");
  list.SetFileName(blocked + "/MZ_SRAZ.DTA");
  host->clear();
  EXPECT_FALSE(list.SaveAll());
  EXPECT_TRUE(host->saw("Soubor srážek se nepodařilo uložit")) << host->texts();
  EXPECT_EQ(file_bytes().size(), 401u);
}

}  // namespace
}  // namespace pel::payrolldata
