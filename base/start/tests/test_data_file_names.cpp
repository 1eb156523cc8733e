#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "base/start/BankFormats.h"
#include "base/start/DataFileNames.h"
#include "platform/dialogs/dialog_host.h"
#include "testsupport/fixtures/recording_dialog_host.h"

namespace {

TEST(DataFileNames, SlotsHoldTheNamesInTheirFixedPlaces) {
  pel::base::ResetDataFileNames();
  const auto& n = pel::base::DataFileNames();
  const std::pair<int, const char*> cases[] = {
      {0, "MZ_PARAM.DTA"},   {1, "MZ_KMEN.DTA"},       {7, "x_ZMKM.DTA"},       {39, "MZ_MLMPL.DTA"},
      {87, "MZ_INSTR.DTA"},  {106, "WM_CHYBY.DTA"},    {118, "Rez1.xxx"},       {133, "MZ_MPMPPL.DTA"},
      {147, "MZ_KMEN2.DTA"}, {176, "MZ_INSTR.SES"},    {208, "mz_hses1.ses"},   {217, ""},
      {218, "WP_KMEN.DTA"},  {232, "WP_PozZamest.DTA"}, {245, ""},              {247, ""},
      {248, "PERS.ZIP"},     {268, "PRIKAZP.SES"},     {269, ""},               {-1, ""},
  };
  for (const auto& [slot, name] : cases) EXPECT_EQ(n.Slot(slot), name) << slot;
  EXPECT_EQ(n.Slot(159), "MZ_EFUNC.TAB");  // the first of its two slots
  EXPECT_EQ(n.InstallationLog(), "JXR2026.LOG");
  EXPECT_EQ(pel::base::PersonnelFileNames().UserDataDefs(), "WP_DUZD.DTA");
  EXPECT_EQ(pel::base::PersonnelFileNames().PerEmployee(9), "_FOTO.JPG");
  EXPECT_EQ(pel::base::PersonnelFileNames().PerEmployee(0), "");
}

TEST(DataFileNames, RegistryOfTheCompanyFiles) {
  const auto& r = pel::base::ObecSouborRegistry();
  ASSERT_EQ(r.size(), 183u);
  EXPECT_STREQ(r[0].FileName, "MZ_PARAM.DTA");
  EXPECT_TRUE(r[0].Mandatory && r[0].HasLockFile && r[0].PersonalData);
  EXPECT_EQ(r[0].RecordLength, 3000u);
  EXPECT_STREQ(r[1].Description, "Kmen");
  EXPECT_EQ(r[1].RecordLength, 16381u);
  EXPECT_EQ(r[84].Folder, pel::base::kGMDT);
  EXPECT_STREQ(r[84].FileName, "MZ_DPN25.DTA");
  EXPECT_STREQ(r[103].FileName, "HP.TAB");
  EXPECT_EQ(r[103].Folder, pel::base::kBTAB);
  EXPECT_STREQ(r[182].FileName, "MZ_KMEN2.DTA");
  EXPECT_EQ(r[182].RecordLength, 16013u);
  std::set<std::string> names;
  for (const auto& rec : r) {
    EXPECT_GE(rec.Folder, 1);
    EXPECT_LE(rec.Folder, 11);
    EXPECT_LE(rec.CopyClass, 7);
    names.insert(rec.FileName);
  }
  EXPECT_EQ(names.size(), 183u);  // every file once
}

TEST(DataFileNames, PrintFileNames) {
  const std::pair<const char*, const char*> cases[] = {
      {"15", "PR000015.TXT"}, {"7", "PR000007.TXT"}, {"1234567", "PR123456.TXT"}, {"  42 ", "PR000042.TXT"},
      {"", "PR000000.TXT"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(pel::base::PrintFileName(in), out) << in;
}

TEST(DataFileNames, FolderKindCodes) {
  auto h = std::make_unique<platform::RecordingDialogHost>();
  auto* rec = h.get();
  platform::ScopedDialogHost scope(std::move(h));
  const char* codes[] = {"MDTA", "MTAB", "BTAB", "FTAB", "MRZD", "PDTA", "PTAB", "LOGD", "LOGP", "MARC", "GMDT"};
  for (int k = 1; k <= 11; ++k) EXPECT_EQ(pel::base::VratZkratkuAdrDleTypObecSoubor(k), codes[k - 1]);
  EXPECT_TRUE(rec->entries().empty());
  EXPECT_EQ(pel::base::VratZkratkuAdrDleTypObecSoubor(12), "");
  ASSERT_EQ(rec->entries().size(), 1u);
  EXPECT_EQ(rec->entries()[0].message.caption, "Interní chyba");
  EXPECT_EQ(rec->entries()[0].message.text, "Použita neznámá konstanta ve funkci: VratZkratkuAdrDleTypObecSoubor");
}

}  // namespace

// Every bank format 1..31 has its parameter table, also those a shorter list
// once missed; format 0 (payments outside the payroll) and numbers outside the
// code list have none.
TEST(DataFileNames, ABankFormatsParameterTableIsNamedByItsAbbreviation) {
  const struct {
    int format;
    const char* name;
  } cases[] = {{1, "CS.TAB"},   {2, "PB.TAB"},    {5, "KB.TAB"},   {23, "CSOZ.TAB"}, {28, "RFBZ.TAB"},
               {30, "EXPO.TAB"}, {31, "HSBC.TAB"}, {0, ""},         {32, ""},         {-1, ""}};
  for (const auto& c : cases) EXPECT_EQ(pel::base::BankFormatParamFileName(c.format), c.name) << c.format;
}
