// The post-office abbreviation by postal code: spaces ignored, the first
// row of a code counts, unknown and malformed codes give nothing; the table
// is the installation's file, read at the first look-up, and a damaged file
// is told with its line and gives no table.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "records/builtin/code_table_import.h"
#include "records/builtin/published_code_list_import.h"
#include "records/dfd/cp_text.h"
#include "reports/incomeconfirm/PostalAbbreviations.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/recording_dialog_host.h"

namespace {

using pel::reports::TPSCkratka;

class PostalAbbreviationLookup : public ::testing::Test {
 protected:
  void SetUp() override {
    auto d = std::make_unique<::platform::RecordingDialogHost>();
    dialogs = d.get();
    scope = std::make_unique<::platform::ScopedDialogHost>(std::move(d));
    previous =
        pel::base::SetStartParams(pel::base::TParamSpust_obj::CreateForCompanyAndYear(dir.path(), dir.path(), 1, 2026));
    std::filesystem::create_directories(pel::base::StartParams().GetGlobalTabDir());
    pel::reports::ResetPostalAbbreviations();
  }
  void TearDown() override {
    pel::reports::ResetPostalAbbreviations();
    (void)pel::base::SetStartParams(std::move(previous));
  }
  // The installed table with this content; the next look-up reads it.
  void Install(const std::string& content) {
    std::ofstream(pel::reports::InstalledPostalAbbreviationPath(), std::ios::binary | std::ios::trunc) << content;
    pel::reports::ResetPostalAbbreviations();
  }

  pel::samples::TempDir dir;
  ::platform::RecordingDialogHost* dialogs = nullptr;
  std::unique_ptr<::platform::ScopedDialogHost> scope;
  std::unique_ptr<pel::base::TParamSpust_obj> previous;
};

TEST_F(PostalAbbreviationLookup, FindsByCode) {
  Install("# comment\r\n36235;Abert\r\n10000;Praha\n41119;Mšené\n36235;Jiná\n79862;Rozst\n");
  const TPSCkratka lookup;
  EXPECT_TRUE(lookup.Available());
  struct Case {
    const char* code;
    const char* abbreviation;
  } cases[] = {
      {"100 00", "Praha"}, {"10000", "Praha"}, {" 1 0 0 0 0 ", "Praha"}, {"36235", "Abert"},
      {"41119", "Mšené"},  {"79862", "Rozst"}, {"1000", ""},             {"99999", ""},
      {"100000", ""},      {"   ", ""},       {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(lookup.Lookup(c.code), c.abbreviation) << '"' << c.code << '"';
  EXPECT_TRUE(dialogs->entries().empty());
}

TEST_F(PostalAbbreviationLookup, ADamagedTableIsToldOnceAndGivesNoTable) {
  struct Bad {
    const char* content;
    const char* line;
  } bad[] = {{"10000;Praha\n1000;Krátk\n", "řádek 2"}, {"10000;Praha\n10001;\n", "řádek 2"},
             {"1000a;Praha\n", "řádek 1"},            {"10000;Příliš dlouhá\n", "řádek 1"},
             {"10000 Praha\n", "řádek 1"}};
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.content);
    Install(b.content);
    dialogs->clear();
    EXPECT_FALSE(TPSCkratka().Available());
    EXPECT_EQ(TPSCkratka().Lookup("10000"), "");
    ASSERT_EQ(dialogs->entries().size(), 1u) << dialogs->texts();
    EXPECT_NE(dialogs->entries()[0].message.text.find(b.line), std::string::npos) << dialogs->texts();
    EXPECT_NE(dialogs->entries()[0].message.text.find("PSCZKRAT.TXT"), std::string::npos);
  }
  // A missing table gives none, without a word (the look-up is optional).
  std::filesystem::remove(pel::reports::InstalledPostalAbbreviationPath());
  pel::reports::ResetPostalAbbreviations();
  dialogs->clear();
  EXPECT_FALSE(TPSCkratka().Available());
  EXPECT_TRUE(dialogs->entries().empty());
}

// Česká pošta's list imported while the program runs is what the next
// lookup finds, though the installed table was read before.
TEST_F(PostalAbbreviationLookup, TheTableImportedFromThePostsListIsLookedUpAtOnce) {
  Install("10000;Praha\n");
  EXPECT_EQ(TPSCkratka().Lookup("36235"), "");
  const std::string folder = pel::records::CodeTableFolder();
  pel::records::SetCodeTableFolder(pel::base::StartParams().GetGlobalTabDir());
  const std::string list = dir.path() + "/zv_pcobc.csv";
  std::ofstream(list, std::ios::binary) << pel::records::Utf8ToCp1250(
      "NAZCOBCE;PSC;NAZPOST;KODOKRESU;NAZOKRESU;NAZOBCE\r\n"
      "Abertamy;36235;Abertamy;3403;Karlovy Vary;Abertamy\r\n"
      "Mšené-lázně;41119;Mšené-lázně;3506;Litoměřice;Mšené-lázně\r\n");
  const auto imported = pel::records::ImportPublishedCodeList(pel::records::CodeTableId::PostOffices, list);
  pel::records::SetCodeTableFolder(folder);
  ASSERT_TRUE(imported.ok) << imported.message;
  const TPSCkratka lookup;
  EXPECT_EQ(lookup.Lookup("362 35"), "Abert");
  EXPECT_EQ(lookup.Lookup("41119"), "Mšené");
  EXPECT_EQ(lookup.Lookup("10000"), "");
  EXPECT_TRUE(dialogs->entries().empty()) << dialogs->texts();
}

// The table the installation ships reads without a fault and begins with
// the entry of 36235.
TEST_F(PostalAbbreviationLookup, ShippedTableIsWellFormed) {
  std::ifstream shipped(pel::testsupport::SourcePath("reports/incomeconfirm/PSCZKRAT.TXT"), std::ios::binary);
  Install(std::string(std::istreambuf_iterator<char>(shipped), {}));
  const TPSCkratka lookup;
  EXPECT_TRUE(dialogs->entries().empty()) << dialogs->texts();
  EXPECT_EQ(lookup.Lookup("36235"), "Abert");
  EXPECT_EQ(lookup.Lookup("100 00"), "Praha");
}

}  // namespace
