// The key-file import: keys matched to employees by e-mail without regard
// to case, the override question, used key files moved into Import/ with an
// earlier one kept aside, and key files that cannot be used.
#include "printtemplates/QJKImport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/archive/digests.h"
#include "printtemplates/StoredReports.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/recording_dialog_host.h"

using namespace pel::printtemplates;
namespace core = pel::core;
namespace fs = std::filesystem;

namespace {

// The cipher settings are shared by the whole process. SetUp keeps the earlier ones and TearDown
// puts them back, so tests that run later do not work with the keys set here.
struct KeyImport : ::testing::Test {
  pel::samples::TempDir dir;
  std::string folder;
  core::CipherSettings saved;
  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> guard;
  KeyImportEmployees employees;
  std::vector<std::pair<std::size_t, std::string>> written;

  void SetUp() override {
    saved = core::GetCipherSettings();
    core::CipherSettings s = saved;
    s.container_key = "QwErTyUiOpAsDfGh";
    s.key_filler32 = "00112233445566778899AABBCCDDEEFF";
    // The key-file key the installation made at setup.
    s.key_file_key = "instalace-5d0c8e2a71b4f936";
    core::SetCipherSettings(s);
    folder = dir.make_dir("klice");
    auto h = std::make_unique<platform::RecordingDialogHost>();
    host = h.get();
    guard = std::make_unique<platform::ScopedDialogHost>(std::move(h));
    // The first two share one address that differs in case and by a trailing blank; the first has
    // no password and the second has one, so only the second can raise the override question. The
    // third has no address, to catch an empty one matching.
    employees.list = {{"Novák Jan", "101", "Jan.Novak@Firma.cz", ""},
                      {"Nováková Eva", "102", "jan.novak@firma.cz ", "AB"},
                      {"Bez Adresy", "103", "", ""}};
    // Records the row index and key but does not change employees.list, so the passwords stay as
    // they are across several imports in one test.
    employees.store = [this](std::size_t i, const std::string& key) {
      written.emplace_back(i, key);
      return true;
    };
  }
  void TearDown() override { core::SetCipherSettings(saved); }

  // Returns what the import is expected to store, the MD5 hex digest of the password and not the
  // password itself.
  std::string Key(const std::string& name, const std::string& email, const std::string& password) {
    SaveKeyFile(folder + name, "Jan_Novák", email, password);
    return core::Md5Hex(password);
  }
};

}  // namespace

TEST_F(KeyImport, SharedAddressSetsBothEmployeesAndTheFileMovesOnce) {
  const std::string digest = Key("novak.QJK", "JAN.NOVAK@FIRMA.CZ", "tajne");
  const auto log = ImportKeyFiles(folder, false, employees);
  EXPECT_EQ(written, (std::vector<std::pair<std::size_t, std::string>>{{0, digest}, {1, digest}}))
      << "the existing password is overwritten without a question";
  // The log runs the other way from the stores: employee 0 was written first but stands below
  // employee 1, and the count closes the list.
  EXPECT_EQ(log, (std::vector<std::string>{"Nováková Eva Os.čis.: 102 - Nastaveno Heslo",
                                           "Novák Jan Os.čis.: 101 - Nastaveno Heslo",
                                           "Nalezeno souborů pro import :1"}));
  EXPECT_FALSE(fs::exists(folder + "novak.QJK"));
  EXPECT_TRUE(fs::exists(folder + "Import/novak.QJK"));
  EXPECT_TRUE(host->entries().empty());

  // The next key of the same name keeps the earlier archived one as "0" + name.
  (void)Key("novak.QJK", "jan.novak@firma.cz", "jine");
  (void)ImportKeyFiles(folder, false, employees);
  EXPECT_TRUE(fs::exists(folder + "Import/novak.QJK"));
  EXPECT_TRUE(fs::exists(folder + "Import/0novak.QJK"));
  (void)Key("novak.QJK", "jan.novak@firma.cz", "treti");
  (void)ImportKeyFiles(folder, false, employees);
  // With novak.QJK and 0novak.QJK both taken in Import, the prefix moves on to 1, so three imports
  // leave three files.
  EXPECT_TRUE(fs::exists(folder + "Import/1novak.QJK"));
}

TEST_F(KeyImport, OverrideQuestionSkipsOrStopsTheImport) {
  (void)Key("a.QJK", "jan.novak@firma.cz", "tajne");
  (void)Key("b.QJK", "nikdo@firma.cz", "x");
  // One answer is enough: a.QJK matches two employees, but the first has no password and is set
  // without a question.
  host->queue_answer(platform::Answer::No);
  auto log = ImportKeyFiles(folder, true, employees);
  ASSERT_EQ(written.size(), 1u) << "only the employee without a password";
  EXPECT_EQ(written[0].first, 0u);
  EXPECT_NE(std::find(log.begin(), log.end(), "Nováková Eva Os.čis.: 102 - Zrušen Import Hesla"), log.end());
  EXPECT_TRUE(host->saw("má již přidělené heslo "));

  written.clear();
  // Now the first match has a password as well, so the Cancel comes before anything is stored.
  employees.list[0].password = "CD";
  (void)Key("a.QJK", "jan.novak@firma.cz", "tajne");
  // The first run already reported b.QJK as matching nobody; unless that is dropped, the last
  // check of this test would find the old message.
  host->clear();
  host->queue_answer(platform::Answer::Cancel);
  log = ImportKeyFiles(folder, true, employees);
  EXPECT_TRUE(written.empty());
  EXPECT_EQ(log.front(), "Import přerušen");
  EXPECT_TRUE(fs::exists(folder + "a.QJK")) << "the key file stays";
  EXPECT_TRUE(fs::exists(folder + "b.QJK")) << "the following files stay untouched";
  EXPECT_FALSE(host->saw("Nelze vyhledat")) << "the next file was not read";
}

TEST_F(KeyImport, KeysThatMatchNobodyOrCannotBeReadStayAndAreTold) {
  (void)Key("cizi.QJK", "cizi@jinde.cz", "x");
  (void)Key("prazdna.QJK", "", "x");
  dir.write_file("klice/poskozeny.QJK", "QJO not really");
  // A well-formed container under the .QJK name, written with the right key but holding a report
  // instead of a key. It decrypts, so it has to be turned away for what it contains.
  TQJOFileSetObject other;
  other.Password = core::GetCipherSettings().container_key;
  other.Extension = ".QJO";
  other.Header = std::make_unique<THeaderList>();
  other.Header->Add("QJOOPOZN=jan.novak@firma.cz");
  other.Content = std::make_unique<TByteStream>();
  WriteString(*other.Content, "abc");
  other.OutputFile = folder + "sestava.QJK";
  ASSERT_TRUE(other.Save());

  const auto log = ImportKeyFiles(folder, false, employees);
  EXPECT_TRUE(written.empty()) << "an empty address does not match employees without one";
  // The count covers each .QJK file found, the two unreadable ones included.
  EXPECT_EQ(log.back(), "Nalezeno souborů pro import :4");
  // The log drops the underscore of "Jan_Novák", while the dialog text keeps it. With an empty
  // address just the blank before the dash is left, hence "JanNovák - Nenalezen".
  for (const char* line : {"JanNovák cizi@jinde.cz- Nenalezen", "JanNovák - Nenalezen"})
    EXPECT_NE(std::find(log.begin(), log.end(), line), log.end()) << line;
  EXPECT_NE(std::find(log.begin(), log.end(), "Soubor:" + folder + "poskozeny.QJK Nelze načíst."), log.end());
  EXPECT_NE(std::find(log.begin(), log.end(), "Soubor:" + folder + "sestava.QJK Nelze načíst."), log.end());
  EXPECT_TRUE(host->saw("Nelze vyhledat zaměstnance s těmito údaji : \n\rJan_Novák e-mail : cizi@jinde.cz"));
  EXPECT_TRUE(host->saw("Nelze importovat klíč ze souboru" + folder + "sestava.QJK."));
  for (const char* f : {"cizi.QJK", "prazdna.QJK", "poskozeny.QJK", "sestava.QJK"})
    EXPECT_TRUE(fs::exists(folder + f)) << f;
  // The archive folder is not made until a key file has been used.
  EXPECT_FALSE(fs::exists(folder + "Import"));
}

TEST_F(KeyImport, NoEmployeesAndNoFolder) {
  (void)Key("a.QJK", "jan.novak@firma.cz", "x");
  // The store callback is left unset too, so the import must not call it when nobody matches.
  KeyImportEmployees none;
  const auto log = ImportKeyFiles(folder, false, none);
  EXPECT_EQ(log.front(), "JanNovák jan.novak@firma.cz- Nenalezen");
  // A missing folder gives an empty log, without even the line with the count.
  EXPECT_TRUE(ImportKeyFiles(dir.path() + "chybi", false, employees).empty());
  KeyFileData data;
  // ReadKeyFile tells the user about the failure itself, besides returning false, so the message
  // appears without an import around it.
  EXPECT_FALSE(ReadKeyFile(dir.write_file("a.txt", "x"), data));
  EXPECT_TRUE(host->saw("Nelze importovat klíč ze souboru" + dir.path() + "a.txt."));
}
