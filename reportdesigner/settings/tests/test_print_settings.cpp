// The page header, footer and export settings as "SestSet.ini" holds them:
// the font texts, the defaults, the keys a save writes and what it keeps.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "platform/files/update_lock.h"
#include "reportdesigner/settings/sest_lib.h"
#include "samples/CompanyFixture.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/concurrent_rounds.h"

namespace pel::reportdesigner {
namespace {

// Binary mode keeps the line ends as they are on disk, so the tests can compare "\r\n" byte for
// byte.
std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
// The stream is a temporary that closes at the end of the statement, so the bytes are in the file
// before the next load.
void Write(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// The accepted cases need Arial, Courier New and Times New Roman, or their replacements, on the
// test machine. In "Courier New,x,-16777208,abc," the charset stays 1, the colour is taken, the
// size stays 10 and the empty style stays 0.
TEST(PrintFont, FontTextsFieldByField) {
  struct Case {
    const char* text;
    bool font;
    TPrintFont expected;
  };
  const Case cases[] = {
      {"Arial,238,0,10,1", true, {"Arial", 238, 0, 10, 1}},
      // Without a comma nothing is read: the default font stays.
      {"Courier New", true, {"Arial", 1, 0, 10, 0}},
      {"Times New Roman,238,255,12,3", true, {"Times New Roman", 238, 255, 12, 3}},
      // Fields that are no numbers keep what the font had.
      {"Courier New,x,-16777208,abc,", true, {"Courier New", 1, -16777208, 10, 0}},
      // Only the name and the charset: the colour needs its own comma.
      {"Courier New,238", true, {"Courier New", 1, 0, 10, 0}},
      {"Courier New,238,", true, {"Courier New", 238, 0, 10, 0}},
      {",,,,", true, {"Arial", 1, 0, 10, 0}},
      {"Neexistujici Pismo Q,238,0,10,0", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A new optional for each case, since FontFromText would otherwise keep values from the case
    // before.
    std::optional<TPrintFont> f;
    TPrintSettingObj::FontFromText(f, c.text);
    ASSERT_EQ(f.has_value(), c.font);
    if (!c.font) continue;
    // Comparing the texts checks all five fields at once and shows them readably when they differ.
    EXPECT_EQ(FontText(*f), FontText(c.expected));
  }
}

class PrintSettingsTest : public ::testing::Test {
 protected:
  // Ends with a slash, as the folder given to TPrintSettingObj must.
  std::string dir() const { return company_.root() + "MZDY/Win/"; }
  std::string file() const { return dir() + kPrintSettingsFile; }
  void SetUp() override { std::filesystem::create_directories(dir()); }

  // Built anew for each test, so no settings file passes from one test to the next.
  samples::CompanyFixture company_;
};

// One object goes through a load without a file, a load with one and a full save, so each stage
// starts from what the stage before left.
TEST_F(PrintSettingsTest, MissingFileKeepsTheDefaultsAndAFileGivesItsValues) {
  TPrintSettingObj s(dir());
  s.LoadFromIni(kPrintSettingsFile);
  EXPECT_EQ(s.ZahlaviIndex, 3);
  EXPECT_EQ(s.ZapatiIndex, 2);
  EXPECT_EQ(s.ZahlaviZarovnani, 1);
  EXPECT_TRUE(s.PdfSFontem && s.PdfDotaznaHeslo && s.ZipDotaznaHeslo && s.DefaultZahlaviText);
  EXPECT_FALSE(s.ZahlaviFont.has_value());

  // The file is Windows-1250 on disk.
  Write(file(),
        "[Jine]\r\nKlic=1\r\n[ZahlaviZapati]\r\nZahlaviTisknout=1\r\nZahlaviText=[D] - Obdob\xed [o]/[O]\r\n"
        "ZahlaviIndex=0\r\nDefaultZahlaviText=0\r\nZahlaviFont=Arial,238,0,12,1\r\nDefaultZapatiText=0\r\n"
        "ZapatiFont=Neexistujici Pismo Q,238,0,10,0\r\nZapatiPozice=7\r\nPdfSFontem=0\r\n");
  s.LoadFromIni(kPrintSettingsFile);
  EXPECT_TRUE(s.ZahlaviTisknout);
  // The key is not in the file, so this is the fallback of the load.
  EXPECT_FALSE(s.ZapatiTisknout);
  // The byte 0xED is "í" in Windows-1250; the match shows that the text was converted to UTF-8 on
  // reading.
  EXPECT_EQ(s.ZahlaviText, "[D] - Období [o]/[O]");
  // Zero differs from the fallback 3, which shows that the stored value was used.
  EXPECT_EQ(s.ZahlaviIndex, 0);
  EXPECT_EQ(s.ZapatiPozice, 7);
  EXPECT_FALSE(s.PdfSFontem);
  ASSERT_TRUE(s.ZahlaviFont.has_value());
  EXPECT_EQ(FontText(*s.ZahlaviFont), "Arial,238,0,12,1");
  // The file asks for a font of its own with DefaultZapatiText=0, but its name is not installed,
  // so none is left.
  EXPECT_FALSE(s.ZapatiFont.has_value());

  // A font that is not installed is saved as none.
  s.SaveToIni(kPrintSettingsFile, true);
  const std::string saved = Read(file());
  EXPECT_NE(saved.find("ZapatiFont=,,,,\r\n"), std::string::npos) << saved;
  // The file had 0 here; the save turned it to 1 because the footer has no font.
  EXPECT_NE(saved.find("DefaultZapatiText=1\r\n"), std::string::npos) << saved;
  EXPECT_NE(saved.find("ZahlaviFont=Arial,238,0,12,1\r\n"), std::string::npos) << saved;
  // rfind from position 0 matches only at the start, so the foreign section must still come first
  // and unchanged.
  EXPECT_EQ(saved.rfind("[Jine]\r\nKlic=1\r\n", 0), 0u) << saved;
}

// The key stays 1 in the file throughout, as a load writes nothing back; only the presence of the
// second file changes the result.
TEST_F(PrintSettingsTest, SigningIsOfferedOnlyWithItsSettingsInstalled) {
  Write(file(), "[ZahlaviZapati]\r\nDotaznaPodpisPdf=1\r\n");
  const std::string sign = company_.global_win_dir() + "PdfSignSet.ini";
  std::filesystem::remove(sign);
  TPrintSettingObj s(dir());
  s.LoadFromIni(kPrintSettingsFile);
  EXPECT_FALSE(s.DotaznaPodpisPdf);
  // An empty file is enough, since the load asks only whether it exists.
  Write(sign, "");
  s.LoadFromIni(kPrintSettingsFile);
  EXPECT_TRUE(s.DotaznaPodpisPdf);
}

TEST_F(PrintSettingsTest, SavingWritesTheKeysOfItsKindAndKeepsTheRest) {
  Write(file(), "[Tisk]\r\nTiskarna=HP\r\n");
  TPrintSettingObj s(dir());
  s.ZapatiTisknout = true;
  s.Modified = true;
  s.SaveToIni(kPrintSettingsFile, false);
  // The whole file is compared, so a key too many would fail as well. The new section is appended
  // after a blank line.
  EXPECT_EQ(Read(file()), "[Tisk]\r\nTiskarna=HP\r\n\r\n[ZahlaviZapati]\r\nZahlaviTisknout=0\r\nZapatiTisknout=1\r\n");
  EXPECT_FALSE(s.Modified);

  // With the file gone the next save creates it, and the comparison below then also fixes the
  // order in which SaveToIni writes its keys.
  std::filesystem::remove(file());
  // DefaultZahlaviText is left at true here; the expected 0 comes from the save, which finds a
  // font.
  s.ZahlaviFont = TPrintFont{"Arial", 238, 0, 10, 1};
  s.ZahlaviText = "Mzdová účtárna";
  s.SaveToIni(kPrintSettingsFile, true);
  EXPECT_EQ(Read(file()),
            "[ZahlaviZapati]\r\nZahlaviFont=Arial,238,0,10,1\r\nZapatiFont=,,,,\r\nDefaultZahlaviText=0\r\n"
            "DefaultZapatiText=1\r\nZapatiNaPozadi=0\r\nZahlaviNaPozadi=0\r\nPdfDotaznaHeslo=1\r\n"
            "ZipDotaznaHeslo=1\r\nDotaznaPodpisPdf=0\r\nPdfSFontem=1\r\nZahlaviText=Mzdov\xe1 \xfa\xe8t\xe1rna\r\n"
            "ZapatiText=\r\nZahlaviIndex=3\r\nZapatiIndex=2\r\nZahlaviZarovnani=1\r\nZapatiZarovnani=1\r\n"
            "ZahlaviPozice=0\r\nZapatiPozice=0\r\nZahlaviTisknout=0\r\nZapatiTisknout=1\r\n");
}

TEST_F(PrintSettingsTest, AFileThatCannotBeReadWholeIsNotOverwritten) {
  // Readable settings followed by 64 zero bytes stand for a file that is damaged at its end.
  const std::string cut = std::string("[Tisk]\r\nTiskarna=HP\r\n") + std::string(64, '\0');
  Write(file(), cut);
  TPrintSettingObj s(dir());
  s.ZahlaviTisknout = true;
  // The save reports no failure, so the test can judge it only by the bytes on disk.
  s.SaveToIni(kPrintSettingsFile, true);
  EXPECT_EQ(Read(file()), cut);
  // Nothing but the settings file is left in the folder (no temporary file;
  // the lock's companion stays, as it always does).
  int files = 0;
  // The lock's companion is skipped, so the one file counted is the settings file itself.
  for (const auto& e : std::filesystem::directory_iterator(dir()))
    if (e.path().string() != platform::update_lock_path(file())) ++files;
  EXPECT_EQ(files, 1);
}

// One user saves the page settings while another's print saves only its
// print choices, again and again, each a process of its own: the print's
// save never puts back an older header text.
TEST_F(PrintSettingsTest, APrintsSaveNeverUndoesAnotherUsersSettings) {
  constexpr int kSaves = 60;
  EXPECT_EQ(pel::testsupport::RunWritersAtOnce(2, kSaves,
                                               [&](int u) {
                                                 // Shared ownership keeps the object alive in the
                                                 // returned function after this one has ended; u is
                                                 // copied there for the same reason.
                                                 auto s = std::make_shared<TPrintSettingObj>(dir());
                                                 return [&, u, s](int i) {
                                                   if (u == 0) {
                                                     // The flag alternates so that successive saves
                                                     // differ. This object's header text stays empty and
                                                     // must never reach the file.
                                                     s->ZahlaviTisknout = i % 2 == 0;
                                                     s->SaveToIni(kPrintSettingsFile, false);
                                                     return true;
                                                   }
                                                   // A fresh object shows what is on disk, not what
                                                   // this writer remembers.
                                                   TPrintSettingObj there(dir());
                                                   there.LoadFromIni(kPrintSettingsFile);
                                                   // In round 5 the file must still hold "T4" from
                                                   // round 4. Round 0 has no earlier text to look for.
                                                   if (i > 0 && there.ZahlaviText != "T" + std::to_string(i - 1)) return false;
                                                   s->ZahlaviText = "T" + std::to_string(i);
                                                   s->SaveToIni(kPrintSettingsFile, true);
                                                   return true;
                                                 };
                                               }),
            0)
      << "a header text came back";
}

}  // namespace
}  // namespace pel::reportdesigner
